// ui::WebView: the platform web view stand-in, whose pages a script set by
// tests plays on the clock.
#ifndef PLATFORM_ENGINE_WEB_VIEW_H_
#define PLATFORM_ENGINE_WEB_VIEW_H_

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/node.h"
#include "talk/base/thread_annotations.h"

namespace vistrel {

class Label;

namespace ui {

// How a scripted page loads: after |delay_seconds| of the clock it finishes,
// fails, or navigates on to |target| (a new load, asked about like any).
struct WebPage {
  enum class Outcome { FINISH, FAIL, NAVIGATE };
  double delay_seconds = 0;
  Outcome outcome = Outcome::FINISH;
  std::string target;
};

// Every load, a navigation too, first asks the should-start-loading
// callback on the view's own page thread and waits for its answer; false
// loads nothing. A URL that the page script does not list fails at once.
// Finish and failure are reported on the main thread, through the
// run-on-main-thread queue. The empty URL loads nothing. After stopLoading
// the load under way reports nothing; after cleanup, or once deleted, the
// view reports nothing at all and loads nothing more. Main thread only,
// except the should-start-loading callback.
class WebView : public Node {
 public:
  using ShouldStartLoading = std::function<bool(WebView* view, const std::string& url)>;
  using WebViewCallback = std::function<void(WebView* view, const std::string& url)>;
  enum class State { IDLE, ASKING, LOADING, FINISHED, FAILED };

  // The pages every view plays, by URL; replaces the earlier script.
  static void setPages(std::map<std::string, WebPage> pages);
  // Questions put to page threads whose answers have not yet reached the
  // main thread, over every view (tests wait for it to be 0).
  static size_t getUnansweredCount();

  static WebView* create();
  WebView();
  ~WebView() override;
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;
  bool init() override;
  const char* getTypeName() const override { return "WebView"; }
  void describeContent(std::string& out) const override;

  void setScalesPageToFit(bool scales) { scales_page_to_fit_ = scales; }
  bool getScalesPageToFit() const { return scales_page_to_fit_; }

  // Starts loading |url|, dropping the load under way.
  void loadURL(const std::string& url);
  // Drops the load under way.
  void stopLoading();
  // Loads the last URL asked for again.
  void reload();

  // Called on the page thread; it must not touch main-thread state.
  void setOnShouldStartLoading(ShouldStartLoading callback);
  void setOnDidFinishLoading(WebViewCallback callback) { on_finish_ = std::move(callback); }
  void setOnDidFailLoading(WebViewCallback callback) { on_fail_ = std::move(callback); }

  // The URL last asked for, and the page shown (the last one finished).
  const std::string& getURL() const { return url_; }
  const std::string& getPageURL() const { return page_url_; }
  State getState() const { return state_; }

  void cleanup() override;
  // A white page in a grey frame, with the URL and how its load went.
  void draw(Renderer& renderer, const DrawState& state) override;
  void setContentSize(const Size& size) override;

 private:
  // What the queued main-thread functions reach the view through; the view
  // clears it when it goes.
  struct Link {
    WebView* view = nullptr;
  };
  struct Ask {
    uint64_t generation;
    std::string url;
  };

  // Puts |url| before the page thread's callback (main thread).
  void ask(const std::string& url);
  void pageThreadLoop();
  // The answer, back on the main thread.
  void answered(uint64_t generation, const std::string& url, bool load);
  void pageLoaded(uint64_t generation, const std::string& url);
  void startPageThread();
  void setState(State state);
  void stopPageThread();

  bool scales_page_to_fit_ = false;
  Label* label_ = nullptr;
  std::string url_;
  std::string page_url_;
  State state_ = State::IDLE;
  bool cleaned_up_ = false;
  // Bumped by every new load and stop: results of older loads are dropped.
  uint64_t generation_ = 0;
  WebViewCallback on_finish_;
  WebViewCallback on_fail_;
  std::shared_ptr<Link> link_;

  std::mutex mutex_;
  std::condition_variable wake_;
  ShouldStartLoading should_start_ GUARDED_BY(mutex_);
  std::deque<Ask> asks_ GUARDED_BY(mutex_);
  bool quit_ GUARDED_BY(mutex_) = false;
  std::thread page_thread_;
};

}  // namespace ui
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_WEB_VIEW_H_
