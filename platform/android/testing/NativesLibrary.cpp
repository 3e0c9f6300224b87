// The native library of a JVM test binary: the layers and test support are linked in whole.
