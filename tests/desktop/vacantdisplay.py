#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ondileta developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds a display number on which no X server is or can start: prints it and keeps it until its
standard input closes.

A number is taken only where there is no lock file and no socket, and then held by binding, without
listening, the addresses a client tries for it (the abstract and the file socket's names, and the
TCP port on the loopback): a client is refused at once, and a server that starts meanwhile finds
the number in use and takes another."""
import os
import socket
import sys

first = int(sys.argv[1]) if len(sys.argv) > 1 else 1


def hold(n):
    held = []
    try:
        if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
            raise OSError("in use")
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        held.append(s)
        s.bind(f"\0/tmp/.X11-unix/X{n}")
        for family, host in ((socket.AF_INET, "127.0.0.1"), (socket.AF_INET6, "::1")):
            t = socket.socket(family, socket.SOCK_STREAM)
            held.append(t)
            try:
                t.bind((host, 6000 + n))
            except OSError as e:
                if family == socket.AF_INET6 and e.errno == 99:  # no IPv6 loopback here
                    continue
                raise
        return held
    except OSError:
        for s in held:
            s.close()
        return None


for n in range(first, 60000):
    sockets = hold(n)
    if sockets:
        print(n, flush=True)
        sys.stdin.read()
        break
else:
    sys.exit("no display number is free")
