// Where and as whom the client connects, and the facts its login element carries.
#ifndef XMPP_XMPPCLIENTSETTINGS_H_
#define XMPP_XMPPCLIENTSETTINGS_H_

#include <string>

#include "talk/base/cryptstring.h"
#include "talk/base/socketaddress.h"
#include "shared/foundation/location_struct.h"

namespace buzz {

// The account part of the settings.
class XmppUserSettings {
 public:
  XmppUserSettings() = default;
  XmppUserSettings(const XmppUserSettings&) = default;
  XmppUserSettings& operator=(const XmppUserSettings&) = default;

  void set_user(const std::string& user) { user_ = user; }
  // Makes the user name from a guest id: the lower-case hex MD5 of its bytes.
  void set_user_MD5(const std::string& id);
  void set_host(const std::string& host) { host_ = host; }
  void set_pass(const talk_base::CryptString& pass) { pass_ = pass; }
  void set_auth_cookie(const std::string& cookie) { auth_cookie_ = cookie; }
  void set_resource(const std::string& resource) { resource_ = resource; }
  void set_use_tls(bool use_tls) { use_tls_ = use_tls; }
  void set_allow_plain(bool allow_plain) { allow_plain_ = allow_plain; }

  const std::string& user() const { return user_; }
  const std::string& host() const { return host_; }
  const talk_base::CryptString& pass() const { return pass_; }
  const std::string& auth_cookie() const { return auth_cookie_; }
  const std::string& resource() const { return resource_; }
  bool use_tls() const { return use_tls_; }
  bool allow_plain() const { return allow_plain_; }

 private:
  std::string user_;
  std::string host_;
  talk_base::CryptString pass_;
  std::string auth_cookie_;
  std::string resource_;
  bool use_tls_ = false;
  bool allow_plain_ = false;
};

// The one connection settings record of the process, owned by the session hub.
class XmppClientSettings : public XmppUserSettings {
 public:
  XmppClientSettings() = default;
  XmppClientSettings(const XmppClientSettings&) = default;
  XmppClientSettings& operator=(const XmppClientSettings&) = default;
  ~XmppClientSettings() = default;

  void set_server(const talk_base::SocketAddress& server) { server_ = server; }
  void set_game_server(const std::string& jid) { game_server_ = jid; }
  void set_proxy(const std::string& host, int port) {
    proxy_host_ = host;
    proxy_port_ = port;
  }
  void set_use_proxy_auth(bool f) { use_proxy_auth_ = f; }
  void set_proxy_user(const std::string& user) { proxy_user_ = user; }
  void set_proxy_pass(const talk_base::CryptString& pass) { proxy_pass_ = pass; }
  void set_version(const std::string& version) { version_ = version; }
  void set_platform(const std::string& platform) { platform_ = platform; }
  void set_iap_app_key(const std::string& key) { iap_app_key_ = key; }
  void set_language(const std::string& language) { language_ = language; }
  void set_app_name(const std::string& name) { app_name_ = name; }
  void set_notify_url(const std::string& url) { notify_url_ = url; }
  void set_network_type(const std::string& type) { network_type_ = type; }
  // The device position; "0.0" in either part means none is known.
  void set_location(const LocationStruct& location) { location_ = location; }
  void set_auth_type(const std::string& type) { auth_type_ = type; }
  void set_device_id(const std::string& id) { device_id_ = id; }
  void set_old_user_device_id(const std::string& id) { old_user_device_id_ = id; }
  void set_old_user_android_id(const std::string& id) { old_user_android_id_ = id; }

  const talk_base::SocketAddress& server() const { return server_; }
  // Writable: the address cache and the socket store the resolved address here.
  talk_base::SocketAddress& mutable_server() { return server_; }
  const std::string& game_server() const { return game_server_; }
  const std::string& proxy_host() const { return proxy_host_; }
  int proxy_port() const { return proxy_port_; }
  bool use_proxy_auth() const { return use_proxy_auth_; }
  const std::string& proxy_user() const { return proxy_user_; }
  const talk_base::CryptString& proxy_pass() const { return proxy_pass_; }
  const std::string& version() const { return version_; }
  const std::string& platform() const { return platform_; }
  const std::string& iap_app_key() const { return iap_app_key_; }
  const std::string& language() const { return language_; }
  const std::string& app_name() const { return app_name_; }
  const std::string& notify_url() const { return notify_url_; }
  const std::string& network_type() const { return network_type_; }
  const LocationStruct& location() const { return location_; }
  const std::string& auth_type() const { return auth_type_; }
  const std::string& device_id() const { return device_id_; }
  const std::string& old_user_device_id() const { return old_user_device_id_; }
  const std::string& old_user_android_id() const { return old_user_android_id_; }

 private:
  talk_base::SocketAddress server_;
  std::string game_server_;
  std::string proxy_host_;
  int proxy_port_ = 80;
  bool use_proxy_auth_ = false;
  std::string proxy_user_;
  talk_base::CryptString proxy_pass_;
  std::string version_;
  std::string platform_;
  std::string iap_app_key_;
  std::string language_ = "english";
  std::string app_name_;
  std::string notify_url_;
  std::string network_type_;
  LocationStruct location_;
  std::string auth_type_;
  std::string device_id_;
  std::string old_user_device_id_;
  std::string old_user_android_id_;
};

}  // namespace buzz

#endif  // XMPP_XMPPCLIENTSETTINGS_H_
