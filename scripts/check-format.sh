#!/usr/bin/env bash
# Fails when a tracked C++ file differs from the checked-in .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror $files; then
  echo "clang-format: the files above differ; run: clang-format -i \$(git ls-files '*.cpp' '*.h')"
  exit 1
fi
echo "clang-format: clean"
