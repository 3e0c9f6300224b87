// Stand-in of the plugin layer's Facebook agent; completions come back through its entry point.
package org.vistrel.plugin;

import fenn.standin.Script;
import java.util.Hashtable;

public final class FacebookAgent {
    private static final String C = "org/vistrel/plugin/FacebookAgent";

    private FacebookAgent() {}

    public static void login(int callbackId, String permissions) { Script.run(C, "login", callbackId, permissions); }
    public static void logout() { Script.run(C, "logout"); }
    public static boolean isLoggedIn() { return Script.bool(C, "isLoggedIn", false); }
    public static String getAccessToken() { return Script.text(C, "getAccessToken", ""); }
    public static String getUserID() { return Script.text(C, "getUserID", ""); }
    public static void api(String path, int method, Hashtable<String, String> params, int callbackId) {
        Script.run(C, "api", path, method, params, callbackId);
    }
    public static void logPurchase(float amount, String currency) { Script.run(C, "logPurchase", amount, currency); }

    // The completion of a login or request, with the id the native side gave it.
    static native void nativeRequestCallback(int ret, String message, int callbackId);
}
