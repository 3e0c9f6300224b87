"""Tests of the scripted game service, through a raw-socket client that speaks the login dialect."""

import base64
import glob
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SERVICE_DIR = os.path.dirname(HERE)
SERVICE = os.path.join(SERVICE_DIR, "fake_service.py")
SASL = "urn:ietf:params:xml:ns:xmpp-sasl"
X = 'xmlns="%s"' % SASL
HEADER = ('<stream:stream to="game.test" xml:lang="*" version="1.0" zversion="2.0" '
          'xmlns:stream="http://etherx.jabber.org/streams" xmlns="jabber:client">\r\n')


def login_element(user="alice", password="secret", children=None):
    cred = base64.b64encode(b"\0" + user.encode() + b"\0" + password.encode()).decode()
    parts = children or [
        "<deviceid %s/>" % X,
        '<auth %s mechanism="PLAIN">%s</auth>' % (X, cred),
        "<version %s>1.0</version>" % X,
        "<platform %s>android</platform>" % X,
        "<resource %s>Tarsu</resource>" % X,
        "<language %s>english</language>" % X,
    ]
    return "<ravlenauth %s>%s</ravlenauth>" % (X, "".join(parts))


PING = '<iq type="get" id="%s"><query xmlns="google:relay"/></iq>'


class Client:
    """A raw TCP client; received bytes accumulate and are consumed by expect()."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.buf = b""
        self.reads = 0
        self.eof = False

    def send(self, text):
        self.sock.sendall(text.encode() if isinstance(text, str) else text)

    def _read(self, timeout):
        self.sock.settimeout(timeout)
        try:
            data = self.sock.recv(65536)
        except socket.timeout:
            return False
        except ConnectionResetError:
            data = b""
        if not data:
            self.eof = True
            return False
        self.buf += data
        self.reads += 1
        return True

    def expect(self, marker, timeout=5.0):
        """Waits for marker; returns the text up to and including it and consumes that."""
        marker = marker.encode()
        deadline = time.monotonic() + timeout
        while marker not in self.buf:
            left = deadline - time.monotonic()
            if left <= 0 or (not self._read(left) and self.eof):
                raise AssertionError("no %r in %r" % (marker, self.buf))
        end = self.buf.index(marker) + len(marker)
        taken, self.buf = self.buf[:end], self.buf[end:]
        return taken.decode()

    def quiet(self, seconds=0.15):
        """Asserts that nothing arrives for a short while."""
        self._read(seconds)
        if self.buf:
            raise AssertionError("unexpected %r" % self.buf)

    def wait_eof(self, timeout=5.0):
        deadline = time.monotonic() + timeout
        while not self.eof and time.monotonic() < deadline:
            self._read(deadline - time.monotonic())
        return self.eof

    def login(self, user="alice", password="secret"):
        self.send(HEADER + login_element(user, password))
        return self.expect("</success>")

    def close(self):
        self.sock.close()


class ServiceCase(unittest.TestCase):
    """Starts the service as a process, as a C++ test or CTest would, with one scenario."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="fake_service_test.")
        self.addCleanup(self.dir.cleanup)
        self.proc = None

    def start(self, scen, max_connections=1, extra=()):
        path = os.path.join(self.dir.name, "scenario.json")
        with open(path, "w") as handle:
            json.dump(scen, handle)
        self.transcript_path = os.path.join(self.dir.name, "transcript.jsonl")
        self.raw_prefix = os.path.join(self.dir.name, "raw")
        port_file = os.path.join(self.dir.name, "port")
        self.proc = subprocess.Popen(
            [sys.executable, SERVICE, "--scenario", path, "--port-file", port_file,
             "--transcript", self.transcript_path, "--raw-prefix", self.raw_prefix,
             "--max-connections", str(max_connections), "--lifetime", "20", *extra],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(self._stop, self.proc)
        port = int(self.proc.stdout.readline())
        with open(port_file) as handle:
            self.assertEqual(int(handle.read()), port)
        return port

    @staticmethod
    def _stop(proc):
        if proc.poll() is None:
            proc.kill()
        proc.wait()
        proc.stdout.close()
        proc.stderr.close()

    def finish(self):
        """Waits for the service to exit; returns its exit code."""
        return self.proc.wait(timeout=10)

    def events(self, kind=None):
        with open(self.transcript_path) as handle:
            records = [json.loads(line) for line in handle]
        return [r for r in records if kind is None or r["ev"] == kind]

    def violations(self):
        return [e["what"] for e in self.events("violation")]

    def session(self, scen, max_connections=1):
        port = self.start(scen, max_connections)
        client = Client(port)
        self.addCleanup(client.close)
        return client


class LoginTest(ServiceCase):

    def test_success_binds_jid_and_records_the_first_write(self):
        client = self.session({"login": {"user": "alice", "password": "secret",
                                         "domain": "game.test"}})
        first = HEADER + login_element()
        client.send(first)
        answer = client.expect("</success>")
        self.assertTrue(answer.startswith("<stream:stream "))
        self.assertIn('version="1.0"', answer)
        self.assertIn(' id="', answer)
        self.assertIn("<success %s><jid>alice@game.test/Tarsu</jid></success>" % X, answer)
        client.send("</stream:stream>")
        client.expect("</stream:stream>")
        self.assertTrue(client.wait_eof())
        self.assertEqual(self.finish(), 0)
        received = bytes.fromhex("".join(e["hex"] for e in self.events("recv")))
        self.assertEqual(received, (first + "</stream:stream>").encode())
        with open(self.raw_prefix + ".1", "rb") as handle:
            self.assertEqual(handle.read(), received)
        login = self.events("login")[0]
        self.assertEqual((login["user"], login["password"]), ("alice", "secret"))
        self.assertEqual(self.events("header")[0]["raw"], HEADER[:-2])
        self.assertTrue(self.events("verdict")[0]["ok"])

    def test_named_answers(self):
        streams = "urn:ietf:params:xml:ns:xmpp-streams"
        success = "<success %s><jid>alice@game.test/Tarsu</jid></success>" % X
        cases = [
            # answer, texts expected in this order, text that must not come
            ("success-without-jid", ["<success %s/>" % X], "<jid>"),
            ("not-authorized", ["<failure %s><not-authorized/></failure>" % X], "<success"),
            ("failure-instead-of-header", ["<failure %s><not-authorized/></failure>" % X],
             "<stream:stream"),
            ("missing-username", ['<missing-username xmlns="google:auth"/></failure>'], "<success"),
            ("features", ["</stream:features>" + success], None),
            ("bad-version", ['version="0.9">' + success], None),
            ("wrong-namespace", ['xmlns="jabber:server"', success], None),
            ("stream-error", ['<stream:error><system-shutdown xmlns="%s"/><text xmlns="%s">'
                              "going away</text></stream:error></stream:stream>"
                              % (streams, streams)], "<success"),
        ]
        for answer, wanted, unwanted in cases:
            with self.subTest(answer=answer):
                client = self.session({"login": {"answer": answer, "condition": "system-shutdown",
                                                 "text": "going away"}})
                client.send(HEADER + login_element())
                got = "".join(client.expect(text) for text in wanted)
                client.quiet(0.1)
                if unwanted:
                    self.assertNotIn(unwanted, got)
                client.close()
                self.assertEqual(self.finish(), 0)

    def test_no_stream_id_and_silent_answers(self):
        client = self.session({"login": {"answer": "no-stream-id"}})
        client.send(HEADER + login_element())
        self.assertNotIn(" id=", client.expect("</success>").split(">")[0])
        client.close()
        for answer, wanted in (("stall-after-header", ">"), ("silent", None)):
            with self.subTest(answer=answer):
                client = self.session({"login": {"answer": answer}})
                client.send(HEADER + login_element())
                if wanted:
                    self.assertTrue(client.expect(wanted).startswith("<stream:stream"))
                client.quiet(0.2)
                client.send(PING % "ping")
                client.quiet(0.1)
                client.close()
                self.assertEqual(self.finish(), 0)

    def test_wrong_credentials_are_refused_without_a_violation(self):
        client = self.session({"login": {"user": "alice", "password": "secret"}})
        client.send(HEADER + login_element(password="wrong"))
        client.expect("<not-authorized/></failure>")
        client.close()
        self.assertEqual(self.finish(), 0)
        self.assertEqual(self.events("login-refused")[0]["reason"], "wrong password")

    def test_dialect_departures_are_violations(self):
        cred = base64.b64encode(b"\0alice\0secret").decode()
        auth = '<auth %s mechanism="PLAIN">%s</auth>' % (X, cred)
        tail = ["<version %s/>" % X, "<platform %s/>" % X, "<resource %s/>" % X,
                "<language %s/>" % X]
        cases = [
            # what the client sends, violation text expected, answer expected
            (HEADER.replace('zversion="2.0" ', ""), login_element(), "stream header attributes",
             "<bad-format"),
            (HEADER.replace('version="1.0"', 'version="1.1"'), login_element(),
             "stream header version", "<bad-format"),
            (HEADER[:-2], login_element(), "not CR LF", "</success>"),
            (HEADER, login_element(children=[auth, "<deviceid %s/>" % X] + tail),
             "children are", "</success>"),
            (HEADER, login_element(children=["<deviceid/>", auth] + tail),
             "deviceid does not declare", "</success>"),
            (HEADER, login_element(children=["<deviceid %s/>" % X,
                                             '<auth mechanism="PLAIN" %s>%s</auth>' % (X, cred)]
                                   + tail), "auth attributes", "</success>"),
            (HEADER, login_element(children=["<deviceid %s/>" % X,
                                             '<auth %s mechanism="PLAIN">#!</auth>' % X] + tail),
             "not Base64", "<not-authorized/>"),
            (HEADER, "<auth %s/>" % X, "login element is <auth>", "<not-authorized/>"),
        ]
        for header, login, violation, answer in cases:
            with self.subTest(violation=violation):
                client = self.session({})
                client.send(header + login)
                client.expect(answer)
                client.close()
                self.assertEqual(self.finish(), 1)
                self.assertTrue(any(violation in v for v in self.violations()), self.violations())

    def test_stanza_texts_are_recorded_exactly(self):
        stanzas = ['<presence show="a>b"/>', "<iq type='result' id=\"x\" />",
                   '<message to="b@game.test"><body>caf\u00e9 &amp; <![CDATA[<x/>]]></body></message >',
                   "<iq type=\"get\" id=\"ping\"><query xmlns='google:relay'/></iq\n>"]
        client = self.session({})
        client.login()
        client.send("".join(stanzas))
        client.expect('id="ping"')
        client.close()
        self.assertEqual(self.finish(), 0)
        self.assertEqual([e["raw"] for e in self.events("stanza")], stanzas)
        self.assertEqual([e["kind"] for e in self.events("stanza")],
                         ["presence", "ack", "message", "ping"])
        self.assertEqual(self.events("stanza")[2]["tree"]["children"][0]["children"],
                         ["caf\u00e9 & <x/>"])

    def test_malformed_client_xml_gets_a_stream_error(self):
        client = self.session({})
        client.login()
        client.send("<iq type='get' id='a'><query></iq>")
        client.expect("<xml-not-well-formed")
        client.expect("</stream:stream>")
        self.assertTrue(client.wait_eof())
        self.assertEqual(self.finish(), 1)
        self.assertIn("malformed XML", self.violations()[0])

    def test_sessions_play_in_connection_order(self):
        port = self.start({"sessions": [{"login": {"answer": "not-authorized"}}, {}]},
                          max_connections=3)
        for wanted in ("<not-authorized/>", "</success>", "</success>"):
            client = Client(port)
            client.send(HEADER + login_element())
            client.expect(wanted)
            client.close()
        self.assertEqual(self.finish(), 0)
        self.assertEqual([e["conn"] for e in self.events("verdict")], [1, 2, 3])


class TrafficTest(ServiceCase):

    def test_pings_are_answered_in_order_up_to_the_limit(self):
        client = self.session({"pings": {"limit": 2}})
        client.login()
        client.send(PING % "ping" + PING % "pingx" + PING % "ping")
        client.expect('<iq type="result" id="ping" to="alice@game.test/Tarsu"/>'
                      '<iq type="result" id="pingx" to="alice@game.test/Tarsu"/>')
        client.quiet()
        self.assertEqual([e["id"] for e in self.events("ping-unanswered")], ["ping"])

    def test_ping_options(self):
        cases = [
            ({"answer": False}, "ping", '<iq type="result" id="pingx" to="alice@game.test/Tarsu"/>'),
            ({"single": False}, "pingx", '<iq type="result" id="ping" to="alice@game.test/Tarsu"/>'),
            ({"type": "error", "from": "other@elsewhere"}, None,
             '<iq type="error" id="pingx" from="other@elsewhere" to="alice@game.test/Tarsu"/>'),
        ]
        for pings, unanswered, wanted in cases:
            with self.subTest(pings=pings):
                client = self.session({"pings": pings})
                client.login()
                client.send(PING % "ping" + PING % "pingx")
                client.expect(wanted)
                client.quiet()
                self.assertEqual([e["id"] for e in self.events("ping-unanswered")],
                                 [unanswered] if unanswered else [])
                client.close()
                self.finish()

    def test_requests_are_answered_by_rule_then_by_the_fallback(self):
        client = self.session({"requests": [
            {"ns": "tarsu:iq:bidvalue", "type": "set", "match": {"value": "5"}, "times": 1,
             "do": [{"do": "reply", "type": "error", "payload": "<value>${q.value}</value>"}]},
            {"ns": "tarsu:iq:leavetable", "do": [
                {"do": "reply", "query": False, "payload": "<tableid>7</tableid>"},
                {"do": "push", "ns": "tarsu:iq:standup", "from": "${to}", "id": "up",
                 "ack": None}]},
            {"ns": "tarsu:iq:throwcard", "do": [{"do": "reply", "payload": "<card>${q.card}</card>"}]},
            {"stanza": "presence", "required": True},
            {"ns": "tarsu:iq:never", "required": True},
        ]})
        client.login()
        bid = ('<iq type="set" id="b%d" to="t1@tables.game.test/x">'
               '<query xmlns="tarsu:iq:bidvalue"><value xmlns="tarsu:iq:bidvalue">%s</value>'
               '</query></iq>')
        client.send(bid % (1, 4) + bid % (2, 5) + bid % (3, 5) + "<presence/>")
        client.expect('<iq type="error" id="b1" from="t1@tables.game.test/x" '
                      'to="alice@game.test/Tarsu"><error type="cancel" code="501">')
        client.expect('<iq type="error" id="b2" from="t1@tables.game.test/x" '
                      'to="alice@game.test/Tarsu"><query xmlns="tarsu:iq:bidvalue">'
                      "<value>5</value></query></iq>")
        client.expect('<iq type="error" id="b3"')
        client.send('<iq type="set" id="c1"><query xmlns="tarsu:iq:throwcard"><card>&lt;/card&gt;'
                    '</card></query></iq>')
        client.expect('<query xmlns="tarsu:iq:throwcard"><card>&lt;/card&gt;</card></query></iq>')
        client.send('<iq type="set" id="l1" from="alice@game.test/Tarsu" to="t1@tables.game.test">'
                    '<query xmlns="tarsu:iq:leavetable"/></iq>')
        client.expect('<iq type="result" id="l1" from="t1@tables.game.test" '
                      'to="alice@game.test/Tarsu"><tableid>7</tableid></iq>')
        client.expect('<iq type="set" from="t1@tables.game.test" to="alice@game.test/Tarsu" '
                      'id="up"><query xmlns="tarsu:iq:standup"/></iq>')
        client.close()
        self.assertEqual(self.finish(), 1)
        self.assertEqual(self.violations(), ["required request never came: ns=tarsu:iq:never"])

    def test_pushes_are_checked_for_their_acknowledgement(self):
        client = self.session({
            "service_jid": "svc@game.test",
            "after_login": [
                {"do": "push", "ns": "tarsu:iq:tableinfo", "id": "snap", "delay_ms": 50,
                 "payload": "<boot_value>100</boot_value>"},
                {"do": "push", "ns": "tarsu:iq:dailybonus", "id": "bonus", "ack_within_ms": 100},
                {"do": "push", "ns": "tarsu:iq:userlevelup", "id": "lvl", "ack": "error"},
                {"do": "push", "ns": "tarsu:iq:gamestuff", "id": "stuff1", "ack": "any"},
                {"do": "push", "ns": "tarsu:iq:gamestuff", "id": "stuff2"},
            ],
            "on_ack": {"snap": [{"do": "push", "ns": "tarsu:iq:broadcast:turn", "id": "turn",
                                 "type": "get"}]},
        })
        client.login()
        started = time.monotonic()
        client.expect('<iq type="set" from="svc@game.test" to="alice@game.test/Tarsu" id="snap">'
                      '<query xmlns="tarsu:iq:tableinfo"><boot_value>100</boot_value></query></iq>')
        self.assertGreaterEqual(time.monotonic() - started, 0.04)
        client.send('<iq type="result" id="snap" to="svc@game.test"/>')
        client.expect('id="turn"><query xmlns="tarsu:iq:broadcast:turn"/></iq>')
        client.send('<iq type="result" id="lvl"/><iq type="result" id="stuff1" to="svc@game.test">'
                    '<x/></iq><iq type="result" id="stuff2" to="alice@game.test"/>')
        time.sleep(0.2)
        client.close()
        self.assertEqual(self.finish(), 1)
        self.assertEqual([e["push"] for e in self.events("ack")], ["snap", "lvl", "stuff1", "stuff2"])
        self.assertEqual(sorted(self.violations()), [
            "push bonus was not acknowledged within 0.100 s",
            "push lvl answered with type result, expected error",
            "push stuff1 acknowledged with content, not an empty result",
            "push stuff2 acknowledged to alice@game.test, not to its sender svc@game.test"])


class FaultTest(ServiceCase):

    def fault(self, actions, ping_after=False):
        client = self.session({"after_login": actions})
        client.login()
        if ping_after:
            client.send(PING % "ping")
        return client

    def test_stream_endings(self):
        cases = [
            ({"do": "stream-error", "condition": "conflict", "text": "a < b"},
             '<stream:error><conflict xmlns="urn:ietf:params:xml:ns:xmpp-streams"/><text xmlns='
             '"urn:ietf:params:xml:ns:xmpp-streams">a &lt; b</text></stream:error></stream:stream>'),
            ({"do": "end-stream"}, "</stream:stream>"),
            ({"do": "broken-xml"}, '<iq type="set" id="broken"><query xmlns="x"></iq>'),
            ({"do": "broken-xml", "xml": "<iq <"}, "<iq <"),
        ]
        for action, wanted in cases:
            with self.subTest(action=action["do"]):
                client = self.fault([action])
                client.expect(wanted)
                client.send(PING % "ping")
                if action["do"] != "broken-xml":
                    client.quiet()   # nothing follows the end of the service's stream
                client.close()
                self.assertEqual(self.finish(), 0)

    def test_split_login_answer_arrives_in_many_writes(self):
        client = self.session({"login": {"chunks": 6, "chunk_delay_ms": 20}})
        client.send(HEADER + login_element())
        client.expect("</success>")
        self.assertGreaterEqual(client.reads, 6)

    def test_split_stanza_arrives_in_many_writes(self):
        stanza = '<iq type="set" id="s"><query xmlns="tarsu:iq:gamestuff">%s</query></iq>' % (
            "x" * 40)
        client = self.fault([{"do": "send", "xml": stanza, "chunks": 8, "chunk_delay_ms": 20}])
        client.reads = 0
        self.assertEqual(client.expect("</iq>"), stanza)
        self.assertGreaterEqual(client.reads, 4)
        self.assertEqual(self.events("send")[-1]["pieces"], 8)

    def test_connection_drops(self):
        for abort in (False, True):
            with self.subTest(abort=abort):
                client = self.fault([{"do": "close", "abort": abort, "delay_ms": 20}])
                self.assertTrue(client.wait_eof())
                client.close()
                self.assertEqual(self.finish(), 0)
                self.assertEqual(self.events("end")[0]["how"], "closed by service")

    def test_stall_and_mute_stop_answers(self):
        cases = [
            ([{"do": "stall"}], PING % "ping", None),
            ([{"do": "mute", "requests": False}], PING % "ping",
             '<iq type="set" id="r"><query xmlns="u:x"/></iq>'),
            ([{"do": "mute", "pings": False}], '<iq type="set" id="r"><query xmlns="u:x"/></iq>',
             PING % "ping"),
            ([{"do": "mute"}, {"do": "unmute", "pings": False}], PING % "ping",
             '<iq type="set" id="r"><query xmlns="u:x"/></iq>'),
        ]
        for actions, unanswered, answered in cases:
            with self.subTest(actions=actions):
                client = self.fault(actions)
                time.sleep(0.05)
                client.send(unanswered)
                client.quiet()
                if answered:
                    client.send(answered)
                    client.expect("</iq>" if "u:x" in answered else "/>")
                client.close()
                self.assertEqual(self.finish(), 0)

    def test_stall_on_connect(self):
        client = self.session({"on_connect": [{"do": "stall"}]})
        client.send(HEADER + login_element())
        client.quiet(0.2)
        client.close()
        self.assertEqual(self.finish(), 0)


class ScenarioFileTest(ServiceCase):

    def run_service(self, scen_text):
        path = os.path.join(self.dir.name, "bad.json")
        with open(path, "w") as handle:
            handle.write(scen_text)
        return subprocess.run([sys.executable, SERVICE, "--scenario", path, "--check"],
                              capture_output=True, text=True)

    def test_bad_scenarios_are_refused_with_a_clear_message(self):
        cases = [
            ("{", "not valid JSON"),
            ('{"logn": {}}', "scenario: unknown key(s) logn"),
            ('{"login": {"answer": "maybe"}}', "scenario.login.answer: expected one of"),
            ('{"after_login": [{"do": "explode"}]}', "scenario.after_login[0]: 'do' must be"),
            ('{"after_login": [{"do": "push"}]}', "'push' needs an 'ns'"),
            ('{"after_login": [{"do": "wait", "ms": -1}]}', "ms: expected a number >= 0"),
            ('{"after_login": [{"do": "stall", "chunks": 2}]}', "only for actions that send"),
            ('{"requests": [{"ns": "a", "do": [{"do": "reply", "colour": 1}]}]}',
             "scenario.requests[0].do[0]: unknown key(s) colour"),
            ('{"sessions": []}', "non-empty list"),
            ('{"sessions": [{"pings": {"limit": "x"}}]}', "sessions[0].pings.limit"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                result = self.run_service(text)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)

    def test_a_tls_certificate_needs_its_key(self):
        path = os.path.join(self.dir.name, "ok.json")
        with open(path, "w") as handle:
            handle.write("{}")
        result = subprocess.run([sys.executable, SERVICE, "--scenario", path,
                                 "--tls-cert", "server.pem"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("--tls-cert and --tls-key go together", result.stderr)

    def test_example_scenarios_are_valid(self):
        paths = glob.glob(os.path.join(SERVICE_DIR, "scenarios", "*.json"))
        self.assertTrue(paths)
        for path in paths:
            with self.subTest(path=os.path.basename(path)):
                result = subprocess.run([sys.executable, SERVICE, "--scenario", path, "--check"],
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stderr)


CLIENT_COMMAND = """
import sys
sys.path.insert(0, %r)
from test_fake_service import Client
client = Client(int(sys.argv[1]))
client.login()
client.send(sys.argv[2])
client.close()
"""


class WithServiceTest(unittest.TestCase):

    def run_wrapped(self, scen, stanza, expect_exit="0"):
        with tempfile.TemporaryDirectory() as workdir:
            path = os.path.join(workdir, "s.json")
            with open(path, "w") as handle:
                json.dump(scen, handle)
            return subprocess.run(
                [sys.executable, os.path.join(SERVICE_DIR, "with_service.py"), "--scenario", path,
                 "--expect-exit", expect_exit, "--", sys.executable, "-c",
                 CLIENT_COMMAND % HERE, "{port}", stanza],
                capture_output=True, text=True, timeout=30).returncode

    def test_wrapper_combines_the_command_and_the_verdict(self):
        required = {"requests": [{"ns": "a:b", "required": True, "do": []}]}
        request = '<iq type="set" id="1"><query xmlns="a:b"/></iq>'
        self.assertEqual(self.run_wrapped(required, request), 0)
        self.assertEqual(self.run_wrapped(required, "<presence/>"), 1)
        self.assertEqual(self.run_wrapped(required, request, expect_exit="nonzero"), 1)


# Prints a line, then waits (at most 30 s) for the file the test makes once it has seen it.
STREAMING_COMMAND = """
import os, sys, time
print("first", flush=True)
deadline = time.monotonic() + 30
while not os.path.exists(sys.argv[1]) and time.monotonic() < deadline:
    time.sleep(0.01)
print("second: the line was seen" if os.path.exists(sys.argv[1]) else "second: too late", flush=True)
"""


class WithServiceStreamingTest(unittest.TestCase):

    def wrapper(self, workdir, *command, timeout=30):
        path = os.path.join(workdir, "s.json")
        with open(path, "w") as handle:
            json.dump({}, handle)
        return subprocess.Popen(
            [sys.executable, os.path.join(SERVICE_DIR, "with_service.py"), "--scenario", path,
             "--timeout", str(timeout), "--", sys.executable, "-c"] + list(command),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_a_line_is_passed_on_before_the_command_ends(self):
        with tempfile.TemporaryDirectory() as workdir:
            seen = os.path.join(workdir, "seen")
            wrapper = self.wrapper(workdir, STREAMING_COMMAND, seen)
            self.assertEqual(wrapper.stdout.readline(), "first\n")
            open(seen, "w").close()
            rest, errors = wrapper.communicate(timeout=30)
            self.assertEqual(rest, "second: the line was seen\n")
            self.assertEqual(wrapper.returncode, 0, errors)

    def test_the_output_is_kept_when_the_time_out_ends_the_command(self):
        with tempfile.TemporaryDirectory() as workdir:
            hang = 'import time; print("so far", flush=True); time.sleep(60)'
            wrapper = self.wrapper(workdir, hang, timeout=0.5)
            output, errors = wrapper.communicate(timeout=30)
            self.assertEqual(output, "so far\n")
            self.assertIn("with_service: the command did not finish within 0.5 s", errors)
            self.assertEqual(wrapper.returncode, 1)

    def test_any_exit_code_is_passed_on(self):
        with tempfile.TemporaryDirectory() as workdir:
            path = os.path.join(workdir, "s.json")
            with open(path, "w") as handle:
                json.dump({}, handle)
            result = subprocess.run(
                [sys.executable, os.path.join(SERVICE_DIR, "with_service.py"), "--scenario", path,
                 "--expect-exit", "any", "--", sys.executable, "-c", "raise SystemExit(3)"],
                capture_output=True, text=True, timeout=30)
            self.assertEqual(result.returncode, 3, result.stderr)


if __name__ == "__main__":
    unittest.main()
