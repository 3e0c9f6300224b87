// ui::WebView.
#include "platform/engine/web_view.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/renderer.h"

namespace vistrel {
namespace ui {

namespace {

// Simulates a web view whose pages come from a script set by setPages(). loadURL() queues a
// question for the view's own thread, which runs the should-start callback and posts the answer to
// the main thread through the scheduler. answered() then waits out the page's delay, and
// pageLoaded() applies its outcome: finish, fail, or ask again for another URL. Each question
// carries the generation it was asked in, and stopLoading() raises that number, so late answers
// are dropped.
constexpr const char* kLoadKey = "web_view_page_load";

// Counts questions over all views, from ask() until the answer runs on the main thread or
// stopPageThread() discards the question.
std::atomic<size_t> g_unanswered{0};

std::mutex g_pages_mutex;
std::map<std::string, WebPage>& pages() {
  static auto* pages = new std::map<std::string, WebPage>();
  return *pages;
}

const char* stateName(WebView::State state) {
  switch (state) {
    case WebView::State::IDLE: return "idle";
    case WebView::State::ASKING: return "asking";
    case WebView::State::LOADING: return "loading";
    case WebView::State::FINISHED: return "finished";
    case WebView::State::FAILED: return "failed";
  }
  return "";
}

}  // namespace

void WebView::setPages(std::map<std::string, WebPage> script) {
  std::lock_guard<std::mutex> lock(g_pages_mutex);
  pages() = std::move(script);
}

size_t WebView::getUnansweredCount() { return g_unanswered.load(); }

WebView* WebView::create() { return createAutoreleased<WebView>(); }

// Posted answers share ownership of the link, not of the view. The destructor nulls link_->view,
// so an answer that runs later still lowers the count but leaves the view alone.
WebView::WebView() : link_(std::make_shared<Link>()) { link_->view = this; }

WebView::~WebView() {
  link_->view = nullptr;
  stopPageThread();
}

bool WebView::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  label_ = Label::createWithSystemFont("", "", 16);
  label_->setAnchorPoint(Vec2(0, 1));
  label_->setTextColor(Color4B(60, 60, 60, 255));
  addChild(label_);
  // Run again now that label_ exists, because setContentSize() skips the label's layout while it
  // is null.
  setContentSize(getContentSize());
  return true;
}

void WebView::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (label_ == nullptr) return;
  constexpr float kMargin = 12;
  label_->setPosition(kMargin, size.height - kMargin);
  // A view narrower than both margins, say 20 wide, would give -4, hence the floor of 0.
  label_->setDimensions(std::max(0.0f, size.width - 2 * kMargin), 0);
}

void WebView::draw(Renderer& renderer, const DrawState& state) {
  const Size& size = getContentSize();
  constexpr float kFrame = 2;
  renderer.fillRect(state, Rect(0, 0, size.width, size.height), Color4B(150, 150, 150, 255));
  renderer.fillRect(state, Rect(kFrame, kFrame, size.width - 2 * kFrame, size.height - 2 * kFrame),
                    Color4B(255, 255, 255, 255));
}

void WebView::setState(State state) {
  state_ = state;
  if (label_ == nullptr) return;
  std::string text = url_;
  switch (state_) {
    case State::IDLE: break;
    case State::ASKING:
    case State::LOADING: text += "\nLoading..."; break;
    case State::FINISHED: text = page_url_; break;
    case State::FAILED: text += "\nThe page could not be loaded."; break;
  }
  label_->setString(text);
}

void WebView::describeContent(std::string& out) const {
  out += " url=\"" + url_ + "\" page=\"" + page_url_ + "\" state=" + stateName(state_);
}

void WebView::setOnShouldStartLoading(ShouldStartLoading callback) {
  std::lock_guard<std::mutex> lock(mutex_);
  should_start_ = std::move(callback);
}

void WebView::loadURL(const std::string& url) {
  if (cleaned_up_) return;
  stopLoading();
  url_ = url;
  if (url.empty()) return;
  ask(url);
}

void WebView::stopLoading() {
  // Raised even when nothing is loading. A question already with the thread cannot be recalled,
  // but its answer will no longer match. FINISHED and FAILED states are kept.
  ++generation_;
  unschedule(kLoadKey);
  if (state_ == State::ASKING || state_ == State::LOADING) setState(State::IDLE);
}

void WebView::reload() { loadURL(url_); }

void WebView::cleanup() {
  stopLoading();
  // From here on loadURL() does nothing, so a view that has been cleaned up cannot start a new
  // load.
  cleaned_up_ = true;
  Node::cleanup();
}

void WebView::ask(const std::string& url) {
  startPageThread();
  setState(State::ASKING);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    asks_.push_back(Ask{generation_, url});
    // Raised under the same lock as the push, so the number of queued questions that
    // stopPageThread() subtracts has already been counted.
    ++g_unanswered;
  }
  wake_.notify_one();
}

void WebView::startPageThread() {
  if (page_thread_.joinable()) return;
  // Fetched here, before the thread starts, so the thread never has to ask the node for it.
  Scheduler* scheduler = getScheduler();
  page_thread_ = std::thread([this, scheduler] {
    // The thread reaches the main thread only through the scheduler's queue.
    for (;;) {
      Ask next;
      ShouldStartLoading should_start;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || !asks_.empty(); });
        if (quit_) return;
        next = std::move(asks_.front());
        asks_.pop_front();
        // Copied under the lock and called after it is released, so a slow callback does not block
        // the main thread in ask() or setOnShouldStartLoading(). With no callback set, the page
        // loads.
        should_start = should_start_;
      }
      const bool load = should_start ? should_start(this, next.url) : true;
      scheduler->performFunctionInMainThread([link = link_, next, load] {
        --g_unanswered;
        if (link->view != nullptr) link->view->answered(next.generation, next.url, load);
      });
    }
  });
}

void WebView::stopPageThread() {
  if (!page_thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
    g_unanswered -= asks_.size();
    asks_.clear();
  }
  wake_.notify_one();
  // Waits for a callback that is still running, so destroying the view can take as long as that
  // callback does.
  page_thread_.join();
}

void WebView::answered(uint64_t generation, const std::string& url, bool load) {
  if (generation != generation_ || cleaned_up_) return;
  if (!load) {
    setState(State::IDLE);
    return;
  }
  setState(State::LOADING);
  double delay = 0;
  {
    std::lock_guard<std::mutex> lock(g_pages_mutex);
    auto it = pages().find(url);
    if (it != pages().end()) delay = it->second.delay_seconds;
  }
  // Scheduled under kLoadKey so that stopLoading() can remove it. Negative delays count as 0, and
  // an unlisted page also gets 0.
  scheduleOnce([this, generation, url](float) { pageLoaded(generation, url); },
               static_cast<float>(delay > 0 ? delay : 0), kLoadKey);
}

void WebView::pageLoaded(uint64_t generation, const std::string& url) {
  if (generation != generation_ || cleaned_up_) return;
  WebPage page;
  bool listed = false;
  {
    std::lock_guard<std::mutex> lock(g_pages_mutex);
    auto it = pages().find(url);
    if (it != pages().end()) {
      // Copied so that the lock is free when the callbacks run; one that calls setPages() would
      // otherwise lock the same mutex twice.
      page = it->second;
      listed = true;
    }
  }
  if (!listed) page.outcome = WebPage::Outcome::FAIL;
  // The callbacks may remove or release the view.
  retain();
  switch (page.outcome) {
    case WebPage::Outcome::FINISH:
      // Set before the state, because setState() shows page_url_ for a finished page.
      page_url_ = url;
      setState(State::FINISHED);
      if (on_finish_) on_finish_(this, url);
      break;
    case WebPage::Outcome::FAIL:
      setState(State::FAILED);
      if (on_fail_) on_fail_(this, url);
      break;
    case WebPage::Outcome::NAVIGATE:
      // The page moves on: the view now asks for the target, in the same load.
      url_ = page.target;
      if (page.target.empty()) {
        setState(State::IDLE);
      } else {
        ask(page.target);
      }
      break;
  }
  // Comes last because it may destroy the view; no member may be used after it.
  release();
}

}  // namespace ui
}  // namespace vistrel
