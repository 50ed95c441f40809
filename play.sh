#!/usr/bin/env bash
# Set up, build and start the game in a window. Extra arguments go to the game (e.g. --room Level1).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec build/kibbet4 "$@"
