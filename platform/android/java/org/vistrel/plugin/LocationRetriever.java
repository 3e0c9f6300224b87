// Stand-in of the generic location plugin and its result entry.
package org.vistrel.plugin;

public class LocationRetriever extends PluginStandIn {
    public static final int PluginType = 8;

    public void getLocation() { run("getLocation"); }

    static native void nativeOnLocationUpdated(String className, boolean success, String first, String second);
}
