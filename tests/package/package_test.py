#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Builds the Debian package with cpack into a temporary folder and inspects it.

    package_test.py BUILD_DIR

Checks the package's fields (name, version, architecture, a Depends that names Qt 6 and the
window font), its contents (the executable, the desktop entry and the icons in the hicolor
theme), the desktop entry itself (desktop-file-validate, Exec and Icon resolve inside the
package) and, where the apt lists are present, that every dependency can be installed from
the configured archives. Exit code 77 when cpack or dpkg-deb is missing.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

failures = []
passes = []


def check(condition, message):
    (passes if condition else failures).append(message)
    if not condition:
        print("FAIL: " + message)
    return condition


def run(*argv):
    return subprocess.run(list(argv), capture_output=True, text=True, check=True).stdout


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def depends_names(depends):
    """Package names of a Depends field, alternatives included."""
    names = []
    for clause in depends.split(","):
        for alternative in clause.split("|"):
            name = alternative.strip().split(" ")[0].split(":")[0]
            if name:
                names.append(name)
    return names


def check_installable(names):
    policy = subprocess.run(["apt-cache", "policy", "libc6"], capture_output=True, text=True)
    if shutil.which("apt-cache") is None or "Candidate: (none)" in policy.stdout or \
            "Candidate:" not in policy.stdout:
        print("note: no apt lists here; dependencies not looked up")
        return
    for name in names:
        out = subprocess.run(["apt-cache", "policy", name], capture_output=True, text=True).stdout
        candidate = re.search(r"Candidate: (\S+)", out)
        check(candidate is not None and candidate.group(1) != "(none)",
              "dependency %s has no installation candidate" % name)


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    build_dir = os.path.abspath(argv[0])
    for tool in ("cpack", "dpkg-deb"):
        if shutil.which(tool) is None:
            print("SKIP: %s is not installed" % tool)
            return 77

    work = tempfile.mkdtemp(prefix="morvane-package-")
    try:
        run("cpack", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", work)
        debs = [f for f in os.listdir(work) if f.endswith(".deb")]
        if not check(len(debs) == 1, "cpack made exactly one .deb (made %r)" % debs):
            return 1
        deb = os.path.join(work, debs[0])
        print("package: " + debs[0])

        # Fields.
        fields = {}
        for name in ("Package", "Version", "Architecture", "Depends", "Section", "Maintainer",
                     "Description"):
            fields[name] = run("dpkg-deb", "-f", deb, name).strip()
            print("%s: %s" % (name, fields[name].splitlines()[0] if fields[name] else ""))
        check(fields["Package"] == "morvane", "package name is morvane")
        check(fields["Version"] == "1.0", "version is 1.0")
        check(fields["Architecture"] == run("dpkg", "--print-architecture").strip(),
              "architecture is the build machine's")
        check(fields["Section"] == "science", "section is science")
        check(fields["Maintainer"] != "", "the package has a maintainer")
        names = depends_names(fields["Depends"])
        for needed in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "fonts-wqy-zenhei"):
            check(any(n == needed or n.startswith(needed + "t64") for n in names),
                  "Depends names %s: %s" % (needed, fields["Depends"]))
        check_installable(names)

        # Contents.
        listing = run("dpkg-deb", "-c", deb)
        paths = set(line.split()[-1] for line in listing.splitlines() if line.strip())
        expected = ["./usr/bin/morvane", "./usr/share/applications/morvane.desktop"] + [
            "./usr/share/icons/hicolor/%dx%d/apps/morvane.png" % (s, s) for s in (32, 64, 128)]
        for path in expected:
            check(path in paths, "package contains " + path)
        executable = [l for l in listing.splitlines() if l.endswith(" ./usr/bin/morvane")]
        check(executable and executable[0].startswith("-rwxr-xr-x"),
              "the executable is installed with mode 755")

        # The files themselves.
        root = os.path.join(work, "root")
        run("dpkg-deb", "-x", deb, root)
        with open(os.path.join(root, "usr/bin/morvane"), "rb") as f:
            check(f.read(4) == b"\x7fELF", "usr/bin/morvane is an ELF executable")
        for s in (32, 64, 128):
            icon = os.path.join(root, "usr/share/icons/hicolor/%dx%d/apps/morvane.png" % (s, s))
            if os.path.exists(icon):
                check(png_size(icon) == (s, s), "%dx%d icon is a %d x %d PNG" % (s, s, s, s))
        desktop = os.path.join(root, "usr/share/applications/morvane.desktop")
        if os.path.exists(desktop):
            with open(desktop, encoding="utf-8") as f:
                entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
            check(entry.get("Type") == "Application", "desktop entry: Type=Application")
            check(entry.get("Name[zh_CN]") == "风荷载计算", "desktop entry: Chinese name")
            check(bool(entry.get("Name")), "desktop entry: English name")
            check(entry.get("Exec", "").split(" ")[0] == "morvane", "desktop entry: Exec=morvane")
            check(entry.get("Icon") == "morvane", "desktop entry: Icon=morvane")
            categories = entry.get("Categories", "").split(";")
            check("Engineering" in categories and "Science" in categories,
                  "desktop entry: engineering category")
            if shutil.which("desktop-file-validate"):
                result = subprocess.run(["desktop-file-validate", desktop], capture_output=True,
                                        text=True)
                check(result.returncode == 0 and "error" not in result.stdout,
                      "desktop-file-validate: " + (result.stdout + result.stderr).strip())
            else:
                print("note: desktop-file-validate not installed; entry not validated")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print("%d passed, %d failed" % (len(passes), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
