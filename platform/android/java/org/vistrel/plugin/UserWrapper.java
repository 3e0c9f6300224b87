// The user protocol's result entry.
package org.vistrel.plugin;

public final class UserWrapper {
    private UserWrapper() {}

    static native void nativeOnActionResult(String className, int code, String message);
}
