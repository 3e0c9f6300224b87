// IP address values and their text forms.
#include "talk/base/ipaddress.h"

#include <arpa/inet.h>

#include <cstring>

namespace talk_base {

IPAddress::IPAddress() : family_(AF_UNSPEC) { std::memset(&u_, 0, sizeof(u_)); }

IPAddress::IPAddress(const in_addr& ip4) : family_(AF_INET) {
  std::memset(&u_, 0, sizeof(u_));
  u_.ip4 = ip4;
}

IPAddress::IPAddress(const in6_addr& ip6) : family_(AF_INET6) { u_.ip6 = ip6; }

IPAddress::IPAddress(uint32_t ip_in_host_byte_order) : family_(AF_INET) {
  std::memset(&u_, 0, sizeof(u_));
  u_.ip4.s_addr = htonl(ip_in_host_byte_order);
}

in_addr IPAddress::ipv4_address() const { return u_.ip4; }
in6_addr IPAddress::ipv6_address() const { return u_.ip6; }

size_t IPAddress::Size() const {
  switch (family_) {
    case AF_INET:
      return sizeof(in_addr);
    case AF_INET6:
      return sizeof(in6_addr);
  }
  return 0;
}

std::string IPAddress::ToString() const {
  char buf[INET6_ADDRSTRLEN] = {0};
  if (family_ != AF_INET && family_ != AF_INET6) return std::string();
  if (!inet_ntop(family_, &u_, buf, sizeof(buf))) return std::string();
  return buf;
}

uint32_t IPAddress::v4AddressAsHostOrderInteger() const {
  return family_ == AF_INET ? ntohl(u_.ip4.s_addr) : 0;
}

bool IPAddress::operator==(const IPAddress& other) const {
  if (family_ != other.family_) return false;
  if (family_ == AF_INET) return u_.ip4.s_addr == other.u_.ip4.s_addr;
  if (family_ == AF_INET6) return std::memcmp(&u_.ip6, &other.u_.ip6, sizeof(in6_addr)) == 0;
  return true;  // both nil
}

bool IPAddress::operator<(const IPAddress& other) const {
  if (family_ != other.family_) return family_ < other.family_;
  if (family_ == AF_INET) return v4AddressAsHostOrderInteger() < other.v4AddressAsHostOrderInteger();
  if (family_ == AF_INET6) return std::memcmp(&u_.ip6, &other.u_.ip6, sizeof(in6_addr)) < 0;
  return false;
}

bool IPFromString(const std::string& str, IPAddress* out) {
  in_addr a4;
  in6_addr a6;
  if (inet_pton(AF_INET, str.c_str(), &a4) == 1) {
    *out = IPAddress(a4);
    return true;
  }
  if (inet_pton(AF_INET6, str.c_str(), &a6) == 1) {
    *out = IPAddress(a6);
    return true;
  }
  *out = IPAddress();
  return false;
}

bool IPIsAny(const IPAddress& ip) {
  if (ip.family() == AF_INET) return ip.v4AddressAsHostOrderInteger() == INADDR_ANY;
  if (ip.family() == AF_INET6) {
    in6_addr a = ip.ipv6_address();
    return IN6_IS_ADDR_UNSPECIFIED(&a);
  }
  return false;
}

bool IPIsLoopback(const IPAddress& ip) {
  if (ip.family() == AF_INET) return (ip.v4AddressAsHostOrderInteger() >> 24) == 127;
  if (ip.family() == AF_INET6) {
    in6_addr a = ip.ipv6_address();
    return IN6_IS_ADDR_LOOPBACK(&a);
  }
  return false;
}

bool IPIsPrivate(const IPAddress& ip) {
  if (ip.family() == AF_INET) {
    uint32_t v = ip.v4AddressAsHostOrderInteger();
    return (v >> 24) == 10 || (v >> 20) == ((172u << 4) | 1) || (v >> 16) == ((192u << 8) | 168) ||
           IPIsLoopback(ip);
  }
  if (ip.family() == AF_INET6) {
    in6_addr a = ip.ipv6_address();
    return IN6_IS_ADDR_LINKLOCAL(&a) || IN6_IS_ADDR_LOOPBACK(&a) || (a.s6_addr[0] & 0xfe) == 0xfc;
  }
  return false;
}

bool IPIsUnspec(const IPAddress& ip) { return ip.family() == AF_UNSPEC; }

bool IPIsConnectable(const IPAddress& ip) { return !IPIsUnspec(ip) && !IPIsAny(ip); }

}  // namespace talk_base
