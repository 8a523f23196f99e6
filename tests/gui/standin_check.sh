#!/usr/bin/env bash
# The demo's stand-in browser and player under Xvfb, as the run command sets them up on
# a machine without a web browser or a media player, run by hand (not by ctest):
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" bash tests/gui/standin_check.sh [build-folder]
#
# Chooses the players and the browser with scripts/demo-standins.sh as the run command
# does, as if no installed one were found, starts the demo fakes and vistrel, and then
# checks that each of these starts its stand-in with the right address (the stand-in's
# command line) and shows its window: a right click on the toolbar's Status (its help
# page), the toolbar's Media and Real (the View menu's players, without an address),
# and after Connect the webcam "Marseille Harbour" under Travel > Countries > France
# (its web page). Each stand-in's window is saved as a screenshot, for a person to see
# that it shows the address, and then ended. Needs xdotool and imagemagick. The
# screenshots are left in the work folder it prints.
set -euo pipefail
source "$(dirname "$0")/gui-helpers.sh"
start_gui_check "${1:-}"
source "$here/scripts/demo-standins.sh"
# As on a machine without a browser or a player: no installed program is found.
first_program() { echo "$1"; }
unset BROWSER DEFAULT_BROWSER
choose_demo_players "$build/bin" "$folder"
choose_demo_browser "$build/bin"
start_demo_run

keys() { xdotool key --delay 150 "$@"; sleep 0.3; }
typeAhead() { xdotool type --delay 50 "$1"; sleep 0.6; }

# The stand-in's window with this title, within about 10 s.
standInWindow() { # title
    local window=
    for _ in $(seq 50); do
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$window" ] && break
        sleep 0.2
    done
    echo "$window"
}
# What the process was started with, after its program.
argumentsOf() { tail -z -n +2 "/proc/$1/cmdline" | tr '\0' ' ' | sed 's/ $//'; }

# Checks that a stand-in with the title shows, started with the arguments; saves its
# window as <name>.png and ends it.
standInShows() { # title arguments name
    local window pid
    window=$(standInWindow "$1")
    check "$3: a window \"$1\" opened" test -n "$window"
    [ -n "$window" ] || return 0
    pid=$(xdotool getwindowpid "$window")
    check "$3: \"$1\" was started with \"$2\"" test "$(argumentsOf "$pid")" = "$2"
    # Without a window manager it opens at the top left, over the toolbar.
    xdotool windowmove "$window" 700 500
    sleep 0.5
    import -window "$window" "$work/$3.png"
    echo "screenshot: $work/$3.png"
    kill "$pid"
    for _ in $(seq 25); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
}

wait_for_frame
xdotool mousemove $((X + 4000 / 15)) $((Y + 45)) click 3 # a right click on Status: its help page
standInShows "Demo Browser" "$WEB_SERVER_BASE/help/Status.htm" help-page
press_toolbar 4970 # Media
standInShows "Demo Player" "" media-player
press_toolbar 5850 # Real
standInShows "Demo Player" "" real-player

connect_and_wait_for_tree
# A click on the tree's empty part below its one root node gives it the keyboard.
xdotool mousemove $((X + 200)) $((Y + 400)) click 1
sleep 0.3
keys Home Right # Internet, opened
typeAhead Travel
keys Right Down Right # Travel opened, Countries, opened
typeAhead France
keys Return # France's query
sleep 1
keys Right Down Down # France opened: Louvre Courtyard, Marseille Harbour
keys Return # the webcam's click: its web page
standInShows "Demo Browser" "$WEB_SERVER_BASE/cams/harbour.html" webcam-page

press_toolbar 2200 # Exit
check "Exit ended the program" ends "$pid"
finish_gui_check
