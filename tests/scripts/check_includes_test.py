#!/usr/bin/env python3
"""scripts/check-includes.py on scratch trees under the real table of docs/architecture.md:
an include the table allows passes, any other fails naming its file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(REPO, "scripts", "check-includes.py")

# Headers every case can include.
EXISTING = ["platform/log.h", "platform/render/scene_renderer.h", "profile/user.h",
            "table/shrink.h", "slot/game_manager.h", "shell/shell_scene.h",
            "platform/internal/timers.h"]


class IncludeCheckTest(unittest.TestCase):
    def check(self, path, line, rows=lambda table: table):
        """Exit status and error output of the check on a tree where `path` holds `line`, under
        the table that `rows` makes of the real one."""
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            with open(os.path.join(REPO, "docs", "architecture.md"), encoding="utf-8") as real:
                table = rows(real.read())
            with open(os.path.join(root, "docs", "architecture.md"), "w", encoding="utf-8") as doc:
                doc.write(table)
            for header in set(EXISTING + [path]):
                os.makedirs(os.path.dirname(os.path.join(root, header)), exist_ok=True)
                with open(os.path.join(root, header), "w", encoding="utf-8") as file:
                    file.write("#pragma once\n")
            with open(os.path.join(root, path), "a", encoding="utf-8") as file:
                file.write(line + "\n")
            run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            return run.returncode, run.stderr

    def test_allowed_arrows_pass_and_others_fail_with_file_and_line(self):
        cases = [
            # (file, its include, a line of the error, or None when allowed)
            ("profile/round.cpp", '#include "platform/log.h"', None),
            ("slot/column.cpp", '#include "../table/shrink.h"', None),
            ("shell/info_panel.cpp", "#include <vector>", None),
            ("platform/render/text_cache.cpp", "#include <SDL2/SDL_ttf.h>", None),
            ("tests/slot/x_test.cpp", '#include "shell/shell_scene.h"', None),
            ("platform/scene.cpp", '#include "platform/internal/timers.h"', None),
            ("platform/sdl/sdl_driver.cpp", '#include "platform/internal/timers.h"', None),
            ("tests/engine/timers_test.cpp", '#include "platform/internal/timers.h"', None),
            ("table/flip.cpp", '#include "platform/internal/timers.h"',
             "table/flip.cpp:2: platform/internal/timers.h is private to platform/"),
            ("table/shrink.h", '#include "slot/game_manager.h"',
             "table/shrink.h:2: table/ may not include slot/ (slot/game_manager.h)"),
            ("table/flip.cpp", '  #  include "../slot/game_manager.h"',
             "table/flip.cpp:2: table/ may not include slot/"),
            ("platform/scene.cpp", '#include "platform/render/scene_renderer.h"',
             "platform/scene.cpp:2: platform/ may not include platform/render/"),
            ("model/cell.h", "#include <SDL2/SDL.h>",
             "model/cell.h:2: model/ may not include SDL (SDL2/SDL.h)"),
            ("profile/user.h", '#include "table/shrink.h"',
             "profile/user.h:2: profile/ may not include table/"),
            ("ledger/round.cpp", '#include "profile/user.h"',
             "ledger/: a source folder with no row"),
        ]
        for path, line, error in cases:
            with self.subTest(path=path, line=line):
                status, errors = self.check(path, line)
                if error is None:
                    self.assertEqual(status, 0, errors)
                else:
                    self.assertEqual(status, 1)
                    self.assertIn(error, errors)

    def test_a_table_whose_arrows_close_a_circle_fails(self):
        row = "| `table/` | `profile/`, `i18n/`, `platform/` |"
        status, errors = self.check(
            "profile/round.cpp", '#include "platform/log.h"',
            lambda table: table.replace(row, "| `table/` | `slot/`, `profile/`, `i18n/`, `platform/` |"))
        self.assertEqual(status, 1)
        self.assertIn("docs/architecture.md: the allowed arrows close a circle: ", errors)
        self.assertIn("table/ -> slot/", errors)


if __name__ == "__main__":
    unittest.main()
