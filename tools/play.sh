#!/usr/bin/env bash
# Sets up the machine, builds, and starts the game (a window when a display is present, else headless).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
"$root/tools/build.sh" release >/dev/null
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/release/app/vellora/vellora" "$@"
fi
# vellora itself says that it runs headless and how to stop it.
echo "play.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)" >&2
exec "$root/build/release/app/vellora/vellora" --headless "$@"
