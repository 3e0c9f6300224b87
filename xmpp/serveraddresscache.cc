// The process-wide cache of the game server's resolved addresses, handed out in rotation.
#include "xmpp/serveraddresscache.h"

#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "talk/base/resolver.h"
#include "talk/base/socketaddress.h"
#include "talk/base/thread_annotations.h"

namespace talk_base {
namespace {

struct Cache {
  std::mutex mutex;
  std::vector<DNSCache> entries GUARDED_BY(mutex);  // the list order is the rotation order
};

Cache& TheCache() {
  static Cache* cache = new Cache;  // never destroyed: threads may still use it at exit
  return *cache;
}

bool HasEntry(const std::vector<DNSCache>& entries, const std::string& host, const IPAddress& ip) {
  for (const DNSCache& entry : entries) {
    if (entry.host == host && entry.ip == ip) return true;
  }
  return false;
}

}  // namespace

IPAddress ServerAddressCache::FindCachedHost(const std::string& host) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  for (const DNSCache& entry : cache.entries) {
    if (entry.host == host) return entry.ip;
  }
  return IPAddress();
}

bool ServerAddressCache::FindCachedHost(const std::string& host, const IPAddress& ip) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  return HasEntry(cache.entries, host, ip);
}

void ServerAddressCache::AddCachedHost(const std::string& host, const IPAddress& ip) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  if (HasEntry(cache.entries, host, ip)) return;
  size_t n = cache.entries.size();
  size_t k = n == 0 ? 0 : static_cast<size_t>(std::rand()) % n;
  if (k == 0) {
    cache.entries.push_back(DNSCache{host, ip});
  } else {
    cache.entries.insert(cache.entries.begin() + static_cast<std::ptrdiff_t>(k), DNSCache{host, ip});
  }
}

std::optional<DNSCache> ServerAddressCache::next(const std::string& host) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
    if (it->host != host) continue;
    DNSCache entry = *it;
    cache.entries.erase(it);
    cache.entries.push_back(entry);
    return entry;
  }
  return std::nullopt;
}

void ServerAddressCache::RemoveCachedHost(const DNSCache& entry) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
    if (*it == entry) {
      cache.entries.erase(it);
      return;
    }
  }
}

size_t ServerAddressCache::CacheSize() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  return cache.entries.size();
}

void ServerAddressCache::clearCache() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.entries.clear();
}

size_t ServerAddressCache::getRandomIndex() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  size_t n = cache.entries.size();
  return n == 0 ? 0 : static_cast<size_t>(std::rand()) % n;
}

bool ServerAddressCache::StringToIP(const std::string& host, IPAddress* out, bool use_dns) {
  if (IPFromString(host, out)) return !out->IsNil();
  *out = IPAddress();
  if (!use_dns) return false;
  *out = FindCachedHost(host);
  if (out->IsNil()) {
    // Resolved without the lock held, so a slow lookup never blocks the other thread.
    std::vector<IPAddress> addresses;
    if (GetResolver()->Resolve(host, AF_INET, &addresses) == 0 && !addresses.empty()) {
      std::fprintf(stderr, "String To IP resolve %s \n", host.c_str());
      for (const IPAddress& address : addresses) {
        *out = address;
        std::fprintf(stderr, "%s resolved to %s\n", host.c_str(), address.ToString().c_str());
        if (IPIsConnectable(address)) AddCachedHost(host, address);
      }
    }
  }
  return !out->IsNil();
}

bool ServerAddressCache::ResolveIP(SocketAddress* address, bool force) {
  if (address->hostname().empty()) return false;
  if (!force && !address->ipaddr().IsNil()) return true;
  IPAddress ip;
  if (!StringToIP(address->hostname(), &ip, true)) return false;
  address->SetResolvedIP(ip);
  return true;
}

}  // namespace talk_base
