#!/usr/bin/python3
"""A real FTP server for the tests and the benchmark, on 127.0.0.1 only (Debian's
python3-pyftpdlib). It fills ROOT with the folders the tests expect, binds a free port,
prints "PORT <n>" and serves until its standard input closes or it is ended.

usage: ftp_test_server.py ROOT [--no-mlsd] [--silent] [--bench HOSTS FILES]
                          [--port-file FILE --while-exists LEASE]
       ftp_test_server.py --free-port [--port-file FILE]

  --no-mlsd   answer MLSD with "500 Command not understood", so clients list with LIST
  --silent    no FTP at all: accept connections and never say a word
  --bench     HOSTS users user000.. (password pass000..) with a folder /host000.. each,
              holding FILES files with Japanese names, instead of the test tree
  --free-port print "PORT <n>" for a port on 127.0.0.1 that was free a moment ago, and
              end: a port that refuses connections
  --port-file write "PORT <n>" (or "ERROR <why>") into FILE instead of standard output,
              and with --while-exists serve for as long as the file LEASE exists (and
              ten minutes at the most) instead of until standard input closes. For a
              test program that runs under Wine, which connects no pipe to a Linux
              program it starts.

Names are bytes: a name stored in code page 932 goes out as those bytes, and a command's
bytes name the file with exactly those bytes on the disk.

The test tree (user "taro", password "secret", home ROOT):
  pub/readme.txt            12 bytes, modified 2024-01-02 03:04:05 UTC
  pub/data.bin              1000 bytes
  pub/<日本語.txt in CP932>  5 bytes
  pub/.hidden               1 byte
  pub/link.txt              a symbolic link to readme.txt
  pub/docs/manual.txt       3 bytes
  odd/bad<0xFF>.txt         a name that is no code page 932 text
  odd/nnn...n               a name of 241 bytes, one more than a target file's edit takes
  odd/fits.txt
  empty/                    no names
  broken/                   40 files; a listing of it breaks off, the connection closed
  slow/                     400 files; its listing sends a line every 0.05 s
"""
import os
import shutil
import socket
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, proto_cmds
from pyftpdlib.servers import ThreadedFTPServer

README_TIME = 1704164645  # 2024-01-02 03:04:05 UTC
JAPANESE_NAME = "日本語.txt".encode("cp932")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def make_test_tree(root):
    root = os.fsencode(root)
    pub = os.path.join(root, b"pub")
    os.makedirs(os.path.join(pub, b"docs"))
    write(os.path.join(pub, b"readme.txt"), b"hello, world")
    os.utime(os.path.join(pub, b"readme.txt"), (README_TIME, README_TIME))
    write(os.path.join(pub, b"data.bin"), bytes(1000))
    write(os.path.join(pub, JAPANESE_NAME), b"12345")
    write(os.path.join(pub, b".hidden"), b"h")
    os.symlink(b"readme.txt", os.path.join(pub, b"link.txt"))
    write(os.path.join(pub, b"docs", b"manual.txt"), b"abc")
    os.makedirs(os.path.join(root, b"odd"))
    write(os.path.join(root, b"odd", b"bad\xff.txt"), b"b")
    write(os.path.join(root, b"odd", b"n" * 241), b"l")
    write(os.path.join(root, b"odd", b"fits.txt"), b"f")
    os.makedirs(os.path.join(root, b"empty"))
    for name, count in ((b"broken", 40), (b"slow", 400)):
        os.makedirs(os.path.join(root, name))
        for i in range(count):
            write(os.path.join(root, name, b"f%03d.txt" % i), b"x")
    authorizer = DummyAuthorizer()
    authorizer.add_user("taro", "secret", os.fsdecode(root), perm="elr")
    return authorizer


def make_bench_tree(root, hosts, files):
    root = os.fsencode(root)
    authorizer = DummyAuthorizer()
    for h in range(hosts):
        folder = os.path.join(root, b"host%03d" % h)
        os.makedirs(folder)
        for i in range(files):
            write(os.path.join(folder, ("%03d_ダウンロード対象.txt" % i).encode("cp932")), b"data")
        authorizer.add_user("user%03d" % h, "pass%03d" % h, os.fsdecode(root), perm="elr")
    return authorizer


class ShapedFS(AbstractedFS):
    """Listings of the folders "broken" and "slow" misbehave on purpose."""

    def format_mlsx(self, basedir, listing, perms, facts, ignore_err=True):
        lines = super().format_mlsx(basedir, sorted(listing), perms, facts, ignore_err)
        return self._shaped(basedir, lines)

    def format_list(self, basedir, listing, ignore_err=True):
        return self._shaped(basedir, super().format_list(basedir, sorted(listing), ignore_err))

    def _shaped(self, basedir, lines):
        kind = os.path.basename(os.path.normpath(basedir))
        if kind == "broken":
            return self._broken(lines)
        if kind == "slow":
            return self._slow(lines)
        return lines

    def _broken(self, lines):
        for i, line in enumerate(lines):
            if i == 5:
                # Both connections go, with no end reply: a server that died mid-listing.
                self.cmd_channel.close()
                return
            yield line

    def _slow(self, lines):
        for line in lines:
            if self.cmd_channel._closed:
                return
            time.sleep(0.05)
            yield line


class Handler(FTPHandler):
    abstracted_fs = ShapedFS
    # Command bytes and names pass through unchanged, whatever their code.
    unicode_errors = "surrogateescape"
    use_gmt_times = True
    banner = "test server ready"
    # A refused login answers at once, not after the usual pause.
    auth_failed_timeout = 0.1


class NoMlsdHandler(Handler):
    proto_cmds = {k: v for k, v in proto_cmds.items() if k not in ("MLSD", "MLST")}


def end(root):
    # The tree goes with the server: its names need not be anything the test's own file
    # functions could name.
    shutil.rmtree(os.fsencode(root), ignore_errors=True)
    os._exit(0)


def wait_for_stdin_end(root):
    try:
        while sys.stdin.buffer.read(4096):
            pass
    except OSError:
        pass
    end(root)


def wait_for_lease_end(root, lease):
    deadline = time.monotonic() + 600
    while os.path.exists(lease) and time.monotonic() < deadline:
        time.sleep(0.1)
    end(root)


class Report:
    """Where the port (or what went wrong) is said: standard output, or a file that
    appears whole."""

    def __init__(self, path):
        self.path = path

    def say(self, line):
        if self.path is None:
            print(line, flush=True)
            return
        with open(self.path + ".part", "w") as f:
            f.write(line + "\n")
        os.replace(self.path + ".part", self.path)


def option(args, name):
    if name not in args:
        return None
    i = args.index(name)
    value = args[i + 1]
    del args[i:i + 2]
    return value


def serve_silent(report):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    report.say("PORT %d" % listener.getsockname()[1])
    held = []
    while True:
        connection, _ = listener.accept()
        held.append(connection)  # kept open, never answered


def report_free_port(report):
    probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    report.say("PORT %d" % port)


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    report = Report(option(args, "--port-file"))
    lease = option(args, "--while-exists")
    if args == ["--free-port"]:
        report_free_port(report)
        return
    root = args.pop(0)
    if lease is None:
        threading.Thread(target=wait_for_stdin_end, args=(root,), daemon=True).start()
    else:
        threading.Thread(target=wait_for_lease_end, args=(root, lease), daemon=True).start()
    try:
        if "--silent" in args:
            serve_silent(report)
            return
        handler = NoMlsdHandler if "--no-mlsd" in args else Handler
        if "--bench" in args:
            i = args.index("--bench")
            handler.authorizer = make_bench_tree(root, int(args[i + 1]), int(args[i + 2]))
        else:
            handler.authorizer = make_test_tree(root)
        import logging
        logging.basicConfig(level=logging.ERROR)
        server = ThreadedFTPServer(("127.0.0.1", 0), handler)
    except Exception as e:
        report.say("ERROR %r" % e)
        raise
    report.say("PORT %d" % server.socket.getsockname()[1])
    server.serve_forever()


if __name__ == "__main__":
    main()
