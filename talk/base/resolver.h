// Host-name resolution behind a replaceable resolver.
#ifndef TALK_BASE_RESOLVER_H_
#define TALK_BASE_RESOLVER_H_

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "talk/base/ipaddress.h"
#include "talk/base/thread_annotations.h"

namespace talk_base {

// Turns a host name into addresses. Implementations must be safe to call
// from any thread.
class Resolver {
 public:
  virtual ~Resolver() = default;
  // Fills |addresses| with the addresses of |host| of |family| (AF_INET or
  // AF_INET6) in the order found and returns 0; on failure returns a non-zero
  // code (getaddrinfo's EAI_* values) and leaves |addresses| empty.
  virtual int Resolve(const std::string& host, int family, std::vector<IPAddress>* addresses) = 0;
};

// The system's resolver (getaddrinfo).
class SystemResolver : public Resolver {
 public:
  int Resolve(const std::string& host, int family, std::vector<IPAddress>* addresses) override;
};

// A fixed table of hosts, for tests; hosts not in the table fail with EAI_NONAME.
class MapResolver : public Resolver {
 public:
  // Gives |host| these addresses, in this order (replacing earlier ones).
  void AddHost(const std::string& host, const std::vector<IPAddress>& addresses);
  void RemoveHost(const std::string& host);
  // How many times Resolve was asked for |host|.
  int lookups(const std::string& host) const;
  int Resolve(const std::string& host, int family, std::vector<IPAddress>* addresses) override;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<IPAddress>> hosts_ GUARDED_BY(mutex_);
  std::map<std::string, int> lookups_ GUARDED_BY(mutex_);
};

// The resolver in use (the system's unless one was installed).
Resolver* GetResolver();
// Installs |resolver| (not owned; nullptr restores the system's) and returns
// the one installed before (nullptr for the system's).
Resolver* SetResolver(Resolver* resolver);

// Installs a resolver for the lifetime of the object.
class ScopedResolver {
 public:
  explicit ScopedResolver(Resolver* resolver) : previous_(SetResolver(resolver)) {}
  ~ScopedResolver() { SetResolver(previous_); }
  ScopedResolver(const ScopedResolver&) = delete;
  ScopedResolver& operator=(const ScopedResolver&) = delete;

 private:
  Resolver* previous_;
};

}  // namespace talk_base

#endif  // TALK_BASE_RESOLVER_H_
