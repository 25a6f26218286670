#!/usr/bin/env python3
"""scripts/check-layers on small source trees: a tree that keeps its layers passes, and each
kind of crossing fails with the offending file and line."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts/check-layers"

# Every layer, each including only what it may.
GOOD_TREE = {
    "sim/terrain.h": "#include <vector>\n",
    "level_tools/loader.h": '#include <nlohmann/json.hpp>\n#include "sim/terrain.h"\n',
    "main/CMakeLists.txt": "add_library(foldwick_interfaces INTERFACE interfaces/log.h)\n"
    "add_library(foldwick_main STATIC\n    campaign.cpp\n)\n"
    "# The controller.\nadd_library(foldwick_game STATIC game.cpp)\n",
    "main/interfaces/log.h": "#include <string_view>\n",
    "main/campaign.h": '#include "level_tools/loader.h"\n#include "main/interfaces/log.h"\n',
    "main/campaign.cpp": '#include "main/campaign.h"\n',
    "main/game.h": '#include "ui/hud.h"\n#include "view/world.h"\n',
    "main/game.cpp": '#include "main/game.h"\n',
    "platform/window/window.h": '#include <SDL.h>\n#include "main/interfaces/log.h"\n',
    "ui/hud.h": '#include "main/campaign.h"\n#include "platform/window/window.h"\n',
    "view/world.h": '#include "main/campaign.h"\n',
}

# One bad include each, added to the good tree, and what the check prints.
CASES = [
    ("view uses the mission controller", {"view/world.h": '#include "main/campaign.h"\n#include "main/game.h"\n'},
     'view/world.h:2: includes "main/game.h" of the game layer, which the view layer may not use'),
    ("sim uses a layer above", {"sim/terrain.h": '#include <vector>\n#include "level_tools/loader.h"\n'},
     'sim/terrain.h:2: includes "level_tools/loader.h" of the level_tools layer, which the sim layer may not use'),
    ("sim uses a system library", {"sim/terrain.h": "#include <SDL.h>\n"},
     "sim/terrain.h:1: includes <SDL.h>, but the sim layer uses only the standard library and nlohmann-json"),
    ("the platform uses the campaign", {"platform/window/window.h": '#include "main/campaign.h"\n'},
     'platform/window/window.h:1: includes "main/campaign.h" of the main layer, which the platform layer may not use'),
    ("campaign uses the controller", {"main/campaign.cpp": '#include "main/game.h"\n'},
     'main/campaign.cpp:1: includes "main/game.h" of the game layer, which the main layer may not use'),
    ("a main file in no library", {"main/notes.h": "#include <string>\n"},
     "main/notes.h:1: belongs to no library of its folder's CMakeLists.txt, so it has no layer"),
]


def run_check(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        result = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_keeps_its_layers_passes(self):
        self.assertEqual(run_check(GOOD_TREE), (0, []))

    def test_each_crossing_fails_naming_its_file_and_line(self):
        for name, change, printed in CASES:
            with self.subTest(name):
                self.assertEqual(run_check({**GOOD_TREE, **change}), (1, [printed]))


if __name__ == "__main__":
    unittest.main()
