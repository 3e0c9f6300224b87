#!/usr/bin/env python3
"""Runs the login driver against a one-purpose peer on loopback and checks its exit and output.

close: the peer reads the login element and closes the connection cleanly; the driver must
report the engine's error for a clean close (8, subcode 0).
race: the peer answers the login 10 ms after it came; the driver runs many times with
time-outs of 9 to 12 ms, and each run must print one outcome: the bound JID (exit 0) or the
time-out (exit 1), never both, and must never die of a signal."""

import argparse
import re
import socket
import subprocess
import sys
import threading
import time

NS_STREAM = "http://etherx.jabber.org/streams"
HEADER = ('<stream:stream xmlns:stream="%s" xmlns="jabber:client" from="game.test" id="p1" '
          'version="1.0">' % NS_STREAM)
SUCCESS = ('<success xmlns="urn:ietf:params:xml:ns:xmpp-sasl"><jid>alice@game.test/Tarsu</jid>'
           '</success>')


def serve(listener, mode, stop):
    listener.settimeout(0.2)
    while not stop.is_set():
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        with conn:
            conn.settimeout(10)
            data = b""
            try:
                while b"</ravlenauth>" not in data:
                    chunk = conn.recv(4096)
                    if not chunk:
                        break
                    data += chunk
                if mode == "race":
                    time.sleep(0.010)
                    conn.sendall((HEADER + SUCCESS).encode())
                    while conn.recv(4096):
                        pass
            except OSError:
                pass


def run(driver, port, timeout_ms):
    command = [driver, "127.0.0.1:%d" % port, "game.test", "alice", "secret"]
    if timeout_ms is not None:
        command += ["--timeout-ms", str(timeout_ms)]
    return subprocess.run(command, capture_output=True, text=True, timeout=60)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--mode", choices=["close", "race"], required=True)
    args = parser.parse_args()
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    port = listener.getsockname()[1]
    stop = threading.Event()
    server = threading.Thread(target=serve, args=(listener, args.mode, stop), daemon=True)
    server.start()
    failures = []
    try:
        if args.mode == "close":
            result = run(args.driver, port, None)
            if result.returncode != 1 or not re.search(r"^login failed: error 8 subcode 0$",
                                                       result.stdout, re.MULTILINE):
                failures.append("exit %d, output %r" % (result.returncode, result.stdout))
        else:
            for attempt in range(300):
                result = run(args.driver, port, 9 + attempt % 4)
                bound = "bound JID: alice@game.test/Tarsu" in result.stdout
                failed = "login failed" in result.stdout
                if result.returncode not in (0, 1) or bound == failed or \
                        (result.returncode == 0) != bound:
                    failures.append("run %d: exit %d, output %r"
                                    % (attempt, result.returncode, result.stdout))
    finally:
        stop.set()
        server.join()
        listener.close()
    for failure in failures:
        print("FAILED: %s" % failure, file=sys.stderr)
    print("ok" if not failures else "%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
