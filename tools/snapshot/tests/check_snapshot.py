#!/usr/bin/env python3
"""Runs the snapshot program as a person would and checks what it writes."""
import argparse
import collections
import os
import shutil
import struct
import subprocess
import sys


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def run(program, *args):
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=120)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--dir", required=True)
    a = parser.parse_args()
    os.makedirs(a.dir, exist_ok=True)
    failures = []

    def check(what, cond, detail=""):
        if not cond:
            failures.append(f"{what}: {detail}")

    listed = run(a.program, "--list")
    check("--list", listed.returncode == 0 and "gallery" in listed.stdout and "cards" in listed.stdout, listed.stdout)

    cases = [
        (["--scene", "gallery"], (960, 640)),
        (["--scene", "cards", "--size", "480x320", "--scale", "2"], (960, 640)),
        (["--scene", "gallery", "--at", "1.5", "--tags"], (960, 640)),
        (["--scene", "cards", "--size", "300x200"], (300, 200)),
        (["--scene", "about"], (960, 640)),
        (["--scene", "quit"], (960, 640)),
        (["--scene", "chips-popup"], (960, 640)),
        (["--scene", "winner", "--at", "3"], (960, 640)),
        (["--scene", "level-up", "--at", "4"], (960, 640)),
        (["--scene", "daily-bonus", "--scale", "0.5"], (480, 320)),
    ]
    # The app's scenes, where the program was built with them: a whole
    # launch and a screen on a 4:3 frame.
    if "launch" in listed.stdout:
        cases += [
            (["--scene", "launch", "--at", "10"], (960, 640)),
            (["--scene", "login", "--size", "1280x960"], (1280, 960)),
        ]
    # The table screen's scenes, where the program was built with them.
    if "table-waiting" in listed.stdout:
        cases += [
            (["--scene", "table-waiting", "--at", "0.5"], (960, 640)),
            (["--scene", "table-offline", "--size", "1280x720"], (1280, 720)),
            (["--scene", "table-seats"], (960, 640)),
        ]
    if "table-deal" in listed.stdout:
        cases += [
            (["--scene", "table-deal", "--at", "1.5"], (960, 640)),
            (["--scene", "table-hand", "--size", "1280x720"], (1280, 720)),
            (["--scene", "table-trick"], (960, 640)),
            (["--scene", "table-round", "--at", "0.5"], (960, 640)),
        ]
    # Without --at a scene draws at its own instant: the popups that grow are shown.
    for scene, at in (("winner", "3"), ("level-up", "4")):
        pictures = {}
        for label, extra in (("default", []), ("own", ["--at", at]), ("start", ["--at", "0"])):
            out = os.path.join(a.dir, f"{scene}-{label}.png")
            r = run(a.program, "--scene", scene, *extra, "--out", out)
            check(f"{scene} {label}", r.returncode == 0, r.stderr)
            pictures[label] = open(out, "rb").read() if r.returncode == 0 else b""
        check(f"{scene} default instant", pictures["default"] == pictures["own"] != pictures["start"])
    for i, (args, size) in enumerate(cases):
        out = os.path.join(a.dir, f"case{i}.png")
        r = run(a.program, *args, "--out", out)
        check(" ".join(args), r.returncode == 0, r.stderr)
        if r.returncode == 0:
            check(" ".join(args) + " size", png_size(out) == size, str(png_size(out)))

    # An offline game's picture strip: one numbered picture per item shown.
    if "offline-game" in listed.stdout:
        strip = os.path.join(a.dir, "strip")
        # A strip of an earlier run would be counted with this one.
        shutil.rmtree(strip, ignore_errors=True)
        r = subprocess.run([a.program, "--scene", "offline-game", "--strip", strip, "--seed", "3",
                            "--policy", "first-legal"], capture_output=True, text=True, timeout=600)
        check("offline-game strip", r.returncode == 0, r.stderr[-2000:])
        names = sorted(os.listdir(strip)) if os.path.isdir(strip) else []
        check("strip pictures", len(names) > 50, str(len(names)))
        for n, name in enumerate(names, 1):
            number, _, event = name.partition("-")
            check("strip name " + name, number == f"{n:04d}" and event.endswith(".png")
                  and event[:-4].replace("-", "").isalpha() and event == event.lower(), name)
        check("strip first deal", any(n.endswith("-deal-hand.png") for n in names), str(names[:5]))
        # Two rounds of 13 tricks: each round's dealer, deal, bids and board,
        # turns of every seat, and the final board last.
        kinds = collections.Counter(name.partition("-")[2][:-4] for name in names)
        for kind, count in [("dealer", 2), ("menu", 1), ("deal-hand", 2), ("bids", 2), ("scoreboard", 2),
                            ("trick-winner", 26), ("card-played", 104)]:
            check(f"strip {kind} pictures", kinds[kind] == count, str(dict(kinds)))
        check("strip turns", kinds["my-turn"] > 0 and kinds["other-turn"] > 0, str(dict(kinds)))
        check("strip ends on the final board", bool(names) and names[-1].endswith("-scoreboard.png"),
              str(names[-1:]))
        # The player's cards played by drags on the screen.
        touched = os.path.join(a.dir, "strip-touched")
        r = subprocess.run([a.program, "--scene", "offline-game", "--strip", touched, "--seed", "3",
                            "--policy", "first-legal", "--touch", "drag"],
                           capture_output=True, text=True, timeout=600)
        check("offline-game strip by touch", r.returncode == 0, r.stderr[-2000:])
        check("touched strip pictures", os.path.isdir(touched) and len(os.listdir(touched)) > 50)
        for args, code in [(["--scene", "offline-game"], 2),
                           (["--scene", "offline-game", "--strip", strip, "--policy", "eager"], 2),
                           (["--scene", "offline-game", "--strip", strip, "--seed", "-1"], 2),
                           (["--scene", "offline-game", "--strip", strip, "--touch", "tap"], 2),
                           (["--scene", "offline-game", "--strip", strip, "--policy", "first-legal",
                             "--touch", "poke"], 2)]:
            r = run(a.program, *args)
            check(" ".join(args), r.returncode == code, f"exit {r.returncode}, wanted {code}: {r.stderr}")

    for args, code in [
        (["--scene", "nowhere", "--out", os.path.join(a.dir, "x.png")], 1),
        (["--scene", "gallery"], 2),
        (["--scene", "gallery", "--out", "x.png", "--size", "0x10"], 2),
        (["--scene", "gallery", "--out", "x.png", "--size", "99999x10"], 2),
        (["--scene", "gallery", "--out", "x.png", "--at", "-1"], 2),
        (["--scene", "gallery", "--out", "x.png", "--scale", "nan"], 2),
        (["--bogus"], 2),
        (["--scene", "gallery", "--out", os.path.join(a.dir, "no", "such", "dir.png")], 1),
    ]:
        r = run(a.program, *args)
        check(" ".join(args), r.returncode == code, f"exit {r.returncode}, wanted {code}: {r.stderr}")

    if failures:
        print("\n".join(failures))
        print(f"0 passed, {len(failures)} failed")
        return 1
    print("snapshot program: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
