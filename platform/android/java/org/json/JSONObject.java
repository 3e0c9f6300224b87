// Stand-in of the platform's JSON object: ordered members, parsing and printing.
package org.json;

import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.Map;

public class JSONObject {
    /** The JSON null value. */
    public static final Object NULL = new Object() {
        @Override
        public String toString() {
            return "null";
        }
    };

    private final LinkedHashMap<String, Object> members = new LinkedHashMap<>();

    public JSONObject() {}

    public JSONObject(String json) throws JSONException {
        JSONParser parser = new JSONParser(json);
        Object value = parser.value();
        parser.end();
        if (!(value instanceof JSONObject)) throw new JSONException("not a JSON object");
        members.putAll(((JSONObject) value).members);
    }

    public JSONObject(Map<?, ?> map) {
        for (Map.Entry<?, ?> e : map.entrySet()) members.put(String.valueOf(e.getKey()), e.getValue());
    }

    public JSONObject put(String name, Object value) {
        members.put(name, value == null ? NULL : value);
        return this;
    }

    public Object opt(String name) {
        return members.get(name);
    }

    public Object get(String name) throws JSONException {
        Object value = members.get(name);
        if (value == null) throw new JSONException("No value for " + name);
        return value;
    }

    public String getString(String name) throws JSONException {
        return String.valueOf(get(name));
    }

    public String optString(String name) {
        return optString(name, "");
    }

    public String optString(String name, String fallback) {
        Object value = members.get(name);
        return value == null ? fallback : String.valueOf(value);
    }

    public boolean has(String name) {
        return members.containsKey(name);
    }

    public boolean isNull(String name) {
        Object value = members.get(name);
        return value == null || value == NULL;
    }

    public Iterator<String> keys() {
        return members.keySet().iterator();
    }

    public int length() {
        return members.size();
    }

    /** The text as a JSON string literal. */
    public static String quote(String text) {
        StringBuilder out = new StringBuilder();
        JSONParser.quote(out, text == null ? "" : text);
        return out.toString();
    }

    @Override
    public String toString() {
        StringBuilder out = new StringBuilder("{");
        boolean first = true;
        for (Map.Entry<String, Object> e : members.entrySet()) {
            if (!first) out.append(',');
            first = false;
            JSONParser.quote(out, e.getKey());
            out.append(':');
            JSONParser.write(out, e.getValue());
        }
        return out.append('}').toString();
    }
}
