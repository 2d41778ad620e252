#!/usr/bin/env bash
# Runs the desktop program in a real window on a virtual X display (Xvfb), as a player would.
#   run_window.sh CAKESHOP screenshot   120 frames, then the window's picture must be a PNG file
#   run_window.sh CAKESHOP replay       a script that taps, drags and dumps the scene's tree, run
#                                       twice: both dumps must be the same
set -euo pipefail
binary=$1
check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One display per run; -a picks a free one, so tests may run side by side.
in_window() { xvfb-run -a -s "-screen 0 640x720x24" "$binary" --data-dir "$work/data" "$@"; }

is_png() { [ -s "$1" ] && [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

case $check in
    screenshot)
        in_window --frames 120 --screenshot "$work/shot.png"
        is_png "$work/shot.png" || { echo "no PNG picture was written"; exit 1; }
        ;;
    replay)
        for run in one two; do
            cat > "$work/$run.txt" <<STEPS
wait 10
tap 360 640
wait 5
press 0 100 300
move 0 200 400
move 0 300 500
wait 2
release 0 300 500
wait 5
dump $work/$run.dump
end
STEPS
            in_window --seed 7 --script "$work/$run.txt"
        done
        [ -f "$work/one.dump" ] || { echo "no dump was written"; exit 1; }
        cmp "$work/one.dump" "$work/two.dump" || { echo "the two replays differ"; diff "$work/one.dump" "$work/two.dump" || true; exit 1; }
        ;;
    *)
        echo "unknown check $check"
        exit 2
        ;;
esac
