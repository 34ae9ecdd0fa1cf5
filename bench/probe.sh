#!/usr/bin/env bash
# Times `tpd probe --all` on 50 hosts with 255 target files each, all on a local FTP test
# server (Debian's python3-pyftpdlib on 127.0.0.1), against Python's ftplib doing the same
# logins and a SIZE for every file in turn (probe/ftplib_probe.py). Goal: at most 1x.
#
# usage: bench/probe.sh [PATH/TO/tpd] [ROUNDS]
# Without a path it takes the first tpd found in build-bench, build, build-dev, build-test.
# Each round runs the baseline, then tpd (default 3 rounds, a minute or two each); the
# ratio is the median of the rounds' ratios of wall-clock time, with that of CPU time
# beside it (the server's time is in neither process's CPU time, but it is in the
# wall-clock time of both).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
rounds="${2:-3}"
hosts=50
files=255
source "$here/find-tpd.sh"
find_tpd "$root" "${1:-}"
# Debian's pyftpdlib is in the system's Python.
python=/usr/bin/python3
[ -x "$python" ] || python=python3

work="$(mktemp -d)"
server_pid=
cleanup() {
    if [ -n "$server_pid" ]; then
        # Its input closes, and the server ends and takes its tree with it.
        exec 3>&-
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The server serves until its input closes; this script holds it open on descriptor 3.
mkfifo "$work/in" "$work/ready"
"$python" "$root/tests/support/ftp_test_server.py" "$work/root" --bench "$hosts" "$files" \
    < "$work/in" > "$work/ready" &
server_pid=$!
exec 3> "$work/in"
read -r word port < "$work/ready"
if [ "$word" != PORT ]; then
    echo "probe.sh: the FTP test server did not start" >&2
    exit 1
fi

"$python" "$here/probe/make_hosts.py" "$hosts" "$files" "$work/hosts.json"
"$tpd" import "$work/hosts.json" -o "$work/hosts.TPD"
# Both sides must find every file, or the comparison would be unfair.
"$tpd" probe "$work/hosts.TPD" --all --port "$port" | tail -n 1
"$python" "$here/probe/ftplib_probe.py" "$work/hosts.json" "$port"

echo "tpd: $tpd"
echo "$hosts hosts x $files target files on 127.0.0.1:$port, $rounds rounds"
q() { printf '%q' "$1"; }
"$python" "$here/cli/compare.py" "$rounds" \
    "tpd probe vs ftplib SIZE" 1 \
    "$(q "$tpd") probe $(q "$work/hosts.TPD") --all --port $port" \
    "$(q "$python") $(q "$here/probe/ftplib_probe.py") $(q "$work/hosts.json") $port"
