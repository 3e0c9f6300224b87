// Stand-in of the app's push helper; the token comes back through its native entry point.
package org.vistrel.plugin;

import fenn.standin.Script;

public final class GCMHelper {
    private GCMHelper() {}

    public static void getPushToken() { Script.run("org/vistrel/plugin/GCMHelper", "getPushToken"); }

    // Native entry point of the system.
    static native void onPushTokenReceived(String token);
}
