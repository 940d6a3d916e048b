#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private X display with a window manager, as a desktop has one: Xvfb on a free display number
# and openbox on it. Sourced by scripts/screenshot and scripts/with-window-manager.
#   zantrix_start_xsession <log folder>   sets DISPLAY, xsession_pids
#   zantrix_stop_xsession

xsession_pids=()

zantrix_start_xsession() {
    local logs=$1
    local display=99
    while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
        display=$((display + 1))
    done
    # -noreset: by default the server resets when its last client leaves, and a client that
    # connects during that reset (openbox right after the readiness probe) is refused.
    Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp -noreset >"$logs/xvfb.log" 2>&1 &
    xsession_pids+=($!)
    export DISPLAY=":$display"
    local ready=
    for _ in $(seq 300); do
        xdpyinfo >/dev/null 2>&1 && ready=1 && break
        sleep 0.1
    done
    if [ -z "$ready" ]; then
        echo "Xvfb did not start on $DISPLAY" >&2
        return 1
    fi
    openbox --sm-disable >>"$logs/openbox.log" 2>&1 &
    local wm=$!
    # The window manager has taken the screen once it names itself on the root window. grep reads
    # all of xprop's output (no -q): under pipefail an xprop cut off by an early exit of grep
    # would fail the test although the window manager is there. A window manager that could not
    # open the display is started again.
    for _ in $(seq 300); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep 'window id' >/dev/null; then
            xsession_pids+=("$wm")
            return 0
        fi
        if ! kill -0 "$wm" 2>/dev/null; then
            openbox --sm-disable >>"$logs/openbox.log" 2>&1 &
            wm=$!
        fi
        sleep 0.1
    done
    xsession_pids+=("$wm")
    echo "openbox did not start on $DISPLAY" >&2
    return 1
}

zantrix_stop_xsession() {
    local pid
    # The window manager first, then the server it runs on.
    for ((i = ${#xsession_pids[@]} - 1; i >= 0; i--)); do
        pid=${xsession_pids[$i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    xsession_pids=()
}
