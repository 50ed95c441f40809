#!/usr/bin/env bash
# Refreshes the expected state hash of every golden replay in tests/replays/ after a change that is meant
# to alter play: each ROOM.txt is played for the frames its ROOM.hash names, and the new hash written. A
# replay of a room under another name (Level10_retry.txt) names its room on a comment line of the runner's
# command: "# kibbet4_headless --room Level10 ...".
set -euo pipefail
cd "$(dirname "$0")/.."
runner="${BUILD_DIR:-build}/kibbet4_headless"
for script in tests/replays/*.txt; do
  name="$(basename "$script" .txt)"
  expected="tests/replays/$name.hash"
  room="$(sed -n 's/^#.*kibbet4_headless.*--room \([A-Za-z0-9_]*\).*/\1/p' "$script" | head -n 1)"
  room="${room:-$name}"
  [ -f "$expected" ] || continue # a replay without a golden hash (a hard-mode proof)
  frames="$(awk '$1 == "frames" { print $2 }' "$expected")"
  "$runner" --room "$room" --frames "$frames" --script "$script" --bless "$expected" | grep -E '^(final hash|blessed):'
done
