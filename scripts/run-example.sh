#!/usr/bin/env bash
# The launcher's main job on a shipped list: installs what the build needs, builds the launcher and
# runs examples/hello-linux.zrv. ZORVI_BUILD_DIR names another build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${ZORVI_BUILD_DIR:-build/linux}
cmake --preset linux -B "$build" >/dev/null
cmake --build "$build" --target zorvi >/dev/null

cat <<TEXT
Running: zorvi examples/hello-linux.zrv

What to expect, over about three seconds:
  - with an X display, a small status window at the top-left corner of the screen that tells
    which step the launcher is on ("Pausing for 800 milliseconds after item [Hello]..."); without
    one, the same lines on this terminal, each overwriting the one before;
  - four lines printed by the started programs, in this order:
      Hello from Zorvi: the first entry runs.
      The second entry runs in /tmp, at idle priority.
      The third entry wrote $HOME/zorvi-hello.txt
      Done: three entries ran, one was skipped.
  - the file zorvi-hello.txt in your home folder, holding the date;
  - nothing from the disabled entry [Skipped], no "zorvi:" line (those say what went wrong),
    and an exit code of 0 (2 would mean that something could not be started).

TEXT
status=0
"$build/src/launcher/zorvi" examples/hello-linux.zrv || status=$?
sleep 0.3  # the last program may still be printing
echo
echo "zorvi exited with code $status; $HOME/zorvi-hello.txt holds: $(cat "$HOME/zorvi-hello.txt" 2>/dev/null || echo '(missing)')"
echo "To see what a run would do without starting anything:  $build/src/launcher/zorvi --check examples/hello-linux.zrv"
echo "To keep a log of each step:  $build/src/launcher/zorvi --log /tmp/zorvi.log examples/hello-linux.zrv"
