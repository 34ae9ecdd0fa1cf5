#!/usr/bin/env bash
# Installs a TPConf package into a clean Debian 12 system and checks that it works there:
# apt-get pulls in everything it needs, both programs answer from any folder, the file
# manager's type database names *.TPD files, the manual pages are found, and the layout
# file lands in each user's configuration folder, never beside the program.
#
#   sudo scripts/check-install.sh [dist/tpconf_VERSION_ARCH.deb] [FOLDER]
#
# The clean system is made once with debootstrap in FOLDER/base (default
# /var/tmp/tpconf-install-check; about 300 MB, downloaded from Debian's mirror) and never
# changed; every run installs into a fresh copy of it, FOLDER/root. Run as root. Not part
# of scripts/test.sh: it downloads packages and takes a few minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

deb="${1:-$(ls -t dist/tpconf_*.deb 2>/dev/null | head -n 1)}"
folder="${2:-/var/tmp/tpconf-install-check}"
mirror="http://deb.debian.org/debian"
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
    echo "usage: scripts/check-install.sh [PACKAGE.deb] [FOLDER]  (make one with scripts/package.sh)" >&2
    exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "check-install: debootstrap and chroot need root; run it with sudo" >&2
    exit 2
fi
ensure_packages debootstrap

base="$folder/base"
root="$folder/root"
if [ ! -f "$base/.complete" ]; then
    rm -rf "$base"
    mkdir -p "$folder"
    debootstrap --variant=minbase bookworm "$base" "$mirror"
    cat >"$base/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
    touch "$base/.complete"
fi

unmount_all() {
    for m in "$root/dev/pts" "$root/proc" "$root/sys"; do
        if mountpoint -q "$m"; then umount "$m"; fi
    done
}
trap unmount_all EXIT
unmount_all
rm -rf "$root"
cp -a "$base" "$root"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount -t devpts devpts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
step() { printf '\n== %s\n' "$*"; }
fail() {
    echo "check-install: FAILED: $*" >&2
    exit 1
}

step "apt-get install ./$(basename "$deb") on a clean Debian $(cat "$root/etc/debian_version")"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")" |
    tail -n 3
in_root dpkg-query -W -f='${Status} ${Version}\n' tpconf

# The tools the checks use, installed after the package so that they cannot stand in for
# one of its dependencies: a display, a window manager to close the window as a user
# would, and the desktop's file-type and manual-page lookups.
step "installing the tools of the check (Xvfb, openbox, xdg-utils, man-db)"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    xvfb xauth openbox wmctrl xdotool xdg-utils man-db | tail -n 1
in_root useradd --create-home --shell /bin/bash tester

step "the programs answer from any folder, as root and as a user"
for user in root tester; do
    for dir in / /tmp /usr/share; do
        out="$(chroot --userspec="$user:$user" "$root" /usr/bin/env -i PATH=/usr/bin:/bin \
            HOME="$([ "$user" = root ] && echo /root || echo /home/tester)" sh -c \
            "cd $dir && tpd --version && TPConf --version && TPConf --help >/dev/null && echo ok")"
        [ "$(tail -n 1 <<<"$out")" = ok ] || fail "as $user in $dir: $out"
    done
done
echo "$out" | head -n 2
in_root TPConf --help | head -n 3

step "xdg-mime names the type of a host data file"
in_root sh -c 'cd /home/tester &&
    printf "%s" "{\"hosts\":[{\"name\":\"x\",\"host\":\"ftp.example\",\"user_id\":\"u\",\"password\":\"p\",\"init_directory\":\"\",\"auto_open\":0,\"local_directory\":\"/tmp\",\"trans_mode\":0,\"files\":[],\"exts\":[]}]}" >hosts.json &&
    tpd import hosts.json -o x.TPD && tpd check x.TPD'
for when in "after the package's triggers" "after update-mime-database"; do
    if [ "$when" = "after update-mime-database" ]; then
        in_root update-mime-database /usr/share/mime
    fi
    type="$(in_root sh -c 'cd /home/tester && xdg-mime query filetype x.TPD')"
    echo "$when: xdg-mime query filetype x.TPD -> $type"
    [ "$type" = application/x-tidepull-hostdata ] || fail "x.TPD is $type"
done
default="$(in_root xdg-mime query default application/x-tidepull-hostdata)"
echo "xdg-mime query default application/x-tidepull-hostdata -> $default"

step "man finds both manual pages"
for page in TPConf tpd; do
    in_root man -w "$page"
    in_root env LANG=C.UTF-8 man "$page" 2>/dev/null | grep -q . || fail "man $page shows nothing"
done

step "the layout file lands in the user's configuration folder"
# Start TPConf on a virtual display, wait for the main window, close it through the
# window manager (the user's close button) and look where the layout file went.
for user in tester root; do
    home="$([ "$user" = root ] && echo /root || echo /home/tester)"
    chroot --userspec="$user:$user" "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME="$home" \
        LANG=C.UTF-8 xvfb-run -a sh -c '
        openbox >/dev/null 2>&1 &
        TPConf >/tmp/tpconf-$(id -un).log 2>&1 &
        program=$!
        window=
        for i in $(seq 150); do
            window=$(xdotool search --onlyvisible --name "ダウンロードホストの設定" 2>/dev/null | head -n 1)
            [ -n "$window" ] && break
            sleep 0.2
        done
        [ -n "$window" ] || { echo "no main window; TPConf said:"; cat /tmp/tpconf-$(id -un).log; exit 1; }
        sleep 1
        wmctrl -i -c "$window"
        timeout 20 sh -c "while kill -0 $program 2>/dev/null; do sleep 0.2; done"
        ! kill -0 $program 2>/dev/null'
    ini="$root$home/.config/TPConf/TPConf/TPConf.ini"
    [ -f "$ini" ] || fail "as $user no $home/.config/TPConf/TPConf/TPConf.ini"
    [ "$(stat -c %s "$ini")" -eq 32 ] || fail "as $user the layout file is not 32 bytes"
    echo "as $user: ${ini#"$root"}, $(stat -c %s "$ini") bytes"
done
[ ! -e "$root/usr/bin/TPConf.ini" ] || fail "/usr/bin/TPConf.ini was written"
echo "nothing written to /usr/bin"

printf '\ncheck-install: %s installs and works on a clean Debian %s\n' \
    "$(basename "$deb")" "$(cat "$root/etc/debian_version")"
