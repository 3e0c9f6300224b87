// The share protocol's result entry.
package org.vistrel.plugin;

public final class ShareWrapper {
    private ShareWrapper() {}

    static native void nativeOnShareResult(String className, int code, String message);
}
