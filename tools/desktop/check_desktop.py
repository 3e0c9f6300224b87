#!/usr/bin/env python3
"""Checks fenn_desktop under a virtual X server: arguments, the fall-back
without a display or with one that cannot be reached, the background save when the window closes and its resume
at the next start, the F12 screenshots sent through the server's queue (a new numbered file each
press) and the exit frame written only when asked, and a first start that logs no warning or error."""
import argparse
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.time() + 20
    while time.time() < deadline and not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], 1)
        if ready:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
    os.close(read_end)
    if not number.strip():
        server.kill()
        sys.exit("check_desktop: Xvfb did not start")
    return server, ":" + number.decode().strip()


def unused_display():
    """A display name no X server on this machine holds."""
    number = 4000
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return ":%d" % number


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def png_pixels(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header
    if depth != 8 or colour not in (2, 6):
        raise ValueError(f"{path}: not an 8-bit RGB or RGBA picture")
    step = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b = previous[x]
            c = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        rows.append(bytes(line[i + k] for i in range(0, stride, step) for k in range(3)))
    return width, height, rows


def differing_share(first, second):
    """The share of pixels whose colour differs by more than 16 in a channel."""
    w1, h1, a = png_pixels(first)
    w2, h2, b = png_pixels(second)
    if (w1, h1) != (w2, h2):
        return 1.0
    differ = 0
    for row_a, row_b in zip(a, b):
        for i in range(0, len(row_a), 3):
            if max(abs(row_a[i + k] - row_b[i + k]) for k in range(3)) > 16:
                differ += 1
    return differ / (w1 * h1)


def run(program, args, env, timeout=60):
    return subprocess.run([program] + args, env=env, capture_output=True, text=True, timeout=timeout)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--golden", required=True)
    options = parser.parse_args()
    program = options.program
    failures = []

    def check(condition, what, result=None):
        if not condition:
            detail = ""
            if result is not None:
                detail = f" (exit {result.returncode}; out {result.stdout!r}; err {result.stderr!r})"
            failures.append(what + detail)

    bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    for bad in (["--size", "12x"], ["--size", "10x10"], ["--exit-after", "-1"], ["--server", "nohost"],
                ["--service", ""], ["--frobnicate"], ["--writable"], ["--writable", ""],
                ["--screenshot-at-exit"], ["--screenshot", ""]):
        result = run(program, bad, bare)
        check(result.returncode == 2 and "usage: fenn_desktop" in result.stderr, f"bad arguments {bad}", result)

    result = run(program, ["--exit-after", "1"], bare)
    check(result.returncode == 3 and "no display" in result.stderr, "no display", result)
    # A display that no server holds is no display either (not a window nobody sees).
    result = run(program, ["--exit-after", "1"], dict(bare, DISPLAY=unused_display()))
    check(result.returncode == 3 and "no display" in result.stderr, "unreachable display", result)

    server, display = start_xvfb()
    work = tempfile.mkdtemp(prefix="check_desktop-")
    try:
        env = dict(bare, DISPLAY=display)
        writable = os.path.join(work, "writable")
        shot = os.path.join(work, "shot.png")
        result = run(program, ["--offline", "--writable", writable, "--screenshot", shot, "--screenshot-at-exit",
                               "--exit-after", "2"], env)
        check(result.returncode == 0, "offline run", result)
        check("launched: a fresh offline game" in result.stdout and "closed" in result.stdout,
              "offline run output", result)
        check(png_size(shot) == (960, 640), "screenshot on exit")
        # The first start is normal: nothing at warning or error level (the engine's own
        # lines are warnings).
        loud = [line for line in result.stderr.splitlines() if line[:2] in ("W/", "E/", "F/")
                or line.startswith("vistrel: ")]
        check(not loud, f"a first start logs no warning or error: {loud}")
        check(os.path.isfile(os.path.join(writable, "gamedata.json")), "background save on close", result)

        # The program draws the login scene as the golden picture shows it.
        login = os.path.join(work, "login.png")
        result = run(program, ["--writable", os.path.join(work, "fresh"), "--screenshot", login,
                               "--screenshot-at-exit", "--exit-after", "5"], env)
        check(result.returncode == 0 and os.path.isfile(login), "login scene screenshot", result)
        if os.path.isfile(login):
            share = differing_share(login, os.path.join(options.golden, "login_960x640.png"))
            check(share < 0.002, f"login scene as its golden picture ({share:.2%} of the pixels differ)")

        result = run(program, ["--writable", writable, "--size", "1280x720", "--screenshot", shot,
                               "--screenshot-at-exit", "--exit-after", "1"], env)
        check(result.returncode == 0 and "launched: the saved offline game resumed" in result.stdout,
              "resume at the next start", result)
        check(png_size(shot) == (1280, 720), "screenshot at the chosen size")

        # Without --screenshot-at-exit the end writes no frame.
        os.remove(shot)
        result = run(program, ["--writable", writable, "--screenshot", shot, "--exit-after", "1"], env)
        check(result.returncode == 0 and not os.path.exists(shot), "no exit frame unasked", result)

        # F12 through the X server's queue writes the frame while running, to a new file each press.
        app = subprocess.Popen([program, "--writable", writable, "--screenshot", shot, "--exit-after", "30"],
                               env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        for number in (1, 2):
            numbered = os.path.join(work, "shot-%d.png" % number)
            deadline = time.time() + 15
            while time.time() < deadline and not os.path.exists(numbered):
                subprocess.run(["xdotool", "search", "--sync", "--name", "^Fenn$", "windowfocus", "--sync",
                                "key", "F12"], env=env, capture_output=True, timeout=10)
                time.sleep(0.3)
            # The file may be seen while it is still being written.
            while time.time() < deadline and os.path.exists(numbered) and png_size(numbered) != (960, 640):
                time.sleep(0.1)
            check(os.path.exists(numbered) and png_size(numbered) == (960, 640), "F12 screenshot %d" % number)
        app.terminate()
        app.wait(timeout=20)
        check(not os.path.exists(shot), "F12 leaves FILE itself alone")
    finally:
        server.terminate()
        server.wait(timeout=20)
        shutil.rmtree(work, ignore_errors=True)

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("check_desktop: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
