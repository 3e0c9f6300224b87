// The plugin layer's Java side: makes a plugin object by class path and answers its type.
package org.vistrel.plugin;

public final class PluginWrapper {
    private PluginWrapper() {}

    /** A new plugin object of the class ("org/vistrel/plugin/Name"), or null when missing. */
    public static Object initPlugin(String classPath) {
        try {
            Class<?> cls = Class.forName(classPath.replace('/', '.'));
            return cls.getDeclaredConstructor().newInstance();
        } catch (ReflectiveOperationException | ClassCastException e) {
            return null;
        }
    }

    /** The plugin's type number (its static PluginType field), or -1 when it has none. */
    public static int getPluginType(Object plugin) {
        if (plugin == null) return -1;
        try {
            return plugin.getClass().getField("PluginType").getInt(null);
        } catch (ReflectiveOperationException e) {
            return -1;
        }
    }

    /** The class path of a plugin object, as the native side keys it. */
    public static String classPathOf(Object plugin) {
        return plugin.getClass().getName().replace('.', '/');
    }
}
