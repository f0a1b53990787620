#!/usr/bin/env bash
# Runs a command on the display in DISPLAY with IceWM managing its
# windows, and exits with the command's status.
#
#   tests/window/with_window_manager.sh COMMAND [ARGUMENT]...
set -euo pipefail

if [ $# -lt 1 ] || [ -z "${DISPLAY:-}" ]; then
    echo "usage: DISPLAY=... $0 COMMAND [ARGUMENT]..." >&2
    exit 2
fi
icewm >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null || true' EXIT
# IceWM manages the windows once its task bar is up.
for _ in $(seq 50); do
    xdotool search --class icewm >/dev/null 2>&1 && break
    sleep 0.1
done
"$@"
