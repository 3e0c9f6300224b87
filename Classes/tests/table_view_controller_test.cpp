// The view controller: the table it shows, its queue and the card gestures.
#include <gtest/gtest.h>

#include "Classes/tests/table_screen_fixture.h"

namespace table_screen_test {
namespace {

TEST_F(TableScreenTest, ShowsATableFromASnapshot) {
  showSnapshot(Snapshot("", {{1, "me"}, {3, "p3"}}));
  ASSERT_NE(layer(), nullptr);
  EXPECT_EQ(vistrel::Director::getInstance()->getRunningScene()->getChildren().size() >= 1, true);
  EXPECT_NE(background(), nullptr);
}

}  // namespace
}  // namespace table_screen_test
