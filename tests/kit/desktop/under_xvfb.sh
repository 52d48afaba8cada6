#!/bin/bash
# under_xvfb.sh COMMAND [ARGUMENTS...]: runs the command on an X server of its own, 1280x1024, whose display number the
# server picks and tells itself, so that runs side by side never reach for the same one; the server goes with the
# command, whose exit status this gives.
set -eu
told=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$told" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$told"' EXIT
for _ in $(seq 100); do
    [ -s "$told" ] && break
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$told" ] || { echo "Xvfb gave no display within 10 s" >&2; exit 1; }
DISPLAY=":$(tr -d '[:space:]' <"$told")" "$@"
