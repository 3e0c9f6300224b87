// Touch bookkeeping.
#include "platform/engine/event.h"

namespace vistrel {

Touch::Touch(int id, const Vec2& location)
    : id_(id), start_(location), previous_(location), location_(location) {}

void Touch::moveTo(const Vec2& location) {
  previous_ = location_;
  location_ = location;
}

}  // namespace vistrel
