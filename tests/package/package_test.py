#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Builds the Debian package the way the README does and inspects it.

    package_test.py [--build-dir BUILD_DIR] SOURCE_DIR [WORK_DIR]
    package_test.py --versions SOURCE_DIR     only the first check below, in a moment

A copy of the source tree is built with `dpkg-buildpackage -us -uc -b` in WORK_DIR (by default a
temporary folder, removed afterwards), so that the tree and the machine stay as they are:
nothing is installed. The copy holds what the checkout tracks (`git ls-files`, as the work tree
has the files), whatever build folders lie in the tree; a tree that is no git checkout is copied
whole but for BUILD_DIR (the build folder the test runs from, whatever its name), WORK_DIR and
the leftovers of builds. Then:

- the version of debian/changelog is CMake's project version, and the metadata's release;
- the fields (Depends on Qt 6, Recommends the face package, chromium and Qt's translations,
  Built-Using names the face's source, the description names both codes, the report, JSON and
  the design window), and the contents: the three executables (morvane, morvane-sheet,
  morvane-design), stripped, hardened and without RPATH or RUNPATH, both windows' desktop
  entries, AppStream metadata, icons and manual pages, the MIME type of project files, the
  copyright file;
- every compilation got Debian's hardening flags (fortify with optimisation, stack protector);
- lintian -EvIL +pedantic reports no error and no warning;
- appstreamcli validate --no-net reports no error, and no warning but the one the metadata
  explains in a comment; desktop-file-validate passes; update-mime-database reads the MIME
  package and maps *.morvane to the type the design window's entry and metadata declare;
- man -l renders the three pages, with their UTF-8 symbols, without a warning;
- the copyright file is machine-readable and names the project and the embedded face.

Exit code 77 when a tool is missing (scripts/install-deps.sh test installs them all).
"""

import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

TOOLS = ("dpkg-buildpackage", "dpkg-deb", "lintian", "appstreamcli", "desktop-file-validate",
         "update-mime-database", "man", "readelf")

EXECUTABLES = ("usr/bin/morvane", "usr/bin/morvane-sheet", "usr/bin/morvane-design")

# The project file's type, as the design window's desktop entry, metadata and MIME package name it.
PROJECT_MIME_TYPE = "application/x-morvane-project"
MIME_PACKAGE = "usr/share/mime/packages/morvane-project.xml"

# The one warning the metadata may draw, and why (the comment beside its id says so too).
ALLOWED_APPSTREAM_WARNINGS = {"cid-desktopapp-is-not-rdns"}

failures = []
passes = []


def check(condition, message):
    (passes if condition else failures).append(message)
    if not condition:
        print("FAIL: " + message)
    return condition


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, text=True, check=True, **kwargs).stdout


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


def project_version(source):
    with open(os.path.join(source, "CMakeLists.txt"), encoding="utf-8") as f:
        match = re.search(r"project\(\s*\w+\s+VERSION\s+([0-9.]+)", f.read())
    return match.group(1) if match else None


def changelog_version(source):
    with open(os.path.join(source, "debian", "changelog"), encoding="utf-8") as f:
        match = re.match(r"(\S+) \(([^)]+)\)", f.readline())
    return match.group(2) if match else None


def tracked_files(source):
    """The files the git checkout at `source` tracks, relative to it, or None when `source` is
    no git checkout (a worktree's .git is a file, so git itself is asked)."""
    if shutil.which("git") is None:
        return None
    # Reading the list is safe in a checkout of another user (root building a user's tree).
    git = ["git", "-c", "safe.directory=*", "-C", source]
    inside = subprocess.run(git + ["rev-parse", "--is-inside-work-tree"], capture_output=True,
                            text=True)
    if inside.returncode != 0 or inside.stdout.strip() != "true":
        return None
    listed = subprocess.run(git + ["ls-files", "-z", "--cached"], capture_output=True,
                            check=True).stdout
    return [os.fsdecode(name) for name in listed.split(b"\0") if name]


def copy_source(source, dest, build_dir=None, work_dir=None):
    """The tree as a checkout has it: what git tracks, or without git everything but the build
    folder, the work folder and the leftovers of an earlier package build."""
    files = tracked_files(source)
    if files is not None:
        for name in files:
            path = os.path.join(source, name)
            if not os.path.lexists(path):
                continue  # deleted in the work tree, not yet in the index
            os.makedirs(os.path.dirname(os.path.join(dest, name)), exist_ok=True)
            shutil.copy2(path, os.path.join(dest, name), follow_symlinks=False)
        return

    leftovers = {".git", ".cache", ".debhelper", "files", "debhelper-build-stamp", "morvane",
                 "morvane-dbgsym", "tmp"}
    skipped_folders = {os.path.realpath(d) for d in (build_dir, work_dir) if d}

    def ignore(folder, names):
        skipped = set()
        in_debian = os.path.basename(folder) == "debian"
        for name in names:
            if os.path.realpath(os.path.join(folder, name)) in skipped_folders:
                skipped.add(name)
            elif name.startswith(("build", "obj-")) and folder == source:
                skipped.add(name)
            elif name in (".git", ".cache"):
                skipped.add(name)
            elif in_debian and (name in leftovers or name.endswith((".substvars", ".log"))):
                skipped.add(name)
        return skipped

    shutil.copytree(source, dest, ignore=ignore, symlinks=True)


def check_installable(names):
    policy = subprocess.run(["apt-cache", "policy", "libc6"], capture_output=True, text=True)
    if shutil.which("apt-cache") is None or "Candidate:" not in policy.stdout or \
            "Candidate: (none)" in policy.stdout:
        print("note: no apt lists here; dependencies not looked up")
        return
    for name in names:
        out = subprocess.run(["apt-cache", "policy", name], capture_output=True, text=True).stdout
        candidate = re.search(r"Candidate: (\S+)", out)
        check(candidate is not None and candidate.group(1) != "(none)",
              "dependency %s has an installation candidate" % name)


def check_fields(deb, version):
    fields = {}
    for name in ("Package", "Version", "Architecture", "Depends", "Recommends", "Built-Using",
                 "Section", "Maintainer", "Description"):
        fields[name] = run(["dpkg-deb", "-f", deb, name]).strip()
    check(fields["Package"] == "morvane", "package name is morvane")
    check(fields["Version"] == version, "package version %r is %r" % (fields["Version"], version))
    check(fields["Architecture"] == run(["dpkg", "--print-architecture"]).strip(),
          "architecture is the build machine's")
    check(fields["Section"] == "science", "section is science")
    names = depends_names(fields["Depends"])
    for needed in ("libqt6core6", "libqt6gui6", "libqt6widgets6"):
        check(any(n == needed or n.startswith(needed + "t64") for n in names),
              "Depends names %s: %s" % (needed, fields["Depends"]))
    # The workbook's library is loaded when a workbook is written, not linked: named by hand.
    check(any(re.fullmatch(r"libxlsxwriter\d+", n) for n in names),
          "Depends names libxlsxwriter's package: %s" % fields["Depends"])
    check("fonts-wqy-zenhei" not in names, "the face package is no dependency (the face is embedded)")
    # chromium prints the report for --pdf, pandoc and rsvg-convert make it for --docx; the
    # program says so when one is missing. Qt's own translations put the design window's
    # standard dialogs in the user's language.
    check(depends_names(fields["Recommends"]) == ["fonts-wqy-zenhei", "chromium", "pandoc",
                                                  "librsvg2-bin", "qt6-translations-l10n"],
          "Recommends is fonts-wqy-zenhei, chromium, pandoc, librsvg2-bin, "
          "qt6-translations-l10n: %r" % fields["Recommends"])
    check(re.fullmatch(r"fonts-wqy-zenhei \(= \S+\)", fields["Built-Using"]) is not None,
          "Built-Using names the face's source: %r" % fields["Built-Using"])
    description = " ".join(fields["Description"].split())
    for text in ("GB 50009-2001", "GB 50009-2012", "JSON", "calculation report", "morvane-design"):
        check(text in description, "the description names %s" % text)
    check_installable(names)


ICON_SIZES = (32, 48, 64, 128, 256)
# The icon of each window, named as its desktop entry's Icon=.
ICONS = ("morvane", "morvane-design")

EXPECTED_FILES = list(EXECUTABLES) + [
    "usr/share/applications/morvane.desktop",
    "usr/share/applications/morvane-design.desktop",
    "usr/share/metainfo/morvane.metainfo.xml",
    "usr/share/metainfo/morvane-design.metainfo.xml",
    MIME_PACKAGE,
    "usr/share/man/man1/morvane.1.gz",
    "usr/share/man/man1/morvane-sheet.1.gz",
    "usr/share/man/man1/morvane-design.1.gz",
    "usr/share/morvane/morvane-sheet.schema.json",
    "usr/share/doc/morvane/copyright",
    "usr/share/doc/morvane/changelog.gz",
] + ["usr/share/icons/hicolor/scalable/apps/%s.svg" % icon for icon in ICONS] + [
    "usr/share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, icon) for icon in ICONS
    for s in ICON_SIZES]


def check_contents(deb, root):
    listing = run(["dpkg-deb", "-c", deb])
    modes = {}
    for line in listing.splitlines():
        if line.strip():
            modes[line.split()[-1].lstrip("./")] = line.split()[0]
    for path in EXPECTED_FILES:
        check(path in modes, "package contains /" + path)
    for exe in EXECUTABLES:
        check(modes.get(exe) == "-rwxr-xr-x", "/%s has mode 755" % exe)
        path = os.path.join(root, exe)
        if not os.path.exists(path):
            continue
        sections = run(["readelf", "-S", "-W", path])
        check(".symtab" not in sections and ".debug_info" not in sections,
              "/%s is stripped" % exe)
        header = run(["readelf", "-h", "-W", path])
        check(re.search(r"Type:\s+DYN", header) is not None, "/%s is position independent" % exe)
        dynamic = run(["readelf", "-d", "-W", path])
        check("BIND_NOW" in dynamic or ("FLAGS_1" in dynamic and " NOW" in dynamic),
              "/%s is linked with -z now" % exe)
        search_paths = re.findall(r"\((?:RPATH|RUNPATH)\)\s+(.*)", dynamic)
        check(not search_paths, "/%s has no RPATH or RUNPATH: %r" % (exe, search_paths))
        check("GNU_RELRO" in run(["readelf", "-l", "-W", path]), "/%s has RELRO" % exe)
        symbols = run(["readelf", "--dyn-syms", "-W", path])
        check("__stack_chk_fail" in symbols, "/%s is built with the stack protector" % exe)
    for name in ICONS:
        for s in ICON_SIZES:
            icon = os.path.join(root, "usr/share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, name))
            if os.path.exists(icon):
                check(png_size(icon) == (s, s),
                      "%dx%d icon %s is a %d x %d PNG" % (s, s, name, s, s))


def check_compile_flags(tree):
    """Every compilation of the package build gets Debian's hardening flags, and nothing of ours
    takes them back: _FORTIFY_SOURCE needs optimisation, so the last -O must not be -O0."""
    builds = [d for d in os.listdir(tree) if d.startswith("obj-")]
    if not check(len(builds) == 1, "one CMake build folder in the package build: %r" % builds):
        return
    with open(os.path.join(tree, builds[0], "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    check(len(commands) > 0, "the package build compiled something")
    for entry in commands:
        flags = entry["command"].split()
        name = os.path.relpath(entry["file"], tree)
        levels = [f for f in flags if re.fullmatch(r"-O\w*", f)]
        fortify = [f for f in flags if "_FORTIFY_SOURCE" in f]
        problems = []
        if not levels or levels[-1] in ("-O0", "-O"):
            problems.append("optimisation %r" % levels)
        if not fortify or fortify[-1].startswith("-U") or fortify[-1].endswith("=0"):
            problems.append("fortify %r" % fortify)
        if "-fstack-protector-strong" not in flags:
            problems.append("no -fstack-protector-strong")
        check(not problems, "%s is compiled hardened: %s" % (name, ", ".join(problems)))


def check_lintian(changes):
    result = subprocess.run(["lintian", "-EvIL", "+pedantic", "--color=never", changes],
                            capture_output=True, text=True)
    print("lintian -EvIL +pedantic:\n" + result.stdout + result.stderr)
    tags = [l for l in result.stdout.splitlines() if re.match(r"[EW]: ", l)]
    check(not tags, "lintian reports no error and no warning: %s" % tags)
    check(result.returncode == 0, "lintian exit status 0 (%d)" % result.returncode)


# Each window's AppStream component: what it launches and provides, beside what every component
# must have. The classic window's shows its screenshot; the design window's has none yet.
METAINFO = {
    "morvane.metainfo.xml": {
        "launchable": "morvane.desktop",
        "provides": {("binary", "morvane"), ("binary", "morvane-sheet")},
        "needed": ("<screenshot ",),
    },
    "morvane-design.metainfo.xml": {
        "launchable": "morvane-design.desktop",
        "provides": {("binary", "morvane-design"), ("mediatype", PROJECT_MIME_TYPE)},
        "needed": (),
    },
}


def check_metainfo(root, version):
    for name, expected in METAINFO.items():
        path = os.path.join(root, "usr/share/metainfo", name)
        if not os.path.exists(path):
            continue
        result = subprocess.run(["appstreamcli", "validate", "--no-net", "--no-color", path],
                                capture_output=True, text=True)
        print("appstreamcli validate --no-net %s:\n%s" % (name, result.stdout.strip()))
        errors = [l for l in result.stdout.splitlines() if l.startswith("E:")]
        warnings = [l for l in result.stdout.splitlines() if l.startswith("W:")]
        check(not errors, "appstreamcli %s: no error: %s" % (name, errors))
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for warning in warnings:
            tag = warning.split()[2] if len(warning.split()) > 2 else warning
            check(tag in ALLOWED_APPSTREAM_WARNINGS and tag in text,
                  "%s: appstreamcli warning explained by a comment in the file: %s"
                  % (name, warning))
        releases = re.findall(r'<release version="([^"]+)"', text)
        check(releases[:1] == [version],
              "%s: latest release is %s: %r" % (name, version, releases))
        for element in ("name", "summary", "p"):
            check(re.search(r'<%s xml:lang="zh_CN">' % element, text) is not None,
                  "%s has a Simplified Chinese <%s>" % (name, element))
        for needed in ("<project_license>GPL-2.0-or-later</project_license>",
                       "<content_rating ",
                       '<launchable type="desktop-id">%s<' % expected["launchable"]) + \
                expected["needed"]:
            check(needed in text, "%s has %s" % (name, needed))
        check(os.path.exists(os.path.join(root, "usr/share/applications",
                                          expected["launchable"])),
              "%s launches %s, which the package installs" % (name, expected["launchable"]))
        try:
            provides = ElementTree.parse(path).getroot().find("provides")
        except ElementTree.ParseError as error:
            check(False, "%s is well-formed XML: %s" % (name, error))
            continue
        found = {(item.tag, item.text) for item in provides} if provides is not None else set()
        check(found == expected["provides"],
              "%s provides %r: %r" % (name, sorted(expected["provides"]), sorted(found)))


# Each desktop entry's keys that must hold exactly these values.
DESKTOP_ENTRIES = {
    "morvane.desktop": {"Name[zh_CN]": "风荷载计算", "Exec": "morvane", "Icon": "morvane"},
    "morvane-design.desktop": {
        "Name": "Morvane Design",
        "Name[zh_CN]": "围护结构风荷载设计",
        # %f: a file manager opens a project file by passing its path.
        "Exec": "morvane-design %f",
        "Icon": "morvane-design",
        "MimeType": PROJECT_MIME_TYPE + ";",
        "Categories": "Science;Engineering;Qt;",
    },
}


def check_desktop_entry(root):
    for name, expected in DESKTOP_ENTRIES.items():
        desktop = os.path.join(root, "usr/share/applications", name)
        if not os.path.exists(desktop):
            continue
        with open(desktop, encoding="utf-8") as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        for key, value in expected.items():
            check(entry.get(key) == value,
                  "desktop entry %s: %s=%s (%r)" % (name, key, value, entry.get(key)))
        for key in ("Comment", "Comment[zh_CN]", "Keywords"):
            check(entry.get(key), "desktop entry %s has %s" % (name, key))
        program = entry.get("Exec", "").split(" ")[0]
        check(os.path.exists(os.path.join(root, "usr/bin", program)),
              "desktop entry %s starts /usr/bin/%s, which the package installs" % (name, program))
        result = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
        check(result.returncode == 0 and not result.stdout.strip(),
              "desktop-file-validate %s: %s" % (name, (result.stdout + result.stderr).strip()))


def check_mime_type(root):
    """The MIME package builds a database on its own (as shared-mime-info's trigger builds the
    system's) that maps *.morvane to the project type, a kind of JSON."""
    package = os.path.join(root, MIME_PACKAGE)
    if not os.path.exists(package):
        return
    try:
        mime_info = ElementTree.parse(package).getroot()
    except ElementTree.ParseError as error:
        check(False, "%s is well-formed XML: %s" % (MIME_PACKAGE, error))
        return
    comments = {c.get("{http://www.w3.org/XML/1998/namespace}lang"): c.text
                for c in mime_info.iter(
                    "{http://www.freedesktop.org/standards/shared-mime-info}comment")}
    check(comments.get(None) and comments.get("zh_CN"),
          "the MIME type has an English and a Simplified Chinese comment: %r" % comments)
    share = tempfile.mkdtemp(prefix="morvane-mime-")
    try:
        os.makedirs(os.path.join(share, "mime", "packages"))
        shutil.copy(package, os.path.join(share, "mime", "packages"))
        # In XDG_DATA_DIRS the database is one the desktop would read: no note about its place.
        env = dict(os.environ, XDG_DATA_DIRS=share)
        result = subprocess.run(["update-mime-database", os.path.join(share, "mime")],
                                capture_output=True, text=True, env=env)
        check(result.returncode == 0 and not result.stderr.strip(),
              "update-mime-database reads %s: %s" % (MIME_PACKAGE, result.stderr.strip()))
        with open(os.path.join(share, "mime", "globs2"), encoding="utf-8") as f:
            globs = [l.split(":", 2)[1:] for l in f if not l.startswith("#") and l.strip()]
        check([PROJECT_MIME_TYPE, "*.morvane\n"] in globs,
              "*.morvane is %s: %r" % (PROJECT_MIME_TYPE, globs))
        with open(os.path.join(share, "mime", "subclasses"), encoding="utf-8") as f:
            parents = [l.split() for l in f if l.strip()]
        check([PROJECT_MIME_TYPE, "application/json"] in parents,
              "%s is a kind of application/json: %r" % (PROJECT_MIME_TYPE, parents))
    finally:
        shutil.rmtree(share, ignore_errors=True)


# Texts each rendered page must show: the symbols prove the UTF-8 survived.
MAN_PAGES = {
    "morvane.1.gz": ["MORVANE(1)", "风荷载计算", "wk = βgz ⋅ μz ⋅ μs ⋅ w0", "EXIT STATUS",
                     "ENVIRONMENT", "FILES"],
    "morvane-sheet.1.gz": ["MORVANE-SHEET(1)", "--category=CATEGORY", "kN/m²", "μs", "βgz",
                           "Exit status"],
    "morvane-design.1.gz": ["MORVANE-DESIGN(1)", "morvane-design [Qt options] [FILE]",
                            "围护结构风荷载设计", "μz", "βgz", "ENVIRONMENT", "FILES",
                            "name.morvane", "morvane-sheet --input FILE"],
}


def check_manual_pages(root):
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80", MAN_KEEP_FORMATTING="0")
    env.pop("LANGUAGE", None)
    for name, texts in MAN_PAGES.items():
        path = os.path.join(root, "usr/share/man/man1", name)
        if not os.path.exists(path):
            continue
        with gzip.open(path, "rb") as f:
            source = f.read()
        check(all(b < 128 for b in source),
              "%s writes its symbols as groff escapes (plain ASCII source)" % name)
        result = subprocess.run(["man", "--warnings", "-l", path], capture_output=True,
                                text=True, env=env)
        shown = re.sub(r".\x08", "", result.stdout)
        check(result.returncode == 0 and not result.stderr.strip(),
              "man -l %s renders without a warning: %s" % (name, result.stderr.strip()))
        for text in texts:
            check(text in shown, "man -l %s shows %r" % (name, text))
        check("?" * 2 not in shown and "\ufffd" not in shown, "%s shows no lost characters" % name)


def check_copyright(root):
    path = os.path.join(root, "usr/share/doc/morvane/copyright")
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        text = f.read()
    check(text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"),
          "copyright file is machine-readable (DEP-5)")
    check("The Morvane developers" in text, "copyright file names the project's holders")
    check(re.search(r"^License: GPL-2\+$", text, re.M) is not None, "project licence GPL-2+")
    check("WenQuanYi Zen Hei Sharp" in text and "Qianqian Fang" in text,
          "copyright file names the embedded face and its holders")
    check("Font exception" in text and "As a special exception, if you create a document" in text,
          "copyright file carries the face's embedding exception")


def check_versions(source):
    version = project_version(source)
    check(version is not None and changelog_version(source) == version,
          "debian/changelog version %r is CMake's project version %r"
          % (changelog_version(source), version))
    return version


def main(argv):
    if argv[:1] == ["--versions"] and len(argv) == 2:
        check_versions(os.path.abspath(argv[1]))
        print("%d passed, %d failed" % (len(passes), len(failures)))
        return 1 if failures else 0
    build_dir = None
    if argv[:1] == ["--build-dir"] and len(argv) >= 2:
        build_dir = os.path.abspath(argv[1])
        argv = argv[2:]
    if len(argv) not in (1, 2):
        print(__doc__)
        return 2
    source = os.path.abspath(argv[0])
    for tool in TOOLS:
        if shutil.which(tool) is None:
            print("SKIP: %s is not installed (scripts/install-deps.sh test)" % tool)
            return 77

    version = check_versions(source)
    work = os.path.abspath(argv[1]) if len(argv) == 2 else tempfile.mkdtemp(
        prefix="morvane-package-")
    try:
        tree = os.path.join(work, "morvane")
        shutil.rmtree(tree, ignore_errors=True)
        copy_source(source, tree, build_dir, work)
        env = dict(os.environ, DEB_BUILD_OPTIONS="parallel=2")
        build = subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-b"], cwd=tree, env=env,
                               capture_output=True, text=True)
        if not check(build.returncode == 0, "dpkg-buildpackage -us -uc -b succeeds"):
            print((build.stdout + build.stderr)[-6000:])
            return 1
        arch = run(["dpkg", "--print-architecture"]).strip()
        deb = os.path.join(work, "morvane_%s_%s.deb" % (version, arch))
        dbgsym = os.path.join(work, "morvane-dbgsym_%s_%s.deb" % (version, arch))
        changes = os.path.join(work, "morvane_%s_%s.changes" % (version, arch))
        for path in (deb, dbgsym, changes):
            check(os.path.exists(path), "dpkg-buildpackage made " + os.path.basename(path))
        if not os.path.exists(deb):
            return 1
        if os.path.exists(dbgsym):
            debug_files = [l for l in run(["dpkg-deb", "-c", dbgsym]).splitlines()
                           if "/.build-id/" in l and l.endswith(".debug")]
            check(len(debug_files) == len(EXECUTABLES), "the -dbgsym package holds the debug "
                  "information of the %d executables: %r" % (len(EXECUTABLES), debug_files))
        print("package: " + deb)

        root = os.path.join(work, "root")
        shutil.rmtree(root, ignore_errors=True)
        run(["dpkg-deb", "-x", deb, root])
        check_fields(deb, version)
        check_contents(deb, root)
        check_compile_flags(tree)
        check_metainfo(root, version)
        check_desktop_entry(root)
        check_mime_type(root)
        check_manual_pages(root)
        check_copyright(root)
        if os.path.exists(changes):
            check_lintian(changes)
    finally:
        if len(argv) == 1:
            shutil.rmtree(work, ignore_errors=True)

    print("%d passed, %d failed" % (len(passes), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
