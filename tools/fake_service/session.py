"""One client connection of the scripted game service: login dialect, pings, requests, pushes, faults."""

import asyncio
import base64
import binascii
import itertools
import socket
import struct
import sys
import traceback

import scenario as sc
from table import TableHost
from wire import (NS_CLIENT, NS_GOOGLE_AUTH, NS_PING, NS_SASL, NS_STANZA, NS_STREAM,
                  NS_XSTREAM, StreamReader, escape_attr, escape_text, start_tag)

LOGIN_CHILDREN_SHORT = ["deviceid", "auth", "version", "platform", "resource", "language"]
LOGIN_CHILDREN_LONG = ["deviceid", "type", "old_user_device_id", "old_user_android_id",
                       "auth", "version", "platform", "resource", "language"]

# Header attribute overrides that the named login answers imply.
ANSWER_HEADERS = {
    "bad-version": {"version": "0.9"},
    "no-stream-id": {"id": None},
    "wrong-namespace": {"xmlns": "jabber:server"},
}

STANZA_ERRORS = {
    "feature-not-implemented": ("cancel", "501"),
    "service-unavailable": ("cancel", "503"),
}

_stream_ids = itertools.count(1)


class Session:
    """Plays one session script against one TCP client and records what the client sent."""

    def __init__(self, number, reader, writer, script, scen, transcript, raw_path):
        self.number = number
        self._reader = reader
        self._writer = writer
        self.script = script
        self.scen = scen
        self._transcript = transcript
        self._raw = open(raw_path, "wb") if raw_path else None
        self._login = script.get("login", {})
        self._pings = script.get("pings", {})
        self._parser = StreamReader(self._on_header, self._on_stanza, self._on_end)
        self._write_lock = asyncio.Lock()
        self._tasks = set()
        self._pending_acks = {}          # push id -> (expected kind, push's from, timer handle)
        self._answered_pushes = set()    # pushes acknowledged already, or never to be
        self._rule_uses = [0] * len(script.get("requests", []))
        self._push_ids = itertools.count(1)
        self._pings_answered = 0
        self.phase = "header"            # header -> login -> answered -> open (on success)
        self.violations = []
        self.values = {"domain": self._login.get("domain", ""), "service": scen.service_jid}
        self._stalled = False
        self._output_closed = False      # our </stream:stream> or a close went out
        self._closed = False
        self._mute = {"pings": False, "requests": False}
        self._header = None
        self._table = (TableHost.for_session(self, script["table"], scen) if "table" in script
                       else None)

    # ----- recording -----

    def record(self, event, **fields):
        """Appends one event of this connection to the transcript."""
        self._transcript.write(event, conn=self.number, **fields)

    def violation(self, what):
        """Notes a departure of the client from the dialect or from the scenario."""
        self.violations.append(what)
        self.record("violation", what=what)

    # ----- the connection -----

    async def run(self):
        """Serves the connection until either side closes it; returns the violations."""
        peer = self._writer.get_extra_info("peername")
        sock = self._writer.get_extra_info("socket")
        if sock is not None:
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.record("connect", peer="%s:%d" % peer[:2] if peer else "")
        self._spawn_actions(self.script.get("on_connect", []), {})
        how = "eof"
        try:
            while not self._closed:
                data = await self._reader.read(65536)
                if not data:
                    break
                self.record("recv", n=len(data), hex=data.hex())
                if self._raw:
                    self._raw.write(data)
                    self._raw.flush()
                if not self._parser.feed(data):
                    self.violation("client sent malformed XML: %s" % self._parser.error)
                    await self._stream_error("xml-not-well-formed", "")
                    await self._close(False)
            if self._closed:
                how = "closed by service"
        except (ConnectionError, OSError) as err:
            how = "reset: %s" % err
        except asyncio.CancelledError:
            how = "service stopped"
        except Exception:  # a fault of the service itself must fail the run, not hang it
            self._service_fault()
            how = "service fault"
        await self._finish(how)
        return self.violations

    async def _finish(self, how):
        for task in list(self._tasks):
            task.cancel()
        if self._table is not None:
            self._table.detach(self)
        for push_id, (_, _, handle) in list(self._pending_acks.items()):
            handle.cancel()
            self.violation("push %s was not acknowledged" % push_id)
        self._pending_acks.clear()
        for i, rule in enumerate(self.script.get("requests", [])):
            if rule.get("required") and self._rule_uses[i] == 0:
                self.violation("required request never came: %s" % _rule_label(rule))
        self.record("end", how=how)
        self.record("verdict", ok=not self.violations, violations=self.violations)
        if self._raw:
            self._raw.close()
        if not self._closed:
            self._closed = True
            self._writer.close()

    def _spawn(self, coro):
        task = asyncio.ensure_future(coro)
        self._tasks.add(task)
        task.add_done_callback(self._task_done)
        return task

    def _task_done(self, task):
        self._tasks.discard(task)
        if not task.cancelled() and task.exception() is not None:
            exc = task.exception()
            self._service_fault("".join(traceback.format_exception(type(exc), exc,
                                                                   exc.__traceback__)))

    def _service_fault(self, text=None):
        text = text or traceback.format_exc()
        print(text, file=sys.stderr)
        self.violation("fault in the service: %s" % text.strip().splitlines()[-1])

    async def write(self, text, what, chunks=1, chunk_delay=0.0):
        """Writes one piece of output, optionally split over several writes; nothing
        interleaves with it, and nothing goes out once the service stalls or closes."""
        data = text.encode("utf-8")
        async with self._write_lock:
            if self._stalled or self._closed or self._output_closed:
                return
            size = max(1, -(-len(data) // max(1, chunks)))
            pieces = [data[i:i + size] for i in range(0, len(data), size)] or [b""]
            self.record("send", what=what, pieces=len(pieces), text=text)
            try:
                for i, piece in enumerate(pieces):
                    self._writer.write(piece)
                    await self._writer.drain()
                    if i + 1 < len(pieces) and chunk_delay > 0:
                        await _pause(chunk_delay)
            except (ConnectionError, OSError):
                self._closed = True

    async def _close(self, abort):
        if self._closed:
            return
        self._closed = True
        self.record("close", abort=bool(abort))
        sock = self._writer.get_extra_info("socket")
        if abort and sock is not None:
            # A zero linger makes the close a reset rather than an orderly end.
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self._writer.close()

    # ----- incoming events (called from inside the parser) -----

    def _on_header(self, header):
        self._header = header
        self.record("header", raw=header.raw.decode("utf-8", "replace"), attrs=dict(header.attrs))
        problems = self._check_header(header)
        for problem in problems:
            self.violation(problem)
        domain = self._login.get("domain") or header.get("to") or ""
        self.values["domain"] = domain
        self.phase = "login"
        if problems and self._login.get("strict", True):
            self._spawn(self._refuse_header(problems[0]))
            return
        if self._answer() not in ("silent", "failure-instead-of-header"):
            self._spawn(self._send_header())

    def _on_stanza(self, stanza):
        if self.phase == "login":
            self.phase = "answered"
            self._handle_login(stanza)
            return
        kind = self._classify(stanza)
        self.record("stanza", kind=kind, raw=stanza.raw.decode("utf-8", "replace"),
                    tree=stanza.to_json())
        if self.phase != "open":
            return
        if kind == "ping":
            self._answer_ping(stanza)
        elif kind == "ack":
            self._take_ack(stanza)
        else:
            self._take_request(stanza)

    def _on_end(self):
        self.record("stream-end")
        self._spawn(self._end_and_close())

    async def _end_and_close(self):
        await self.write("</stream:stream>", "stream end")
        await self._close(False)

    # ----- login -----

    def _answer(self):
        return self._login.get("answer", "success")

    def _check_header(self, header):
        problems = []
        if header.qname != "stream:stream" or header.ns != NS_STREAM:
            problems.append("stream header is <%s> in %s" % (header.qname, header.ns))
        expected = [("to", None), ("xml:lang", None), ("version", "1.0"), ("zversion", "2.0"),
                    ("xmlns:stream", NS_STREAM), ("xmlns", NS_CLIENT)]
        names = [key for key, _ in header.attrs]
        if names != [key for key, _ in expected]:
            problems.append("stream header attributes are %s" % names)
        for key, value in expected:
            if value is not None and header.get(key) != value:
                problems.append("stream header %s is %r" % (key, header.get(key)))
        domain = self._login.get("domain")
        if domain and header.get("to") != domain:
            problems.append("stream header to is %r, not %r" % (header.get("to"), domain))
        return problems

    def _stream_header(self):
        attrs = {"xmlns:stream": NS_STREAM, "xmlns": NS_CLIENT, "from": self.values["domain"],
                 "id": "fs%d" % next(_stream_ids), "version": "1.0"}
        attrs.update(ANSWER_HEADERS.get(self._answer(), {}))
        attrs.update(self._login.get("header", {}))
        return start_tag("stream:stream", list(attrs.items()))

    def _login_split(self):
        return {"chunks": self._login.get("chunks", 1),
                "chunk_delay": self.scen.seconds(self._login.get("chunk_delay_ms", 5))}

    async def _send_header(self):
        await self.write(self._stream_header(), "stream header", **self._login_split())
        if self._answer() == "stream-error":
            await self._stream_error(self._login.get("condition", "internal-server-error"),
                                     self._login.get("text", ""))

    async def _refuse_header(self, problem):
        await self.write(self._stream_header(), "stream header")
        await self._stream_error("bad-format", problem)

    def _handle_login(self, elem):
        raw = elem.raw.decode("utf-8", "replace")
        user, password, problems = _check_login_element(elem)
        if self._header is not None:
            gap = self._parser.between(len(self._header.raw), elem.offset)
            if gap != b"\r\n":
                problems.insert(0, "stream header is followed by %r, not CR LF" % gap)
        for problem in problems:
            self.violation(problem)
        children = [[c.local, c.text()] for c in elem.elements()]
        self.record("login", raw=raw, user=user, password=password, children=children)
        resource = elem.child("resource")
        self.values.update(user=user or "", resource=resource.text() if resource is not None else "")
        answer = self._answer()
        if answer in ("silent", "stall-after-header", "stream-error") or self._output_closed:
            return
        refused = user is None
        for key, got in (("user", user), ("password", password)):
            if key in self._login and self._login[key] != got:
                refused = True
                self.record("login-refused", reason="wrong %s" % key)
        if answer.startswith("success") or answer in ("features", "bad-version", "no-stream-id",
                                                      "wrong-namespace"):
            answer = "not-authorized" if refused else answer
        self._spawn(self._answer_login(answer))

    async def _answer_login(self, answer):
        await _pause(self.scen.seconds(self._login.get("delay_ms", 0)))
        sasl = 'xmlns="%s"' % NS_SASL
        if answer in ("not-authorized", "failure-instead-of-header"):
            await self.write("<failure %s><not-authorized/></failure>" % sasl, "login failure",
                             **self._login_split())
            return
        if answer == "missing-username":
            await self.write('<failure %s><missing-username xmlns="%s"/></failure>'
                             % (sasl, NS_GOOGLE_AUTH), "login failure", **self._login_split())
            return
        text = ""
        if answer == "features":
            text = ("<stream:features><mechanisms %s><mechanism>PLAIN</mechanism>"
                    "</mechanisms></stream:features>" % sasl)
        values = self.values
        bare = "%s@%s" % (values["user"], values["domain"]) if values["user"] else values["domain"]
        default_jid = "%s/%s" % (bare, values["resource"]) if values["resource"] else bare
        jid = sc.fill(self._login.get("jid", default_jid), values)
        values.update(jid=jid, bare=jid.split("/", 1)[0])
        if answer == "success-without-jid":
            text += "<success %s/>" % sasl
        else:
            text += "<success %s><jid>%s</jid></success>" % (sasl, escape_text(jid))
        # Open before the write: the client may answer as soon as the success reaches it.
        self.phase = "open"
        self.record("logged-in", jid=jid)
        await self.write(text, "login success", **self._login_split())
        self._spawn_actions(self.script.get("after_login", []), {})

    # ----- stanzas after the login -----

    def _classify(self, stanza):
        if stanza.local != "iq" or stanza.ns != NS_CLIENT:
            return stanza.local
        kind = stanza.get("type")
        if kind == "get" and stanza.child("query", NS_PING) is not None:
            return "ping"
        if kind in ("result", "error"):
            return "ack"
        return "request"

    def _answer_ping(self, stanza):
        single = stanza.get("id") != "ping"
        wanted = self._pings.get("single" if single else "answer", True)
        limit = self._pings.get("limit")
        if not wanted or self._mute["pings"] or (limit is not None and self._pings_answered >= limit):
            self.record("ping-unanswered", id=stanza.get("id"))
            return
        self._pings_answered += 1
        attrs = [("type", self._pings.get("type", "result")), ("id", stanza.get("id")),
                 ("from", sc.fill(self._pings.get("from"), self.values)),
                 ("to", self.values.get("jid"))]
        delay = self.scen.seconds(self._pings.get("delay_ms", 0))
        self._spawn(self._delayed_write(delay, start_tag("iq", attrs, close=True), "ping answer"))

    async def _delayed_write(self, delay, text, what):
        await _pause(delay)
        await self.write(text, what)

    def _take_ack(self, stanza):
        push_id = stanza.get("id")
        if push_id not in self._pending_acks:
            self.record("unexpected-answer", id=push_id)
            if push_id in self._answered_pushes:
                self.violation("push %s answered more than once, or answered at all with ack never"
                               % push_id)
            return
        self._answered_pushes.add(push_id)
        expected, sender, handle = self._pending_acks.pop(push_id)
        handle.cancel()
        got = stanza.get("type")
        self.record("ack", push=push_id, type=got, to=stanza.get("to"))
        if expected != "any" and got != expected:
            self.violation("push %s answered with type %s, expected %s" % (push_id, got, expected))
        elif got == "result" and stanza.get("to") != sender:
            self.violation("push %s acknowledged to %s, not to its sender %s"
                           % (push_id, stanza.get("to"), sender))
        elif got == "result" and stanza.children:
            self.violation("push %s acknowledged with content, not an empty result" % push_id)
        self._spawn_actions(self.script.get("on_ack", {}).get(push_id, []), {"ack.id": push_id})

    def _take_request(self, stanza):
        if self._mute["requests"]:
            self.record("request-unanswered", id=stanza.get("id"))
            return
        ctx = _request_values(stanza)
        for i, rule in enumerate(self.script.get("requests", [])):
            if not _rule_matches(rule, stanza, ctx):
                continue
            if "times" in rule and self._rule_uses[i] >= rule["times"]:
                continue
            self._rule_uses[i] += 1
            self.record("matched", rule=i, id=stanza.get("id"))
            self._spawn_actions(rule.get("do", []), ctx, stanza)
            return
        if self._table is not None and self._table.take(stanza):
            return
        if stanza.local != "iq" or stanza.get("type") not in ("get", "set", None):
            return
        policy = self.script.get("unknown_iq", "feature-not-implemented")
        self.record("unhandled", id=stanza.get("id"), ns=stanza.first_ns(), policy=policy)
        if policy != "ignore":
            kind, code = STANZA_ERRORS[policy]
            attrs = [("type", "error"), ("id", stanza.get("id")), ("from", stanza.get("to")),
                     ("to", self.values.get("jid"))]
            text = "%s<error type=\"%s\" code=\"%s\"><%s xmlns=\"%s\"/></error></iq>" % (
                start_tag("iq", attrs), kind, code, policy, NS_STANZA)
            self._spawn(self.write(text, "stanza error"))

    # ----- actions -----

    def _spawn_actions(self, actions, ctx, request=None):
        if actions:
            self._spawn(self._run_actions(actions, ctx, request))

    async def _run_actions(self, actions, ctx, request):
        values = dict(self.values)
        values.update(ctx)
        for action in actions:
            await _pause(self.scen.seconds(action.get("delay_ms", 0)))
            if self._stalled or self._closed:
                return
            await self._perform(action, values, request)

    async def _perform(self, action, values, request):
        kind = action["do"]
        split = {"chunks": action.get("chunks", 1),
                 "chunk_delay": self.scen.seconds(action.get("chunk_delay_ms", 5))}
        if kind == "wait":
            await _pause(self.scen.seconds(action.get("ms", 0)))
        elif kind == "send":
            await self.write(sc.fill(action["xml"], values, xml=True), "scripted stanza", **split)
        elif kind == "push":
            await self._push(action, values, split)
        elif kind == "reply":
            if request is None:
                self.violation("scenario error: reply outside a request rule")
                return
            await self.write(_reply_text(action, values, request), "reply", **split)
        elif kind == "stream-error":
            await self._stream_error(action.get("condition", "internal-server-error"),
                                     sc.fill(action.get("text", ""), values),
                                     action.get("end_stream", True), split)
        elif kind == "end-stream":
            await self.write("</stream:stream>", "stream end", **split)
            self._output_closed = True
        elif kind == "broken-xml":
            text = action.get("xml", '<iq type="set" id="broken"><query xmlns="x"></iq>')
            await self.write(sc.fill(text, values, xml=True), "broken XML", **split)
        elif kind == "close":
            await self._close(action.get("abort", False))
        elif kind == "stall":
            self.record("stall")
            self._stalled = True
        elif kind in ("mute", "unmute"):
            for key in ("pings", "requests"):
                if action.get(key, True):
                    self._mute[key] = kind == "mute"
            self.record(kind, pings=self._mute["pings"], requests=self._mute["requests"])

    async def _push(self, action, values, split):
        push_id = sc.fill(action.get("id"), values) or "push-%d" % next(self._push_ids)
        iq_type = action.get("type", "set")
        sender = sc.fill(action.get("from", self.scen.service_jid or values.get("domain")), values)
        attrs = [("type", iq_type), ("from", sender),
                 ("to", sc.fill(action.get("to", values.get("jid")), values)), ("id", push_id)]
        child = action.get("child", "query")
        payload = sc.fill(action.get("payload", ""), values, xml=True)
        inner = ('<%s xmlns="%s">%s</%s>' % (child, escape_attr(action["ns"]), payload, child)
                 if payload else '<%s xmlns="%s"/>' % (child, escape_attr(action["ns"])))
        ack = action.get("ack", "result" if iq_type == "set" else None)
        if ack == "never":
            self._answered_pushes.add(push_id)
        elif ack is not None:
            # Real time, not scaled: the client's pace does not follow the scenario's.
            window = action.get("ack_within_ms", 5000) / 1000.0
            handle = asyncio.get_running_loop().call_later(window, self._ack_missing, push_id, window)
            self._pending_acks[push_id] = (ack, sender, handle)
        await self.write(start_tag("iq", attrs) + inner + "</iq>", "push %s" % push_id, **split)

    def _ack_missing(self, push_id, window):
        if self._pending_acks.pop(push_id, None) is not None:
            self.violation("push %s was not acknowledged within %.3f s" % (push_id, window))

    async def _stream_error(self, condition, text, end_stream=True, split=None):
        body = '<stream:error><%s xmlns="%s"/>' % (condition, NS_XSTREAM)
        if text:
            body += '<text xmlns="%s">%s</text>' % (NS_XSTREAM, escape_text(text))
        body += "</stream:error>"
        if end_stream:
            body += "</stream:stream>"
        await self.write(body, "stream error", **(split or {}))
        if end_stream:
            self._output_closed = True


async def _pause(seconds):
    """Waits; a zero wait does not yield, so answers keep the order of the requests."""
    if seconds > 0:
        await asyncio.sleep(seconds)


def _check_login_element(elem):
    """Checks the login element; returns (user, password, problems). user is None when the
    credentials cannot be read at all."""
    problems = []
    if elem.local != "ravlenauth" or elem.ns != NS_SASL:
        return None, None, ["login element is <%s> in %s" % (elem.qname, elem.ns)]
    if elem.get("xmlns") != NS_SASL or len(elem.attrs) != 1:
        problems.append("login element attributes are %s" % elem.attrs)
    names = [c.local for c in elem.elements()]
    if names not in (LOGIN_CHILDREN_SHORT, LOGIN_CHILDREN_LONG):
        problems.append("login element children are %s" % names)
    for c in elem.elements():
        if c.ns != NS_SASL or c.get("xmlns") != NS_SASL:
            problems.append("login child %s does not declare the SASL namespace" % c.local)
        if c.local != "auth" and (c.elements() or len(c.attrs) != 1):
            problems.append("login child %s holds more than text" % c.local)
    auth = elem.child("auth", NS_SASL)
    if auth is None:
        problems.append("login element has no auth child")
        return None, None, problems
    if [k for k, _ in auth.attrs] != ["xmlns", "mechanism"] or auth.get("mechanism") != "PLAIN":
        problems.append("auth attributes are %s" % auth.attrs)
    try:
        decoded = base64.b64decode(auth.text().encode("ascii"), validate=True)
    except (binascii.Error, UnicodeEncodeError, ValueError):
        problems.append("auth text is not Base64: %r" % auth.text())
        return None, None, problems
    parts = decoded.split(b"\0")
    if len(parts) != 3 or parts[0] != b"":
        problems.append("auth credentials are not NUL user NUL password: %r" % decoded)
        return None, None, problems
    return (parts[1].decode("utf-8", "replace"), parts[2].decode("utf-8", "replace"), problems)


def _request_values(stanza):
    """Template values of a request: ${id}, ${from}, ${to}, ${type}, ${ns}, ${q.NAME}."""
    values = {"id": stanza.get("id", ""), "from": stanza.get("from", ""),
              "to": stanza.get("to", ""), "type": stanza.get("type", ""),
              "ns": stanza.first_ns() or ""}
    kids = stanza.elements()
    if kids:
        for c in kids[0].elements():
            values.setdefault("q." + c.local, c.text())
    return values


def _rule_matches(rule, stanza, ctx):
    if stanza.local != rule.get("stanza", "iq"):
        return False
    if "type" in rule and stanza.get("type") != rule["type"]:
        return False
    if "ns" in rule and ctx["ns"] != rule["ns"]:
        return False
    if "child" in rule:
        kids = stanza.elements()
        if not kids or kids[0].local != rule["child"]:
            return False
    if "id" in rule and stanza.get("id") != rule["id"]:
        return False
    for key, value in rule.get("match", {}).items():
        if ctx.get("q." + key) != value:
            return False
    return True


def _rule_label(rule):
    return " ".join("%s=%s" % (k, rule[k]) for k in ("stanza", "type", "ns", "id") if k in rule) or "any"


def _reply_text(action, values, request):
    """The answer to a request: the request's id, from its addressee, to its sender."""
    if "xml" in action:
        return sc.fill(action["xml"], values, xml=True)
    attrs = [("type", action.get("type", "result")), ("id", request.get("id")),
             ("from", sc.fill(action.get("from", request.get("to")), values)),
             ("to", request.get("from") or values.get("jid"))]
    payload = sc.fill(action.get("payload", ""), values, xml=True)
    kids = request.elements()
    if action.get("query", True) and kids:
        child, ns = kids[0].local, kids[0].ns
        inner = ('<%s xmlns="%s">%s</%s>' % (child, escape_attr(ns), payload, child)
                 if payload else '<%s xmlns="%s"/>' % (child, escape_attr(ns)))
    else:
        inner = payload
    if not inner:
        return start_tag("iq", attrs, close=True)
    return start_tag("iq", attrs) + inner + "</iq>"
