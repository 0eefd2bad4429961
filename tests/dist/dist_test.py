#!/usr/bin/env python3
"""Checks of the release folders that make_dist.sh lays out from the two
Windows builds: the folders, texts, stripping and zips (folders); the
application manifests read back from the programs' resources (manifests);
every function the shipped files import, against the reviewed list
(imports); and signing with a throwaway certificate (signing).

Usage: dist_test.py CHECK SOURCE_DIR WORK_DIR WIN32_DIST_FILES WIN64_DIST_FILES
"""
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pe_file import PeFile  # noqa: E402

I386, AMD64 = 0x14C, 0x8664
failures = []


def check(condition, what):
    print(("ok " if condition else "not ok ") + what)
    if not condition:
        failures.append(what)
    return condition


def files_under(folder):
    found = set()
    for root, _, files in os.walk(folder):
        for f in files:
            found.add(os.path.relpath(os.path.join(root, f), folder).replace(os.sep, "/"))
    return found


def make_dist(out, env_extra=None, expect_ok=True):
    env = {k: v for k, v in os.environ.items() if not k.startswith("SIGN_")}
    env.update(env_extra or {})
    shutil.rmtree(out, ignore_errors=True)
    run = subprocess.run(["bash", os.path.join(SOURCE, "installer", "make_dist.sh"), out, LIST32, LIST64],
                         env=env, capture_output=True, text=True)
    if expect_ok and run.returncode != 0:
        sys.exit("make_dist.sh failed:\n" + run.stdout + run.stderr)
    return run


def listed(dist_files, name):
    with open(dist_files, encoding="utf-8") as f:
        for line in f:
            if line.startswith(name + "="):
                return line.rstrip("\n").split("=", 1)[1]
    return ""


def pe_files(out):
    return sorted(p for p in files_under(out) if p.lower().endswith((".exe", ".dll"))
                  and (p.startswith("Draxel/") or p.startswith("Admin/")))


# ---------------------------------------------------------------- folders
def check_folders():
    out = os.path.join(WORK, "out")
    make_dist(out)
    snipz = ["Regocx/Snipz.exe"] if listed(LIST32, "snipz") else []
    customers = {"Draxel.exe", "README.txt", "Regocx/KVX.dll", "Regocx/QUOLAN.dll", "Regocx/x64/KVX.dll",
                 "Regocx/x64/QUOLAN.dll", "Regocx/regocx.bat", "Regocx/Quser.ini", *snipz}
    got = files_under(os.path.join(out, "Draxel"))
    check(got == customers, "the customers' folder holds the installer, the libraries, Snipz, regocx.bat, "
          "Quser.ini and README.txt, nothing else (extra: %s, missing: %s)" % (got - customers, customers - got))
    got = files_under(os.path.join(out, "Admin"))
    check(got == {"kvx.exe", "x64/kvx.exe", "README.txt"}, "the Admin folder holds kvx.exe of both bitnesses "
          "and its README.txt (%s)" % sorted(got))

    bits = {"Draxel/Draxel.exe": I386, "Draxel/Regocx/KVX.dll": I386, "Draxel/Regocx/QUOLAN.dll": I386,
            "Draxel/Regocx/x64/KVX.dll": AMD64, "Draxel/Regocx/x64/QUOLAN.dll": AMD64, "Admin/kvx.exe": I386,
            "Admin/x64/kvx.exe": AMD64}
    for path, machine in bits.items():
        check(PeFile(os.path.join(out, path)).machine == machine, "%s is %s" % (path, "32-bit" if machine == I386
                                                                                 else "64-bit"))

    # The COM servers export their five entry points by name and nothing else.
    entry_points = ["DllCanUnloadNow", "DllGetClassObject", "DllInstall", "DllRegisterServer", "DllUnregisterServer"]
    for path in ("Draxel/Regocx/KVX.dll", "Draxel/Regocx/QUOLAN.dll", "Draxel/Regocx/x64/KVX.dll",
                 "Draxel/Regocx/x64/QUOLAN.dll"):
        got = sorted(PeFile(os.path.join(out, path)).exports())
        check(got == entry_points, "%s exports exactly the COM entry points (%s)" % (path, ", ".join(got[:8])))

    # Texts for Windows: CR LF only; the READMEs UTF-8 with a byte order mark.
    def text(path, encoding):
        with open(os.path.join(out, path), "rb") as f:
            raw = f.read()
        check(b"\n" not in raw.replace(b"\r\n", b""), path + " has CR LF line ends only")
        if encoding == "utf-8-sig":
            check(raw.startswith(b"\xef\xbb\xbf"), path + " starts with a UTF-8 byte order mark")
        return raw.decode(encoding)

    readme = text("Draxel/README.txt", "utf-8-sig")
    for word in ("kvx.exe", "admin", "密码", "password"):
        check(word not in readme.lower(), "the customers' README.txt does not mention " + word)
    for needed in ("Windows 7 SP1", "Draxel.exe /silent X4", "Draxel.exe /uninstall X4",
                   "Draxel.exe /silent /uninstall X4", "regocx.bat /u", "    0  ", "    1  ", "    2  ", "    3  "):
        check(needed in readme, "the customers' README.txt tells of " + needed.strip())
    admin = text("Admin/README.txt", "utf-8-sig")
    check("不要发给客户" in admin and "Windows 7 SP1" in admin,
          "the Admin README.txt keeps the tool from the customers and states Windows 7 SP1")
    text("Draxel/Regocx/regocx.bat", "ascii")
    check("[" in text("Draxel/Regocx/Quser.ini", "gbk"), "Quser.ini is in code page 936")

    # Stripped, with the debug information beside the build.
    for path in pe_files(out):
        pe = PeFile(os.path.join(out, path))
        name = os.path.basename(path)
        debug = os.path.join(out, "debug", "win64" if pe.machine == AMD64 else "win32", name + ".debug")
        check(pe.timestamp == 0, path + " has no link time stamp")
        check(not [s for s in pe.section_names() if s.startswith(".debug")], path + " carries no debug sections")
        link = pe.debuglink()
        ok = check(link is not None and link[0] == name + ".debug" and os.path.isfile(debug),
                   path + " links its debug file " + os.path.relpath(debug, out))
        if ok:
            with open(debug, "rb") as f:
                check(zlib.crc32(f.read()) == link[1], path + ": the link's checksum is the debug file's")
            check(".debug_info" in PeFile(debug).section_names(), os.path.relpath(debug, out) + " holds .debug_info")
        check(not pe.has_signature(), path + " is not signed without a certificate")

    # The zips: each folder, entries sorted, one time stamp, the same bytes.
    for folder in ("Draxel", "Admin"):
        with zipfile.ZipFile(os.path.join(out, folder + ".zip")) as z:
            names = z.namelist()
            check(names == sorted(names, key=lambda n: n.encode()), folder + ".zip lists its entries in order")
            in_zip = {n[len(folder) + 1:] for n in names if not n.endswith("/")}
            check(in_zip == files_under(os.path.join(out, folder)), folder + ".zip holds exactly the folder")
            check(all(z.read(folder + "/" + n) == open(os.path.join(out, folder, n), "rb").read() for n in in_zip),
                  folder + ".zip holds the folder's bytes")
            check(len({i.date_time for i in z.infolist()}) == 1, folder + ".zip gives every entry one time stamp")
    again = os.path.join(WORK, "again")
    make_dist(again)
    for folder in ("Draxel", "Admin"):
        same = [open(os.path.join(d, folder + ".zip"), "rb").read() for d in (out, again)]
        check(same[0] == same[1], "a second make_dist.sh gives a byte-identical " + folder + ".zip")
    for path in pe_files(out):
        size = os.path.getsize(os.path.join(out, path))
        print("# %-32s %9d bytes stripped" % (path, size))


# -------------------------------------------------------------- manifests
SUPPORTED_OS = {  # Windows 7, 8, 8.1, 10 and 11
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}
# Each program's manifest: execution level, common controls 6, the dpiAware
# setting and the dpiAwareness list (None: not declared). One line a program.
MANIFESTS = [
    ("Draxel/Draxel.exe", "requireAdministrator", True, "true", None),
    ("Admin/kvx.exe", "asInvoker", False, None, None),
    ("Admin/x64/kvx.exe", "asInvoker", False, None, None),
    ("Draxel/Regocx/Snipz.exe", "asInvoker", False, "true/pm", "PerMonitorV2, PerMonitor"),
]
ASM_V1, ASM_V3 = "urn:schemas-microsoft-com:asm.v1", "urn:schemas-microsoft-com:asm.v3"
COMPAT = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"


def check_manifests():
    out = os.path.join(WORK, "out")
    make_dist(out)
    for path, level, common_controls, dpi_aware, dpi_awareness in MANIFESTS:
        pe = PeFile(os.path.join(out, path))
        raw = pe.resource(24, 1)  # RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID
        if not check(raw is not None, path + " embeds its manifest as RT_MANIFEST 1"):
            continue
        root = ET.fromstring(raw)
        found = root.find(".//{%s}requestedExecutionLevel" % ASM_V3)
        check(found is not None and found.get("level") == level and found.get("uiAccess", "false") == "false",
              "%s asks for %s" % (path, level))
        ids = {e.get("Id").lower() for e in root.iter("{%s}supportedOS" % COMPAT)}
        check(ids == SUPPORTED_OS, path + " names Windows 7 to 11 as supported (%s)" % sorted(ids))
        # The identity is optional; one that is given names the file's architecture.
        identity = root.find("{%s}assemblyIdentity" % ASM_V1)
        arch = "amd64" if pe.machine == AMD64 else "x86"
        check(identity is None or identity.get("processorArchitecture") in (arch, "*"),
              path + " names no other architecture than " + arch)
        controls = [e for e in root.iter("{%s}assemblyIdentity" % ASM_V1)
                    if e.get("name") == "Microsoft.Windows.Common-Controls" and e.get("version") == "6.0.0.0"]
        check(bool(controls) == common_controls, "%s %s the common controls 6" %
              (path, "depends on" if common_controls else "does not ask for"))
        aware = root.find(".//{%s}dpiAware" % SETTINGS_2005)
        check((aware.text.strip() if aware is not None else None) == dpi_aware,
              "%s declares dpiAware %s" % (path, dpi_aware))
        awareness = root.find(".//{%s}dpiAwareness" % SETTINGS_2016)
        check((awareness.text.strip() if awareness is not None else None) == dpi_awareness,
              "%s declares dpiAwareness %s" % (path, dpi_awareness))


# ---------------------------------------------------------------- imports
def check_imports():
    out = os.path.join(WORK, "out")
    make_dist(out)
    reviewed = set()
    with open(os.path.join(SOURCE, "installer", "windows7_imports.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                dll, function = line.split()
                reviewed.add((dll.lower(), function))
    used = {}
    for path in pe_files(out):
        for imp in PeFile(os.path.join(out, path)).imports():
            used.setdefault(imp, []).append(path)
    check(len(used) > 0, "the shipped files import functions")
    new = sorted(set(used) - reviewed)
    for dll, function in new:
        print("#   new: %s %s   (imported by %s)" % (dll, function, ", ".join(used[(dll, function)])))
    check(not new, "every imported function is on the reviewed list of Windows 7 SP1 functions "
          "(installer/windows7_imports.txt); check a new one and add it")
    for dll, function in sorted(reviewed - set(used)):
        print("# no longer imported (may leave the list): %s %s" % (dll, function))


# ---------------------------------------------------------------- signing
def check_signing():
    keys = os.path.join(WORK, "keys")
    shutil.rmtree(keys, ignore_errors=True)
    os.makedirs(keys)
    cert, key, p12 = (os.path.join(keys, n) for n in ("cert.pem", "key.pem", "signer.p12"))
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=Throwaway test signer", "-addext", "extendedKeyUsage=codeSigning"],
                   check=True, capture_output=True)
    subprocess.run(["openssl", "pkcs12", "-export", "-in", cert, "-inkey", key, "-out", p12,
                    "-passout", "pass:throwaway secret"], check=True, capture_output=True)

    def verify(out, label):
        for path in pe_files(out):
            pe = PeFile(os.path.join(out, path))
            run = subprocess.run(["osslsigncode", "verify", "-CAfile", cert, "-in", os.path.join(out, path)],
                                 capture_output=True, text=True)
            check(pe.has_signature() and run.returncode == 0, "%s: %s is signed and verifies" % (label, path))
            if run.returncode != 0:
                print(run.stdout + run.stderr)
        for folder in ("Draxel", "Admin"):
            with zipfile.ZipFile(os.path.join(out, folder + ".zip")) as z:
                check(all(z.read(folder + "/" + p[len(folder) + 1:]) == open(os.path.join(out, p), "rb").read()
                          for p in pe_files(out) if p.startswith(folder + "/")),
                      "%s: %s.zip holds the signed files" % (label, folder))

    out = os.path.join(WORK, "pem")
    make_dist(out, {"SIGN_CERT": cert, "SIGN_KEY": key})
    verify(out, "SIGN_CERT and SIGN_KEY")
    out = os.path.join(WORK, "p12")
    run = make_dist(out, {"SIGN_PKCS12": p12, "SIGN_PASSWORD": "throwaway secret"})
    verify(out, "SIGN_PKCS12 and SIGN_PASSWORD")
    run = make_dist(os.path.join(WORK, "wrong"), {"SIGN_PKCS12": p12, "SIGN_PASSWORD": "wrong"}, expect_ok=False)
    check(run.returncode != 0, "a wrong password fails make_dist.sh instead of leaving the files unsigned")
    run = make_dist(os.path.join(WORK, "half"), {"SIGN_CERT": cert}, expect_ok=False)
    check(run.returncode != 0 and "SIGN_KEY" in run.stderr, "a certificate without its key is refused")


CHECKS = {"folders": check_folders, "manifests": check_manifests, "imports": check_imports, "signing": check_signing}

if __name__ == "__main__":
    if len(sys.argv) != 6 or sys.argv[1] not in CHECKS:
        sys.exit(__doc__)
    SOURCE, WORK, LIST32, LIST64 = sys.argv[2:6]
    os.makedirs(WORK, exist_ok=True)
    CHECKS[sys.argv[1]]()
    if failures:
        sys.exit("%d check(s) failed" % len(failures))
