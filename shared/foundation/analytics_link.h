// The analytics router's server notice, as the platform foundation reaches it.
#ifndef SHARED_FOUNDATION_ANALYTICS_LINK_H_
#define SHARED_FOUNDATION_ANALYTICS_LINK_H_

#include <string>

namespace ravlen {

// The analytics router implements this and installs it once per process; the
// foundation sits below it. A notice with a text (an attribution) given before a
// link is installed is kept, the latest only, and handed to the link at install.
// Implementations may be called on Java threads and never throw.
class AnalyticsLink {
 public:
  // The install tracker's request types.
  enum RequestType : int { kInstall = 0, kLogin = 1 };

  virtual ~AnalyticsLink() = default;

  // AnalyticsHandler::notifyServer(type, text).
  virtual void notifyServer(RequestType type, const std::string& text) = 0;

  // Installs |link| (not owned; it must live as long as the process), or with
  // null removes it; a kept notice goes to the new link on this thread. Safe from any thread.
  static void install(AnalyticsLink* link);
  // The installed link, or null.
  static AnalyticsLink* installed();
  // Hands the notice to the installed link, or keeps it (with a text) for the next. Any thread.
  static void notify(RequestType type, const std::string& text);
};

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_ANALYTICS_LINK_H_
