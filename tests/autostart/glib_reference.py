#!/usr/bin/python3
"""The autostart import held to GLib's own reading of the same entries.

Each case is an autostart entry whose Exec starts a probe that records its arguments. GLib reads
the entry as the session managers that use it do (GDesktopAppInfo: whether it loads, Hidden,
X-GNOME-Autostart-enabled, OnlyShowIn/NotShowIn for XDG_CURRENT_DESKTOP) and launches it; the
launcher imports the same entries into a list and runs that list. Both must start the same words,
or both nothing; where the import leaves out an entry that GLib would start, it must say why.
Usage: glib_reference.py PATH/TO/zorvi
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import gi

    gi.require_version("Gio", "2.0")
    from gi.repository import Gio
except (ImportError, ValueError) as missing:
    print(f"SKIPPED: GLib's Python bindings are not there ({missing}); install python3-gi")
    sys.exit(0)

DESKTOP = "ubuntu:GNOME"
ENTRY = "[Desktop Entry]\nType=Application\n"

# name, file text (Exec starts the probe with the case's name first), and what is expected:
# "same" (both start the same words, or both nothing), or "left out" (GLib starts it, the import
# leaves it out and says why).
CASES = [
    ("plain", ENTRY + "Exec=probe plain a 'b c'\n", "same"),
    ("hidden-1", ENTRY + "Exec=probe hidden-1\nHidden=1\n", "same"),
    ("hidden-True", ENTRY + "Exec=probe hidden-True\nHidden=True\n", "same"),
    ("enabled-0", ENTRY + "Exec=probe enabled-0\nX-GNOME-Autostart-enabled=0\n", "same"),
    ("enabled-1", ENTRY + "Exec=probe enabled-1\nX-GNOME-Autostart-enabled=1\n", "same"),
    ("enabled-yes", ENTRY + "Exec=probe enabled-yes\nX-GNOME-Autostart-enabled=yes\n", "same"),
    ("icon-name-file", ENTRY + "Name=My 'Mail'\nIcon=mail.png\nExec=probe icon-name-file %i %c %k\n",
     "same"),
    ("no-icon-no-name", ENTRY + "Exec=probe no-icon-no-name %i %c x\n", "same"),
    ("exec-twice", ENTRY + "Exec=probe exec-twice first\nExec=probe exec-twice second\n", "same"),
    ("group-twice", ENTRY + "Exec=probe group-twice one\n[Desktop Action X]\nExec=probe x\n"
     "[Desktop Entry]\nExec=probe group-twice three\n", "same"),
    ("other-group-first", "[Other]\nA=b\n" + ENTRY + "Exec=probe other-group-first\n", "same"),
    ("junk-line", ENTRY + "Exec=probe junk-line\njunk\n", "same"),
    ("bad-key", ENTRY + "Exec=probe bad-key\nNa]me=x\n", "same"),
    ("not-utf8", ENTRY + "Exec=probe not-utf8 \udcff\n", "same"),
    ("no-type", "[Desktop Entry]\nExec=probe no-type\n", "same"),
    ("comment", ENTRY + "Exec=probe comment a #b c\n", "same"),
    ("hash-in-word", ENTRY + "Exec=probe hash-in-word a#b '#c' \"#d\"\n", "same"),
    ("unknown-code", ENTRY + "Exec=probe unknown-code %z x%zy\n", "same"),
    ("quoted-code", ENTRY + "Exec=probe quoted-code \"%f\" '%u' x\n", "same"),
    ("percent", ENTRY + "Exec=probe percent 100%% %\n", "same"),
    ("quotes", ENTRY + r"""Exec=probe quotes "a \\\\ \\$ \\` \\" b" 'c \\ d' e\\ f""" + "\n", "same"),
    ("only-not-this", ENTRY + "Exec=probe only-not-this\nOnlyShowIn=GNOME;\nNotShowIn=GNOME;\n", "same"),
    ("only-first", ENTRY + "Exec=probe only-first\nOnlyShowIn=ubuntu;\nNotShowIn=GNOME;\n", "same"),
    ("not-first", ENTRY + "Exec=probe not-first\nOnlyShowIn=GNOME;\nNotShowIn=ubuntu;\n", "same"),
    ("only-other", ENTRY + "Exec=probe only-other\nOnlyShowIn=KDE;\n", "same"),
    ("terminal", ENTRY + "Exec=probe terminal -d 5\nTerminal=true\n", "same"),
    ("line-break-between", ENTRY + "Exec=probe line-break-between a\\nb\n", "same"),
    ("line-break-inside", ENTRY + "Exec=probe line-break-inside \"a\\nb\"\n", "left out"),
    ("cr-in-name", ENTRY + "Name=a\\rb\nExec=probe cr-in-name\n", "same"),
    ("open-quote", ENTRY + "Exec=probe open-quote \"a\n", "same"),
    ("tryexec-gone", ENTRY + "Exec=probe tryexec-gone\nTryExec=no-such-program\n", "same"),
    ("crlf", (ENTRY + "Exec=probe crlf x\n").replace("\n", "\r\n"), "same"),
    ("blanks", ENTRY + "  Exec\t=  probe blanks\tx  \n", "same"),
]

PROBE = """#!/bin/sh
printf '%s\\0' "$@" > "$PROBE_DIR/$PROBE_RUNNER.$1.tmp"
mv "$PROBE_DIR/$PROBE_RUNNER.$1.tmp" "$PROBE_DIR/$PROBE_RUNNER.$1"
"""
# GLib's terminal and Debian's x-terminal-emulator: run the command after -e (or -x, --).
TERMINAL = """#!/bin/sh
case "$1" in -e|-x|--) shift ;; esac
exec "$@"
"""


def write(path, text, mode=0o644):
    with open(path, "wb") as file:
        file.write(text.encode("utf-8", "surrogateescape"))
    os.chmod(path, mode)


def recorded(folder, runner, name, wait):
    path = os.path.join(folder, f"{runner}.{name}")
    deadline = time.monotonic() + wait
    while not os.path.exists(path) and time.monotonic() < deadline:
        time.sleep(0.05)
    if not os.path.exists(path):
        return None
    with open(path, "rb") as file:
        return file.read().split(b"\0")[1:-1]  # without the case's name


def glib_starts(path):
    try:
        info = Gio.DesktopAppInfo.new_from_filename(path)
    except TypeError:  # the constructor returned no entry: GLib does not read the file
        return False, None
    if info is None or info.get_is_hidden() or not info.get_show_in(None):
        return False, info
    key = "X-GNOME-Autostart-enabled"
    if info.has_key(key) and not info.get_boolean(key):
        return False, info
    return True, info


def main():
    launcher = sys.argv[1]
    root = tempfile.mkdtemp(prefix="zorvi-glib-")
    bin_dir, autostart, probes = (os.path.join(root, n) for n in ("bin", "config/autostart", "probes"))
    for folder in (bin_dir, autostart, probes, os.path.join(root, "xdg")):
        os.makedirs(folder)
    write(os.path.join(bin_dir, "probe"), PROBE, 0o755)
    for terminal in ("xterm", "x-terminal-emulator"):
        write(os.path.join(bin_dir, terminal), TERMINAL, 0o755)
    for name, text, _ in CASES:
        write(os.path.join(autostart, name + ".desktop"), text)

    os.environ.update({"PATH": bin_dir + ":/usr/bin:/bin", "XDG_CURRENT_DESKTOP": DESKTOP,
                       "XDG_CONFIG_HOME": os.path.join(root, "config"),
                       "XDG_CONFIG_DIRS": os.path.join(root, "xdg"), "PROBE_DIR": probes,
                       "LC_ALL": "C"})
    os.environ.pop("DISPLAY", None)

    os.environ["PROBE_RUNNER"] = "glib"
    glib_started = {}
    for name, _, _ in CASES:
        starts, info = glib_starts(os.path.join(autostart, name + ".desktop"))
        if starts:
            try:
                starts = info.launch([], Gio.AppLaunchContext())
            except Exception:  # GLib could not start it: it starts nothing
                starts = False
        glib_started[name] = starts

    list_path = os.path.join(root, "login.zrv")
    imported = subprocess.run([launcher, "--import-autostart", list_path], capture_output=True,
                              text=True, errors="replace")
    os.environ["PROBE_RUNNER"] = "zorvi"
    run = subprocess.run([launcher, list_path], capture_output=True, text=True, errors="replace")

    failures = 0
    print(f"{'case':22} {'GLib starts':44} {'the imported list starts':44} verdict")
    for name, _, expected in CASES:
        # Each side is waited for only where it started the probe, so a loaded machine makes
        # nothing look not started.
        entry_file = os.path.join(autostart, name + ".desktop")
        glib = recorded(probes, "glib", name, 30 if glib_started[name] else 0)
        ours = recorded(probes, "zorvi", name, 30 if f"   from {entry_file}\n" in imported.stdout else 0)
        reason = next((line.split(": ", 1)[1] for line in imported.stdout.splitlines()
                       if line.startswith(entry_file + ": ")), "")
        if expected == "same":
            good = glib == ours
        else:
            good = glib is not None and ours is None and reason != ""
        failures += not good
        show = lambda words: "nothing" if words is None else repr([w.decode() for w in words])
        print(f"{name:22} {show(glib):44} {show(ours) if ours is not None else 'nothing: ' + reason:44}"
              f" {'ok' if good else 'DIFFERS (expected ' + expected + ')'}")
    if failures:
        print(f"\nimport said:\n{imported.stdout}{imported.stderr}\nrun said:\n{run.stderr}")
    print(f"{failures} of {len(CASES)} cases differ")
    shutil.rmtree(root, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
