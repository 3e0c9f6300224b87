"""XML stream reading and writing for the scripted game service (expat, no namespace mode)."""

import xml.parsers.expat

NS_STREAM = "http://etherx.jabber.org/streams"
NS_CLIENT = "jabber:client"
NS_SASL = "urn:ietf:params:xml:ns:xmpp-sasl"
NS_XSTREAM = "urn:ietf:params:xml:ns:xmpp-streams"
NS_STANZA = "urn:ietf:params:xml:ns:xmpp-stanzas"
NS_GOOGLE_AUTH = "google:auth"
NS_PING = "google:relay"
NS_XML = "http://www.w3.org/XML/1998/namespace"


def escape_text(text):
    """Escapes a text for use as element content."""
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def escape_attr(text):
    """Escapes a text for use inside a double-quoted attribute value."""
    return escape_text(text).replace('"', "&quot;")


def start_tag(name, attrs, close=False):
    """Builds a start tag; attrs is a list of (name, value) pairs, a value of None is left out."""
    parts = [name]
    for key, value in attrs:
        if value is not None:
            parts.append('%s="%s"' % (key, escape_attr(str(value))))
    return "<" + " ".join(parts) + ("/>" if close else ">")


class Element:
    """A parsed element: raw qualified name, resolved namespace and local name, ordered attributes."""

    def __init__(self, qname, ns, local, attrs):
        self.qname = qname
        self.ns = ns
        self.local = local
        self.attrs = attrs          # list of (name, value) in document order, xmlns ones included
        self.children = []          # Element or str, in document order
        self.raw = b""              # the exact bytes of the element as they arrived
        self.offset = 0             # where those bytes begin in the stream

    def get(self, name, default=None):
        """The value of an attribute by its written name."""
        for key, value in self.attrs:
            if key == name:
                return value
        return default

    def has(self, name):
        return any(key == name for key, _ in self.attrs)

    def elements(self):
        return [c for c in self.children if isinstance(c, Element)]

    def child(self, local, ns=None):
        """The first child element with this local name (and namespace, when given)."""
        for c in self.elements():
            if c.local == local and (ns is None or c.ns == ns):
                return c
        return None

    def text(self):
        """The concatenated text directly inside the element."""
        return "".join(c for c in self.children if isinstance(c, str))

    def first_ns(self):
        """The namespace of the first child element, or None: how requests and pushes are told apart."""
        kids = self.elements()
        return kids[0].ns if kids else None

    def to_json(self):
        """A plain-data form for the transcript."""
        out = {"name": self.local, "ns": self.ns, "attrs": dict(self.attrs)}
        kids = []
        for c in self.children:
            kids.append(c.to_json() if isinstance(c, Element) else c)
        if kids:
            out["children"] = kids
        return out


def tag_end(data, start):
    """Index just past the '>' that closes the tag beginning at data[start]; quotes are honoured."""
    quote = None
    i = start
    n = len(data)
    while i < n:
        ch = data[i]
        if quote is not None:
            if ch == quote:
                quote = None
        elif ch in (0x22, 0x27):
            quote = ch
        elif ch == 0x3E:
            return i + 1
        i += 1
    return n


class StreamReader:
    """Incremental reader of one XML stream: reports the root start tag, each complete
    depth-1 element (with its exact bytes), the root end tag and parse errors.

    Namespaces are resolved here rather than by expat so that the declarations the peer
    wrote (their presence and their place) stay visible to the checks."""

    def __init__(self, on_header, on_stanza, on_end):
        self._on_header = on_header
        self._on_stanza = on_stanza
        self._on_end = on_end
        self._data = bytearray()
        self._stack = []            # open elements, root first
        self._scopes = [{"xml": NS_XML}]
        self._stanza_start = 0
        self._stanza_tag_end = 0
        self.error = None
        self._parser = xml.parsers.expat.ParserCreate()
        self._parser.ordered_attributes = True
        self._parser.buffer_text = True
        self._parser.StartElementHandler = self._start
        self._parser.EndElementHandler = self._end
        self._parser.CharacterDataHandler = self._chars

    def feed(self, data):
        """Feeds bytes; returns False once the stream is malformed (self.error says why)."""
        if self.error is not None:
            return False
        self._data.extend(data)
        try:
            self._parser.Parse(bytes(data), False)
        except xml.parsers.expat.ExpatError as err:
            self.error = str(err)
            return False
        return True

    def between(self, start, end):
        """The stream bytes from start to end (offsets as in Element.offset)."""
        return bytes(self._data[start:end])

    def _resolve(self, qname, attrs):
        scope = dict(self._scopes[-1])
        for key, value in attrs:
            if key == "xmlns":
                scope[""] = value
            elif key.startswith("xmlns:"):
                scope[key[6:]] = value
        self._scopes.append(scope)
        prefix, _, local = qname.rpartition(":")
        return scope.get(prefix), local

    def _start(self, qname, flat):
        attrs = list(zip(flat[0::2], flat[1::2]))
        ns, local = self._resolve(qname, attrs)
        elem = Element(qname, ns, local, attrs)
        index = self._parser.CurrentByteIndex
        if not self._stack:
            elem.raw = bytes(self._data[:tag_end(self._data, index)])
            self._stack.append(elem)
            self._on_header(elem)
            return
        if len(self._stack) == 1:
            self._stanza_start = index
            self._stanza_tag_end = tag_end(self._data, index)
        self._stack[-1].children.append(elem)
        self._stack.append(elem)

    def _end(self, qname):
        index = self._parser.CurrentByteIndex
        self._scopes.pop()
        elem = self._stack.pop()
        if not self._stack:
            self._on_end()
            return
        if len(self._stack) == 1:
            # An empty-element tag is the whole stanza; otherwise the end tag starts at index.
            end = self._stanza_tag_end
            if self._data[end - 2:end] != b"/>":
                end = tag_end(self._data, index)
            elem.raw = bytes(self._data[self._stanza_start:end])
            elem.offset = self._stanza_start
            self._stack[0].children.clear()
            self._on_stanza(elem)

    def _chars(self, text):
        if len(self._stack) >= 2:
            self._stack[-1].children.append(text)
