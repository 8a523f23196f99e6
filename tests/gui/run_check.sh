#!/usr/bin/env bash
# What the run command hands the program and the programs the program starts, run by
# hand (not by ctest) on a display without a login session, as a new user meets it:
#
#   xvfb-run -a -s "-screen 0 1280x1024x24" bash tests/gui/run_check.sh
#
# Runs the run command itself (bash scripts/run, which builds into build/run as it
# always does) for a user with a settings folder of their own (XDG_CONFIG_HOME, in the
# check's work folder) and without XDG_RUNTIME_DIR. The check's own xdg-open, first on
# PATH, is the page opener the program finds: it records the address and its
# environment. The first-run marker is removed before the run, so the program writes it
# again. A right click on the toolbar's Connect opens its help page; then Exit ends the
# program and the run. Checks that the opener got the user's XDG_CONFIG_HOME and none of
# the variables the run sets for the program alone (LEXMARA_REGISTRY,
# VISTREL_MACHINE_SETTINGS, VISTREL_OWN_...), while the program wrote its first-run
# marker into the run's settings folder (build/run/config/Vistrel) and nothing into the
# user's; that the program and the opener got the run's private runtime folder
# (build/run/runtime, mode 0700); and that the run printed no "QStandardPaths" line.
# Needs xdotool. The run's output is left in the work folder it prints.
set -euo pipefail
source "$(dirname "$0")/gui-helpers.sh"
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
echo "work folder: $work"
failures=0

# The user's own settings folder, and no runtime folder (xvfb-run as root has none).
export XDG_CONFIG_HOME=$work/user-config
mkdir -p "$XDG_CONFIG_HOME"
unset XDG_RUNTIME_DIR
# The opener records its address and then its environment, renamed into place last.
mkdir -p "$work/opener"
cat > "$work/opener/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" > "$work/opened"
env > "$work/opener-environment.part"
mv "$work/opener-environment.part" "$work/opener-environment"
OPENER
chmod +x "$work/opener/xdg-open"
marker=$here/build/run/config/Vistrel/FT.txt
rm -f "$marker"

PATH=$work/opener:$PATH bash "$here/scripts/run" > "$work/run.out" 2>&1 &
run=$!
trap 'kill $run 2>/dev/null || true' EXIT
runEnded() { ! kill -0 "$run" 2>/dev/null; }
# The run builds first: its frame may take minutes.
until visible Larkspire || runEnded; do sleep 1; done
wait_for_frame

xdotool mousemove $((X + 427 / 15)) $((Y + 45)) click 3 # Connect's help page
for _ in $(seq 50); do [ -f "$work/opener-environment" ] && break; sleep 0.2; done
base=$(sed -n 's/^fake web server: \(http:[^;]*\);.*/\1/p' "$work/run.out")
check "the help page went to the opener" test "$(cat "$work/opened" 2>/dev/null)" = "$base/help/Connect.htm"
opener() { grep -qx "$1" "$work/opener-environment"; }
notToOpener() { ! grep -q "^$1" "$work/opener-environment"; }
check "the opener got the user's XDG_CONFIG_HOME" opener "XDG_CONFIG_HOME=$XDG_CONFIG_HOME"
check "the opener got no LEXMARA_REGISTRY" notToOpener LEXMARA_REGISTRY=
check "the opener got no VISTREL_MACHINE_SETTINGS" notToOpener VISTREL_MACHINE_SETTINGS=
check "the opener got no VISTREL_OWN_ variable" notToOpener VISTREL_OWN_
check "the opener got the run's runtime folder" opener "XDG_RUNTIME_DIR=$here/build/run/runtime"
check "the runtime folder is the user's alone (0700)" test "$(stat -c %a "$here/build/run/runtime")" = 700
check "the program wrote its first-run marker into build/run/config" test -f "$marker"
check "the program wrote nothing into the user's settings folder" test -z "$(ls -A "$XDG_CONFIG_HOME")"

press_toolbar 2200 # Exit
check "Exit ended the run" ends "$run"
check "the run printed no QStandardPaths line" eval '! grep QStandardPaths "$work/run.out"'
finish_gui_check
