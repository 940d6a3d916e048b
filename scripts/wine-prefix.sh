#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run Windows programs. zantrix_wine_prefix makes a fresh Wine prefix
# in a temporary folder and exports it as WINEPREFIX (with Wine's messages off), starts its
# wineserver to stay for the whole run (each Wine program then starts in a fraction of a second),
# sets the prefix to Windows 10,
# and ends the server and removes the prefix when the script exits. The prefix has no Mono and no
# Gecko: console programs need neither, and their installers would only ask for a download.
zantrix_wine_prefix() {
    if [ -n "${ZANTRIX_WINE_PREFIX_DIR:-}" ]; then
        return 0  # this run has its prefix already
    fi
    ZANTRIX_WINE_PREFIX_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zantrix-wine.XXXXXX")
    export WINEPREFIX=$ZANTRIX_WINE_PREFIX_DIR
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    trap zantrix_wine_prefix_end EXIT
    wineserver -p
    wineboot -i >/dev/null 2>&1
    # A new prefix reports Windows 7; the tests meet the version most computers run.
    wine winecfg -v win10 >/dev/null 2>&1
}

zantrix_wine_prefix_end() {
    if [ -n "${ZANTRIX_WINE_PREFIX_DIR:-}" ]; then
        wineserver -k 2>/dev/null || true
        rm -rf "$ZANTRIX_WINE_PREFIX_DIR"
        ZANTRIX_WINE_PREFIX_DIR=
    fi
}
