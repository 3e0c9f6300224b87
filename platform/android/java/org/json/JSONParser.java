// Reads and writes JSON text for the JSON stand-ins.
package org.json;

final class JSONParser {
    private final String text;
    private int pos;

    JSONParser(String text) {
        this.text = text == null ? "" : text;
    }

    Object value() throws JSONException {
        skipBlanks();
        if (pos >= text.length()) throw error("unexpected end");
        char c = text.charAt(pos);
        switch (c) {
            case '{': return object();
            case '[': return array();
            case '"': return string();
            case 't': return word("true", Boolean.TRUE);
            case 'f': return word("false", Boolean.FALSE);
            case 'n': return word("null", JSONObject.NULL);
            default: return number();
        }
    }

    void end() throws JSONException {
        skipBlanks();
        if (pos != text.length()) throw error("trailing text");
    }

    private JSONObject object() throws JSONException {
        JSONObject out = new JSONObject();
        ++pos;
        skipBlanks();
        if (peek() == '}') {
            ++pos;
            return out;
        }
        while (true) {
            skipBlanks();
            if (peek() != '"') throw error("expected a name");
            String name = string();
            skipBlanks();
            expect(':');
            out.put(name, value());
            skipBlanks();
            if (peek() == ',') {
                ++pos;
                continue;
            }
            expect('}');
            return out;
        }
    }

    private JSONArray array() throws JSONException {
        JSONArray out = new JSONArray();
        ++pos;
        skipBlanks();
        if (peek() == ']') {
            ++pos;
            return out;
        }
        while (true) {
            out.put(value());
            skipBlanks();
            if (peek() == ',') {
                ++pos;
                continue;
            }
            expect(']');
            return out;
        }
    }

    private String string() throws JSONException {
        StringBuilder out = new StringBuilder();
        ++pos;
        while (pos < text.length()) {
            char c = text.charAt(pos++);
            if (c == '"') return out.toString();
            if (c != '\\') {
                out.append(c);
                continue;
            }
            if (pos >= text.length()) break;
            char e = text.charAt(pos++);
            switch (e) {
                case 'n': out.append('\n'); break;
                case 't': out.append('\t'); break;
                case 'r': out.append('\r'); break;
                case 'b': out.append('\b'); break;
                case 'f': out.append('\f'); break;
                case 'u':
                    if (pos + 4 > text.length()) throw error("bad escape");
                    try {
                        out.append((char) Integer.parseInt(text.substring(pos, pos + 4), 16));
                    } catch (NumberFormatException ex) {
                        throw error("bad escape");
                    }
                    pos += 4;
                    break;
                default: out.append(e);
            }
        }
        throw error("unterminated string");
    }

    private Object word(String word, Object value) throws JSONException {
        if (!text.startsWith(word, pos)) throw error("unexpected text");
        pos += word.length();
        return value;
    }

    private Object number() throws JSONException {
        int start = pos;
        while (pos < text.length() && "+-0123456789.eE".indexOf(text.charAt(pos)) >= 0) ++pos;
        String n = text.substring(start, pos);
        try {
            if (n.indexOf('.') < 0 && n.indexOf('e') < 0 && n.indexOf('E') < 0) {
                long v = Long.parseLong(n);
                if (v >= Integer.MIN_VALUE && v <= Integer.MAX_VALUE) return (int) v;
                return v;
            }
            return Double.parseDouble(n);
        } catch (NumberFormatException ex) {
            throw error("bad number");
        }
    }

    private void skipBlanks() {
        while (pos < text.length() && Character.isWhitespace(text.charAt(pos))) ++pos;
    }

    private char peek() {
        return pos < text.length() ? text.charAt(pos) : '\0';
    }

    private void expect(char c) throws JSONException {
        if (peek() != c) throw error("expected " + c);
        ++pos;
    }

    private JSONException error(String what) {
        return new JSONException(what + " at " + pos);
    }

    static void quote(StringBuilder out, String s) {
        out.append('"');
        for (int i = 0; i < s.length(); ++i) {
            char c = s.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\t': out.append("\\t"); break;
                case '\r': out.append("\\r"); break;
                default:
                    if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
                    else out.append(c);
            }
        }
        out.append('"');
    }

    static void write(StringBuilder out, Object value) {
        if (value instanceof String) quote(out, (String) value);
        else out.append(String.valueOf(value));
    }
}
