#!/usr/bin/env python3
"""The job of `tpd import JSON -o FILE`, written in plain Python: the baseline that
bench/cli.sh times tpd against. It checks what tpd checks (types, ranges, CP932, field
widths, list sizes) and writes the file atomically with a fresh key.

usage: import.py hosts.json OUT.TPD
"""
import json
import os
import random
import sys
import tempfile

TEXTS = (  # member, width
    ("name", 80),
    ("host", 80),
    ("user_id", 16),
    ("password", 16),
    ("init_directory", 260),
)


def refuse(path, what):
    sys.exit("%s %s" % (path, what))


def text(obj, path, member, limit):
    value = obj.get(member)
    if not isinstance(value, str):
        refuse(path + "." + member, "must be a string")
    hexed = obj.get(member + "_cp932")
    if hexed is not None:
        data = bytes.fromhex(hexed)
        if data.decode("cp932", "replace") != value:
            refuse(path + "." + member, "disagrees with its bytes")
    else:
        try:
            data = value.encode("cp932")
        except UnicodeEncodeError:
            refuse(path + "." + member, "cannot be written in CP932")
    if len(data) > limit or b"\0" in data:
        refuse(path + "." + member, "does not fit")
    return data


def number(obj, path, member, top):
    value = obj.get(member)
    if isinstance(value, bool) or not isinstance(value, (int, float)) or value != int(value):
        refuse(path + "." + member, "must be an integer")
    if not 0 <= value <= top:
        refuse(path + "." + member, "out of range")
    return int(value)


def items(obj, path, member):
    value = obj.get(member)
    if not isinstance(value, list) or len(value) > 255:
        refuse(path + "." + member, "must be a list of at most 255")
    return value


def padded(data, width):
    return data + bytes(width - len(data))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        doc = json.load(f)
    if not isinstance(doc, dict):
        refuse("top", "must be an object")
    hosts = items(doc, "", "hosts")
    records = []
    for h, host in enumerate(hosts):
        path = "hosts[%d]" % h
        if not isinstance(host, dict):
            refuse(path, "must be an object")
        t = {m: text(host, path, m, w - 1) for m, w in TEXTS}
        t["local_directory"] = text(host, path, "local_directory", 259)
        t["auto_open"] = number(host, path, "auto_open", 255)
        t["trans_mode"] = number(host, path, "trans_mode", 255)
        tail = bytearray()
        files = items(host, path, "files")
        tail.append(len(files))
        for i, entry in enumerate(files):
            p = "%s.files[%d]" % (path, i)
            name = text(entry, p, "file_name", 255)
            tail.append(0x30 + number(entry, p, "follow_links", 1))
            tail.append(len(name))
            tail += name
        exts = items(host, path, "exts")
        tail.append(len(exts))
        for i, entry in enumerate(exts):
            p = "%s.exts[%d]" % (path, i)
            name = text(entry, p, "ext_name", 95)
            tail.append(0x30 + number(entry, p, "binary", 1))
            tail.append(0x30 + number(entry, p, "conv_off", 1))
            tail.append(len(name))
            tail += name
        records.append((t, tail))

    # A key byte equal to a password byte would cut that password short: draw again.
    used = set(b for t, _ in records for b in t["password"])
    while True:
        key = b"%08X" % (random.randrange(32768) * 65536 + random.randrange(32768))
        k = 0
        for c in key:
            k ^= c
        if k not in used:
            break
    out = bytearray(key)
    out.append(len(records))
    for t, tail in records:
        password = bytes(c ^ k for c in t["password"])
        out += padded(t["name"], 80) + padded(t["host"], 80) + padded(t["user_id"], 16)
        out += padded(password, 16) + padded(t["init_directory"], 260)
        out.append(t["auto_open"])
        out += padded(t["local_directory"], 260)
        out.append(t["trans_mode"])
        out += tail
    folder = os.path.dirname(os.path.abspath(sys.argv[2]))
    fd, temp = tempfile.mkstemp(dir=folder)
    with os.fdopen(fd, "wb") as f:
        f.write(out)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temp, sys.argv[2])


if __name__ == "__main__":
    main()
