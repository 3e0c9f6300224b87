// The Amazon login plugin's wrapper: login, profile, access-token check and sign-out.
#ifndef SHARED_SERVICES_AMAZON_LOGIN_HANDLER_H_
#define SHARED_SERVICES_AMAZON_LOGIN_HANDLER_H_

#include <string>

#include "shared/foundation/plugin/protocol_amazon_user.h"

// The loaded plugin, or null.
extern vistrel::plugin::ProtocolAmazonUser* protocolAmazonUser;

// One per process until distructInstance. Each answer reaches the callback handed over with
// its request, on the main thread; an answer whose kind has no callback is dropped.
class AmazonLoginHandler {
 public:
  using Callback = vistrel::plugin::ProtocolAmazonUser::Callback;

  // The handler; the first call loads "AmazonLogin" and asks whether a user is logged in.
  static AmazonLoginHandler* getInstance();
  // Unloads the plugin and deletes the handler.
  static void distructInstance();

  AmazonLoginHandler(const AmazonLoginHandler&) = delete;
  AmazonLoginHandler& operator=(const AmazonLoginHandler&) = delete;

  // Loads the plugin again (a failed load forgets it) and asks whether a user is logged in.
  void initVoiceCommand();
  void init();
  void login(Callback callback);
  void fetchDetails(Callback callback);
  void getAccessToken(Callback callback);
  std::string getUserId();
  std::string getUserName();
  std::string getEmail();
  void signOut();

  static AmazonLoginHandler* m_voiceCommandHandler;

 private:
  AmazonLoginHandler() = default;
  ~AmazonLoginHandler();

  // Loads the plugin and asks "checkIfUserAlreadyLogedIn".
  void load();
  // The plugin, or null after the log line.
  vistrel::plugin::ProtocolAmazonUser* plugin();
  // |callback| wrapped so that it runs on the main thread.
  static Callback onMain(Callback callback);
  std::string text(const char* operation);

  const char* const tag_ = "AmazonLoginHandler";
};

#endif  // SHARED_SERVICES_AMAZON_LOGIN_HANDLER_H_
