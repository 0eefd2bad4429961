#!/usr/bin/env python3
"""Stand-ins for an unreachable SQL Server, on 127.0.0.1 only: MODE "silent"
accepts connections and never answers; "hangup" closes each connection after
its first packet. Writes its TCP port into PORTFILE once it listens and stops
by itself after LIFETIME seconds.
Usage: silent_tds_server.py MODE PORTFILE LIFETIME
"""
import os
import socket
import sys
import time


def main():
    mode, port_file, lifetime = sys.argv[1], sys.argv[2], float(sys.argv[3])
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(("127.0.0.1", 0))
    s.listen(8)
    with open(port_file + ".tmp", "w") as f:
        f.write(str(s.getsockname()[1]))
    os.replace(port_file + ".tmp", port_file)
    end = time.monotonic() + lifetime
    held = []
    while time.monotonic() < end:
        s.settimeout(max(0.1, end - time.monotonic()))
        try:
            c, _ = s.accept()
        except socket.timeout:
            break
        if mode == "hangup":
            c.settimeout(5)
            try:
                c.recv(4096)
            except socket.timeout:
                pass
            c.close()
        else:
            held.append(c)
    for c in held:
        c.close()


if __name__ == "__main__":
    main()
