// Stand-in of the platform's JSON array.
package org.json;

import java.util.ArrayList;

public class JSONArray {
    private final ArrayList<Object> values = new ArrayList<>();

    public JSONArray() {}

    public JSONArray(String json) throws JSONException {
        JSONParser parser = new JSONParser(json);
        Object value = parser.value();
        parser.end();
        if (!(value instanceof JSONArray)) throw new JSONException("not a JSON array");
        values.addAll(((JSONArray) value).values);
    }

    public JSONArray put(Object value) {
        values.add(value == null ? JSONObject.NULL : value);
        return this;
    }

    public int length() {
        return values.size();
    }

    public Object opt(int index) {
        return index >= 0 && index < values.size() ? values.get(index) : null;
    }

    public Object get(int index) throws JSONException {
        Object value = opt(index);
        if (value == null) throw new JSONException("Index " + index + " out of range");
        return value;
    }

    public boolean isNull(int index) {
        Object value = opt(index);
        return value == null || value == JSONObject.NULL;
    }

    @Override
    public String toString() {
        StringBuilder out = new StringBuilder("[");
        for (int i = 0; i < values.size(); ++i) {
            if (i > 0) out.append(',');
            JSONParser.write(out, values.get(i));
        }
        return out.append(']').toString();
    }
}
