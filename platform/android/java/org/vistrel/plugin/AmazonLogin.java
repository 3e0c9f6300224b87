// Stand-in of the Amazon login plugin and its result entries.
package org.vistrel.plugin;

public class AmazonLogin extends PluginStandIn {
    public static final int PluginType = 10;

    public void checkIfUserAlreadyLogedIn() { run("checkIfUserAlreadyLogedIn"); }
    public void startAmazonLogin() { run("startAmazonLogin"); }
    public void fetchAmazonUserProfile() { run("fetchAmazonUserProfile"); }
    public String getUserId() { return text("getUserId", ""); }
    public String getUserName() { return text("getUserName", ""); }
    public String getEmail() { return text("getEmail", ""); }
    public void signOut() { run("signOut"); }

    static native void nativeOnAmazonLogin(String className, boolean success, String data);
    static native void onAmazonAccessTokenSuccess(String className, boolean success, String data);
    static native void nativeOnAmazonFetchDetails(String className, boolean success, String data);
}
