# Sourced by the scripts that time tpd. Sets `tpd` to the path given, or else to the first
# tpd built in build-bench, build, build-dev or build-test below ROOT; exits with 2 when
# there is none.
#
#   find_tpd ROOT [PATH/TO/tpd]
find_tpd() {
    local root="$1"
    tpd="${2:-}"
    local dir
    if [ -z "$tpd" ]; then
        for dir in build-bench build build-dev build-test; do
            if [ -x "$root/$dir/bin/tpd" ]; then
                tpd="$root/$dir/bin/tpd"
                break
            fi
        done
    fi
    if [ -z "$tpd" ] || [ ! -x "$tpd" ]; then
        echo "$(basename "$0"): no tpd found; build it first or give its path" >&2
        exit 2
    fi
}
