"""Replaces the build time widl writes into a type library by a fixed one, in
place, so that the same IDL always gives the same bytes (widl 7 ignores
SOURCE_DATE_EPOCH). widl writes it twice, as consecutive custom data items
of the library: the text "Created by WIDL version N at <ctime>" and, next
after it, the same moment as a VT_UI4 number of seconds. The text gets a date
of the same length and the number 0, the same moment.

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
    # The text, its line end, the padding ('W') to the next item, the item's
    # variant type (VT_UI4: 0x13 0x00) and its four bytes.
    stamp = re.compile(rb"(Created by WIDL version [0-9.]+ at )[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] "
                       rb"[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}(\nW*\x13\x00)....", re.DOTALL)
    fixed, count = stamp.subn(lambda m: m.group(1) + FIXED + m.group(2) + b"\0\0\0\0", data)
    if count != 1 or len(fixed) != len(data):
        sys.exit("tlb_fixed_date.py: %s holds %d widl time stamps, expected 1" % (sys.argv[1], count))
    with open(sys.argv[1], "wb") as f:
        f.write(fixed)


if __name__ == "__main__":
    main()
