// Stand-in of the app's network change receiver.
package com.ravlen.DeviceHelper;

public final class NetworkChangedReceiver {
    private NetworkChangedReceiver() {}

    // Native entry point of the system.
    static native void reachabilityCallback(boolean isReachable);
}
