// Fuzz target: arbitrary text parsed as an XMPP address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xmpp/jid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const buzz::Jid jid(text);
  if (!jid.IsValid()) {
    if (!jid.Str().empty() || jid.ComputeLameHash() != 0) abort();
    return 0;
  }
  // A prepared address prints to text that parses back to itself.
  if (buzz::Jid(jid.Str()) != jid) abort();
  if (jid.node().size() > 1023 || jid.domain().size() > 1023 || jid.resource().size() > 1023)
    abort();
  for (char ch : jid.node() + jid.domain()) {
    if (ch >= 'A' && ch <= 'Z') abort();
  }
  const buzz::Jid bare = jid.BareJid();
  if (!bare.BareEquals(jid) || !bare.resource().empty()) abort();
  return 0;
}
