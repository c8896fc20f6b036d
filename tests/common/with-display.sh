#!/usr/bin/env bash
# Runs a command on a private Xvfb display. There is no window manager, so the
# atoms a window manager would create (which JUCE looks up but never creates)
# are put on the root window first; -noreset keeps them when xprop leaves.
set -euo pipefail

# The server picks a free display number itself (-displayfd), so that tests
# running side by side never share or kill each other's display.
number_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3> "$number_file" > /dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$number_file"' EXIT

for _ in $(seq 200); do
    [ -s "$number_file" ] && break
    sleep 0.05
done
[ -s "$number_file" ] || { echo "Xvfb did not start"; exit 1; }
display=":$(tr -d '[:space:]' < "$number_file")"

for _ in $(seq 100); do
    xprop -display "$display" -root > /dev/null 2>&1 && break
    sleep 0.1
done

for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW WM_CHANGE_STATE WM_STATE _NET_WM_PING _NET_WM_STATE \
            _NET_WM_STATE_HIDDEN _NET_WM_STATE_FULLSCREEN _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL \
            _NET_WM_WINDOW_TYPE_COMBO _NET_FRAME_EXTENTS _NET_WORKAREA _NET_WM_ALLOWED_ACTIONS _MOTIF_WM_HINTS \
            _WIN_HINTS KWM_WIN_DECORATION _KDE_NET_WM_WINDOW_TYPE_OVERRIDE; do
    xprop -display "$display" -root -f "$atom" 32a -set "$atom" "$atom"
done

DISPLAY="$display" "$@"
