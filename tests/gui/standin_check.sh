#!/usr/bin/env bash
# The demo's stand-in browser and player under Xvfb, as the run command sets them up on
# a machine without a web browser or a media player, run by hand (not by ctest):
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" bash tests/gui/standin_check.sh [build-folder]
#
# Chooses the players and the browser with scripts/demo-standins.sh as the run command
# does, as if no installed one were found (whatever the machine has installed: the
# check's own xdg-open, first on PATH, starts BROWSER), starts the demo fakes and
# vistrel, and then checks that each of these starts its stand-in with the right address
# (the stand-in's command line) and shows its window: a right click on each toolbar
# button, on the tree, on the transmitter controls and on the connection speed (their
# help pages), Tools > Add New Webcams, the toolbar's Media and Real (the View menu's
# players, without an address), and after Connect the webcam "Marseille Harbour" under
# Travel > Countries > France (its web page). A few stand-in windows are saved as
# screenshots, for a person to see that they show the address; each is ended. Every
# address the browser was asked to open is then fetched from the fake web server: a page
# a browser shows (status 200, text/html). Last, as if a player and a browser had been
# installed since (programs named mpv, vlc and x-www-browser on PATH), the choice is
# made again: what named the stand-ins takes the installed programs, and a player the
# user chose stays. Needs xdotool, imagemagick and curl. The screenshots are left in the
# work folder it prints.
set -euo pipefail
source "$(dirname "$0")/gui-helpers.sh"
start_gui_check "${1:-}"
source "$here/scripts/demo-standins.sh"
# As on a machine without a browser or a player: no installed program is found, and the
# players' default programs (a setting left empty) are not there either.
first_program() { echo "$1"; }
is_program() { [ "$1" != /usr/bin/mpv ] && [ "$1" != /usr/bin/vlc ] && [ -x "$1" ] && [ ! -d "$1" ]; }
unset BROWSER DEFAULT_BROWSER
choose_demo_players "$build/bin" "$folder"
choose_demo_browser "$build/bin"
# The program opens a page with the first xdg-open on PATH, and an installed xdg-open
# starts the desktop's default browser whatever BROWSER says. This check's own xdg-open,
# first on PATH, does what xdg-open does where no desktop names a browser: it starts
# BROWSER, the stand-in chosen above. So the program meets the same opener with or
# without a browser installed.
mkdir -p "$work/opener"
printf '#!/bin/sh\nexec "$BROWSER" "$1"\n' > "$work/opener/xdg-open"
chmod +x "$work/opener/xdg-open"
export PATH=$work/opener:$PATH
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

opened=() # the addresses the stand-in browser was started with

# Checks that a stand-in with the title shows, started with the arguments; with a name,
# saves its window as <name>.png; ends it.
standInShows() { # title arguments [name]
    local window pid what=${3:-${2##*/}}
    window=$(standInWindow "$1")
    check "$what: a window \"$1\" opened" test -n "$window"
    [ -n "$window" ] || return 0
    pid=$(xdotool getwindowpid "$window")
    check "$what: \"$1\" was started with \"$2\"" test "$(argumentsOf "$pid")" = "$2"
    if [ "$1" = "Demo Browser" ]; then opened+=("$(argumentsOf "$pid")"); fi
    if [ -n "${3:-}" ]; then
        # Without a window manager it opens at the top left, over the toolbar.
        xdotool windowmove "$window" 700 500
        sleep 0.5
        import -window "$window" "$work/$3.png"
        echo "screenshot: $work/$3.png"
    fi
    kill "$pid"
    for _ in $(seq 25); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    # Its window is gone before the next click lands where it was.
    for _ in $(seq 25); do [ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ] && break; sleep 0.2; done
}

# A right click at a point of the frame, x and y pixels from its top left.
rightClick() { xdotool mousemove $((X + $1)) $((Y + $2)) click 3; }

wait_for_frame
# A right click on each toolbar button (the middle of its twips): its help page.
for button in 427:Connect 1312:Disconne 2205:ExitButt 3215:Locator 4087:Status 4972:MediaPla 5850:RealPlay \
    6750:Searchme 7755:Options 8640:ServerSe 9517:UserSett 10530:About 11415:Update; do
    rightClick $((${button%%:*} / 15)) 45
    if [ "${button#*:}" = Status ]; then
        standInShows "Demo Browser" "$WEB_SERVER_BASE/help/Status.htm" help-page
    else
        standInShows "Demo Browser" "$WEB_SERVER_BASE/help/${button#*:}.htm"
    fi
done
rightClick 200 400 # the tree
standInShows "Demo Browser" "$WEB_SERVER_BASE/help/Internet.htm"
rightClick 600 185 # the transmitter's Stop Transmission
standInShows "Demo Browser" "$WEB_SERVER_BASE/help/StationR.htm"
rightClick 490 393 # the connection speed's Modem
standInShows "Demo Browser" "$WEB_SERVER_BASE/help/Connecti.htm"
xdotool mousemove $((X + 113)) $((Y + 98)) click 1 # Tools
sleep 0.5
xdotool mousemove $((X + 150)) $((Y + 120)) click 1 # Add New Webcams
standInShows "Demo Browser" "$WEB_SERVER_BASE/worldwatch.php" add-webcams-page

press_toolbar 4972 # Media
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

# Each page the browser was asked to open, as a browser gets it from the fake web server.
for address in "${opened[@]}"; do
    answer=$(curl -s -o /dev/null -w '%{http_code} %{content_type}' "$address" || true)
    check "$address answers 200 text/html ($answer)" test "${answer%%;*}" = "200 text/html"
done

# A player and a browser installed since the run above (programs of these names on PATH),
# and the user's own choice for the media player: the run command chooses again.
source "$here/scripts/demo-standins.sh" # its own search for installed programs
installed=$work/installed
mkdir -p "$installed"
for name in mpv vlc x-www-browser own-player; do
    printf '#!/bin/sh\n' > "$installed/$name"
    chmod +x "$installed/$name"
done
printf '"%s"\r\n' "$installed/own-player" > "$folder/MediaPlay.txt"
"$build/bin/demo-settings" set Vistrel Players "Media Player" "$installed/own-player"
BROWSER=$build/bin/demo-browser
PATH=$installed:$PATH choose_demo_players "$build/bin" "$folder"
PATH=$installed:$PATH choose_demo_browser "$build/bin"
firstLine() { head -n1 "$1" | tr -d '\r'; }
check "Real.txt named the stand-in: now the installed mpv" test "$(firstLine "$folder/Real.txt")" = "\"$installed/mpv\""
check "MediaPlay.txt named the user's player: kept" \
    test "$(firstLine "$folder/MediaPlay.txt")" = "\"$installed/own-player\""
check "Stream Player named the stand-in: now the installed mpv" \
    test "$("$build/bin/demo-settings" get Vistrel Players "Stream Player")" = "$installed/mpv"
check "Media Player named the user's player: kept" \
    test "$("$build/bin/demo-settings" get Vistrel Players "Media Player")" = "$installed/own-player"
check "BROWSER named the stand-in: now the installed x-www-browser" test "$BROWSER" = "$installed/x-www-browser"
finish_gui_check
