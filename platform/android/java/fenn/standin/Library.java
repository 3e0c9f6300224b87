// Loads the native library for the stand-in classes, as the app's activity does at start-up.
package fenn.standin;

public final class Library {
    private Library() {}

    /** System.load from a class of the application class loader, so that the natives of the
     *  stand-in classes are looked up in the library (a call from native code would bind it to
     *  the boot loader instead). */
    public static void load(String path) {
        System.load(path);
    }
}
