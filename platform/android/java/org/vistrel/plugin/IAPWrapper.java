// The in-app purchase protocol's result entries.
package org.vistrel.plugin;

import org.json.JSONObject;

public final class IAPWrapper {
    private IAPWrapper() {}

    static native void nativeOnPayResult(String className, int code, String message, String purchaseData,
                                         String signature);
    static native void nativeOnRequestProductsResult(String className, int code, JSONObject[] products);
}
