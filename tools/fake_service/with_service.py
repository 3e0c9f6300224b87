#!/usr/bin/env python3
"""Runs a command against a fresh scripted game service: starts the service on a free port,
puts the port into the command ("{port}" in any argument, FAKE_SERVICE_PORT in the
environment), runs the command, stops the service, and fails when either misbehaved. The
command's standard output is passed on line by line as it comes (its standard error is its own),
and what it printed is kept when the time-out ends it."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def start_service(args, workdir):
    """Starts the service; returns (process, port) or raises RuntimeError."""
    port_file = os.path.join(workdir, "port")
    command = [sys.executable, os.path.join(HERE, "fake_service.py"), "--scenario", args.scenario,
               "--port-file", port_file, "--exit-on-eof", "--lifetime", str(args.timeout + 30)]
    for flag, value in (("--transcript", args.transcript), ("--raw-prefix", args.raw_prefix),
                        ("--time-scale", args.time_scale), ("--tls-cert", args.tls_cert),
                        ("--tls-key", args.tls_key)):
        if value is not None:
            command += [flag, str(value)]
    service = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    deadline = time.monotonic() + 10
    while not os.path.exists(port_file):
        if service.poll() is not None:
            raise RuntimeError("the service exited with %d before listening" % service.returncode)
        if time.monotonic() > deadline:
            service.kill()
            raise RuntimeError("the service did not report its port within 10 s")
        time.sleep(0.01)
    with open(port_file, encoding="ascii") as handle:
        return service, int(handle.read())


def stop_service(service):
    """Closes the service's standard input (which ends it) and returns its exit code."""
    service.stdin.close()
    try:
        return service.wait(timeout=10)
    except subprocess.TimeoutExpired:
        service.kill()
        return service.wait()


def run_streaming(command, env, timeout):
    """Runs the command, passing its output on line by line; returns (exit code or None when it
    did not finish in time, the output)."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, text=True,
                               errors="replace", bufsize=1)
    lines = []

    def pass_on():
        for line in process.stdout:
            lines.append(line)
            sys.stdout.write(line)
            sys.stdout.flush()

    reader = threading.Thread(target=pass_on, daemon=True)
    reader.start()
    try:
        code = process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        code = None
    # The pipe ends with the process (or with what it started, which may hold it open).
    reader.join(timeout=5)
    return code, "".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--scenario", required=True)
    parser.add_argument("--transcript")
    parser.add_argument("--raw-prefix")
    parser.add_argument("--time-scale", type=float)
    parser.add_argument("--tls-cert")
    parser.add_argument("--tls-key")
    parser.add_argument("--expect-exit", default="0",
                        help="exit code the command must give, 'nonzero', or 'any' (the wrapper then "
                             "exits with the command's own code)")
    parser.add_argument("--timeout", type=float, default=60, help="seconds the command may take")
    parser.add_argument("--expect-output", action="append", default=[], metavar="REGEX",
                        help="a regular expression the command's output must match (repeatable)")
    parser.add_argument("command", nargs=argparse.REMAINDER, help="-- command and arguments")
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command given after --")
    with tempfile.TemporaryDirectory(prefix="fake_service.") as workdir:
        try:
            service, port = start_service(args, workdir)
        except RuntimeError as err:
            print("with_service: %s" % err, file=sys.stderr)
            return 1
        env = dict(os.environ, FAKE_SERVICE_PORT=str(port))
        output = ""
        started = True
        try:
            code, output = run_streaming([part.replace("{port}", str(port)) for part in command],
                                         env, args.timeout)
        except OSError as err:
            print("with_service: cannot run %s: %s" % (command[0], err), file=sys.stderr)
            code, started = None, False
        service_code = stop_service(service)
    failed = False
    if code is None:
        if started:
            print("with_service: the command did not finish within %g s" % args.timeout,
                  file=sys.stderr)
        failed = True
    elif args.expect_exit == "any":
        pass
    elif (code == 0) if args.expect_exit == "nonzero" else (str(code) != args.expect_exit):
        print("with_service: the command exited with %d, expected %s" % (code, args.expect_exit),
              file=sys.stderr)
        failed = True
    for pattern in args.expect_output:
        if code is not None and not re.search(pattern, output, re.MULTILINE):
            print("with_service: the output does not match %r" % pattern, file=sys.stderr)
            failed = True
    if service_code != 0:
        print("with_service: the service reported violations (exit %d)" % service_code,
              file=sys.stderr)
        failed = True
    if failed:
        return 1
    if args.expect_exit != "any":
        return 0
    return code if code >= 0 else 128 - code  # a signal as a shell reports it


if __name__ == "__main__":
    sys.exit(main())
