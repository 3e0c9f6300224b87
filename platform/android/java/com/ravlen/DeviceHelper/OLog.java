// Stand-in of the app's Java logger, which asks the native logger for its file and time stamp.
package com.ravlen.DeviceHelper;

import fenn.standin.Script;

public final class OLog {
    private static final String C = "com/ravlen/DeviceHelper/OLog";

    private OLog() {}

    public static void setFileWrite(boolean on) { Script.run(C, "setFileWrite", on); }

    // Native entry points of the system.
    static native String getLogFileName();
    static native String getTimeStamp();
}
