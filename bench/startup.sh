#!/bin/sh
# Start-up to the first frame with about a thousand more images than the game has today: writes a data
# folder with a stand-in table and times the runner on it (a few runs; the first warms the disk cache).
# Usage: bench/startup.sh [build folder]
set -e
build=${1:-build}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench_startup_bench" --write-standin "$dir" >/dev/null
for run in 1 2 3 4; do
    KIBBET_DATA_DIR="$dir" "$build/kibbet4_headless" --room Level1 --frames 1 --timing | grep '^timing'
done
