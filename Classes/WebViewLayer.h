// The in-app web view: a header with the title, a spinning indicator and a
// close button over the platform web view. Pages ask the app to close the
// view, or pass it a deep link, by loading a URL: such a URL is never loaded.
#ifndef CLASSES_WEBVIEWLAYER_H_
#define CLASSES_WEBVIEWLAYER_H_

#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/event.h"
#include "platform/engine/layer.h"
#include "platform/engine/widget.h"
#include "talk/base/thread_annotations.h"

namespace vistrel {
class Sprite;
namespace ui {
class WebView;
}
}  // namespace vistrel

// Main thread only, except the web view's should-start-loading callback,
// which runs on the page thread: it reads the last page let load under a
// lock, answers at once, and posts the rest to the main thread. Built when
// it enters.
class WebViewLayer : public vistrel::Layer {
 public:
  static constexpr int kDimTag = 10100;
  static constexpr int kHeaderTag = 10101;
  static constexpr int kTitleBaseTag = 10102;
  static constexpr int kTitleTag = 10103;
  static constexpr int kIndicatorTag = 10104;
  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kIndicatorHideSeconds = 2;

  // A new autoreleased popup; null when its initialisation fails.
  static WebViewLayer* createWebView();
  static WebViewLayer* create();
  // The URL pages load to ask for closing ("http://" and the pseudo-host).
  static std::string closeSentinel();
  // Whether |url| contains the close sentinel or is a deep link. Any thread.
  static bool isCloseOrDeepLink(const std::string& url);

  WebViewLayer();
  ~WebViewLayer() override;
  const char* getTypeName() const override { return "WebViewLayer"; }
  void onEnter() override;
  void onExit() override;
  bool init() override;
  // Consumes every key; the back key closes with the slide.
  void onKeyReleased(vistrel::EventKeyboard::KeyCode code, vistrel::Event* event);

  // Formats |url| (placeholders of trusted hosts only) and loads it, or hands
  // a sentinel or deep link to the controller and closes when it says so.
  // Before the popup has entered the URL waits for the entry.
  void setURLToWebView(std::string url);
  // Replaces the header's title; needs the header (after entry).
  void setTitleToWebView(const std::string& title);
  // Tears the web view down (once) and removes the popup, sliding it out
  // to the left in 0.25 s when |slide| is true.
  void closeWebViewLayer(bool slide);
  void onCrossButtonTouch(vistrel::Ref* sender, vistrel::ui::Widget::TouchEventType type);
  void backButton(vistrel::Ref* sender);

  void addCrossButton();
  void acceptTouchesOnPopUp();

  // The platform web view; null before entry and after the close.
  vistrel::ui::WebView* getWebView() const { return m_webView; }
  bool isClosed() const { return m_closed; }

 private:
  // What the page thread shares with the layer; it outlives the layer.
  struct PageState {
    std::mutex mutex;
    // The last URL the view was let load: the page that asks next.
    std::string allowed GUARDED_BY(mutex);
    // Main thread only: the layer, null once it is gone.
    WebViewLayer* layer = nullptr;
  };

  // A page's sentinel or deep link, on the main thread; |asking| is the
  // page that asked.
  void onPageAsked(const std::string& url, const std::string& asking);
  void hideIndicatorLater(bool failed);

  vistrel::Size m_size;
  vistrel::Sprite* m_indicator = nullptr;
  vistrel::ui::WebView* m_webView = nullptr;
  std::shared_ptr<PageState> m_state;
  std::string m_pendingUrl;
  bool m_closed = false;
};

#endif  // CLASSES_WEBVIEWLAYER_H_
