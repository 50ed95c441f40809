#!/usr/bin/env bash
# Set up, build and run every test. Window tests run under a virtual display when none is open.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cd "${BUILD_DIR:-build}"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j"$(nproc)"
else
  SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)"
fi
