# Sourced by the window tests: starts a private Xvfb (Mesa's software renderer) and exports its DISPLAY.
# Sets $tmp (removed at exit). Exits 0 with a SKIPPED line only where no X server can be started.
# Usage: source "$(dirname "$0")/lib/xvfb.sh" "the window test"
what=$1
tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

if ! command -v Xvfb >/dev/null; then
    echo "SKIPPED: Xvfb is not installed, so no X server can be started for $what"
    exit 0
fi
# Xvfb picks a free display itself (tests may run in parallel) and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$tmp/display" ]; then
    echo "SKIPPED: Xvfb could not be started, so there is no X server for $what"
    exit 0
fi
export DISPLAY=":$(head -n1 "$tmp/display")" LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11
# In sanitizer builds the GL driver's and D-Bus's allocations outlive exit; they are not the game's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
