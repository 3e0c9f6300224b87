#!/usr/bin/env python3
"""Runs the session driver over TLS against the scripted service: makes a throw-away CA and a
certificate for "localhost" with the openssl tool, serves TLS with it, and runs the driver with
--tls and the CA (--trusted) or without it (--untrusted, where the session must not open)."""

import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
WITH_SERVICE = os.path.join(HERE, "..", "fake_service", "with_service.py")


def make_pki(workdir):
    """A CA and a server certificate for localhost; returns the CA, cert and key paths."""
    key = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"]
    with open(os.path.join(workdir, "ext.cnf"), "w") as handle:
        handle.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                     "subjectAltName=DNS:localhost\n")
    commands = [
        ["openssl", "req", "-x509"] + key + ["-keyout", "ca.key", "-out", "ca.pem", "-days", "1",
         "-subj", "/CN=TestCA", "-addext", "basicConstraints=critical,CA:TRUE",
         "-addext", "keyUsage=critical,keyCertSign"],
        ["openssl", "req"] + key + ["-keyout", "server.key", "-out", "server.csr",
                                    "-subj", "/CN=localhost"],
        ["openssl", "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
         "-CAcreateserial", "-days", "1", "-extfile", "ext.cnf", "-out", "server.pem"],
    ]
    for command in commands:
        subprocess.run(command, cwd=workdir, check=True, capture_output=True)
    return [os.path.join(workdir, name) for name in ("ca.pem", "server.pem", "server.key")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--driver", required=True)
    parser.add_argument("--scenario", required=True)
    parser.add_argument("--untrusted", action="store_true",
                        help="trust another CA: the session must not open")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="session_tls.") as workdir:
        ca, cert, key = make_pki(workdir)
        if args.untrusted:
            other = os.path.join(workdir, "other")
            os.mkdir(other)
            ca = make_pki(other)[0]
        command = [sys.executable, WITH_SERVICE, "--scenario", args.scenario,
                   "--tls-cert", cert, "--tls-key", key, "--timeout", "80",
                   "--expect-exit", "1" if args.untrusted else "0", "--",
                   args.driver, "localhost:{port}", "game.test", "--guest", "guest-tls",
                   "--tls", "--ca", ca, "--hold-ms", "1000"]
        return subprocess.run(command).returncode


if __name__ == "__main__":
    sys.exit(main())
