// The ads protocol's result entries.
package org.vistrel.plugin;

public final class AdsWrapper {
    private AdsWrapper() {}

    static native void nativeOnAdsResult(String className, int code, String message);
    static native void nativeOnRavlenAdsResult(String className, int adType, int code, String unitId,
                                               String message);
    static native void nativeOnPlayerGetPoints(String className, int points);
}
