// A socket address: host name and/or IP address, and a port.
#ifndef TALK_BASE_SOCKETADDRESS_H_
#define TALK_BASE_SOCKETADDRESS_H_

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <iosfwd>
#include <string>

#include "talk/base/ipaddress.h"

namespace talk_base {

// A host name, an IP address and a port. An address made from a host name
// that is not an IP literal is unresolved until ResolveIP (or SetResolvedIP)
// gives it an IP; a failed resolution leaves it unresolved, never 0.0.0.0.
class SocketAddress {
 public:
  // The nil address: no host name, nil IP, port 0.
  SocketAddress();
  // From a host name or an IP literal and a port.
  SocketAddress(const std::string& hostname, int port);
  // From a host-order IPv4 integer and a port.
  SocketAddress(uint32_t ip_as_host_order_integer, int port);
  SocketAddress(const IPAddress& ip, int port);

  // Back to the nil address.
  void Clear();
  // No host name, nil IP and port 0.
  bool IsNil() const;
  // Has a connectable IP and a port.
  bool IsComplete() const;

  // Sets the IP and forgets the host name.
  void SetIP(uint32_t ip_as_host_order_integer);
  void SetIP(const IPAddress& ip);
  // Sets the host name; an IP literal also sets the IP, anything else
  // clears it (the address is then unresolved).
  void SetIP(const std::string& hostname);
  // Sets the IP and keeps the host name (a nil IP makes it unresolved again).
  void SetResolvedIP(uint32_t ip_as_host_order_integer);
  void SetResolvedIP(const IPAddress& ip);
  void SetPort(int port);

  const std::string& hostname() const { return hostname_; }
  const IPAddress& ipaddr() const { return ip_; }
  // The IP as a host-order integer (0 when not IPv4).
  uint32_t ip() const { return ip_.v4AddressAsHostOrderInteger(); }
  int family() const { return ip_.family(); }
  uint16_t port() const { return port_; }

  // The host name, or the IP text when there is no host name (IPv6 in brackets).
  std::string HostAsURIString() const;
  // The IP text (empty when unresolved).
  std::string IPAsString() const;
  std::string PortAsString() const;
  // "host:port" (the host as in HostAsURIString).
  std::string ToString() const;
  // Parses "host:port", "a.b.c.d:port" or "[v6]:port"; false leaves the address nil.
  bool FromString(const std::string& str);

  bool IsAnyIP() const { return IPIsAny(ip_); }
  bool IsLoopbackIP() const { return IPIsLoopback(ip_); }
  bool IsPrivateIP() const { return IPIsPrivate(ip_); }
  // Has a host name that is not an IP literal and no IP yet.
  bool IsUnresolvedIP() const;

  // Resolves the host name through the installed resolver (resolver.h),
  // taking its first IPv4 address. Without |force| an address that already
  // has an IP is left alone. Returns false when there is nothing to resolve
  // or the resolution failed; the IP is then unchanged and |error| (when
  // given) holds the resolver's code.
  bool ResolveIP(bool force = false, int* error = nullptr);

  // Same IP (see EqualIPs) and port.
  bool operator==(const SocketAddress& addr) const;
  bool operator!=(const SocketAddress& addr) const { return !(*this == addr); }
  bool operator<(const SocketAddress& addr) const;
  // Same IP; when that IP is nil or an any-address, also the same host name.
  bool EqualIPs(const SocketAddress& addr) const;
  bool EqualPorts(const SocketAddress& addr) const { return port_ == addr.port_; }
  size_t Hash() const;

  // Writes the IP and port in system form; returns the length used, 0 for
  // an address without IP.
  size_t ToSockAddrStorage(sockaddr_storage* saddr) const;
  bool FromSockAddr(const sockaddr_in& saddr);
  bool FromSockAddrStorage(const sockaddr_storage& saddr);

  // The IP of |str|: an IP literal as is; otherwise, with |use_dns|, the
  // first IPv4 address the installed resolver gives. True when |out| is not nil.
  static bool StringToIP(const std::string& str, IPAddress* out, bool use_dns = true);

 private:
  std::string hostname_;
  IPAddress ip_;
  uint16_t port_ = 0;
  bool literal_ = false;  // hostname_ is the text of ip_
};

std::ostream& operator<<(std::ostream& os, const SocketAddress& addr);

}  // namespace talk_base

#endif  // TALK_BASE_SOCKETADDRESS_H_
