// Stand-in of the Facebook user plugin; results go back through UserWrapper.
package org.vistrel.plugin;

import java.util.Hashtable;

public class UserFacebook extends PluginStandIn {
    public static final int PluginType = 5;

    public void login() { run("login"); }
    public void logout() { run("logout"); }
    public boolean isLoggedIn() { return bool("isLoggedIn", false); }
    public String getSessionID() { return text("getSessionID", ""); }
    public String getAccessToken() { return text("getAccessToken", ""); }
    public void activateApp() { run("activateApp"); }
    public void deactivateApp() { run("deactivateApp"); }
    public void publishInstall() { run("publishInstall"); }
    public void restoreSession(String accountId, String token) { run("restoreSession", accountId, token); }
    public void logEvent(String a, String b, Hashtable<String, String> params) { run("logEvent", a, b, params); }
    public void logPurchase(float amount, String currency, Hashtable<String, String> params) {
        run("logPurchase", amount, currency, params);
    }
    public void fetchThirdPartyId() { run("fetchThirdPartyId"); }
    public void gameRequest(String text, String ids, boolean flag) { run("gameRequest", text, ids, flag); }
    public void share(String a, String b) { run("share", a, b); }
    public void sharePotrait(String a, String b) { run("sharePotrait", a, b); }
    public void appInvite(String a, String b) { run("appInvite", a, b); }
    public void getRefferalCode() { run("getRefferalCode"); }
    public void fetchEmailId() { run("fetchEmailId"); }
    public void fetchName() { run("fetchName"); }
    public void requestForPermission(String permissions) { run("requestForPermission", permissions); }
    public void getGender() { run("getGender"); }
    public String getPermissionList() { return text("getPermissionList", ""); }
}
