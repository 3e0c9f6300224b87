// The split-file joiner on real files of the writable directory.
#include "shared/services/join_splitted_file.h"

#include "shared/foundation/md5.h"
#include "shared/services/tests/web_test_support.h"

namespace ravlen {
namespace {

class JoinSplittedFileTest : public testing::WebTest {
 protected:
  struct Outcome {
    int calls = 0;
    bool ok = false;
    std::string path;
  };
  Outcome Join(std::vector<std::string> parts, const std::string& target) {
    Outcome outcome;
    JoinSplittedFile::getInstance()->joinWebPages(parts, target, [&](bool ok, std::string path) {
      ++outcome.calls;
      outcome.ok = ok;
      outcome.path = path;
    });
    return outcome;
  }
  static std::string Body(const std::string& key) { return md5(key) + ".oimg"; }
};

TEST_F(JoinSplittedFileTest, PartsAreJoinedInOrder) {
  WriteWritable(Body("A"), "12");
  WriteWritable(Body("B"), "345");
  Outcome joined = Join({"A", "B"}, "T");
  EXPECT_EQ(1, joined.calls);
  EXPECT_TRUE(joined.ok);
  EXPECT_EQ(engine_.writablePath() + Body("T"), joined.path);
  EXPECT_EQ("12345", ReadWritable(Body("T")));
  EXPECT_EQ("12", ReadWritable(Body("A")));
  EXPECT_EQ("", ReadWritable("webcache.data"));
}

TEST_F(JoinSplittedFileTest, AMissingPartStopsTheJoin) {
  WriteWritable(Body("A"), "12");
  WriteWritable(Body("C"), "6");
  Outcome joined = Join({"A", "missing", "C"}, "T");
  EXPECT_EQ(1, joined.calls);
  EXPECT_FALSE(joined.ok);
  EXPECT_EQ("", joined.path);
  EXPECT_FALSE(WritableExists(Body("T")));
  EXPECT_TRUE(Logged("JoinSplittedFile: Could NOT read WebPage file : " + engine_.writablePath() +
                     Body("missing")));
  EXPECT_FALSE(Logged("Read WebPage file : " + engine_.writablePath() + Body("C")));
}

TEST_F(JoinSplittedFileTest, NoPartsAndAFailedWriteFail) {
  Outcome none = Join({}, "T");
  EXPECT_EQ(1, none.calls);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ("", none.path);
  WriteWritable(Body("A"), "12");
  std::filesystem::create_directory(engine_.writablePath() + Body("dir"));
  Outcome blocked = Join({"A"}, "dir");
  EXPECT_FALSE(blocked.ok);
  EXPECT_EQ("", blocked.path);
}

}  // namespace
}  // namespace ravlen
