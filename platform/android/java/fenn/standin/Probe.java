// Runs native test code inside a native method called from Java, on a Java thread.
package fenn.standin;

public final class Probe {
    private Probe() {}

    /** Implemented by the test library: runs the native task registered under id. */
    static native void nativeRun(long id);

    /** Runs task id on a new Java thread with this name and waits for it; "" or the error. */
    public static String runOnThread(long id, String threadName) {
        String result = Deliver.callOnThread("fenn/standin/Probe.nativeRun", "[" + id + "]", threadName);
        return result.startsWith("ok:") ? "" : result.substring("error:".length());
    }

    /** The code points of a text as hexadecimal numbers, blank separated. */
    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(cp -> {
            if (out.length() > 0) out.append(' ');
            out.append(Integer.toHexString(cp));
        });
        return out.toString();
    }

    /** A text built from code points given as hexadecimal numbers, blank separated. */
    public static String fromCodePoints(String hex) {
        StringBuilder out = new StringBuilder();
        for (String part : hex.trim().split(" +")) {
            if (!part.isEmpty()) out.appendCodePoint(Integer.parseInt(part, 16));
        }
        return out.toString();
    }

    /** The number of live threads of the JVM. */
    public static int liveThreads() {
        return Thread.getAllStackTraces().size();
    }
}
