#!/usr/bin/env python3
"""The baseline of the probe benchmark: the plainest script a user would write with
Python's ftplib to do what `tpd probe --all` does. For every host of the JSON (tpd's
export shape) in turn: log in, go to the initial directory, binary mode, SIZE of every
target file, log out. Names go out as their code page 932 bytes, as tpd sends them.
Exits 1 unless every login and every SIZE succeeded.

usage: ftplib_probe.py HOSTS.json PORT
"""
import ftplib
import json
import sys


def wire(text):
    # ftplib writes text with its encoding; latin-1 passes the CP932 bytes through as they are.
    return text.encode("cp932").decode("latin-1")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        hosts = json.load(f)["hosts"]
    port = int(sys.argv[2])
    found = missing = 0
    for host in hosts:
        ftp = ftplib.FTP(encoding="latin-1")
        ftp.connect(host["host"], port, timeout=30)
        ftp.login(wire(host["user_id"]), wire(host["password"]))
        ftp.cwd(wire(host["init_directory"]))
        ftp.voidcmd("TYPE I")
        for entry in host["files"]:
            try:
                ftp.size(wire(entry["file_name"]))
                found += 1
            except ftplib.error_perm:
                missing += 1
        ftp.quit()
    print("files found %d, missing %d" % (found, missing))
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
