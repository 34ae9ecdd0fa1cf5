#!/usr/bin/env bash
# TPConf.exe from the zip in a real window: Wine's own display driver on a virtual X
# screen with a window manager (Xvfb, openbox), Qt's windows platform. It must start,
# show the splash and then the main window, open the host data file given on the
# command line (a folder with a Japanese name), and close without a question when
# nothing changed, leaving a 32-byte TPConf.ini beside TPConf.exe.
# The picture of the main window goes to build-windows-test/screenshots, or with
# TPCONF_SCREENSHOT_DIR=docs/screenshots to the README's pictures.
# Run by scripts/test-windows.sh; runs on its own too.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh
source scripts/windows/env.sh
source scripts/windows/wine-env.sh "$PWD/build-windows-test" "$(scripts/windows/build-qt.sh)"

work="$PWD/build-windows-test/check-window"
shots="${TPCONF_SCREENSHOT_DIR:-$PWD/build-windows-test/screenshots}"
rm -rf "$work"
mkdir -p "$work" "$shots"
version="$(sed -n 's/^project(TPConf VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
unzip -q "dist/TPConf-$version-win64.zip" -d "$work"
program="$work/TPConf-$version-win64"
hosts="$work/ダウンロード先/three-hosts.TPD"
mkdir -p "$(dirname "$hosts")"
cp fuzz/corpus/three-hosts.TPD "$hosts"
wine_prefix "$PWD/build-windows-test/wine-zip"
export WINEPATH=
unset QT_QPA_FONTDIR

fail() {
    echo "window: $*" >&2
    exit 1
}
# Waits up to `seconds` for `condition` to hold.
wait_for() {
    local seconds="$1"
    shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.2
    done
}

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
pids=("$xvfb")
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
wait_for 20 xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window' ||
    fail "openbox did not start"

# Wine's desktop process must start with this display: nothing of the prefix may run.
/usr/lib/wine/wineserver -w
# Z: is the build machine's root, so the file is named the Windows way.
windows_path="Z:$(echo "$hosts" | tr / '\\')"
/usr/lib/wine/wine64 "$program/TPConf.exe" "$windows_path" &
tpconf=$!
pids+=("$tpconf")

splash_shown() {
    local id
    for id in $(xdotool search --onlyvisible --classname 'tpconf.exe' 2>/dev/null); do
        xdotool getwindowgeometry "$id" | grep -q 'Geometry: 480x240' && return 0
    done
    return 1
}
wait_for 60 splash_shown || fail "no splash"
main_window() { xdotool search --onlyvisible --name 'ダウンロードホストの設定' 2>/dev/null | head -1; }
wait_for 60 sh -c "xdotool search --onlyvisible --name 'ダウンロードホストの設定' >/dev/null 2>&1" ||
    fail "no main window"
window="$(main_window)"
# The splash has gone, and no message box says the file could not be opened.
wait_for 20 sh -c '! xdotool search --onlyvisible --name "^TPConf$" >/dev/null 2>&1' ||
    fail "a message box is open"
# The window with its frame, as the window manager draws it.
geometry="$(xwininfo -id "$window")"
x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$geometry")"
y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$geometry")"
width="$(sed -n 's/.*Width: *//p' <<<"$geometry")"
height="$(sed -n 's/.*Height: *//p' <<<"$geometry")"
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed 's/.*= //; s/,//g')
import -window root \
    -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$shots/windows-main-window.png"

wmctrl -i -c "$window"
wait_for 60 sh -c "! kill -0 $tpconf 2>/dev/null" || fail "the main window did not close"
wait "$tpconf" || fail "TPConf.exe ended with exit code $?"
[ "$(stat -c %s "$program/TPConf.ini" 2>/dev/null)" = 32 ] ||
    fail "no 32-byte TPConf.ini beside TPConf.exe"
echo "window: splash, main window with the file, closed cleanly; $shots/windows-main-window.png"
