// Stand-in of the app's device helper: device facts, identifiers, and its native callbacks.
package com.ravlen.DeviceHelper;

import fenn.standin.Script;
import org.json.JSONObject;

public final class Helper {
    private static final String C = "com/ravlen/DeviceHelper/Helper";

    private Helper() {}

    public static boolean isNetworkAvailable() { return Script.bool(C, "isNetworkAvailable", true); }
    public static boolean isAppOnForeground() { return Script.bool(C, "isAppOnForeground", true); }
    public static void getAdvertisingId() { Script.run(C, "getAdvertisingId"); }
    public static String getAndroidId() { return Script.text(C, "getAndroidId", ""); }
    public static String getDeviceId(boolean flag) { return Script.text(C, "getDeviceId", "", flag); }
    public static String getApplicationName() { return Script.text(C, "getApplicationName", ""); }
    public static String getInstalledApplications() { return Script.text(C, "getInstalledApplications", ""); }
    public static String getLayOutSizeType() { return Script.text(C, "getLayOutSizeType", ""); }
    public static String getInstallerStoreName() { return Script.text(C, "getInstallerStoreName", ""); }
    public static String getAppVersionName() { return Script.text(C, "getAppVersionName", ""); }
    public static String getOperator() { return Script.text(C, "getOperator", ""); }
    public static String getDeviceOEM() { return Script.text(C, "getDeviceOEM", ""); }
    public static String getDeviceOSVersion() { return Script.text(C, "getDeviceOSVersion", ""); }
    public static String getDeviceModel() { return Script.text(C, "getDeviceModel", ""); }
    public static String getNetworkType() { return Script.text(C, "getNetworkType", ""); }
    public static void getLocation() { Script.run(C, "getLocation"); }
    public static void copyStringToClipBoard(String text) { Script.run(C, "copyStringToClipBoard", text); }
    public static String getNumberInFormat(String number) { return Script.text(C, "getNumberInFormat", number, number); }
    public static String getNumberInShort(String number) { return Script.text(C, "getNumberInShort", number, number); }
    public static String getCurrencySymbol() { return Script.text(C, "getCurrencySymbol", ""); }
    public static String getCountry() { return Script.text(C, "getCountry", ""); }
    public static String getCurrencyCode() { return Script.text(C, "getCurrencyCode", ""); }
    public static String getAllowedPermissions() { return Script.text(C, "getAllowedPermissions", ""); }
    public static void saveAndGetExternalImagePath(String image) { Script.run(C, "saveAndGetExternalImagePath", image); }
    public static JSONObject getKeyValueFromUrl(String url) { return Script.json(C, "getKeyValueFromUrl", url); }
    public static void zip(String[] files, String zipName) { Script.run(C, "zip", files, zipName); }
    public static void WriteEmailTo(String to, String subject, String body, String attachment) {
        Script.run(C, "WriteEmailTo", to, subject, body, attachment);
    }

    // Native entry points of the system.
    static native void deepIntegratedMessageRecieved(JSONObject message);
    static native void deviceIdCb(boolean success, String id);
    static native void onLocationUpdate(boolean success, String latitude, String longitude);
    static native void externalStorageImageCb(boolean success, String path);
    static native void attributionTrack(String attribution);
    static native void advertisingIdReceived(String advertisingId);
}
