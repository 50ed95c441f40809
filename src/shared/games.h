#pragma once
// The four games of the collection: the three earlier ones, whose bosses, rooms and worlds this build
// knows, and this one.
enum class Game { first, second, third, fourth };
