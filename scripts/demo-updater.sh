# Sourced by scripts/run and the GUI checks: starts the program of a program folder and,
# once it has ended, waits for the updater it may have handed over to.
#
#   run_program_then_updater <program-folder> [vistrel options...]
#       starts <program-folder>/vistrel --folder <program-folder> with the options and
#       waits for it; then waits for the program folder's updater, if one runs (the
#       update check starts it and ends the program), and says so. Returns the
#       program's exit status.
#
# The updater opens a window: a run that ended before it would take the display along
# with it where the display lives only as long as the run (xvfb-run), and the updater
# would die before it replaced anything. The updater is found by its executable: every
# process that runs the "update" of the program folder (as /proc/<pid>/exe names it).

# The process ids of the program folder's updater, one a line.
demo_updater_pids() { # program-folder
    local updater process
    updater=$(readlink -f "$1/update") || return 0
    for process in /proc/[0-9]*; do
        if [ "$(readlink "$process/exe" 2>/dev/null)" = "$updater" ]; then echo "${process#/proc/}"; fi
    done
}

# Waits until no process runs the program folder's updater, saying so when one does.
wait_for_demo_updater() { # program-folder
    local pids pid
    pids=$(demo_updater_pids "$1" | tr '\n' ' ')
    if [ -z "$pids" ]; then return 0; fi
    echo "the program handed over to its updater (pid ${pids% }): waiting for the updater to end;" \
        "its window \"Auto Update\" shows how the update goes"
    for pid in $pids; do
        while [ -e "/proc/$pid" ]; do sleep 0.5; done
    done
    echo "the updater has ended"
}

run_program_then_updater() { # program-folder options...
    local folder=$1 status=0
    shift
    "$folder/vistrel" --folder "$folder" "$@" || status=$?
    wait_for_demo_updater "$folder"
    return "$status"
}
