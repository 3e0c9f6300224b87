// Stand-in of the app's install-referrer notifier.
package com.ravlen.installreferernotifier;

import fenn.standin.Script;

public final class InstallReferrerNotifier {
    private static final String C = "com/ravlen/installreferernotifier/InstallReferrerNotifier";

    private InstallReferrerNotifier() {}

    public static void notifyInstall(String source, String referrer, String version) {
        Script.run(C, "notifyInstall", source, referrer, version);
    }

    public static void notifyLogin(String source, String user, String token, String loginType,
                                   String extra, String version, String referral) {
        Script.run(C, "notifyLogin", source, user, token, loginType, extra, version, referral);
    }
}
