// The system resolver, the test table resolver and the installed-resolver switch.
#include "talk/base/resolver.h"

#include <netdb.h>

#include <algorithm>
#include <atomic>

namespace talk_base {
namespace {

// Turns host names into IP addresses, either through the system's getaddrinfo or from an in-memory
// table that also counts lookups. Callers reach whichever resolver is in use through GetResolver,
// which reads this atomic pointer; null stands for the system one. SetResolver swaps the pointer
// without taking ownership, so an installed resolver must outlive its use.
std::atomic<Resolver*> g_resolver{nullptr};

// Built on the first call; C++ makes that initialization safe when several threads arrive
// together.
SystemResolver& DefaultResolver() {
  static SystemResolver resolver;
  return resolver;
}

}  // namespace

int SystemResolver::Resolve(const std::string& host, int family,
                            std::vector<IPAddress>* addresses) {
  // Clearing first means that every failure return below leaves the list empty.
  addresses->clear();
  if (host.empty()) return EAI_NONAME;
  addrinfo hints = {};
  hints.ai_family = family;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  int err = getaddrinfo(host.c_str(), nullptr, &hints, &result);
  if (err != 0) return err;
  for (addrinfo* ai = result; ai; ai = ai->ai_next) {
    IPAddress ip;
    if (ai->ai_family == AF_INET) {
      ip = IPAddress(reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_addr);
    } else if (ai->ai_family == AF_INET6) {
      ip = IPAddress(reinterpret_cast<sockaddr_in6*>(ai->ai_addr)->sin6_addr);
    } else {
      continue;
    }
    // getaddrinfo repeats an address once per socket type it knows.
    if (std::find(addresses->begin(), addresses->end(), ip) == addresses->end()) {
      addresses->push_back(ip);
    }
  }
  // The addresses were copied out above, so the list can go; the error return earlier has no list
  // to free.
  freeaddrinfo(result);
  return addresses->empty() ? EAI_NONAME : 0;
}

void MapResolver::AddHost(const std::string& host, const std::vector<IPAddress>& addresses) {
  std::lock_guard<std::mutex> lock(mutex_);
  hosts_[host] = addresses;
}

void MapResolver::RemoveHost(const std::string& host) {
  std::lock_guard<std::mutex> lock(mutex_);
  hosts_.erase(host);
}

int MapResolver::lookups(const std::string& host) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = lookups_.find(host);
  return it == lookups_.end() ? 0 : it->second;
}

int MapResolver::Resolve(const std::string& host, int family, std::vector<IPAddress>* addresses) {
  std::lock_guard<std::mutex> lock(mutex_);
  addresses->clear();
  // Counted before the table is searched, so failed lookups show up in lookups() too.
  ++lookups_[host];
  auto it = hosts_.find(host);
  if (it == hosts_.end()) return EAI_NONAME;
  for (const IPAddress& ip : it->second) {
    if (ip.family() == family) addresses->push_back(ip);
  }
  // A known host with only IPv6 entries fails for AF_INET just as an unknown one does.
  return addresses->empty() ? EAI_NONAME : 0;
}

// Loads the pointer once, so the null test and the returned value agree even if another thread
// swaps it in between.
Resolver* GetResolver() {
  Resolver* resolver = g_resolver.load();
  return resolver ? resolver : &DefaultResolver();
}

// The exchange hands back the earlier pointer in one atomic step, which ScopedResolver keeps and
// reinstalls; nested scopes must therefore end in reverse order.
Resolver* SetResolver(Resolver* resolver) { return g_resolver.exchange(resolver); }

}  // namespace talk_base
