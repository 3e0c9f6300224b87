#!/usr/bin/env python3
"""The scripted game service: a loopback XMPP peer that plays a scenario file and records
what the client sent. Run with --help for the flags; the scenario format is in README.md."""

import argparse
import asyncio
import json
import os
import signal
import ssl
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenario as sc  # noqa: E402
from session import Session  # noqa: E402

EXIT_OK, EXIT_VIOLATIONS, EXIT_USAGE = 0, 1, 2


class Transcript:
    """JSON Lines file of events, one object per line, flushed after every line so that a
    test may read it while the service still runs."""

    def __init__(self, path):
        self._handle = open(path, "w", encoding="utf-8") if path else None
        self._start = time.monotonic()

    def write(self, event, **fields):
        if self._handle is None:
            return
        record = {"ev": event, "t": round(time.monotonic() - self._start, 4)}
        record.update(fields)
        self._handle.write(json.dumps(record) + "\n")
        self._handle.flush()

    def close(self):
        if self._handle is not None:
            self._handle.close()
            self._handle = None


def write_port_file(path, port):
    """Writes the port so that the file appears complete or not at all."""
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="ascii") as handle:
        handle.write("%d\n" % port)
    os.replace(temporary, path)


class Service:
    """Accepts connections on 127.0.0.1 and gives each the next session of the scenario."""

    def __init__(self, scen, args):
        self.scen = scen
        self.args = args
        self.transcript = Transcript(args.transcript)
        self.connections = 0
        self.finished = 0
        self.violations = 0
        self.done = asyncio.Event()
        self.open_sessions = set()

    async def handle(self, reader, writer):
        index = self.connections
        self.connections += 1
        if self.args.max_connections and index >= self.args.max_connections:
            writer.close()
            return
        raw = "%s.%d" % (self.args.raw_prefix, index + 1) if self.args.raw_prefix else None
        session = Session(index + 1, reader, writer, self.scen.session(index), self.scen,
                          self.transcript, raw)
        self.open_sessions.add(asyncio.current_task())
        try:
            violations = await session.run()
        finally:
            self.open_sessions.discard(asyncio.current_task())
        for what in violations:
            print("fake_service: connection %d: %s" % (index + 1, what), file=sys.stderr)
        self.violations += len(violations)
        self.finished += 1
        if self.args.max_connections and self.finished >= self.args.max_connections:
            self.done.set()

    async def serve(self):
        tls = None
        if self.args.tls_cert:
            tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            tls.load_cert_chain(self.args.tls_cert, self.args.tls_key)
        server = await asyncio.start_server(self.handle, "127.0.0.1", self.args.port, ssl=tls)
        port = server.sockets[0].getsockname()[1]
        self.transcript.write("listen", port=port, scenario=self.scen.name)
        if self.args.port_file:
            write_port_file(self.args.port_file, port)
        print(port, flush=True)
        loop = asyncio.get_running_loop()
        for sig in (signal.SIGTERM, signal.SIGINT):
            loop.add_signal_handler(sig, self.done.set)
        if self.args.exit_on_eof:
            self._watch_stdin(loop)
        if self.args.lifetime:
            loop.call_later(self.args.lifetime, self._lifetime_over)
        async with server:
            await self.done.wait()
        # Sessions whose client has already gone get a moment to read what it sent last;
        # the others end now. Every verdict is recorded before the exit.
        if self.open_sessions:
            await asyncio.wait(list(self.open_sessions), timeout=0.5)
        others = [t for t in asyncio.all_tasks() if t is not asyncio.current_task()]
        for task in others:
            task.cancel()
        await asyncio.gather(*others, return_exceptions=True)
        self.transcript.write("exit", connections=self.finished, violations=self.violations)
        self.transcript.close()
        return EXIT_VIOLATIONS if self.violations else EXIT_OK

    def _lifetime_over(self):
        print("fake_service: lifetime of %s s is over" % self.args.lifetime, file=sys.stderr)
        self.done.set()

    def _watch_stdin(self, loop):
        fd = sys.stdin.fileno()

        def readable():
            if not os.read(fd, 4096):
                loop.remove_reader(fd)
                self.done.set()
        try:
            loop.add_reader(fd, readable)
        except (OSError, ValueError) as err:
            print("fake_service: cannot watch standard input: %s" % err, file=sys.stderr)


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Scripted game service on 127.0.0.1.")
    parser.add_argument("--scenario", required=True, help="scenario file (JSON)")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (default: one the system picks)")
    parser.add_argument("--port-file", help="write the port here once listening")
    parser.add_argument("--transcript", help="write the JSON Lines transcript here")
    parser.add_argument("--raw-prefix", help="write the bytes of connection N to PREFIX.N")
    parser.add_argument("--time-scale", type=float, help="factor for every scenario delay")
    parser.add_argument("--max-connections", type=int, default=0,
                        help="exit after this many connections have ended (0: run until stopped)")
    parser.add_argument("--lifetime", type=float, default=0, help="exit after this many seconds")
    parser.add_argument("--exit-on-eof", action="store_true", help="exit when standard input closes")
    parser.add_argument("--check", action="store_true", help="only check the scenario file")
    parser.add_argument("--tls-cert", help="speak TLS from the first byte with this certificate (PEM)")
    parser.add_argument("--tls-key", help="the private key of --tls-cert (PEM)")
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    if args.time_scale is not None and args.time_scale < 0:
        print("fake_service: --time-scale must be >= 0", file=sys.stderr)
        return EXIT_USAGE
    try:
        scen = sc.load(args.scenario, args.time_scale)
    except sc.ScenarioError as err:
        print("fake_service: %s" % err, file=sys.stderr)
        return EXIT_USAGE
    if args.check:
        return EXIT_OK
    if bool(args.tls_cert) != bool(args.tls_key):
        print("fake_service: --tls-cert and --tls-key go together", file=sys.stderr)
        return EXIT_USAGE
    if args.raw_prefix and not os.path.isdir(os.path.dirname(os.path.abspath(args.raw_prefix))):
        print("fake_service: no directory for --raw-prefix %s" % args.raw_prefix, file=sys.stderr)
        return EXIT_USAGE
    try:
        return asyncio.run(Service(scen, args).serve())
    except (OSError, ssl.SSLError) as err:
        print("fake_service: %s" % err, file=sys.stderr)
        return EXIT_USAGE


if __name__ == "__main__":
    sys.exit(main())
