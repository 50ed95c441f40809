#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build a fixed number of times from its seed corpus (copied, so the
# corpus in the repository stays as it is). Fails on the first crash or sanitizer report.
# usage: fuzz/run.sh BUILD_DIR [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
runs="${2:-20000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for corpus in "$here"/corpus/*/; do
  name="$(basename "$corpus")"
  target="$build/fuzz/fuzz_$name"
  [ -x "$target" ] || { echo "missing fuzz target $target" >&2; exit 1; }
  mkdir -p "$work/$name"
  echo "== fuzz $name: $runs runs =="
  (cd "$work" && ASAN_OPTIONS=detect_leaks=1 "$target" -runs="$runs" -seed=1 -max_len=65536 \
     -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 "$work/$name" "$corpus" 2>"$work/$name.log") || {
    tail -n 60 "$work/$name.log" >&2
    exit 1
  }
done
