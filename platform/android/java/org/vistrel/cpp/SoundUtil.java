// Stand-in of the app's sound helper.
package org.vistrel.cpp;

import fenn.standin.Script;

public final class SoundUtil {
    private SoundUtil() {}

    public static void vibrate() { Script.run("org/vistrel/cpp/SoundUtil", "vibrate"); }
}
