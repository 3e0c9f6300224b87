// Stand-in of the app's second push-token path.
package org.vistrel.plugin;

public final class GameHelper {
    private GameHelper() {}

    // Native entry point of the system.
    static native void onPushTokenReceived(String token);
}
