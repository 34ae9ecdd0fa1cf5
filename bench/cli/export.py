#!/usr/bin/env python3
"""The job of `tpd export FILE --reveal-passwords`, written in plain Python: the baseline
that bench/cli.sh times tpd against.

usage: export.py FILE.TPD > hosts.json
"""
import json
import sys

BLOCK = 714
TEXTS = (  # member, offset, width
    ("name", 0, 80),
    ("host", 80, 80),
    ("user_id", 160, 16),
    ("password", 176, 16),
    ("init_directory", 192, 260),
    ("local_directory", 453, 260),
)


def put_text(obj, member, raw):
    text = raw.decode("cp932", "replace")
    try:
        same = text.encode("cp932") == raw
    except UnicodeEncodeError:
        same = False
    obj[member] = text
    if not same:
        obj[member + "_cp932"] = raw.hex().upper()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    k = 0
    for c in data[:8]:
        k ^= c
    count = data[8]
    pos = 9
    hosts = []
    for _ in range(count):
        block = data[pos : pos + BLOCK]
        pos += BLOCK
        host = {"auto_open": block[452], "trans_mode": block[713]}
        for member, offset, width in TEXTS:
            raw = block[offset : offset + width].split(b"\0", 1)[0]
            if member == "password":
                raw = bytes(c ^ k for c in raw)
            put_text(host, member, raw)
        files = []
        count = data[pos]
        pos += 1
        for _ in range(count):
            n = data[pos + 1]
            entry = {"follow_links": 0 if data[pos] == 0x30 else 1}
            put_text(entry, "file_name", data[pos + 2 : pos + 2 + n])
            files.append(entry)
            pos += 2 + n
        exts = []
        count = data[pos]
        pos += 1
        for _ in range(count):
            n = data[pos + 2]
            entry = {
                "binary": 0 if data[pos] == 0x30 else 1,
                "conv_off": 0 if data[pos + 1] == 0x30 else 1,
            }
            put_text(entry, "ext_name", data[pos + 3 : pos + 3 + n])
            exts.append(entry)
            pos += 3 + n
        host["files"] = files
        host["exts"] = exts
        hosts.append(host)
    out = json.dumps({"hosts": hosts}, ensure_ascii=False, sort_keys=True, separators=(",", ":"))
    sys.stdout.write(out)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
