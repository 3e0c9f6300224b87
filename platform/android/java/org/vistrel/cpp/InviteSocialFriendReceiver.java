// Stand-in of the app's social invitation receiver.
package org.vistrel.cpp;

public final class InviteSocialFriendReceiver {
    private InviteSocialFriendReceiver() {}

    // Native entry point of the system.
    static native void setRefer();
}
