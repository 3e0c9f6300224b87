// Stand-in of an ads plugin, loaded under any name the ads wrapper is given; results go back
// through AdsWrapper.
package org.vistrel.plugin;

import java.util.Hashtable;

public class AdsStandIn extends PluginStandIn {
    public static final int PluginType = 1;

    public void configDeveloperInfo(Hashtable<String, String> info) { run("configDeveloperInfo", info); }
    public void showAds(Hashtable<String, String> info, int pos) { run("showAds", info, pos); }
    public void hideAds(Hashtable<String, String> info) { run("hideAds", info); }
    public void queryPoints() { run("queryPoints"); }
    public void spendPoints(int points) { run("spendPoints", points); }
    public void closeAds(Hashtable<String, String> params) { run("closeAds", params); }

    public void setBannerAdUnitId(String id) { run("setBannerAdUnitId", id); }
    public void setinterestialAdUnitId(String id) { run("setinterestialAdUnitId", id); }
    public void setrectangleAdUnitId(String id) { run("setrectangleAdUnitId", id); }
    public void cacheBannerAd() { run("cacheBannerAd"); }
    public void showCachedBannerAd(Hashtable<String, String> info, int pos, int a, int b) {
        run("showCachedBannerAd", info, pos, a, b);
    }
    public void showBannerAd(Hashtable<String, String> info, int pos, int a, int b) {
        run("showBannerAd", info, pos, a, b);
    }
    public void showBannerAd() { run("showBannerAd"); }
    public void hideBannerAd() { run("hideBannerAd"); }
    public void closeBannerAds() { run("closeBannerAds"); }
    public void cacheRectangleAd(int a, int b) { run("cacheRectangleAd", a, b); }
    public void showCachedRectangleAd(int a, int b, int c, int d, Hashtable<String, String> info, int pos,
                                      int e, int f) {
        run("showCachedRectangleAd", a, b, c, d, info, pos, e, f);
    }
    public void showRectangleAd(int a, int b, int c, int d, Hashtable<String, String> info, int pos, int e,
                                int f) {
        run("showRectangleAd", a, b, c, d, info, pos, e, f);
    }
    public void showRectangleAd() { run("showRectangleAd"); }
    public void hideRectangleAd() { run("hideRectangleAd"); }
    public void closeRectangleAds() { run("closeRectangleAds"); }
    public void loadInterstitialAd(String unitId, Hashtable<String, String> info) {
        run("loadInterstitialAd", unitId, info);
    }
    public void showInterstialAd(String unitId) { run("showInterstialAd", unitId); }
    public void showAllAd() { run("showAllAd"); }
    public void hideAllAd() { run("hideAllAd"); }
    public void closeAllAd() { run("closeAllAd"); }
    public void addBannerTestDeviceId(String id) { run("addBannerTestDeviceId", id); }
    public void addRectangleTestDeviceId(String id) { run("addRectangleTestDeviceId", id); }
    public void addInterstialTestDeviceId(String id) { run("addInterstialTestDeviceId", id); }
}
