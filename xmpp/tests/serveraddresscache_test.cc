// The server address cache: rotation, removal, resolution through the resolver, and two threads at once.
#include "xmpp/serveraddresscache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include "talk/base/resolver.h"
#include "talk/base/socketaddress.h"

namespace talk_base {
namespace {

IPAddress Ip(const char* text) {
  IPAddress ip;
  EXPECT_TRUE(IPFromString(text, &ip)) << text;
  return ip;
}

class ServerAddressCacheTest : public testing::Test {
 protected:
  ServerAddressCacheTest() : scoped_(&resolver_) { ServerAddressCache::clearCache(); }
  ~ServerAddressCacheTest() override { ServerAddressCache::clearCache(); }

  // Hands out |count| entries of |host| and returns their addresses in order.
  static std::vector<std::string> Rotate(const std::string& host, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      std::optional<DNSCache> entry = ServerAddressCache::next(host);
      out.push_back(entry ? entry->ip.ToString() : "none");
    }
    return out;
  }

  MapResolver resolver_;
  ScopedResolver scoped_;
};

TEST_F(ServerAddressCacheTest, NextRotatesAndRemovedAddressesAreSkipped) {
  // A cache of one entry always appends, so the order here is A, B, C
  // only when the random place is the end; build it and read it back.
  ServerAddressCache::AddCachedHost("h", Ip("10.0.0.1"));
  ServerAddressCache::AddCachedHost("h", Ip("10.0.0.1"));
  EXPECT_EQ(ServerAddressCache::CacheSize(), 1u);
  ServerAddressCache::AddCachedHost("h", Ip("10.0.0.2"));
  EXPECT_EQ(Rotate("h", 2), std::vector<std::string>({"10.0.0.1", "10.0.0.2"}));
  ServerAddressCache::AddCachedHost("other", Ip("10.9.9.9"));
  ServerAddressCache::AddCachedHost("h", Ip("10.0.0.3"));
  EXPECT_EQ(ServerAddressCache::CacheSize(), 4u);

  std::vector<std::string> round = Rotate("h", 3);
  EXPECT_EQ(std::set<std::string>(round.begin(), round.end()).size(), 3u);
  EXPECT_EQ(Rotate("h", 3), round);  // round robin

  ServerAddressCache::RemoveCachedHost(DNSCache{"h", Ip(round[1].c_str())});
  EXPECT_EQ(Rotate("h", 4), std::vector<std::string>({round[0], round[2], round[0], round[2]}));
  ServerAddressCache::RemoveCachedHost(DNSCache{"", IPAddress()});
  EXPECT_EQ(ServerAddressCache::CacheSize(), 3u);
  EXPECT_EQ(ServerAddressCache::FindCachedHost("other"), Ip("10.9.9.9"));
  EXPECT_TRUE(ServerAddressCache::FindCachedHost("other", Ip("10.9.9.9")));
  EXPECT_FALSE(ServerAddressCache::FindCachedHost("other", Ip("10.0.0.1")));
  EXPECT_TRUE(ServerAddressCache::FindCachedHost("nobody").IsNil());
  EXPECT_FALSE(ServerAddressCache::next("nobody"));

  ServerAddressCache::clearCache();
  EXPECT_EQ(ServerAddressCache::CacheSize(), 0u);
  EXPECT_EQ(ServerAddressCache::getRandomIndex(), 0u);
}

TEST_F(ServerAddressCacheTest, ANewEntryLandsWhereTheRandomIndexSays) {
  // k = rand() mod n: k 0 appends, any other k inserts at index k, so a new
  // entry never goes to the front. The same draws replayed give the order.
  for (int seed = 0; seed < 20; ++seed) {
    std::srand(seed);
    std::vector<std::string> expected = {"10.0.0.1"};
    for (int i = 2; i <= 6; ++i) {
      const size_t k = static_cast<size_t>(std::rand()) % expected.size();
      const std::string text = "10.0.0." + std::to_string(i);
      if (k == 0) {
        expected.push_back(text);
      } else {
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(k), text);
      }
    }
    std::srand(seed);
    ServerAddressCache::clearCache();
    for (int i = 1; i <= 6; ++i) {
      const std::string text = "10.0.0." + std::to_string(i);
      ServerAddressCache::AddCachedHost("h", Ip(text.c_str()));
    }
    EXPECT_EQ(Rotate("h", 6), expected) << seed;
  }
}

TEST_F(ServerAddressCacheTest, ResolutionCachesEveryAddressAndTakesTheLast) {
  resolver_.AddHost("game.test", {Ip("127.0.0.2"), Ip("127.0.0.3"), Ip("127.0.0.1")});
  IPAddress out;
  EXPECT_TRUE(ServerAddressCache::StringToIP("game.test", &out));
  EXPECT_EQ(out, Ip("127.0.0.1"));
  EXPECT_EQ(ServerAddressCache::CacheSize(), 3u);

  // Cached from now on: the first cached address, without resolving.
  EXPECT_TRUE(ServerAddressCache::StringToIP("game.test", &out));
  EXPECT_EQ(out, Ip("127.0.0.2"));
  EXPECT_EQ(resolver_.lookups("game.test"), 1);

  SocketAddress server("game.test", 5222);
  EXPECT_TRUE(ServerAddressCache::ResolveIP(&server));
  EXPECT_EQ(server.hostname(), "game.test");
  EXPECT_EQ(server.ipaddr(), Ip("127.0.0.2"));
  EXPECT_EQ(server.port(), 5222);

  // A literal is taken as it is and touches nothing.
  EXPECT_TRUE(ServerAddressCache::StringToIP("10.1.2.3", &out));
  EXPECT_EQ(out, Ip("10.1.2.3"));
  EXPECT_EQ(ServerAddressCache::CacheSize(), 3u);
  EXPECT_FALSE(ServerAddressCache::StringToIP("game.test", &out, /*use_dns=*/false));
  EXPECT_TRUE(out.IsNil());
}

TEST_F(ServerAddressCacheTest, AHostThatDoesNotResolveFailsAndCachesNothing) {
  IPAddress out;
  EXPECT_FALSE(ServerAddressCache::StringToIP("nowhere.test", &out));
  EXPECT_TRUE(out.IsNil());
  SocketAddress server("nowhere.test", 5222);
  EXPECT_FALSE(ServerAddressCache::ResolveIP(&server));
  EXPECT_TRUE(server.ipaddr().IsNil());
  EXPECT_FALSE(server.IsAnyIP());

  // An any-address from the resolver is never cached, so never handed out.
  resolver_.AddHost("zero.test", {Ip("0.0.0.0")});
  ServerAddressCache::StringToIP("zero.test", &out);
  EXPECT_EQ(ServerAddressCache::CacheSize(), 0u);
}

TEST_F(ServerAddressCacheTest, MainAndXmppThreadsUseItAtOnce) {
  resolver_.AddHost("game.test", {Ip("127.0.0.2"), Ip("127.0.0.3"), Ip("127.0.0.1")});
  std::atomic<bool> stop{false};
  std::atomic<int> handed_out{0};
  // The XMPP thread resolves, rotates and removes as connection attempts do.
  std::thread xmpp([&] {
    while (!stop.load()) {
      SocketAddress server("game.test", 5222);
      ServerAddressCache::ResolveIP(&server);
      if (std::optional<DNSCache> entry = ServerAddressCache::next("game.test")) {
        EXPECT_EQ(entry->host, "game.test");
        EXPECT_FALSE(entry->ip.IsNil());
        ++handed_out;
        ServerAddressCache::RemoveCachedHost(*entry);
      }
      ServerAddressCache::CacheSize();
    }
  });
  // The main thread clears it on every reachability change.
  for (int i = 0; i < 2000; ++i) {
    ServerAddressCache::clearCache();
    EXPECT_LE(ServerAddressCache::CacheSize(), 3u);
    ServerAddressCache::FindCachedHost("game.test");
  }
  while (handed_out.load() < 100) std::this_thread::yield();
  stop = true;
  xmpp.join();
}

}  // namespace
}  // namespace talk_base
