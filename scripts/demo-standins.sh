# Sourced by scripts/run and the GUI checks: what the program starts for a stream, the
# View menu's players and a web page, on a machine that may have no player and no
# browser. An installed program is taken when there is one; else the demo's stand-in
# (tests/fakes/demostandin/DemoStandInWindow.h, built into <bin-folder>), a window
# that names what it was asked to play or open.
#
#   choose_demo_players <bin-folder> <program-folder>
#       Real.txt (mpv, else vlc) and MediaPlay.txt (vlc, else mpv) in the program folder,
#       and "Stream Player" and "Media Player" in section [Players] of the settings store
#       (demo-settings; the store the program finds). A file or setting that already
#       names an existing program other than a stand-in (one the user or the player
#       search set) is kept; one that names a stand-in is the run's own choice and is
#       chosen again, so a player installed since takes its place. Prints the choices.
#   choose_demo_browser <bin-folder>
#       exports BROWSER, unless BROWSER or DEFAULT_BROWSER names a browser already; one
#       that names the stand-in is chosen again.

# Whether the path names an executable file.
is_program() { [ -n "$1" ] && [ -x "$1" ] && [ ! -d "$1" ]; }

# Whether the path names one of the demo's stand-ins (of this build tree or another).
is_stand_in() { case "${1##*/}" in demo-player | demo-browser) return 0 ;; *) return 1 ;; esac }

# Whether the path is a choice to keep: an existing program other than a stand-in.
is_kept_choice() { is_program "$1" && ! is_stand_in "$1"; }

# The path of the first program found on PATH, else the stand-in.
first_program() { # stand-in program names...
    local standIn=$1 name
    shift
    for name in "$@"; do
        if command -v "$name" >/dev/null; then command -v "$name"; return; fi
    done
    echo "$standIn"
}

# The player-path file's first value, as the program reads it: up to a comma, or within
# double quotes.
path_file_value() { # file
    local line
    line=$(head -n1 "$1" 2>/dev/null | tr -d '\r') || return 0
    if [ "${line#\"}" != "$line" ]; then line=${line#\"}; line=${line%%\"*}; else line=${line%%,*}; fi
    echo "$line"
}

choose_player_file() { # file stand-in program names...
    local file=$1
    shift
    if ! is_kept_choice "$(path_file_value "$file")"; then printf '"%s"\r\n' "$(first_program "$@")" > "$file"; fi
}

# The program that the View menu starts: the setting, or the program's default.
player_setting() { # bin key default
    local current
    current=$("$1/demo-settings" get Vistrel Players "$2")
    echo "${current:-$3}"
}

choose_player_setting() { # bin key default stand-in program names...
    local bin=$1 key=$2 default=$3
    shift 3
    if ! is_kept_choice "$(player_setting "$bin" "$key" "$default")"; then
        "$bin/demo-settings" set Vistrel Players "$key" "$(first_program "$@")"
    fi
}

choose_demo_players() {
    local bin=$1 folder=$2
    choose_player_file "$folder/Real.txt" "$bin/demo-player" mpv vlc
    choose_player_file "$folder/MediaPlay.txt" "$bin/demo-player" vlc mpv
    choose_player_setting "$bin" "Stream Player" /usr/bin/mpv "$bin/demo-player" mpv vlc
    choose_player_setting "$bin" "Media Player" /usr/bin/vlc "$bin/demo-player" vlc mpv
    echo "players: Real.txt $(head -n1 "$folder/Real.txt" | tr -d '\r')," \
        "MediaPlay.txt $(head -n1 "$folder/MediaPlay.txt" | tr -d '\r')," \
        "View > Real Player $(player_setting "$bin" "Stream Player" /usr/bin/mpv)," \
        "View > Media Player $(player_setting "$bin" "Media Player" /usr/bin/vlc)"
}

# The program opens a page with xdg-open when it is installed, else with the program
# named by DEFAULT_BROWSER or BROWSER, else with one of a few browsers it knows by name
# (vistrel/platform/WebPageOpener.h); xdg-open without a desktop's own settings takes
# BROWSER too. So BROWSER names a browser found here, or the stand-in. A variable that
# names the stand-in (left from an earlier choice) is chosen again.
choose_demo_browser() {
    local bin=$1
    if is_stand_in "${DEFAULT_BROWSER:-}"; then unset DEFAULT_BROWSER; fi
    if is_stand_in "${BROWSER:-}"; then unset BROWSER; fi
    if [ -n "${BROWSER:-}" ] || [ -n "${DEFAULT_BROWSER:-}" ]; then return; fi
    BROWSER=$(first_program "$bin/demo-browser" x-www-browser firefox firefox-esr chromium chromium-browser \
        google-chrome epiphany-browser konqueror)
    export BROWSER
    echo "browser: $BROWSER"
}
