#!/usr/bin/env bash
# Times tpd on the largest host data file the format allows (255 hosts x 255 target files
# of 255 bytes x 255 extensions of 95 bytes, about 23 MB) against baselines run in turns
# with it, and prints the ratios:
#   tpd check FILE          vs  cat FILE > /dev/null                         goal <= 3
#   tpd export FILE         vs  the same export in plain Python (cli/export.py)   <= 0.33
#   tpd import JSON -o F    vs  the same import in plain Python (cli/import.py)   <= 0.33
#   tpd diff FILE OTHER     vs  tpd check FILE; tpd check OTHER                  <= 1.5
#     (OTHER: the same hosts under another key, so diff compares every field to say so)
#
# usage: bench/cli.sh [PATH/TO/tpd] [ROUNDS]
# Without a path it takes the first tpd found in build-bench, build, build-dev, build-test.
# Each job runs right after its baseline, round after round (default 7 rounds); a ratio
# is the median of the rounds' ratios of wall-clock time. The ratio of CPU time is shown
# beside it, since other work on the machine disturbs it less.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
rounds="${2:-7}"
source "$here/find-tpd.sh"
find_tpd "$root" "${1:-}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/largest.TPD"
json="$work/hosts.json"
python3 "$here/cli/make_largest.py" "$file"
"$tpd" export --reveal-passwords "$file" > "$json"
# Both sides must do the same job: the Python export gives the same bytes.
if ! python3 "$here/cli/export.py" "$file" | cmp -s - "$json"; then
    echo "cli.sh: the Python export differs from tpd's; the comparison would be unfair" >&2
    exit 1
fi

# The same hosts under another scramble key: other bytes, no difference to tpd diff.
other="$work/other.TPD"
"$tpd" import "$json" -o "$other"
if cmp -s "$file" "$other" || ! "$tpd" diff "$file" "$other" >/dev/null; then
    echo "cli.sh: the re-keyed copy is not the same hosts under another key" >&2
    exit 1
fi

echo "tpd: $tpd"
echo "file: $(stat -c %s "$file") bytes, JSON: $(stat -c %s "$json") bytes, $rounds rounds"
q() { printf '%q' "$1"; }
python3 "$here/cli/compare.py" "$rounds" \
    "tpd check vs cat" 3 \
    "$(q "$tpd") check $(q "$file")" \
    "cat $(q "$file")" \
    "tpd export vs Python export" 0.33 \
    "$(q "$tpd") export --reveal-passwords $(q "$file")" \
    "python3 $(q "$here/cli/export.py") $(q "$file")" \
    "tpd import vs Python import" 0.33 \
    "$(q "$tpd") import $(q "$json") -o $(q "$work/tpd.TPD")" \
    "python3 $(q "$here/cli/import.py") $(q "$json") $(q "$work/py.TPD")" \
    "tpd diff vs two tpd check" 1.5 \
    "$(q "$tpd") diff $(q "$file") $(q "$other")" \
    "$(q "$tpd") check $(q "$file") && $(q "$tpd") check $(q "$other")"
