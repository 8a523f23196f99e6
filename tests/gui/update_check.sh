#!/usr/bin/env bash
# The demo update on a display that lives only as long as the run, as the README's
#
#   VISTREL_DEMO_UPDATE=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run
#
# runs it; run by hand (not by ctest):
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" bash tests/gui/update_check.sh [build-folder]
#
# Lays out the program folder as the run command does (vistrel and update side by side),
# has the fake web server offer the build's vistrel-next (the program built as the next
# revision, which answers it) as the next revision, and
# starts the run as the run command ends it (scripts/demo-updater.sh: the program, then
# the updater it handed over to) inside an xvfb-run of its own, whose display ends with
# the run. It presses the toolbar's Update and "Check Update", and checks that the run
# waited for the updater and said so, and that once the run and its display have ended
# the program was replaced (the offered file in place, the one before as vistrel.old),
# no updater is left and no program lost its display. The updater's window is saved as a
# screenshot. The time scale 0.1 shortens the updater's first wait to 3 s. Needs
# xdotool and imagemagick. The screenshots are left in the work folder it prints.
set -euo pipefail
source "$(dirname "$0")/gui-helpers.sh"
start_gui_check "${1:-}"
source "$here/scripts/demo-fakes.sh"
source "$here/scripts/demo-updater.sh"

cp -r "$here/data/." "$folder/"
install -m 0755 "$build/bin/vistrel" "$build/bin/update" "$folder/"
cp "$folder/vistrel" "$work/vistrel-before"
export VISTREL_UPDATE_DOWNLOAD=$work/update-download/vistrel
export VISTREL_TIME_SCALE=0.1
export DEMO_OFFER_UPDATE=$build/bin/vistrel-next
start_demo_fakes "$build/bin" "$work"

# The run, on a display of its own that ends with it; it writes the display's name and
# key file for the clicks below.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    printf "export DISPLAY=%q XAUTHORITY=%q\n" "$DISPLAY" "${XAUTHORITY:-}" > "$1.tmp" && mv "$1.tmp" "$1"
    source "$2/scripts/demo-updater.sh"
    folder=$3
    shift 3
    run_program_then_updater "$folder" "$@"' \
    run-display "$work/display" "$here" "$folder" --web-server "$WEB_SERVER_BASE" \
    --reflector-port "$REFLECTOR_PORT" --transmitter-port "$TRANSMITTER_PORT" > "$work/run.out" 2>&1 &
run=$!
trap 'kill $run 2>/dev/null || true; stop_demo_fakes' EXIT
for _ in $(seq 100); do [ -f "$work/display" ] && break; sleep 0.1; done
source "$work/display"

wait_for_frame
press_toolbar 11415 # Update
for _ in $(seq 25); do visible "Check for Updated Version" && break; sleep 0.2; done
check "Update showed \"Check for Updated Version\"" visible "Check for Updated Version"
updateWindow=$(xdotool search --onlyvisible --name '^Check for Updated Version$' | head -n1)
xdotool windowmove "$updateWindow" 400 300
sleep 0.5
import -window "$updateWindow" "$work/update-window.png"
echo "screenshot: $work/update-window.png"
# "Check Update" lies centred below the two version boxes.
eval "$(xdotool getwindowgeometry --shell "$updateWindow" | sed 's/^/UPDATE_/')"
xdotool mousemove $((UPDATE_X + UPDATE_WIDTH / 2)) $((UPDATE_Y + 96)) click 1

# The updater's window, until the run ends (within about 2 minutes); the last picture is
# the one after the replacement.
runEnded() { ! kill -0 "$run" 2>/dev/null; }
updaterShown=
for _ in $(seq 400); do
    runEnded && break
    updater=$(xdotool search --onlyvisible --name '^Auto Update$' 2>/dev/null | head -n1) || true
    if [ -n "$updater" ] && import -window "$updater" "$work/updater.tmp.png" 2>/dev/null; then
        mv "$work/updater.tmp.png" "$work/updater.png"
        updaterShown=yes
    fi
    sleep 0.3
done
if [ -n "$updaterShown" ]; then echo "screenshot: $work/updater.png"; fi
check "the updater's window \"Auto Update\" showed" test -n "$updaterShown"

check "the run ended" runEnded
cat "$work/run.out"
check "the run waited for the updater and said so" grep -q 'waiting for the updater to end' "$work/run.out"
check "the offered vistrel-next is installed" cmp -s "$folder/vistrel" "$build/bin/vistrel-next"
check "the vistrel before is kept as vistrel.old" cmp -s "$folder/vistrel.old" "$work/vistrel-before"
check "no updater is left" test -z "$(demo_updater_pids "$folder")"
lostDisplay() { grep -qiE 'could not connect to display|X11 connection broke' "$work/run.out"; }
check "no program lost its display" eval '! lostDisplay'
finish_gui_check
