#!/bin/bash
# program_test.sh ZT_SKIN STYLES_FOLDER: the real program on a real X server, driven by real keys and clicks.
set -eu
program=$1 styles=$2
export QT_QPA_PLATFORM=xcb

# run STYLE WINDOW_TITLE EXIT_STATUS XDOTOOL_COMMAND...: the command must end the program with that status.
run() {
    timeout 50 "$program" "$styles" "$1" &
    local pid=$! status=0 window WIDTH HEIGHT
    window=$(timeout 40 xdotool search --sync --onlyvisible --name "^$2\$")
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool windowfocus --sync "$window" mousemove --window "$window" $((WIDTH - 40)) $((HEIGHT - 22)) "${@:4}"
    wait "$pid" || status=$?
    [ "$status" = "$3" ] || { echo "$*: exit status $status"; exit 1; }
}

run scuro Form2 0 key Return Tab shift+Escape
run chiaro Form2 0 click 1
run assente Errore 1 key Return
