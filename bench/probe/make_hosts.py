#!/usr/bin/env python3
"""Writes the hosts of the probe benchmark as tpd's JSON: HOSTS hosts on 127.0.0.1, each
logging in as user000.. (password pass000..) with the initial directory /host000.. and
FILES target files, the names the test server's --bench tree holds.

usage: make_hosts.py HOSTS FILES OUT.json
"""
import json
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    hosts, files = int(sys.argv[1]), int(sys.argv[2])
    out = {"hosts": []}
    for h in range(hosts):
        out["hosts"].append({
            "name": "ホスト%03d" % h,
            "host": "127.0.0.1",
            "user_id": "user%03d" % h,
            "password": "pass%03d" % h,
            "init_directory": "/host%03d" % h,
            "auto_open": 0,
            "local_directory": "C:\\受信",
            "trans_mode": 0,
            "files": [{"file_name": "%03d_ダウンロード対象.txt" % i, "follow_links": 0}
                      for i in range(files)],
            "exts": [],
        })
    with open(sys.argv[3], "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False)


if __name__ == "__main__":
    main()
