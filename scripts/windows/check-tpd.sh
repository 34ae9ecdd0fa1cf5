#!/usr/bin/env bash
# tpd.exe from the zip, under Wine, must do exactly what the Linux tpd does: for check,
# export, import and salvage of the same files, the same exit code and the same bytes on
# standard output and standard error. A written host data file starts with a key drawn
# at random, so written files are compared by what they hold (their export) and size.
# Run by scripts/test-windows.sh; runs on its own too.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/deps.sh
source scripts/windows/env.sh
source scripts/windows/wine-env.sh "$PWD/build-windows-test" "$(scripts/windows/build-qt.sh)"

work="$PWD/build-windows-test/check-tpd"
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows" "$work/zip"

# The Linux tpd of the test build, or one built for this check alone.
if [ -f build-test/CMakeCache.txt ]; then
    linux_build=build-test
else
    linux_build=build-windows-test/linux
    cmake -S . -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTPCONF_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$linux_build" --target tpd -j "$(tpconf_jobs)" >/dev/null
linux_tpd="$PWD/$linux_build/bin/tpd"

# The zip as a user unpacks it: it must run on its own, without the build's libraries.
version="$(sed -n 's/^project(TPConf VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
unzip -q "dist/TPConf-$version-win64.zip" -d "$work/zip"
windows_tpd="$work/zip/TPConf-$version-win64/tpd.exe"
wine_prefix "$PWD/build-windows-test/wine-zip"

# The same inputs in both folders: whole files, files cut short, and JSON.
inputs="$work/inputs"
mkdir -p "$inputs"
cp fuzz/corpus/*.TPD "$inputs/"
head -c 3000 fuzz/corpus/long-lists.TPD >"$inputs/cut-in-a-list.TPD"
head -c 800 fuzz/corpus/three-hosts.TPD >"$inputs/cut-in-a-host.TPD"
head -c 5 fuzz/corpus/three-hosts.TPD >"$inputs/cut-in-the-key.TPD"
"$linux_tpd" export "$inputs/three-hosts.TPD" --reveal-passwords >"$inputs/hosts.json"
sed 's/"user_id":"[^"]*"/"user_id":"0123456789abcdefg"/' "$inputs/hosts.json" >"$inputs/refused.json"
cp "$inputs"/* "$work/linux/"
cp "$inputs"/* "$work/windows/"

failures=0
n=0
# run NAME [STDIN] -- ARGS...: runs both, compares, and for -o files compares contents.
run() {
    local name="$1" stdin="$2"
    shift 3
    n=$((n + 1))
    local lin="$work/linux" win="$work/windows"
    (cd "$lin" && "$linux_tpd" "$@" <"${stdin:-/dev/null}" >"$n.out" 2>"$n.err"; echo $? >"$n.rc") || true
    (cd "$win" && WINEPATH= /usr/lib/wine/wine64 "$windows_tpd" "$@" <"${stdin:-/dev/null}" \
        >"$n.out" 2>"$n.err"; echo $? >"$n.rc") || true
    local what
    for what in rc out err; do
        if ! cmp -s "$lin/$n.$what" "$win/$n.$what"; then
            echo "tpd $name: the ${what} differs"
            diff <(od -c "$lin/$n.$what") <(od -c "$win/$n.$what") | head -10 || true
            failures=$((failures + 1))
        fi
    done
    local i
    for ((i = 1; i <= $#; i++)); do
        if [ "${!i}" = "-o" ]; then
            local j=$((i + 1))
            local file="${!j}"
            if [ -f "$lin/$file" ] || [ -f "$win/$file" ]; then
                if [ "$(stat -c %s "$lin/$file" 2>/dev/null)" != "$(stat -c %s "$win/$file" 2>/dev/null)" ] ||
                    ! cmp -s <("$linux_tpd" export "$lin/$file" --reveal-passwords) \
                        <("$linux_tpd" export "$win/$file" --reveal-passwords); then
                    echo "tpd $name: the written $file differs"
                    failures=$((failures + 1))
                fi
            fi
        fi
    done
}

run "--version" "" -- --version
run "--help" "" -- --help
for f in "$inputs"/*.TPD; do
    base="$(basename "$f")"
    run "check $base" "" -- check "$base"
    run "export $base" "" -- export "$base"
    run "export $base --reveal-passwords" "" -- export "$base" --reveal-passwords
done
for f in cut-in-a-list cut-in-a-host cut-in-the-key three-hosts; do
    run "salvage $f.TPD" "" -- salvage "$f.TPD" -o "salvaged-$f.TPD"
done
run "import hosts.json" "" -- import hosts.json -o imported.TPD
run "import from standard input" "$inputs/hosts.json" -- import - -o imported-stdin.TPD
run "import refused.json" "" -- import refused.json -o refused.TPD
run "export-sites" "" -- export-sites three-hosts.TPD --format filezilla --reveal-passwords
run "a usage error" "" -- salvage

/usr/lib/wine/wineserver -w
if [ "$failures" -ne 0 ]; then
    echo "tpd.exe and the Linux tpd differ in $failures of $n runs"
    exit 1
fi
echo "tpd.exe and the Linux tpd agree in all $n runs"
