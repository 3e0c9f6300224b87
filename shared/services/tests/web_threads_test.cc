// Many requests, joins and cancels at once across the main thread, the
// queue thread and the engine's network thread (run under TSan too).
#include <map>
#include <set>

#include "platform/engine/director.h"
#include "shared/services/image_manager.h"
#include "shared/services/o_http_client.h"
#include "shared/services/tests/web_test_support.h"
#include "shared/services/web_manager.h"

namespace ravlen {
namespace {

class WebThreadsTest : public testing::WebTest {
 protected:
  // Runs before the base destructor, so the image manager is gone before WebTest takes down the
  // HTTP clients and the web manager beneath it.
  ~WebThreadsTest() override { ImageManager::destroyInstance(); }
};

TEST_F(WebThreadsTest, EveryLiveRequestIsAnsweredOnceAndNoCancelledOneEver) {
  WebManager* web = WebManager::getInstance();
  ImageManager* images = ImageManager::getInstance();
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) paths.push_back("/held/h" + std::to_string(i) + ".png");
  paths.insert(paths.end(), {"/binary", "/slow", "/status/500", "/picture.jpg"});

  std::map<int, int> answers;  // web id -> times answered
  std::set<int> live, cancelled;
  std::map<int, int> image_answers;
  std::set<int> image_live;
  for (int round = 0; round < 12; ++round) {
    for (size_t p = 0; p < paths.size(); ++p) {
      auto* request = new ORequest(peer_.Url(paths[p]), nullptr, "t" + std::to_string(p % 3),
                                   false, 600, round % 4 == 0);
      request->callback = [&answers](OResponse* response) { ++answers[response->id]; };
      int id = web->getWebPage(request);
      // 0 means the callback already ran from a cache inside getWebPage, so there is no pending id
      // to track.
      if (id > 0) live.insert(id);
      int image_id = images->getImage(
          peer_.Url(paths[p]),
          [&image_answers, n = static_cast<int>(round * 100 + p)](std::vector<char>*) {
            ++image_answers[n];
          },
          600, "", round % 3 == 0);
      // 0 (answered at once from the cache) counts as answered too.
      if (image_id >= 0) image_live.insert(round * 100 + static_cast<int>(p));
      // Cancels ids such as 7 and 14. Other requests may wait for the same URL, and their answers
      // must still come.
      if (id > 0 && (id % 7 == 0)) {
        web->cancelRequest(id);
        live.erase(id);
        cancelled.insert(id);
      }
    }
    // One pass per round mixes deliveries with new submissions and cancels instead of leaving them
    // all to the end.
    vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
  }
  for (const std::string& path : paths) peer_.Release(path);
  ASSERT_TRUE(Drain([&] {
    size_t done = 0;
    // count() is 0 or 1 for a map, so this proves at least one answer per live id; the exact
    // number is checked after Settle.
    for (int id : live) done += answers.count(id);
    return done == live.size() && image_answers.size() == image_live.size() &&
           web->getAllRequestedUrls().empty();
  }));
  Settle();
  for (int id : live) EXPECT_EQ(1, answers[id]) << id;
  // count() is used rather than operator[], which would insert the missing id.
  for (int id : cancelled) EXPECT_EQ(0u, answers.count(id)) << id;
  for (const auto& [n, times] : image_answers) {
    EXPECT_EQ(1, times) << n;
    // Together with the equal sizes required by Drain, this shows that the answered and the live
    // image requests are the same set.
    EXPECT_EQ(1u, image_live.count(n)) << n;
  }
  for (const std::string& path : paths) {
    EXPECT_FALSE(OHttpClient::getInstance()->hasDownloader(peer_.Url(path))) << path;
    EXPECT_FALSE(OHttpClient::getInstance()->hasCancelledDownloader(peer_.Url(path))) << path;
  }
}

}  // namespace
}  // namespace ravlen
