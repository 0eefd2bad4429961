#!/usr/bin/python3
"""snipz_recognise on rendered captures: the text Snipz would write, or nothing and status 1.

Usage: recognise_command_test.py SNIPZ_RECOGNISE RENDER_CAPTURES.PY WORK_FOLDER
"""
import os
import subprocess
import sys
import time

command, renderer, work = sys.argv[1], sys.argv[2], sys.argv[3]
os.makedirs(work, exist_ok=True)
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def render(case):
    path = os.path.join(work, case.replace("/", "_") + ".jpg")
    subprocess.run([sys.executable, renderer, "case", case, path], check=True, capture_output=True)
    return path


def recognise(picture, digit, env=None):
    start = time.monotonic()
    run = subprocess.run([command, picture, str(digit)], capture_output=True, env=env, timeout=120)
    return run.returncode, run.stdout.decode("utf-8"), time.monotonic() - start


# Captures whose whole text must come back, as Snipz writes it: a line break
# before each line, a space before each English word.
TEXTS = [
    ("one tight line that page layout analysis misses", "sim/32/bold/dark/one", 1, "\r\n客户编号和订单号请写清楚"),
    # Read wrongly (one character each) from the capture as saved; right from the enlarged copy.
    ("12 px traditional Chinese", "tra/12/regular/dark/many", 2, None),
    ("a 14 px line of simplified Chinese", "sim/14/bold/dark/one", 1, "\r\n铜版纸双面彩色印刷"),
    ("12 px mixed text, light on dark", "mixed/12/regular/light/many", 1, None),
    ("English, light on dark", "eng/16/regular/light/many", 3, None),
]
for what, case, digit, want in TEXTS:
    picture = render(case)
    lines = subprocess.run([sys.executable, renderer, "case", case, picture], check=True, capture_output=True,
                           text=True).stdout.split("\n")
    lines = [line for line in lines if line]
    if want is None:  # Snipz runs the words of the other languages together
        want = "".join("\r\n" + (" " + line if digit == 3 else line.replace(" ", "")) for line in lines)
    status, text, _ = recognise(picture, digit)
    check(status == 0 and text == want, f"{what} ({case}): status {status}, {text!r}, want {want!r}")

# The premise of the first case, for the record: tesseract's default page
# segmentation finds no words in it.
tight = render("sim/32/bold/dark/one")
tsv = subprocess.run(["tesseract", tight, "stdout", "-l", "chi_sim", "--psm", "3", "tsv"], capture_output=True,
                     text=True).stdout
words = sum(1 for row in tsv.split("\n")[1:] if row.startswith("5\t") and row.split("\t")[-1].strip())
print(f"note: tesseract's default mode finds {words} words in the tight line")

# No file: nothing printed, status 1.
blank = render("blank")
not_a_picture = os.path.join(work, "not_a_picture.jpg")
with open(not_a_picture, "w") as f:
    f.write("not a picture\n")
sharp = render("eng/20/regular/dark/one")
for what, picture, digit in [("a capture without text", blank, 3), ("a file that is no picture", not_a_picture, 3),
                             ("a missing file", os.path.join(work, "missing.jpg"), 3),
                             ("digit 0: no language asked for", sharp, 0)]:
    status, text, _ = recognise(picture, digit)
    check(status == 1 and text == "", f"{what}: status {status}, {text!r}")

# A tesseract that is missing or fails ends the step at once; one that never
# ends is stopped at the time limit (5 s for a capture of this size).
hang = os.path.join(work, "hanging_tesseract")
hang_pid = os.path.join(work, "hanging_tesseract.pid")
with open(hang, "w") as f:
    f.write(f"#!/bin/sh\necho $$ >{hang_pid}\nexec sleep 60\n")
os.chmod(hang, 0o755)
for what, program, at_most in [("missing", "/nonexistent/tesseract", 2), ("exits with an error", "/bin/false", 2),
                               ("never ends", hang, 15)]:
    status, text, seconds = recognise(sharp, 3, dict(os.environ, SNIPZ_TESSERACT=program))
    check(status == 1 and text == "" and seconds <= at_most,
          f"tesseract {what}: status {status}, {text!r} after {seconds:.1f} s (at most {at_most} s)")
with open(hang_pid) as f:
    pid = int(f.read())
check(not os.path.exists(f"/proc/{pid}"), f"the hanging tesseract (process {pid}) was ended")

print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
