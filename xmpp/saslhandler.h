// The interface through which the engine obtains its login mechanism.
#ifndef XMPP_SASLHANDLER_H_
#define XMPP_SASLHANDLER_H_

#include <memory>
#include <string>
#include <vector>

namespace buzz {

class SaslMechanism;

class SaslHandler {
 public:
  virtual ~SaslHandler() = default;
  // The best of |mechanisms| for this account, or the empty text.
  virtual std::string ChooseBestSaslMechanism(const std::vector<std::string>& mechanisms,
                                              bool encrypted) = 0;
  // A new mechanism of that exact name, or null.
  virtual std::unique_ptr<SaslMechanism> CreateSaslMechanism(const std::string& mechanism) = 0;
};

}  // namespace buzz

#endif  // XMPP_SASLHANDLER_H_
