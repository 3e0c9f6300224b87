// Stand-in of the app's display facts.
package org.vistrel.cpp;

import fenn.standin.Script;

public final class DeviceHelper {
    private static final String C = "org/vistrel/cpp/DeviceHelper";

    private DeviceHelper() {}

    public static float getDeviceScaleFactor() { return Script.real(C, "getDeviceScaleFactor", 1.0f); }
    public static int getLayOutSizeType() { return Script.integer(C, "getLayOutSizeType", 0); }
}
