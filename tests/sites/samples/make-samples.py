#!/usr/bin/env python3
"""Writes the WinSCP and FFFTP sample files the site-list tests read.

Their passwords are scrambled or encrypted here, independently of the C++ readers:
WinSCP's scramble by hand, FFFTP's AES-256-CBC with the openssl command. The files are
committed; run this again only to change them:  python3 make-samples.py
"""
import hashlib
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))


# --- WinSCP -------------------------------------------------------------------------------

def winscp_escape(data: bytes) -> str:
    out = []
    for i, b in enumerate(data):
        c = chr(b)
        if b < 0x20 or b > 0x7E or c in ' \\*?%' or (i == 0 and c == '.'):
            out.append('%%%02X' % b)
        else:
            out.append(c)
    return ''.join(out)


def winscp_utf8(text: str) -> str:
    return winscp_escape(b'\xEF\xBB\xBF' + text.encode('utf-8'))


def winscp_ansi(text: str) -> str:
    return winscp_escape(text.encode('cp932'))


def winscp_scramble(plain: bytes) -> str:
    return ''.join('%02X' % ((~p & 0xFF) ^ 0xA3) for p in plain)


FILLER = bytes([0x11, 0x22, 0x33])


def winscp_new(user: str, host: str, password: str, two_length_bytes=False) -> str:
    data = (user + host + password).encode('utf-8')
    if two_length_bytes:
        head = bytes([0xFF, 0x02, len(data) >> 8, len(data) & 0xFF])
    else:
        head = bytes([0xFF, 0x00, len(data)])
    return winscp_scramble(head + bytes([len(FILLER)]) + FILLER + data)


def winscp_old(password: str) -> str:
    data = password.encode('utf-8')
    return winscp_scramble(bytes([len(data), len(FILLER)]) + FILLER + data)


def write_winscp():
    lines = [
        '[Configuration\\Interface]',
        'Updates=0',
        '[Sessions\\Default%20Settings]',
        'FSProtocol=5',
        'PortNumber=21',
        'LocalDirectory=' + winscp_ansi('C:\\受信'),
        # UTF-8 name with a folder; a remote folder with a space in a segment.
        '[Sessions\\' + winscp_utf8('仕事/社内サーバー') + ']',
        'HostName=ftp.example.jp',
        'UserName=taro',
        'Password=' + winscp_new('taro', 'ftp.example.jp', 'pass1'),
        'RemoteDirectory=' + winscp_escape(b'/home/ORKA GYM'),
        'LocalDirectory=' + winscp_utf8('D:\\データ'),
        # ANSI (CP932) name and value; the older password form without names.
        '[Sessions\\' + winscp_ansi('古い/旧サーバー') + ']',
        'HostName=old.example.jp',
        'UserName=' + winscp_ansi('花子'),
        'Password=' + winscp_old('oldpw'),
        # The two-byte length form.
        '[Sessions\\Two%20bytes]',
        'HostName=two.example.jp',
        'UserName=jiro',
        'Password=' + winscp_new('jiro', 'two.example.jp', 'pw2', two_length_bytes=True),
        # Only the host, the user and the password: the rest from Default Settings.
        '[Sessions\\Inherits]',
        'HostName=inherit.example.jp',
        'UserName=saburo',
        'PasswordPlain=plain%20pw',
        '[Sessions\\SFTP]',
        'HostName=sftp.example.jp',
        'FSProtocol=2',
        'PortNumber=22',
        'UserName=taro',
        'Password=' + winscp_new('taro', 'sftp.example.jp', 'x'),
        '[Sessions\\Port%202121]',
        'HostName=ftp.example.jp',
        'PortNumber=2121',
        'UserName=taro',
        'Password=' + winscp_new('taro', 'ftp.example.jp', 'x'),
        '[Sessions\\Explicit%20TLS]',
        'HostName=tls.example.jp',
        'Ftps=3',
        'UserName=taro',
        'Password=' + winscp_new('taro', 'tls.example.jp', 'x'),
        '[Sessions\\Master]',
        'HostName=master.example.jp',
        'UserName=taro',
        'Password=' + winscp_scramble(bytes([0xFF, 0x01, 0x10, 0x00]) + bytes(16)),
        '[Sessions\\Truncated]',
        'HostName=cut.example.jp',
        'UserName=taro',
        'Password=' + winscp_new('taro', 'cut.example.jp', 'secret')[:-3],
        '[Sessions\\Long%20user]',
        'HostName=web.example.jp',
        'UserName=sd0887606@example.jp',
        'Password=' + winscp_new('sd0887606@example.jp', 'web.example.jp', 'x'),
        '[Sessions\\Duplicate]',
        'HostName=FTP.example.jp',
        'UserName=taro',
        'Password=' + winscp_new('taro', 'FTP.example.jp', 'other'),
        'RemoteDirectory=' + winscp_escape(b'/home/ORKA GYM'),
        '[Sessions\\Empty%20folder/]',
        '[SshHostKeys]',
        'ssh-ed25519@22:sftp.example.jp=0x0',
    ]
    with open(os.path.join(HERE, 'WinSCP.ini'), 'w', newline='\r\n') as f:
        f.write('\n'.join(lines) + '\n')


# --- FFFTP --------------------------------------------------------------------------------

def ffftp_escape(data: bytes) -> str:
    out = []
    for b in data:
        if b == 0x5C:
            out.append('\\\\')
        elif 0x20 <= b <= 0x7E:
            out.append(chr(b))
        else:
            out.append('\\%02X' % b)
    return ''.join(out)


def ffftp_key(master: bytes) -> bytes:
    hashes = (hashlib.sha1(master + b'>g^r=@N7=//z<[`:').digest() +
              hashlib.sha1(master + b'VG77dO1#EyC]$|C@').digest())[:32]
    return b''.join(hashes[i:i + 4][::-1] for i in range(0, 32, 4))


def ffftp_encrypt(password: bytes, master: bytes, iv: bytes) -> str:
    plain = password + b'\0' * (16 - len(password) % 16)
    cipher = subprocess.run(
        ['openssl', 'enc', '-aes-256-cbc', '-nopad', '-K', ffftp_key(master).hex(),
         '-iv', iv.hex()],
        input=plain, check=True, capture_output=True).stdout
    return '0C' + iv.hex().upper() + ':' + cipher.hex().upper()


def write_ffftp(name, version, encode, master, extra_options):
    e = lambda text: ffftp_escape(encode(text))
    iv = bytes(range(16))
    lines = [
        '# FFFTP settings',
        '[FFFTP]',
        'Version=%d' % version,
        '[FFFTP\\Options]',
        'SetNum=7',
    ] + extra_options + [
        '[FFFTP\\Options\\DefaultHost]',
        'LocalDir=' + e('C:\\受信'),
        'Pasv=1',
        '[FFFTP\\Options\\Host0]',
        'Set=32768',
        'HostName=' + e('仕事'),
        '[FFFTP\\Options\\Host1]',
        'Set=1',
        'HostName=' + e('社内サーバー'),
        'HostAdrs=ftp.example.jp',
        'UserName=taro',
        'Password=' + ffftp_encrypt(encode('パス1'), master, iv),
        'RemoteDir=' + e('/pub/ORKA GYM/資料'),
        'Port=21',
        '[FFFTP\\Options\\Host2]',
        'Set=32769',
        'HostName=' + e('古い'),
        '[FFFTP\\Options\\Host3]',
        'Set=2',
        'HostName=anon',
        'HostAdrs=anon.example.jp',
        'UserName=ignored',
        'Anonymous=1',
        '[FFFTP\\Options\\Host4]',
        'Set=0',
        'HostName=' + e('ポート'),
        'HostAdrs=ftp.example.jp',
        'UserName=taro',
        'Password=' + ffftp_encrypt(b'x', master, bytes(16)),
        'Port=2121',
        '[FFFTP\\Options\\Host5]',
        'Set=0',
        'HostName=Scrambled',
        'HostAdrs=old.example.jp',
        'UserName=taro',
        'Password=0Aabcdef',
        '[FFFTP\\Options\\Host6]',
        'Set=0',
        'HostName=Long user',
        'HostAdrs=web.example.jp',
        'UserName=sd0887606@example.jp',
        'Password=' + ffftp_encrypt(b'pw', master, iv),
    ]
    with open(os.path.join(HERE, name), 'w', newline='\r\n') as f:
        f.write('\n'.join(lines) + '\n')


write_winscp()
# Before version 1980 the strings are Shift_JIS; the user set no master password.
write_ffftp('ffftp-sjis.ini', 1970, lambda t: t.encode('cp932'), b'DefaultPassword',
            ['AsciiFile=' + ffftp_escape(b'*.txt\0*.CSV\0*.HTM\0readme\0')])
# From 1980 on UTF-8; this user set the master password "Himitsu!".
write_ffftp('ffftp-utf8.ini', 1990, lambda t: t.encode('utf-8'), b'Himitsu!',
            ['Ascii=txt;log'])
