#!/usr/bin/env bash
# Writes tests/io/data/windows-31j.txt, the code page 932 conformance table, from Debian's
# copy of Microsoft's table (package locales). The tests read the text file, so they run
# the same on a system without Debian's charmaps, such as Windows.
#
# Each line: the code in hex, the character's code point in hex, and "-" when the code
# reads as that character but the character is written as another code (the charmap's
# %IRREVERSIBLE%).
set -euo pipefail
cd "$(dirname "$0")/.."
charmap=/usr/share/i18n/charmaps/WINDOWS-31J.gz
out=tests/io/data/windows-31j.txt
{
    echo "# Microsoft's table for code page 932 (Windows-31J), made from Debian's $charmap"
    echo "# by scripts/make-cp932-table.sh: code, character, and - where it is not written back."
    gzip -dc "$charmap" | awk '
        /^CHARMAP$/ { inmap = 1; next }
        /^END CHARMAP$/ { inmap = 0 }
        inmap && match($0, /^(%IRREVERSIBLE%)?<U[0-9A-F]+>[ \t]+(\/x[0-9a-f][0-9a-f])+/) {
            line = substr($0, RSTART, RLENGTH)
            irreversible = sub(/^%IRREVERSIBLE%/, "", line)
            split(line, parts, /[ \t]+/)
            unicode = substr(parts[1], 3, length(parts[1]) - 3)
            code = toupper(parts[2]); gsub(/\/X/, "", code)
            print code, unicode, (irreversible ? "-" : "")
        }' | sed 's/ $//'
} >"$out"
echo "$out: $(grep -vc '^#' "$out") codes"
