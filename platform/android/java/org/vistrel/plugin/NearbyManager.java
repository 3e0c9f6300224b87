// Stand-in of the nearby messaging plugin and its result entries.
package org.vistrel.plugin;

public class NearbyManager extends PluginStandIn {
    public static final int PluginType = 7;

    public void publish(String message) { run("publish", message); }
    public void subscribe() { run("subscribe"); }

    static native void nativeOnSubscribeResult(String className, String a, String b, String c);
    static native void nativeOnNearbyConnectSuccess(String className);
    static native void nativeOnNearbyConnectDenied(String className);
    static native void nativeOnPublishSuccess(String className);
    static native void nativeOnSubcribeSuccess(String className);
    static native void nativeOnStopPublishSuccess(String className);
    static native void nativeOnStopSubscribeSuccess(String className);
    static native void nativeOnStopConnectionSuccess(String className);
    static native void nativeOnPublisherLost(String className, String a, String b, String c);
}
