#!/usr/bin/env bash
# Builds the toolkit (and quellmoor-cli beside it) and starts it. The tests
# are not built here: scripts/test.sh builds and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target quellmoor-toolkit quellmoor-cli
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to show the toolkit on (DISPLAY and WAYLAND_DISPLAY are unset)."
  echo "On a machine without a screen, start it under a virtual display:"
  echo "  xvfb-run -a -s '-screen 0 1600x1000x24' build/app/quellmoor-toolkit"
  exit 1
fi
exec build/app/quellmoor-toolkit "$@"
