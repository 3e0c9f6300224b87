// IP addresses, socket addresses, their text forms and resolution through a replaceable resolver.
#include "talk/base/socketaddress.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include "talk/base/resolver.h"

namespace talk_base {
namespace {

IPAddress IP(const char* text) {
  IPAddress ip;
  EXPECT_TRUE(IPFromString(text, &ip)) << text;
  return ip;
}

TEST(IPAddressTest, TextFormsAndClasses) {
  struct Case {
    const char* text;
    int family;
    bool any, loopback, is_private;
  };
  for (const Case& c : {Case{"0.0.0.0", AF_INET, true, false, false},
                        Case{"127.0.0.1", AF_INET, false, true, true},
                        Case{"10.1.2.3", AF_INET, false, false, true},
                        Case{"172.16.0.1", AF_INET, false, false, true},
                        Case{"172.32.0.1", AF_INET, false, false, false},
                        Case{"192.168.1.1", AF_INET, false, false, true},
                        Case{"93.184.216.34", AF_INET, false, false, false},
                        Case{"::", AF_INET6, true, false, false},
                        Case{"::1", AF_INET6, false, true, true}}) {
    SCOPED_TRACE(c.text);
    IPAddress ip = IP(c.text);
    EXPECT_EQ(c.family, ip.family());
    EXPECT_EQ(c.text, ip.ToString());
    EXPECT_EQ(c.any, IPIsAny(ip));
    EXPECT_EQ(c.loopback, IPIsLoopback(ip));
    EXPECT_EQ(c.is_private, IPIsPrivate(ip));
    EXPECT_EQ(!c.any, IPIsConnectable(ip));
  }
  IPAddress nil;
  EXPECT_TRUE(nil.IsNil());
  EXPECT_FALSE(IPIsAny(nil));
  EXPECT_FALSE(IPIsConnectable(nil));
  EXPECT_EQ("", nil.ToString());
  for (const char* bad : {"", "1.2.3", "1.2.3.256", "host.example", "1.2.3.4 "}) {
    IPAddress out = IP("1.2.3.4");
    EXPECT_FALSE(IPFromString(bad, &out)) << bad;
    EXPECT_TRUE(out.IsNil());
  }
  EXPECT_EQ(IPAddress(INADDR_ANY), IP("0.0.0.0"));
  EXPECT_EQ(0x7f000001u, IP("127.0.0.1").v4AddressAsHostOrderInteger());
  EXPECT_LT(IP("1.2.3.4"), IP("1.2.3.5"));
}

TEST(SocketAddressTest, HostNamesLiteralsAndResolution) {
  SocketAddress named("talk.example", 5222);
  EXPECT_EQ("talk.example", named.hostname());
  EXPECT_TRUE(named.IsUnresolvedIP());
  EXPECT_FALSE(named.IsComplete());
  EXPECT_EQ("talk.example:5222", named.ToString());

  SocketAddress literal("192.0.2.7", 443);
  EXPECT_FALSE(literal.IsUnresolvedIP());
  EXPECT_TRUE(literal.IsComplete());
  EXPECT_EQ("192.0.2.7", literal.IPAsString());

  // A resolved IP keeps the name; a nil IP makes the address unresolved again.
  named.SetResolvedIP(IP("192.0.2.9"));
  EXPECT_EQ("talk.example", named.hostname());
  EXPECT_FALSE(named.IsUnresolvedIP());
  EXPECT_TRUE(named.IsComplete());
  named.SetResolvedIP(IPAddress());
  EXPECT_TRUE(named.IsUnresolvedIP());

  SocketAddress v6(IP("::1"), 80);
  EXPECT_EQ("[::1]:80", v6.ToString());
  EXPECT_TRUE(SocketAddress().IsNil());
  EXPECT_TRUE(SocketAddress(0u, 5222).IsAnyIP());
}

TEST(SocketAddressTest, FromString) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  for (const Case& c : {Case{"example.org:5222", true, "example.org", 5222},
                        Case{"10.0.0.1:1", true, "10.0.0.1", 1},
                        Case{"[::1]:8080", true, "::1", 8080},
                        Case{"example.org", false, "", 0},
                        Case{":5222", false, "", 0},
                        Case{"example.org:", false, "", 0},
                        Case{"example.org:70000", false, "", 0},
                        Case{"example.org:5x", false, "", 0},
                        Case{"[::1]8080", false, "", 0},
                        Case{"::1:8080", false, "", 0}}) {
    SCOPED_TRACE(c.text);
    SocketAddress addr;
    EXPECT_EQ(c.ok, addr.FromString(c.text));
    EXPECT_EQ(c.host, addr.hostname());
    EXPECT_EQ(c.port, addr.port());
  }
}

TEST(SocketAddressTest, ResolutionGoesThroughTheInstalledResolver) {
  MapResolver resolver;
  resolver.AddHost("game.test", {IP("192.0.2.1"), IP("192.0.2.2"), IP("192.0.2.3")});
  ScopedResolver scoped(&resolver);
  EXPECT_EQ(&resolver, GetResolver());

  std::vector<IPAddress> all;
  EXPECT_EQ(0, GetResolver()->Resolve("game.test", AF_INET, &all));
  EXPECT_EQ(3u, all.size());

  SocketAddress addr("game.test", 5222);
  EXPECT_TRUE(addr.ResolveIP());
  EXPECT_EQ(IP("192.0.2.1"), addr.ipaddr());
  EXPECT_EQ("game.test", addr.hostname());
  EXPECT_EQ(2, resolver.lookups("game.test"));
  EXPECT_TRUE(addr.ResolveIP());  // already resolved: no lookup
  EXPECT_EQ(2, resolver.lookups("game.test"));
  EXPECT_TRUE(addr.ResolveIP(true));
  EXPECT_EQ(3, resolver.lookups("game.test"));

  // An IP literal never reaches the resolver.
  IPAddress out;
  EXPECT_TRUE(SocketAddress::StringToIP("192.0.2.50", &out));
  EXPECT_EQ(0, resolver.lookups("192.0.2.50"));
  EXPECT_TRUE(SocketAddress::StringToIP("game.test", &out));
  EXPECT_EQ(IP("192.0.2.1"), out);
  EXPECT_FALSE(SocketAddress::StringToIP("game.test", &out, false));
  EXPECT_TRUE(out.IsNil());
}

TEST(SocketAddressTest, AFailedResolutionIsAFailureNotTheAnyAddress) {
  MapResolver resolver;
  ScopedResolver scoped(&resolver);
  SocketAddress addr("missing.test", 5222);
  int error = 0;
  EXPECT_FALSE(addr.ResolveIP(false, &error));
  EXPECT_EQ(EAI_NONAME, error);
  EXPECT_TRUE(addr.IsUnresolvedIP());
  EXPECT_FALSE(addr.IsAnyIP());
  EXPECT_FALSE(addr.IsComplete());
  IPAddress out = IP("1.2.3.4");
  EXPECT_FALSE(SocketAddress::StringToIP("missing.test", &out));
  EXPECT_TRUE(out.IsNil());
  EXPECT_FALSE(SocketAddress("", 5222).ResolveIP());
}

TEST(SocketAddressTest, TheSystemResolverIsTheDefault) {
  EXPECT_NE(nullptr, dynamic_cast<SystemResolver*>(GetResolver()));
  SocketAddress addr("localhost", 80);
  ASSERT_TRUE(addr.ResolveIP());
  EXPECT_EQ(AF_INET, addr.family());
  EXPECT_TRUE(addr.IsLoopbackIP());
  std::vector<IPAddress> none;
  EXPECT_NE(0, SystemResolver().Resolve("no-such-host.invalid", AF_INET, &none));
  EXPECT_TRUE(none.empty());
}

TEST(SocketAddressTest, Comparisons) {
  EXPECT_EQ(SocketAddress("10.0.0.1", 1), SocketAddress(IP("10.0.0.1"), 1));
  EXPECT_NE(SocketAddress("10.0.0.1", 1), SocketAddress("10.0.0.1", 2));
  EXPECT_EQ(SocketAddress("a.test", 1), SocketAddress("a.test", 1));
  EXPECT_NE(SocketAddress("a.test", 1), SocketAddress("b.test", 1));
  EXPECT_EQ(SocketAddress("a.test", 1).Hash(), SocketAddress("a.test", 1).Hash());
}

}  // namespace
}  // namespace talk_base
