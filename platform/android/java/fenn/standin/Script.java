// The script the stand-in classes answer from, and the record of their calls.
package fenn.standin;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import org.json.JSONException;
import org.json.JSONObject;

public final class Script {
    private static final Map<String, String> answers = new HashMap<>();
    private static final Map<String, String> failures = new HashMap<>();
    private static final Map<String, String[]> replies = new HashMap<>();
    private static final java.util.Set<String> missing = new java.util.HashSet<>();
    private static final List<String[]> calls = new ArrayList<>();
    private static final List<Thread> running = new ArrayList<>();
    private static final List<String> replyErrors = new ArrayList<>();

    private Script() {}

    /** Forgets every answer, failure, reply and recorded call (waiting for running replies). */
    public static void reset() {
        awaitReplies(10000);
        synchronized (Script.class) {
            answers.clear();
            failures.clear();
            replies.clear();
            missing.clear();
            calls.clear();
            replyErrors.clear();
        }
    }

    /** The answer of a method, keyed "class/path.method". */
    public static synchronized void setAnswer(String key, String value) {
        answers.put(key, value);
    }

    /** The method acts as absent: the native lookup of it fails. */
    public static synchronized void setMissing(String key) {
        missing.add(key);
    }

    /** The method throws an IllegalStateException with this message. */
    public static synchronized void setThrows(String key, String message) {
        failures.put(key, message);
    }

    /** After each call of the method, entry (a static method of a stand-in class, usually a
     *  native entry point) is called on a Java thread of its own with the JSON array args, in
     *  which $0..$9 stand for the call's arguments. */
    public static synchronized void setReply(String key, String entry, String jsonArgs) {
        replies.put(key, new String[] {entry, jsonArgs});
    }

    public static synchronized boolean isMissing(String classPath, String method) {
        return missing.contains(classPath + "." + method);
    }

    public static synchronized int callCount() {
        return calls.size();
    }

    /** One recorded call: key, thread name, then the arguments as texts. */
    public static synchronized String[] callAt(int index) {
        return calls.get(index).clone();
    }

    /** Waits for the reply threads started so far; false when one is still running. */
    public static boolean awaitReplies(long timeoutMillis) {
        long end = System.currentTimeMillis() + timeoutMillis;
        while (true) {
            Thread next;
            synchronized (Script.class) {
                running.removeIf(t -> !t.isAlive());
                if (running.isEmpty()) return true;
                next = running.get(0);
            }
            long left = end - System.currentTimeMillis();
            if (left <= 0) return false;
            try {
                next.join(left);
            } catch (InterruptedException e) {
                return false;
            }
        }
    }

    /** Errors of the replies so far (a missing entry point, an exception thrown by it). */
    public static synchronized String[] replyErrors() {
        return replyErrors.toArray(new String[0]);
    }

    static synchronized void track(Thread thread) {
        running.add(thread);
    }

    static synchronized void replyFailed(String error) {
        replyErrors.add(error);
    }

    // Called by the stand-in methods.

    public static void run(String classPath, String method, Object... args) {
        answer(classPath, method, args);
    }

    public static String text(String classPath, String method, String fallback, Object... args) {
        String value = answer(classPath, method, args);
        return value == null ? fallback : value;
    }

    public static boolean bool(String classPath, String method, boolean fallback, Object... args) {
        String value = answer(classPath, method, args);
        return value == null ? fallback : Boolean.parseBoolean(value.trim());
    }

    public static int integer(String classPath, String method, int fallback, Object... args) {
        String value = answer(classPath, method, args);
        return value == null ? fallback : Integer.parseInt(value.trim());
    }

    public static float real(String classPath, String method, float fallback, Object... args) {
        String value = answer(classPath, method, args);
        return value == null ? fallback : Float.parseFloat(value.trim());
    }

    public static JSONObject json(String classPath, String method, Object... args) {
        String value = answer(classPath, method, args);
        if (value == null) return new JSONObject();
        try {
            return new JSONObject(value);
        } catch (JSONException e) {
            throw new IllegalArgumentException("scripted answer is not a JSON object: " + value, e);
        }
    }

    private static String answer(String classPath, String method, Object[] args) {
        String key = classPath + "." + method;
        String[] record = new String[args.length + 2];
        record[0] = key;
        record[1] = Thread.currentThread().getName();
        for (int i = 0; i < args.length; ++i) record[i + 2] = describe(args[i]);
        String failure;
        String value;
        String[] reply;
        synchronized (Script.class) {
            calls.add(record);
            failure = failures.get(key);
            value = answers.get(key);
            reply = replies.get(key);
        }
        if (failure != null) throw new IllegalStateException(failure);
        if (reply != null) Deliver.later(reply[0], withArguments(reply[1], args), "reply-" + method);
        return value;
    }

    /** The reply's JSON arguments with $0..$9 replaced by the call's arguments as JSON values. */
    static String withArguments(String json, Object[] args) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < json.length(); ++i) {
            char c = json.charAt(i);
            int index = i + 1 < json.length() ? Character.digit(json.charAt(i + 1), 10) : -1;
            if (c != '$' || index < 0 || index >= args.length) {
                out.append(c);
                continue;
            }
            Object arg = args[index];
            if (arg == null || arg instanceof Number || arg instanceof Boolean) {
                out.append(String.valueOf(arg));
            } else {
                out.append(JSONObject.quote(describe(arg)));
            }
            ++i;
        }
        return out.toString();
    }

    /** A stable text of an argument: maps in key order, arrays element by element. */
    static String describe(Object arg) {
        if (arg instanceof Map) return new TreeMap<>((Map<?, ?>) arg).toString();
        if (arg instanceof Object[]) return Arrays.toString((Object[]) arg);
        return String.valueOf(arg);
    }
}
