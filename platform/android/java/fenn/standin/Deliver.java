// Calls a static method of a stand-in class, usually a native entry point, for a test.
package fenn.standin;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.Hashtable;
import java.util.Iterator;
import org.json.JSONArray;
import org.json.JSONException;
import org.json.JSONObject;

public final class Deliver {
    private Deliver() {}

    /** Calls entry ("class/path.method") with the JSON array args on the calling thread.
     *  Answers "ok:" and the result's text, or "error:" and what went wrong. */
    public static String call(String entry, String jsonArgs) {
        try {
            return "ok:" + String.valueOf(invoke(entry, jsonArgs));
        } catch (Throwable t) {
            return "error:" + t;
        }
    }

    /** The same on a new Java thread with this name; waits for it to end. */
    public static String callOnThread(String entry, String jsonArgs, String threadName) {
        final String[] result = new String[1];
        Thread thread = new Thread(() -> result[0] = call(entry, jsonArgs), threadName);
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            return "error:" + e;
        }
        return result[0];
    }

    /** Starts the call on a new Java thread and returns at once (see Script.awaitReplies). */
    public static void later(String entry, String jsonArgs, String threadName) {
        Thread thread = new Thread(() -> {
            String result = call(entry, jsonArgs);
            if (result.startsWith("error:")) Script.replyFailed(entry + ": " + result.substring(6));
        }, threadName);
        Script.track(thread);
        thread.start();
    }

    private static Object invoke(String entry, String jsonArgs) throws Throwable {
        int dot = entry.lastIndexOf('.');
        if (dot < 0) throw new IllegalArgumentException("entry must be class/path.method: " + entry);
        Class<?> cls = Class.forName(entry.substring(0, dot).replace('/', '.'));
        String name = entry.substring(dot + 1);
        JSONArray args = new JSONArray(jsonArgs == null || jsonArgs.isEmpty() ? "[]" : jsonArgs);
        Method method = null;
        for (Method m : cls.getDeclaredMethods()) {
            if (m.getName().equals(name) && m.getParameterCount() == args.length()) method = m;
        }
        if (method == null) throw new NoSuchMethodException(entry + " with " + args.length() + " arguments");
        method.setAccessible(true);
        Class<?>[] types = method.getParameterTypes();
        Object[] values = new Object[types.length];
        for (int i = 0; i < types.length; ++i) values[i] = convert(args.opt(i), types[i]);
        try {
            return method.invoke(null, values);
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }

    private static Object convert(Object value, Class<?> type) throws JSONException {
        if (value == null || value == JSONObject.NULL) {
            if (type.isPrimitive()) throw new IllegalArgumentException("null for " + type);
            return null;
        }
        if (type == boolean.class || type == Boolean.class) return (Boolean) value;
        if (type == int.class || type == Integer.class) return ((Number) value).intValue();
        if (type == long.class || type == Long.class) return ((Number) value).longValue();
        if (type == float.class || type == Float.class) return ((Number) value).floatValue();
        if (type == double.class || type == Double.class) return ((Number) value).doubleValue();
        if (type == String.class) return value.toString();
        if (type == JSONObject.class) return (JSONObject) value;
        if (type == String[].class) {
            JSONArray array = (JSONArray) value;
            String[] out = new String[array.length()];
            for (int i = 0; i < out.length; ++i) out[i] = array.isNull(i) ? null : array.get(i).toString();
            return out;
        }
        if (type == JSONObject[].class) {
            JSONArray array = (JSONArray) value;
            JSONObject[] out = new JSONObject[array.length()];
            for (int i = 0; i < out.length; ++i) out[i] = (JSONObject) array.get(i);
            return out;
        }
        if (type.isAssignableFrom(Hashtable.class) && value instanceof JSONObject) {
            JSONObject object = (JSONObject) value;
            Hashtable<String, String> out = new Hashtable<>();
            for (Iterator<String> it = object.keys(); it.hasNext();) {
                String key = it.next();
                out.put(key, object.optString(key));
            }
            return out;
        }
        return value;
    }
}
