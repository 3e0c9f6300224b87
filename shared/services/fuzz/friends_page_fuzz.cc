// Feeds arbitrary bytes to the Graph friends-page reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shared/services/friends_page.h"

// Parses the same bytes with and without pictures and traps on a broken promise: an unparsed page
// must hold no friends and no next page, and pictures must stay empty when not asked for.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  for (bool pictures : {true, false}) {
    const ravlen::FriendsPage page = ravlen::FriendsPage::parse(body, pictures);
    if (!page.parsed && (page.hasNext || !page.friends.empty())) __builtin_trap();
    if (!pictures) {
      for (const auto& entry : page.friends) {
        if (!entry.picture.empty()) __builtin_trap();
      }
    }
  }
  return 0;
}
