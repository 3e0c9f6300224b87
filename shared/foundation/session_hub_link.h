// The few calls the platform foundation makes on the session hub, installed by the hub.
#ifndef SHARED_FOUNDATION_SESSION_HUB_LINK_H_
#define SHARED_FOUNDATION_SESSION_HUB_LINK_H_

#include <string>

namespace ravlen {

// The session hub implements this and installs it once per process (from
// CJabber::init); the foundation sits below the hub and reaches it only here.
// With no link installed the foundation acts as before the hub exists: no
// token is sent and the user id and password are empty. Implementations are
// called from the main thread and from Java threads and never throw.
class SessionHubLink {
 public:
  virtual ~SessionHubLink() = default;

  // True once the hub has been created (CJabber::isJabberInitialised).
  virtual bool exists() = 0;
  // Hands a push token to the hub (CJabber::SetPushToken); any thread.
  virtual void SetPushToken(const std::string& token) = 0;
  // The node of the hub's own JID (CJabber::GetMyJid); empty while no session
  // is open.
  virtual std::string GetMyJidNode() = 0;
  // The password of the hub's connection settings (CJabber::GetSettings).
  virtual std::string GetSettingsPassword() = 0;

  // Installs |link| (not owned; it must live as long as the process), or with
  // null removes the one installed. Safe from any thread.
  static void install(SessionHubLink* link);
  // The installed link, or null.
  static SessionHubLink* installed();
};

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_SESSION_HUB_LINK_H_
