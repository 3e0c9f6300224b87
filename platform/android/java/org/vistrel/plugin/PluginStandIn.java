// Base of the stand-in plugins: records every call in the script, as the other stand-ins do.
package org.vistrel.plugin;

import fenn.standin.Script;

public abstract class PluginStandIn {
    protected final String path = PluginWrapper.classPathOf(this);

    public void setDebugMode(boolean debug) { Script.run(path, "setDebugMode", debug); }
    public String getSDKVersion() { return Script.text(path, "getSDKVersion", "1.0"); }
    public String getPluginVersion() { return Script.text(path, "getPluginVersion", "1.0"); }

    protected void run(String method, Object... args) { Script.run(path, method, args); }
    protected String text(String method, String fallback, Object... args) {
        return Script.text(path, method, fallback, args);
    }
    protected boolean bool(String method, boolean fallback, Object... args) {
        return Script.bool(path, method, fallback, args);
    }
    protected int integer(String method, int fallback, Object... args) {
        return Script.integer(path, method, fallback, args);
    }
    protected float real(String method, float fallback, Object... args) {
        return Script.real(path, method, fallback, args);
    }
}
