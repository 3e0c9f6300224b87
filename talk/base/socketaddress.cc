// Socket addresses, their text forms and their resolution.
#include "talk/base/socketaddress.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "talk/base/resolver.h"

namespace talk_base {

// Keeps a host name, an IP and a port together and converts them to and from text and the system's
// sockaddr structures. Text given to SetIP is either an IP literal, usable at once, or a name that
// stays pending until ResolveIP asks the installed resolver; literal_ records which. Parsing and
// sockaddr conversion store their results through SetIP and SetPort, so a success replaces all
// three parts. Comparisons use the stored values and do no lookup.
SocketAddress::SocketAddress() { Clear(); }

SocketAddress::SocketAddress(const std::string& hostname, int port) {
  SetIP(hostname);
  SetPort(port);
}

SocketAddress::SocketAddress(uint32_t ip_as_host_order_integer, int port) {
  SetIP(IPAddress(ip_as_host_order_integer));
  SetPort(port);
}

SocketAddress::SocketAddress(const IPAddress& ip, int port) {
  SetIP(ip);
  SetPort(port);
}

void SocketAddress::Clear() {
  hostname_.clear();
  literal_ = false;
  ip_ = IPAddress();
  port_ = 0;
}

bool SocketAddress::IsNil() const { return hostname_.empty() && IPIsUnspec(ip_) && port_ == 0; }

bool SocketAddress::IsComplete() const { return IPIsConnectable(ip_) && port_ != 0; }

void SocketAddress::SetIP(uint32_t ip_as_host_order_integer) {
  SetIP(IPAddress(ip_as_host_order_integer));
}

// Drops the host name, since it no longer describes the new IP; the port is left alone.
// SetResolvedIP is the variant that keeps the name.
void SocketAddress::SetIP(const IPAddress& ip) {
  hostname_.clear();
  literal_ = false;
  ip_ = ip;
}

void SocketAddress::SetIP(const std::string& hostname) {
  hostname_ = hostname;
  literal_ = IPFromString(hostname, &ip_);
}

void SocketAddress::SetResolvedIP(uint32_t ip_as_host_order_integer) {
  SetResolvedIP(IPAddress(ip_as_host_order_integer));
}

// The name stays, so the address still prints as the host and can be resolved again with force.
void SocketAddress::SetResolvedIP(const IPAddress& ip) {
  ip_ = ip;
  literal_ = false;
}

// The cast keeps the low 16 bits, so 65536 would be stored as 0; FromString checks the range
// before calling this.
void SocketAddress::SetPort(int port) { port_ = static_cast<uint16_t>(port); }

// A literal is never pending, whatever its IP, because there is no name to look up.
bool SocketAddress::IsUnresolvedIP() const {
  return IPIsUnspec(ip_) && !literal_ && !hostname_.empty();
}

// IPv6 needs brackets so that its colons can't be confused with the one before the port: the
// literal ::1 with port 80 prints as [::1]:80. A resolved name prints as the name, not its IP.
std::string SocketAddress::HostAsURIString() const {
  if (!hostname_.empty() && !(literal_ && ip_.family() == AF_INET6)) return hostname_;
  if (ip_.family() == AF_INET6) return "[" + ip_.ToString() + "]";
  return ip_.ToString();
}

std::string SocketAddress::IPAsString() const { return ip_.ToString(); }

std::string SocketAddress::PortAsString() const { return std::to_string(port_); }

std::string SocketAddress::ToString() const { return HostAsURIString() + ":" + PortAsString(); }

// Clears first and stores only after every check has passed, so a failed parse leaves an empty
// address, not the previous one.
bool SocketAddress::FromString(const std::string& str) {
  Clear();
  std::string host;
  std::string port;
  if (!str.empty() && str[0] == '[') {
    size_t close = str.find(']');
    if (close == std::string::npos || close + 1 >= str.size() || str[close + 1] != ':') {
      return false;
    }
    // For [::1]:80 the bracket closes at index 4, so the host is the 3 characters from index 1 and
    // the port starts at index 6.
    host = str.substr(1, close - 1);
    port = str.substr(close + 2);
    IPAddress ip;
    if (!IPFromString(host, &ip) || ip.family() != AF_INET6) return false;
  } else {
    size_t colon = str.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = str.substr(0, colon);
    port = str.substr(colon + 1);
    // A second colon means an unbracketed IPv6 address, where the port can't be told from the last
    // group: ::1:80 is rejected.
    if (host.find(':') != std::string::npos) return false;
  }
  // At most five digits reach atoi, so the largest value is 99999 and can't overflow; the next
  // check cuts it to 65535. Signs and spaces are refused here as well.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  int port_number = std::atoi(port.c_str());
  if (port_number > 65535) return false;
  SetIP(host);
  SetPort(port_number);
  return true;
}

// The stored IP changes only on success, so a forced lookup that fails keeps the earlier address.
// An address set from a bare IP has no name and fails with EAI_NONAME.
bool SocketAddress::ResolveIP(bool force, int* error) {
  if (error) *error = 0;
  if (hostname_.empty()) {
    if (error) *error = EAI_NONAME;
    return false;
  }
  if (!force && !IsUnresolvedIP()) return true;
  // Even with force, a literal needs no lookup.
  if (literal_) return true;
  std::vector<IPAddress> addresses;
  // Asks for IPv4 only, and the first address found wins.
  int err = GetResolver()->Resolve(hostname_, AF_INET, &addresses);
  if (err != 0 || addresses.empty()) {
    // A resolver that reports success but gives no addresses still yields a non-zero error.
    if (error) *error = err != 0 ? err : EAI_NONAME;
    return false;
  }
  ip_ = addresses.front();
  return true;
}

bool SocketAddress::operator==(const SocketAddress& addr) const {
  return EqualIPs(addr) && EqualPorts(addr);
}

bool SocketAddress::operator<(const SocketAddress& addr) const {
  if (ip_ != addr.ip_) return ip_ < addr.ip_;
  if (hostname_ != addr.hostname_) return hostname_ < addr.hostname_;
  return port_ < addr.port_;
}

// Two different names resolved to the same connectable IP are equal here, while two pending names
// are equal only if they match exactly.
bool SocketAddress::EqualIPs(const SocketAddress& addr) const {
  // Addresses without a usable IP are told apart by their host names.
  return ip_ == addr.ip_ && (IPIsConnectable(ip_) || hostname_ == addr.hostname_);
}

size_t SocketAddress::Hash() const {
  return std::hash<std::string>()(hostname_) ^ std::hash<std::string>()(ip_.ToString()) ^
         (static_cast<size_t>(port_) << 16);
}

// Returns the length that goes with the filled structure, or 0 with the storage zeroed when the IP
// is neither IPv4 nor IPv6. Ports are held in host order and swapped to network order here.
size_t SocketAddress::ToSockAddrStorage(sockaddr_storage* saddr) const {
  std::memset(saddr, 0, sizeof(*saddr));
  if (ip_.family() == AF_INET) {
    sockaddr_in* sin = reinterpret_cast<sockaddr_in*>(saddr);
    sin->sin_family = AF_INET;
    sin->sin_port = htons(port_);
    sin->sin_addr = ip_.ipv4_address();
    return sizeof(sockaddr_in);
  }
  if (ip_.family() == AF_INET6) {
    sockaddr_in6* sin6 = reinterpret_cast<sockaddr_in6*>(saddr);
    sin6->sin6_family = AF_INET6;
    sin6->sin6_port = htons(port_);
    sin6->sin6_addr = ip_.ipv6_address();
    return sizeof(sockaddr_in6);
  }
  return 0;
}

// The family is checked before anything is stored, so a mismatch leaves the address unchanged.
bool SocketAddress::FromSockAddr(const sockaddr_in& saddr) {
  if (saddr.sin_family != AF_INET) return false;
  SetIP(IPAddress(saddr.sin_addr));
  SetPort(ntohs(saddr.sin_port));
  return true;
}

bool SocketAddress::FromSockAddrStorage(const sockaddr_storage& saddr) {
  if (saddr.ss_family == AF_INET) {
    return FromSockAddr(*reinterpret_cast<const sockaddr_in*>(&saddr));
  }
  if (saddr.ss_family == AF_INET6) {
    const sockaddr_in6* sin6 = reinterpret_cast<const sockaddr_in6*>(&saddr);
    SetIP(IPAddress(sin6->sin6_addr));
    SetPort(ntohs(sin6->sin6_port));
    return true;
  }
  return false;
}

// A literal is accepted without a lookup even when use_dns is set.
bool SocketAddress::StringToIP(const std::string& str, IPAddress* out, bool use_dns) {
  if (IPFromString(str, out)) return true;
  *out = IPAddress();
  if (!use_dns) return false;
  std::vector<IPAddress> addresses;
  if (GetResolver()->Resolve(str, AF_INET, &addresses) != 0 || addresses.empty()) return false;
  *out = addresses.front();
  // An answer that is the unspecified address counts as a failure.
  return !IPIsUnspec(*out);
}

std::ostream& operator<<(std::ostream& os, const SocketAddress& addr) {
  return os << addr.ToString();
}

}  // namespace talk_base
