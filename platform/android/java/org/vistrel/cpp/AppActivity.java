// Stand-in of the app's activity: its static helpers and the native entry points it calls.
package org.vistrel.cpp;

import fenn.standin.Script;

public final class AppActivity {
    private static final String C = "org/vistrel/cpp/AppActivity";

    private AppActivity() {}

    public static void ParseIntent(String link) { Script.run(C, "ParseIntent", link); }
    public static void WriteEmailTo(String to, String subject, String body) {
        Script.run(C, "WriteEmailTo", to, subject, body);
    }

    // Native entry points of the system.
    static native void HandlerCallback();
    static native void onLaunchedFromPush(String first, String second, String third);
    static native void onOcrResult(String a, String b, String c, String d, String e);
    static native void gameRequestCallback();
    static native void leaveGameRequestCallback();
    static native void deepIntegratedMessageRecieved();
    static native void onReferralRecieved();
    static native void onShowStoragePermission();
    static native void onShowCameraPermission();
    static native void onShowStoragePermissionForWhatsApp();
}
