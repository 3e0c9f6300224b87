// Prefixed preferences over the engine's settings store.
#include <gtest/gtest.h>

#include "platform/engine/settings_store.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/shared_preference.h"

namespace ravlen {
namespace {

// Checks that preferences are kept in the engine's settings store under a prefix joined to the
// key. Values are written through the preference object, then read back both from the store and
// through the same object. Each test has its own engine.
class SharedPreferenceTest : public ::testing::Test {
 protected:
  vistrel::testing::ScopedEngine engine_;
};

TEST_F(SharedPreferenceTest, ValuesLiveUnderPrefixPlusKey) {
  SharedPreference* prefs = SharedPreference::getInstance();
  // The parts are joined without a separator, so different pairs can give the same stored key:
  // "p_" with "count" equals "p_c" with "ount".
  EXPECT_EQ(prefs->getKey("globalPref", "install"), "globalPrefinstall");
  prefs->setStringForKey("install", "referrer=x", "globalPref");
  prefs->setIntegerForKey("count", -7, "p_");
  prefs->setBoolForKey("flag", true, "p_");

  vistrel::SettingsStore* store = vistrel::SettingsStore::getInstance();
  EXPECT_EQ(store->getStringForKey("globalPrefinstall"), "referrer=x");
  EXPECT_EQ(store->getIntegerForKey("p_count"), -7);
  EXPECT_TRUE(store->getBoolForKey("p_flag"));

  EXPECT_EQ(prefs->getStringForKey("install", "globalPref"), "referrer=x");
  EXPECT_EQ(prefs->getIntegerForKey("count", "p_"), -7);
  EXPECT_TRUE(prefs->getBoolForKey("flag", "p_"));
  // Another prefix is another key.
  EXPECT_EQ(prefs->getStringForKey("install", "other"), "");
}

TEST_F(SharedPreferenceTest, AbsentKeysGiveDefaults) {
  SharedPreference* prefs = SharedPreference::getInstance();
  EXPECT_FALSE(prefs->getBoolForKey("never", "globalPref"));
  EXPECT_EQ(prefs->getIntegerForKey("never", "globalPref"), 0);
  EXPECT_EQ(prefs->getStringForKey("never", "globalPref"), "");
  // A null prefix counts as empty, leaving the key as it is.
  EXPECT_EQ(prefs->getKey(nullptr, "k"), "k");
}

}  // namespace
}  // namespace ravlen
