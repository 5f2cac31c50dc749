#!/usr/bin/env bash
# Runs atspi_signin.py as a screen reader user's session would: a virtual X display, a private
# D-Bus session with the accessibility bus, the built desk and service.
# Usage: atspi_check.sh <build dir>
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$1"
for tool in xvfb-run dbus-run-session /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "atspi_check: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "atspi_check: python3-pyatspi is missing" >&2; exit 1; }
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/zentara-atspi-run.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
# Other test runs may hold displays too: start the search at a random number. A display that
# another run took in the same moment leaves the desk without one ("could not connect to
# display"): that run alone is tried once more, on another display.
run() {
  xvfb-run --auto-servernum --server-num=$((200 + RANDOM % 500)) -s "-screen 0 ${ZENTARA_SHOT_SIZE:-1366x768}x24 -nolisten tcp" \
    dbus-run-session -- /usr/bin/python3 "$here/atspi_signin.py" "$build/app/zentara" "$build/service/zentara-service"
}
log="$(mktemp /tmp/zentara-atspi-log.XXXXXX)"
trap 'rm -f "$log"' EXIT
status=0
run > >(tee "$log") 2>&1 || status=$?
wait $! 2>/dev/null || true # tee has written the whole log
[ "$status" -eq 0 ] && exit 0
grep -q "could not connect to display" "$log" || exit "$status"
echo "atspi_check: the display was lost to another run; once more on another display"
run
