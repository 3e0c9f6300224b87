// IPv4 and IPv6 addresses as values, with their text forms.
#ifndef TALK_BASE_IPADDRESS_H_
#define TALK_BASE_IPADDRESS_H_

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace talk_base {

// An IP address of family AF_INET or AF_INET6, or the nil address
// (AF_UNSPEC) that stands for "no address".
class IPAddress {
 public:
  // The nil address.
  IPAddress();
  explicit IPAddress(const in_addr& ip4);
  explicit IPAddress(const in6_addr& ip6);
  // An IPv4 address from a host-order integer (INADDR_ANY gives 0.0.0.0).
  explicit IPAddress(uint32_t ip_in_host_byte_order);

  int family() const { return family_; }
  in_addr ipv4_address() const;
  in6_addr ipv6_address() const;
  // Bytes of the address: 4, 16, or 0 for the nil address.
  size_t Size() const;
  // Dotted quad or IPv6 text; the empty text for the nil address.
  std::string ToString() const;
  // The IPv4 address as a host-order integer; 0 for other families.
  uint32_t v4AddressAsHostOrderInteger() const;
  // True for the nil address.
  bool IsNil() const { return family_ == AF_UNSPEC; }

  bool operator==(const IPAddress& other) const;
  bool operator!=(const IPAddress& other) const { return !(*this == other); }
  // Orders by family, then by address bytes.
  bool operator<(const IPAddress& other) const;

 private:
  int family_;
  union {
    in_addr ip4;
    in6_addr ip6;
  } u_;
};

// Parses an IPv4 or IPv6 literal. On failure |out| becomes nil and false is returned.
bool IPFromString(const std::string& str, IPAddress* out);
// 0.0.0.0 or ::.
bool IPIsAny(const IPAddress& ip);
bool IPIsLoopback(const IPAddress& ip);
bool IPIsPrivate(const IPAddress& ip);
// The nil address.
bool IPIsUnspec(const IPAddress& ip);
// Neither nil nor an any-address: something that can be connected to.
bool IPIsConnectable(const IPAddress& ip);

}  // namespace talk_base

#endif  // TALK_BASE_IPADDRESS_H_
