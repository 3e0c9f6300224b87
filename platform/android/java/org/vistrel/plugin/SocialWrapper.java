// The social protocol's result entry.
package org.vistrel.plugin;

public final class SocialWrapper {
    private SocialWrapper() {}

    static native void nativeOnSocialResult(String className, int code, String message);
}
