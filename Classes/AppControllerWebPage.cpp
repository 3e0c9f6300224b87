// The controller's in-app web page entry, handed to the web view's hook.
#include "Classes/AppController.h"

void AppController::openInternalWebviewWithUrlAndTitle(const std::string& url,
                                                       const std::string& title, bool internal) {
  if (m_hooks.openInternalWebview) m_hooks.openInternalWebview(url, title, internal);
}
