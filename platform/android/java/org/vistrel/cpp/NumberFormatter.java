// Stand-in of the app's number formatter; unscripted, it answers the number unchanged.
package org.vistrel.cpp;

import fenn.standin.Script;

public final class NumberFormatter {
    private static final String C = "org/vistrel/cpp/NumberFormatter";

    private NumberFormatter() {}

    public static String formatNumber(String n) { return Script.text(C, "formatNumber", n, n); }
    public static String formatNumberWithoutCurrency(String n) {
        return Script.text(C, "formatNumberWithoutCurrency", n, n);
    }
    public static String getNumInLakhOrCrore(String n) { return Script.text(C, "getNumInLakhOrCrore", n, n); }
    public static String getNumInLakhOrCroreWithoutCurrencyCode(String n) {
        return Script.text(C, "getNumInLakhOrCroreWithoutCurrencyCode", n, n);
    }
}
