#!/usr/bin/env bash
# Sets up the machine, builds, and starts the game (a window when a display is present, else headless).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" release >/dev/null
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/release/app/vellora/vellora" "$@"
fi
exec "$root/build/release/app/vellora/vellora" --headless "$@"
