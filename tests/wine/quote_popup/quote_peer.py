#!/usr/bin/env python3
"""The pricing server of the quote popup's tests, on 127.0.0.1 only.

Records every request (the sender's port and the bytes, in hex) in RECORD and
answers each with two datagrams in GBK: "旧报价" and then "报价：" followed by
the request's text, so the window must end up showing the second. Writes the
UDP port it got into PORTFILE once it listens. Runs until killed.
Usage: quote_peer.py PORTFILE RECORD
"""
import os
import socket
import sys

def main():
    port_file, record = sys.argv[1], sys.argv[2]
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("127.0.0.1", 0))
    with open(port_file + ".tmp", "w") as f:
        f.write(str(s.getsockname()[1]))
    os.replace(port_file + ".tmp", port_file)
    while True:
        data, sender = s.recvfrom(65535)
        with open(record, "a") as f:
            f.write("%d %s\n" % (sender[1], data.hex()))
        s.sendto("旧报价".encode("gbk"), sender)
        s.sendto("报价：".encode("gbk") + data, sender)


if __name__ == "__main__":
    main()
