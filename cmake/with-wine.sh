#!/usr/bin/env bash
# with-wine.sh PREFIX COMMAND ...
# Runs the command with one Wine server up for its whole length. Expects to be inside a new network namespace.
set -euo pipefail

export PATH=$PATH:/usr/lib/wine
export WINEPREFIX=$1
export WINEDEBUG=${WINEDEBUG:--all}
# Under Wine's debugger, a program that crashed would exit with 0.
export WINEDLLOVERRIDES='winedbg.exe=;mscoree=;mshtml=;winemenubuilder.exe='
unset DISPLAY WAYLAND_DISPLAY
shift

stop_server() {
    wineserver --kill 2>/dev/null || true
    wineserver --wait
}

# A second run on this prefix would join the first one's server, in the first one's namespace.
mkdir -p "$WINEPREFIX"
exec {lock}>"$WINEPREFIX/.lock"
flock "$lock"
trap stop_server EXIT

ip link set lo up

if [[ ! -e $WINEPREFIX/.ready ]]; then
    {
        wine64 wineboot --init
        wine64 reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
    } >"$WINEPREFIX/setup.log" 2>&1 {lock}>&- || { cat "$WINEPREFIX/setup.log" >&2 && exit 1; }
    stop_server
    touch "$WINEPREFIX/.ready"
fi

# The first program starts Wine's services, which inherit its output: they must not hold the command's pipes open.
{ wineserver --persistent && wine64 cmd /c exit; } </dev/null >/dev/null 2>&1 {lock}>&-
"$@" {lock}>&-
