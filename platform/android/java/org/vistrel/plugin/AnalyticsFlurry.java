// Stand-in of the analytics plugin.
package org.vistrel.plugin;

import java.util.Hashtable;

public class AnalyticsFlurry extends PluginStandIn {
    public static final int PluginType = 2;

    public void startSession(String appKey) { run("startSession", appKey); }
    public void stopSession() { run("stopSession"); }
    public void setSessionContinueMillis(int millis) { run("setSessionContinueMillis", millis); }
    public void setCaptureUncaughtException(boolean on) { run("setCaptureUncaughtException", on); }
    public void logError(String errorId, String message) { run("logError", errorId, message); }
    public void logEvent(String eventId) { run("logEvent", eventId); }
    public void logEvent(String eventId, Hashtable<String, String> params) { run("logEvent", eventId, params); }
    public void logTimedEventBegin(String eventId) { run("logTimedEventBegin", eventId); }
    public void logTimedEventEnd(String eventId) { run("logTimedEventEnd", eventId); }
    public void logPageView() { run("logPageView"); }
}
