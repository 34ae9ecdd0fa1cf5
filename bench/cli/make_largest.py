#!/usr/bin/env python3
"""Writes the largest host data file the layout allows: 255 hosts, each with 255 target
files of 255-byte names and 255 extensions of 95-byte names (about 23 MB).

The texts are Japanese where users write Japanese (host names, folders, file names), so
that a run converts real Shift-JIS (CP932) and does not only copy ASCII.

usage: make_largest.py OUT.TPD
"""
import sys

COUNT = 255
KEY = b"0123ABCD"


def key_byte(key):
    k = 0
    for c in key:
        k ^= c
    return k


def field(text, width):
    data = text.encode("cp932")
    if len(data) >= width:
        raise ValueError("%r does not fit %d bytes" % (text, width))
    return data + bytes(width - len(data))


def sized(prefix, body, size):
    """prefix, then characters of body in turn, then ASCII padding: exactly size bytes."""
    out = bytearray(prefix.encode("cp932"))
    i = 0
    while True:
        ch = body[i % len(body)].encode("cp932")
        if len(out) + len(ch) > size:
            break
        out += ch
        i += 1
    out += b"_" * (size - len(out))
    return bytes(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    k = key_byte(KEY)
    kanji = "日本語の長いファイル名と漢字混じりの表記を変換する試験用データ"
    out = bytearray(KEY)
    out.append(COUNT)
    for h in range(COUNT):
        password = bytes(c ^ k for c in b"pass%03d" % h)
        assert 0 not in password, "the key byte must not meet a password byte"
        out += field("ホスト%03d 東京" % h, 80)
        out += field("ftp%d.example.jp" % h, 80)
        out += field("user%03d" % h, 16)
        out += password + bytes(16 - len(password))
        out += field("/pub/データ/%03d" % h, 260)
        out.append(h % 2)
        out += field("C:\\受信ファイル\\ホスト%03d" % h, 260)
        out.append(1)
        out.append(COUNT)
        for i in range(COUNT):
            out += b"01"[i % 2 : i % 2 + 1]
            name = sized("%03d_" % i, kanji, 255)
            out.append(len(name))
            out += name
        out.append(COUNT)
        for i in range(COUNT):
            out += b"1" if i % 3 else b"0"
            out += b"0" if i % 2 else b"1"
            name = sized("ext%03d" % i, "abcdefghijklmnopqrstuvwxyz", 95)
            out.append(len(name))
            out += name
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
