// Stand-in of the speech-to-text plugin and its result entry.
package org.vistrel.plugin;

public class DravoskSpeachRecognization extends PluginStandIn {
    public static final int PluginType = 9;

    public void create() { run("create"); }
    public void startListening() { run("startListening"); }
    public void stopListening() { run("stopListening"); }
    public void askForMicrophonePermission() { run("askForMicrophonePermission"); }
    public boolean isMicrophonePermissionGranted() { return bool("isMicrophonePermissionGranted", false); }
    public boolean shouldShowRationale() { return bool("shouldShowRationale", false); }

    static native void nativeOnSpeachToTextReceived(String className, String[] results, int code);
}
