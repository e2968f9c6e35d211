#!/usr/bin/env python3
"""scripts/check-layers.py on small trees of sources: what it lets pass, and what it names."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers.py"

# Each case: the files of a src/ tree with their text, and the places the checker must name
# (none: the tree passes).
CASES = [
    ("its own folder and the folders below",
     {"autostart/entry.cpp": '#include "autostart/entry.h"\n#include "platform/file_io.h"\n'
                             '#include "profile/profile_file.h"\n'
                             '#include "list_format/list_keys.h"\n'},
     []),
    ("a front end in a subfolder of its program",
     {"editor/qt/window.cpp": '#include "editor/form.h"\n#include "system_settings/login.h"\n'},
     []),
    ("the version header that the build makes, and a header beside the file",
     {"platform/process.cpp": '#include "zorvi/version.h"\n#include "beside.h"\n'},
     []),
    ("an include that is only a comment",
     {"platform/process.cpp": '// #include "launcher/run.h"\n/* #include "editor/x.h" */\n'},
     []),
    ("the platform including the autostart rules above it",
     {"platform/login_setting.h": '#pragma once\n\n#include "autostart/login_entry.h"\n',
      "platform/file_io.h": '#pragma once\n'},
     ["src/platform/login_setting.h:3: "]),
    ("the store including the machine settings, two layers up, spelt loosely",
     {"profile/profile_file.cpp": '#include "platform/file_io.h"\n'
                                  '  #  include  "system_settings/machine_setting.h"\n'},
     ["src/profile/profile_file.cpp:2: "]),
    ("folders side by side",
     {"profile/profile_file.cpp": '#include "list_format/list_keys.h"\n',
      "launcher/launch_run.cpp": '#include "editor/section.h"\n'},
     ["src/launcher/launch_run.cpp:1: ", "src/profile/profile_file.cpp:1: "]),
    ("a folder that has no layer",
     {"editor/form.cpp": '#include "gui/window.h"\n', "tools/dump.cpp": "int main() {}\n"},
     ["src/editor/form.cpp:1: ", "src/tools/dump.cpp: "]),
]


def run_checker(files):
    with tempfile.TemporaryDirectory() as temp:
        root = pathlib.Path(temp) / "src"
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        return subprocess.run([sys.executable, str(CHECKER), "--root", str(root)],
                              capture_output=True, text=True, check=False)


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for title, files, named in CASES:
            with self.subTest(title):
                result = run_checker(files)
                places = [line for line in result.stderr.splitlines() if line.startswith("src/")]
                self.assertEqual(result.returncode, 1 if named else 0, result.stderr)
                self.assertEqual(len(places), len(named), result.stderr)
                for place, expected in zip(places, named):
                    self.assertTrue(place.startswith(expected), place)

    def test_a_missing_root_is_an_error(self):
        result = subprocess.run([sys.executable, str(CHECKER), "--root", "/nonexistent/src"],
                                capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
