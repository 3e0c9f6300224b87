// The process-wide cache of the game server's resolved addresses, handed out in rotation.
#ifndef XMPP_SERVERADDRESSCACHE_H_
#define XMPP_SERVERADDRESSCACHE_H_

#include <cstddef>
#include <optional>
#include <string>

#include "talk/base/ipaddress.h"

namespace talk_base {

class SocketAddress;

// One cached address of a host.
struct DNSCache {
  std::string host;  // the host name as given, compared byte for byte
  IPAddress ip;
  bool operator==(const DNSCache& other) const { return host == other.host && ip == other.ip; }
};

// Every operation takes one lock, so the cache may be used from the main
// thread (clearCache on a reachability change) and the XMPP thread at once.
class ServerAddressCache {
 public:
  // The ip of the first entry of |host|; the nil address when there is none.
  static IPAddress FindCachedHost(const std::string& host);
  // Whether the pair is stored.
  static bool FindCachedHost(const std::string& host, const IPAddress& ip);
  // Stores the pair once, at a random place that is never the front of a non-empty list.
  static void AddCachedHost(const std::string& host, const IPAddress& ip);
  // A copy of the first entry of |host|, which moves to the end of the list;
  // none when the host has no entry. Successive calls rotate through its addresses.
  static std::optional<DNSCache> next(const std::string& host);
  // Removes the first entry equal to |entry|.
  static void RemoveCachedHost(const DNSCache& entry);
  static size_t CacheSize();
  static void clearCache();
  // 0 for an empty list, else rand() modulo the size.
  static size_t getRandomIndex();

  // The IP of |host|: an IP literal as is; otherwise, with |use_dns|, the
  // first cached address, or else every IPv4 address the resolver gives is
  // cached and the last one is taken. True when |out| is not nil.
  static bool StringToIP(const std::string& host, IPAddress* out, bool use_dns = true);
  // Gives |address| the IP of its host name through StringToIP, keeping the
  // name. Without |force| an address that has an IP is left alone. False
  // when the name does not resolve: the address then stays without an IP.
  static bool ResolveIP(SocketAddress* address, bool force = false);
};

}  // namespace talk_base

#endif  // XMPP_SERVERADDRESSCACHE_H_
