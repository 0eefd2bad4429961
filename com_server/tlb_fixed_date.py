"""Replaces the build time widl writes into a type library ("Created by WIDL
version N at <date>") by a fixed date of the same length, in place, so that
the same IDL always gives the same bytes (widl 7 ignores SOURCE_DATE_EPOCH).

Usage: tlb_fixed_date.py TLB
"""
import re
import sys

FIXED = b"Thu Jan  1 00:00:00 1970"  # a ctime() text: always 24 characters


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    stamp = re.compile(rb"(Created by WIDL version [0-9.]+ at )[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] "
                       rb"[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}")
    fixed, count = stamp.subn(lambda m: m.group(1) + FIXED, data)
    if count != 1 or len(fixed) != len(data):
        sys.exit("tlb_fixed_date.py: %s holds %d widl time stamps, expected 1" % (sys.argv[1], count))
    with open(sys.argv[1], "wb") as f:
        f.write(fixed)


if __name__ == "__main__":
    main()
