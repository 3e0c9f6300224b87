// Deployment configuration values, set at configure time.
#include "shared/foundation/config.h"

#ifndef FENN_KEYS_INI_CIPHER_KEY
#error "FENN_KEYS_INI_CIPHER_KEY must be defined by the build"
#endif

namespace ravlen {
namespace config {

const char* KeysIniCipherKey() { return FENN_KEYS_INI_CIPHER_KEY; }

}  // namespace config
}  // namespace ravlen
