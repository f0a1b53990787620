#!/usr/bin/env bash
# Types statements into the real window with real X key events (xdotool,
# through the XTEST extension), 20 ms a key and with pauses, presses
# Ctrl+Return, and compares what the window writes on standard output
# with what semicalc-cli writes for the text that was meant.  The
# completion list is a window of its own, so only real X events show how
# it and quick typing meet.
#
#   tests/window/typing_x11.sh SEMICALC SEMICALC_CLI    (with DISPLAY set)
set -euo pipefail

if [ $# -ne 2 ] || [ -z "${DISPLAY:-}" ]; then
    echo "usage: DISPLAY=... $0 SEMICALC SEMICALC_CLI" >&2
    exit 2
fi
semicalc=$1
cli=$2
work=$(mktemp -d)
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Each case: the text meant ("\\n" a line break), then the steps that type
# it.  A step is
# "type:TEXT" (typed 20 ms a key), "key:KEYS" (xdotool key names) or
# "pause" (a second).
cases=(
    'area = 3 * r;\nq = 1;|type:area = 3 * r;|key:Return|type:q = 1;'
    'x = a;\ny = 2;|type:x = a;|key:Return|type:y = 2;'
    'x = r;\nz = 1;|type:x = r|pause|type:;|key:Return|type:z = 1;'
    's = sqrt(16);|type:s = sq|key:Tab|type:(16);'
    'f = floor(2.5);|type:f = flo|pause|key:Return|type:(2.5);'
    't = ta + 1;|type:t = ta|pause|key:Escape|type: + 1;'
    'u = ab;\nv = 1;|type:u = ab|pause|type:;|pause|key:Return|type:v = 1;'
)

# Waits up to 20 s for `file` to hold exactly `expected`.
wait_for() {
    local file=$1 expected=$2
    for _ in $(seq 200); do
        [ "$(cat "$file")" = "$expected" ] && return 0
        sleep 0.1
    done
    return 1
}

failures=0
for case in "${cases[@]}"; do
    IFS='|' read -r -a steps <<<"$case"
    meant=$(printf '%b' "${steps[0]}")
    expected=$("$cli" -e "$meant")
    "$semicalc" >"$work/out" 2>"$work/err" &
    app=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" --name 'semicalc$' | head -1)
    xdotool windowfocus --sync "$window"
    xdotool mousemove --window "$window" 150 100 click 1
    for step in "${steps[@]:1}"; do
        case $step in
            type:*) xdotool type --delay 20 "${step#type:}" ;;
            key:*) xdotool key --delay 20 "${step#key:}" ;;
            pause) sleep 1 ;;
        esac
    done
    xdotool key --delay 20 ctrl+Return
    if ! wait_for "$work/out" "$expected"; then
        echo "typing_x11: for the text ${meant@Q} the window wrote:" >&2
        cat "$work/out" >&2
        echo "typing_x11: where semicalc-cli writes:" >&2
        echo "$expected" >&2
        failures=$((failures + 1))
    fi
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=""
done
if [ "$failures" -ne 0 ]; then
    echo "typing_x11: $failures of ${#cases[@]} texts came out otherwise than typed" >&2
    exit 1
fi
echo "typing_x11: ${#cases[@]} texts typed as meant"
