#!/usr/bin/env bash
# Refreshes the expected state hash of every golden replay in tests/replays/ after a change that is meant
# to alter play: each ROOM.txt is played for the frames its ROOM.hash names, and the new hash written.
set -euo pipefail
cd "$(dirname "$0")/.."
runner="${BUILD_DIR:-build}/kibbet4_headless"
for script in tests/replays/*.txt; do
  room="$(basename "$script" .txt)"
  expected="tests/replays/$room.hash"
  [ -f "$expected" ] || continue # a replay without a golden hash (a hard-mode proof)
  frames="$(awk '$1 == "frames" { print $2 }' "$expected")"
  "$runner" --room "$room" --frames "$frames" --script "$script" --bless "$expected" | grep -E '^(final hash|blessed):'
done
