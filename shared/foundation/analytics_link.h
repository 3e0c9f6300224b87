// The analytics router's server notice, as the platform foundation reaches it.
#ifndef SHARED_FOUNDATION_ANALYTICS_LINK_H_
#define SHARED_FOUNDATION_ANALYTICS_LINK_H_

#include <string>

namespace ravlen {

// The analytics router implements this and installs it once per process; the
// foundation sits below it. With none installed a notice is dropped.
// Implementations may be called on Java threads and never throw.
class AnalyticsLink {
 public:
  // The install tracker's request types.
  enum RequestType : int { kInstall = 0, kLogin = 1 };

  virtual ~AnalyticsLink() = default;

  // AnalyticsHandler::notifyServer(type, text).
  virtual void notifyServer(RequestType type, const std::string& text) = 0;

  // Installs |link| (not owned; it must live as long as the process), or with
  // null removes it. Safe from any thread.
  static void install(AnalyticsLink* link);
  // The installed link, or null.
  static AnalyticsLink* installed();
};

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_ANALYTICS_LINK_H_
