// Deployment configuration values of the platform foundation.
#ifndef SHARED_FOUNDATION_CONFIG_H_
#define SHARED_FOUNDATION_CONFIG_H_

namespace ravlen {
namespace config {

// The letter-cipher key with which the deployed "keys.ini" is enciphered.
const char* KeysIniCipherKey();

}  // namespace config
}  // namespace ravlen

#endif  // SHARED_FOUNDATION_CONFIG_H_
