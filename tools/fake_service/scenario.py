"""Scenario files of the scripted game service: loading, checking and filling templates."""

import json
import re
import string

import table
from wire import escape_attr

# Login answers by name: how the service's stream header looks and what follows it.
LOGIN_ANSWERS = {
    "success",               # header, then success with the bound JID
    "success-without-jid",   # header, then success with no jid child
    "not-authorized",        # header, then a SASL failure with not-authorized
    "failure-instead-of-header",  # no header; a SASL failure with not-authorized
    "missing-username",      # header, then a failure with google:auth missing-username
    "features",              # header, stream features, then success
    "bad-version",           # header with version "0.9", then success
    "no-stream-id",          # header without id, then success
    "wrong-namespace",       # header whose xmlns is "jabber:server", then success
    "stream-error",          # header, then a stream error (login.condition, login.text)
    "stall-after-header",    # header, then nothing at all
    "silent",                # nothing at all, not even the header
}

ACTIONS = {
    "send": {"xml"},
    "push": {"ns", "type", "from", "to", "id", "child", "payload", "ack", "ack_within_ms"},
    "reply": {"type", "from", "payload", "query", "xml"},
    "wait": {"ms"},
    "stream-error": {"condition", "text", "end_stream"},
    "end-stream": set(),
    "broken-xml": {"xml"},
    "close": {"abort"},
    "stall": set(),
    "mute": {"pings", "requests"},
    "unmute": {"pings", "requests"},
}
COMMON_ACTION_KEYS = {"do", "delay_ms", "chunks", "chunk_delay_ms", "comment"}
SENDING_ACTIONS = {"send", "push", "reply", "stream-error", "end-stream", "broken-xml"}

SESSION_KEYS = {"login", "pings", "after_login", "on_connect", "requests", "on_ack",
                "unknown_iq", "table", "comment"}
LOGIN_KEYS = {"answer", "user", "password", "domain", "jid", "header", "delay_ms",
              "condition", "text", "strict", "chunks", "chunk_delay_ms"}
PING_KEYS = {"answer", "single", "limit", "delay_ms", "type", "from"}
RULE_KEYS = {"stanza", "type", "ns", "child", "id", "match", "times", "required", "do", "comment"}
TOP_KEYS = {"name", "description", "service_jid", "time_scale", "sessions"} | SESSION_KEYS
UNKNOWN_IQ = {"feature-not-implemented", "service-unavailable", "ignore"}


class ScenarioError(Exception):
    """A scenario file that cannot be used; the message says where and why."""


class Template(string.Template):
    """${name} placeholders; names may hold dots (${q.value}) and hyphens."""
    idpattern = r"(?a:[_a-z][_a-z0-9.\-]*)"
    braceidpattern = idpattern
    flags = re.IGNORECASE


def fill(text, values, xml=False):
    """Fills ${...} placeholders from values; unknown ones stay as written. With xml the
    values are escaped, so that text from the client cannot change the markup."""
    if text is None:
        return None
    if xml:
        values = {k: escape_attr(str(v)) for k, v in values.items()}
    return Template(str(text)).safe_substitute(values)


def _check_keys(obj, allowed, where):
    if not isinstance(obj, dict):
        raise ScenarioError("%s: expected an object" % where)
    unknown = sorted(set(obj) - allowed)
    if unknown:
        raise ScenarioError("%s: unknown key(s) %s" % (where, ", ".join(unknown)))


def _check_number(obj, key, where):
    if key in obj and (not isinstance(obj[key], (int, float)) or isinstance(obj[key], bool)
                       or obj[key] < 0):
        raise ScenarioError("%s.%s: expected a number >= 0" % (where, key))


def _check_texts(obj, where, allow_null):
    if not isinstance(obj, dict):
        raise ScenarioError("%s: expected an object" % where)
    for key, value in obj.items():
        if not (isinstance(value, str) or (allow_null and value is None)):
            raise ScenarioError("%s.%s: expected a text%s" % (where, key, " or null" if allow_null else ""))


def _check_actions(actions, where):
    if not isinstance(actions, list):
        raise ScenarioError("%s: expected a list of actions" % where)
    for i, action in enumerate(actions):
        here = "%s[%d]" % (where, i)
        if not isinstance(action, dict) or action.get("do") not in ACTIONS:
            raise ScenarioError("%s: 'do' must be one of %s" % (here, ", ".join(sorted(ACTIONS))))
        _check_keys(action, ACTIONS[action["do"]] | COMMON_ACTION_KEYS, here)
        for key in ("delay_ms", "chunk_delay_ms", "ms", "ack_within_ms"):
            _check_number(action, key, here)
        if "chunks" in action and (not isinstance(action["chunks"], int) or action["chunks"] < 1):
            raise ScenarioError("%s.chunks: expected an integer >= 1" % here)
        if "chunks" in action and action["do"] not in SENDING_ACTIONS:
            raise ScenarioError("%s.chunks: only for actions that send" % here)
        if action["do"] == "send" and not isinstance(action.get("xml"), str):
            raise ScenarioError("%s: 'send' needs an 'xml' text" % here)
        if action["do"] == "push" and not isinstance(action.get("ns"), str):
            raise ScenarioError("%s: 'push' needs an 'ns'" % here)
        if action["do"] == "push" and action.get("ack", "result") not in ("result", "error", "any", "never", None):
            raise ScenarioError("%s.ack: expected \"result\", \"error\", \"any\", \"never\" or null" % here)


def _check_session(session, where):
    _check_keys(session, SESSION_KEYS | (TOP_KEYS if where == "scenario" else set()), where)
    login = session.get("login", {})
    _check_keys(login, LOGIN_KEYS, where + ".login")
    if login.get("answer", "success") not in LOGIN_ANSWERS:
        raise ScenarioError("%s.login.answer: expected one of %s"
                            % (where, ", ".join(sorted(LOGIN_ANSWERS))))
    _check_number(login, "delay_ms", where + ".login")
    _check_number(login, "chunk_delay_ms", where + ".login")
    if "chunks" in login and (not isinstance(login["chunks"], int) or login["chunks"] < 1):
        raise ScenarioError("%s.login.chunks: expected an integer >= 1" % where)
    _check_texts(login.get("header", {}), where + ".login.header", allow_null=True)
    pings = session.get("pings", {})
    _check_keys(pings, PING_KEYS, where + ".pings")
    _check_number(pings, "limit", where + ".pings")
    _check_number(pings, "delay_ms", where + ".pings")
    for key in ("after_login", "on_connect"):
        if key in session:
            _check_actions(session[key], "%s.%s" % (where, key))
    rules = session.get("requests", [])
    if not isinstance(rules, list):
        raise ScenarioError("%s.requests: expected a list" % where)
    for i, rule in enumerate(rules):
        here = "%s.requests[%d]" % (where, i)
        _check_keys(rule, RULE_KEYS, here)
        _check_number(rule, "times", here)
        _check_texts(rule.get("match", {}), here + ".match", allow_null=False)
        _check_actions(rule.get("do", []), here + ".do")
    on_ack = session.get("on_ack", {})
    _check_keys(on_ack, set(on_ack), where + ".on_ack")
    for push_id, actions in on_ack.items():
        _check_actions(actions, "%s.on_ack.%s" % (where, push_id))
    if "table" in session:
        try:
            table.check_config(session["table"], where + ".table")
        except ValueError as err:
            raise ScenarioError(str(err)) from None
    if session.get("unknown_iq", "feature-not-implemented") not in UNKNOWN_IQ:
        raise ScenarioError("%s.unknown_iq: expected one of %s" % (where, ", ".join(sorted(UNKNOWN_IQ))))


class Scenario:
    """A checked scenario: global settings and one session script per connection."""

    def __init__(self, data, time_scale=None):
        _check_keys(data, TOP_KEYS, "scenario")
        _check_number(data, "time_scale", "scenario")
        self.name = data.get("name", "")
        self.service_jid = data.get("service_jid", "")
        self.time_scale = time_scale if time_scale is not None else data.get("time_scale", 1.0)
        base = {k: v for k, v in data.items() if k in SESSION_KEYS}
        _check_session(base, "scenario")
        sessions = data.get("sessions")
        if sessions is None:
            self.sessions = [base]
        else:
            if not isinstance(sessions, list) or not sessions:
                raise ScenarioError("scenario.sessions: expected a non-empty list")
            self.sessions = []
            for i, session in enumerate(sessions):
                _check_session(session, "scenario.sessions[%d]" % i)
                merged = dict(base)
                merged.update(session)
                self.sessions.append(merged)

    def session(self, index):
        """The script of the index-th connection (0-based); the last one repeats."""
        return self.sessions[min(index, len(self.sessions) - 1)]

    def seconds(self, ms):
        """A scenario delay in milliseconds as scaled seconds."""
        return max(0.0, float(ms or 0)) * self.time_scale / 1000.0


def load(path, time_scale=None):
    """Reads and checks a scenario file; raises ScenarioError with a clear message."""
    try:
        with open(path, "r", encoding="utf-8") as handle:
            data = json.load(handle)
    except OSError as err:
        raise ScenarioError("cannot read %s: %s" % (path, err.strerror)) from None
    except json.JSONDecodeError as err:
        raise ScenarioError("%s: not valid JSON: %s" % (path, err)) from None
    return Scenario(data, time_scale)
