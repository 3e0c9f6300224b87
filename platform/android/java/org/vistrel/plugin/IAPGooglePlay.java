// Stand-in of the store's billing plugin; results go back through IAPWrapper.
package org.vistrel.plugin;

import java.util.Hashtable;

public class IAPGooglePlay extends PluginStandIn {
    public static final int PluginType = 3;

    public void configDeveloperInfo(Hashtable<String, String> info) { run("configDeveloperInfo", info); }
    public void payForProduct(Hashtable<String, String> info) { run("payForProduct", info); }
    public void getProductsInfo(String[] productIds) { run("getProductsInfo", (Object) productIds); }
    public void consumeProduct(Hashtable<String, String> purchase) { run("consumeProduct", purchase); }
}
