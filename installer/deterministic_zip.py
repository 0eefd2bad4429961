#!/usr/bin/env python3
"""Zips a folder so that the same files always give the same bytes: entries
in a fixed order (sorted by path), every time stamp the same, MS-DOS
attributes only (no owner, mode or extra fields), maximum compression.

Usage: deterministic_zip.py ZIP FOLDER [EPOCH]
The zip holds FOLDER under its own name. EPOCH (seconds since 1970, UTC) is
the time stamp of every entry; by default 1980-01-01, the earliest a zip
can hold.
"""
import os
import sys
import time
import zipfile

DOS_DIRECTORY = 0x10
DOS_ARCHIVE = 0x20
ZIP_EPOCH = (1980, 1, 1, 0, 0, 0)


def entry(name, stamp, attributes):
    info = zipfile.ZipInfo(name, date_time=stamp)
    info.create_system = 0  # MS-DOS: external_attr holds DOS attributes
    info.external_attr = attributes
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    target, folder = sys.argv[1], sys.argv[2].rstrip("/")
    stamp = ZIP_EPOCH
    if len(sys.argv) == 4:
        stamp = max(ZIP_EPOCH, time.gmtime(int(sys.argv[3]))[:6])
    base = os.path.basename(folder)
    paths = []
    for root, dirs, files in os.walk(folder):
        rel = os.path.relpath(root, os.path.dirname(folder))
        paths.append((rel.replace(os.sep, "/") + "/", None))
        for f in files:
            paths.append(((rel + "/" + f).replace(os.sep, "/"), os.path.join(root, f)))
    paths.sort(key=lambda p: p[0].encode("utf-8"))
    if not paths or paths[0][0] != base + "/":
        sys.exit("deterministic_zip.py: %s is not a folder" % folder)
    with zipfile.ZipFile(target + ".part", "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, path in paths:
            if path is None:
                z.writestr(entry(name, stamp, DOS_DIRECTORY), b"")
            else:
                with open(path, "rb") as f:
                    z.writestr(entry(name, stamp, DOS_ARCHIVE), f.read(), compress_type=zipfile.ZIP_DEFLATED,
                               compresslevel=9)
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main()
