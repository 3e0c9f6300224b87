"""Checks of scripts/run's choice between the window and the headless game, and of the arguments
each program is given, on a prepared tree (FENN_RUN_PREBUILT) whose programs are stand-ins that
print their arguments."""

import os
import stat
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN = os.path.join(ROOT, "scripts", "run")

# A stand-in program: prints its name and arguments, then exits with $FAKE_<NAME>_EXIT.
PROGRAM = """#!/bin/sh
echo "%(name)s $*"
exit "${FAKE_%(name)s_EXIT:-0}"
"""


class RunScriptTest(unittest.TestCase):

    def setUp(self):
        self.tree = tempfile.TemporaryDirectory(prefix="fenn-run-test.")
        self.build = self.tree.name
        for folder, name in (("desktop", "fenn_desktop"), ("offline_game", "offline_game")):
            os.makedirs(os.path.join(self.build, "tools", folder))
            path = os.path.join(self.build, "tools", folder, name)
            with open(path, "w") as handle:
                handle.write(PROGRAM % {"name": name})
            os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        self.desktop_host("yes")

    def tearDown(self):
        self.tree.cleanup()

    def desktop_host(self, line):
        with open(os.path.join(self.build, "desktop_host.txt"), "w") as handle:
            handle.write(line + "\n")

    def run_script(self, *args, display=":99", **extra):
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["FENN_RUN_PREBUILT"] = self.build
        if display:
            env["DISPLAY"] = display
        env.update(extra)
        return subprocess.run([RUN] + list(args), env=env, capture_output=True, text=True,
                              timeout=60)

    def assertHeadless(self, result, *args):
        """The offline game was played with these arguments after the script's own."""
        line = result.stdout.splitlines()[-1].split()
        self.assertEqual(line[:3], ["offline_game", "--policy", "passive"], result.stdout)
        self.assertEqual(line[5:], list(args), result.stdout)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_with_a_display_the_window_opens_every_time(self):
        for run in range(100):
            result = self.run_script("--size", "1280x720", "--exit-after", "1")
            self.assertEqual(result.stdout, "fenn_desktop --size 1280x720 --exit-after 1\n",
                             "run %d: %s" % (run, result.stderr))
            self.assertEqual(result.stderr, "", "run %d" % run)
            self.assertEqual(result.returncode, 0)

    def test_without_a_display_the_headless_game_drops_the_window_arguments(self):
        result = self.run_script("--size", "1280x720", "--json", "--offline", "--exit-after", "5",
                                 "--screenshot", "a.png", "--screenshot-at-exit", "--seed", "4",
                                 display=None)
        self.assertHeadless(result, "--json", "--seed", "4")
        self.assertEqual(result.stderr.splitlines(), [
            "scripts/run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): "
            "playing the headless game",
            "scripts/run: the window's arguments do not apply to the headless game, dropped: "
            "--size 1280x720 --offline --exit-after 5 --screenshot a.png --screenshot-at-exit"])

    def test_headless_is_taken_anywhere(self):
        for args in (["--headless", "--json"], ["--json", "--headless"]):
            result = self.run_script(*args)
            self.assertHeadless(result, "--json")
            self.assertIn("scripts/run: --headless: playing the headless game", result.stderr)

    def test_without_the_desktop_host_the_reason_is_given(self):
        self.desktop_host("no: SDL2 was not found by pkg-config")
        result = self.run_script("--size", "1280x720")
        self.assertHeadless(result)
        self.assertIn("scripts/run: the desktop host is not built here (SDL2 was not found by "
                      "pkg-config): playing the headless game", result.stderr)
        os.remove(os.path.join(self.build, "desktop_host.txt"))
        result = self.run_script()
        self.assertHeadless(result)
        self.assertIn("left no", result.stderr)

    def test_a_window_that_cannot_open_falls_back_without_its_arguments(self):
        result = self.run_script("--offline", "--size", "640x480", "--verbose",
                                 FAKE_fenn_desktop_EXIT="3")
        self.assertEqual(result.stdout.splitlines()[0],
                         "fenn_desktop --offline --size 640x480 --verbose")
        self.assertHeadless(result, "--verbose")
        self.assertIn("scripts/run: the window could not be opened: playing the headless game",
                      result.stderr)

    def test_bad_arguments_end_the_run_without_a_fall_back(self):
        # The window refuses them: no headless game follows.
        result = self.run_script("--bogus", FAKE_fenn_desktop_EXIT="2")
        self.assertEqual(result.stdout, "fenn_desktop --bogus\n")
        self.assertEqual(result.returncode, 2)
        self.assertNotIn("headless", result.stderr)
        # The headless program refuses them; a window argument without its value is dropped.
        result = self.run_script("--bogus", "--size", display=None, FAKE_offline_game_EXIT="2")
        self.assertIn("--bogus", result.stdout)
        self.assertNotIn("--size", result.stdout)
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
