// The in-app web view.
#include "Classes/WebViewLayer.h"

#include <cctype>

#include "Classes/AppController.h"
#include "Classes/LobbyMenuSupport.h"
#include "Classes/RunningMainLayer.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/sprite.h"
#include "platform/engine/web_view.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/game_helper.h"
#include "shared/foundation/log.h"

using namespace vistrel;
using lobby_menu::kHeavyFont;
using lobby_menu::NineSlice;

namespace {

// Builds a popup around a platform web view and decides what each URL does. onEnter creates the
// children and installs the page callbacks; a URL set earlier waits in m_pendingUrl until then.
// Ordinary URLs load, while a sentinel or deep link goes to the AppController, whose answer
// decides whether the popup closes. A page's own request first crosses from the page thread to the
// main thread through the shared PageState. Closing sets m_closed for good, and later URLs and
// page requests are then ignored.
constexpr const char* kLogTag = "Webview";
constexpr const char* kHideKey = "web_view_hide_indicator";
constexpr Color4B kTitleColour(55, 0, 5, 255);

// The scheme and host of |url|, for log lines: the rest may carry secrets.
// The scheme is the leading letters, digits, "+", "-" and "." up to the
// first ":"; any other text before it is no scheme and is not shown.
std::string SchemeAndHost(const std::string& url) {
  // The cast keeps a byte above 127 from reaching isalnum as a negative value, which is undefined.
  size_t end = 0;
  while (end < url.size() && (std::isalnum(static_cast<unsigned char>(url[end])) != 0 || url[end] == '+' ||
                              url[end] == '-' || url[end] == '.')) {
    ++end;
  }
  // The scan also accepts digits and signs, so the first character is tested again here: "https:"
  // stops at 5 and counts as a scheme, while "1ab:" stops at 3 but yields none, and the result
  // then starts with "://".
  const bool scheme = end > 0 && end < url.size() && url[end] == ':' &&
                      std::isalpha(static_cast<unsigned char>(url[0])) != 0;
  return (scheme ? url.substr(0, end) : std::string()) + "://" + ravlen::DeviceHelper::requestedHost(url);
}

}  // namespace

WebViewLayer* WebViewLayer::createWebView() { return create(); }

WebViewLayer* WebViewLayer::create() { return createAutoreleased<WebViewLayer>(); }

std::string WebViewLayer::closeSentinel() { return AppController::closeSentinelUrl(); }

bool WebViewLayer::isCloseOrDeepLink(const std::string& url) {
  return url.find(closeSentinel()) != std::string::npos || GameHelper::isDeepLinkUrl(url);
}

// The state is shared because the page callback and the tasks it posts keep their own reference,
// and both may still exist after the layer is gone.
WebViewLayer::WebViewLayer() : m_state(std::make_shared<PageState>()) { m_state->layer = this; }

// A posted task that runs after this finds null and does nothing. No lock is needed, since the
// pointer is set and read on the main thread only.
WebViewLayer::~WebViewLayer() { m_state->layer = nullptr; }

bool WebViewLayer::init() {
  if (!Layer::init()) return false;
  m_size = Director::getInstance()->getVisibleSize();
  return true;
}

void WebViewLayer::onExit() { Layer::onExit(); }

void WebViewLayer::onEnter() {
  Layer::onEnter();
  // Entering again must not build a second set of children, and a popup that was already closed is
  // not rebuilt.
  if (m_webView != nullptr || m_closed) return;
  m_size = Director::getInstance()->getVisibleSize();
  const Size& v = m_size;
  // Without a delegate the insets are zero. Below, the rectangle's width serves as the inset on
  // the left and its height as the one on the right.
  const Rect safe = AppController::getDelegate() != nullptr ? AppController::getDelegate()->getSafeArea() : Rect();

  LayerGradient* dim = LayerGradient::create(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255), Vec2(0.5f, 0.5f));
  dim->setContentSize(v);
  dim->setOpacity(180);
  dim->setTag(kDimTag);
  addChild(dim);

  Label* title = lobby_menu::TrueType("Web view", kHeavyFont, 30);
  const Size titleSize = title->getContentSize();
  ui::Scale9Sprite* header = NineSlice("Common/newheader.png");
  header->setAnchorPoint(Vec2(0, 0));
  // The title is created before the header because its height sets the header's: a title 36 high
  // gives a header of 56, placed 56 below the top edge.
  header->setContentSize(Size(v.width, titleSize.height + 20));
  const Size headerSize = header->getContentSize();
  header->setPosition(0, v.height - headerSize.height);
  header->setTag(kHeaderTag);
  addChild(header);

  ui::Scale9Sprite* base = NineSlice("Common/PopupHeader.png");
  base->setAnchorPoint(Vec2(0.5f, 0.5f));
  base->setContentSize(Size(titleSize.width + 20, titleSize.height + 20));
  base->setPosition(headerSize.width / 2, headerSize.height / 2);
  base->setTag(kTitleBaseTag);
  header->addChild(base);
  title->setTextColor(kTitleColour);
  title->setTag(kTitleTag);
  title->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
  base->addChild(title);

  m_indicator = lobby_menu::Picture("Common/activityindicator_white.png");
  m_indicator->setFlippedX(true);
  const float indicatorHeight = m_indicator->getContentSize().height;
  // Scales the picture to the header's height less 20: 36 for a header of 56, so a picture 72 high
  // gets 0.5. The test avoids dividing by zero when the picture has no height.
  if (indicatorHeight > 0) m_indicator->setScale((headerSize.height - 20) / indicatorHeight);
  m_indicator->setPosition(headerSize.width - 0.7f * m_indicator->getBoundingBox().size.width - safe.size.height,
                           headerSize.height / 2);
  // Turns in jumps rather than smoothly: 36 degrees every 0.2 s, ten jumps and 2 s for a full
  // turn.
  m_indicator->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(0.2f), RotateBy::create(0, 36))));

  // Listeners get the layer while m_webView is still null. The header is already in place, so a
  // title can be set at this point, and a URL set now is kept as pending and loaded at the end of
  // this method.
  getEventDispatcher()->dispatchCustomEvent("ShowWebViewLayer", this);
  addCrossButton();

  m_webView = ui::WebView::create();
  const Size pageSize(v.width - safe.size.width, v.height - headerSize.height - 20);
  m_webView->setContentSize(pageSize);
  m_webView->setPosition(0.5f * v.width - safe.size.width, pageSize.height / 2);
  m_webView->setScalesPageToFit(true);
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  // Captures the shared state and the scheduler, not the layer, because this runs on the page
  // thread and must not touch an object the main thread may destroy.
  m_webView->setOnShouldStartLoading([state = m_state, scheduler](ui::WebView*, const std::string& url) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, kLogTag, "Webview  url %s",
                                         SchemeAndHost(url).c_str());
    if (isCloseOrDeepLink(url)) {
      std::string asking;
      {
        std::lock_guard<std::mutex> lock(state->mutex);
        // Copied now, under the lock, so that a page let load before the posted task runs can't be
        // mistaken for the one that asked.
        asking = state->allowed;
      }
      scheduler->performFunctionInMainThread([state, url, asking] {
        if (state->layer != nullptr) state->layer->onPageAsked(url, asking);
      });
      return false;
    }
    std::lock_guard<std::mutex> lock(state->mutex);
    // Only URLs that are let load are recorded. A refused sentinel leaves the page that asked for
    // it in place as the asker of the next request.
    state->allowed = url;
    return true;
  });
  m_webView->setOnDidFinishLoading([this](ui::WebView*, const std::string&) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, kLogTag, "Webview setOnDidFinishLoading");
    hideIndicatorLater(false);
  });
  m_webView->setOnDidFailLoading([this](ui::WebView*, const std::string&) { hideIndicatorLater(true); });
  addChild(m_webView);
  header->addChild(m_indicator, kIndicatorTag, kIndicatorTag);

  acceptTouchesOnPopUp();
  // Loaded last, once the callbacks are set, so the first URL also passes the check above and is
  // recorded. The swap empties m_pendingUrl before the load begins.
  if (!m_pendingUrl.empty()) {
    std::string url;
    url.swap(m_pendingUrl);
    m_webView->loadURL(url);
  }
}

void WebViewLayer::hideIndicatorLater(bool failed) {
  // Success and failure share this path and its key. The failure is logged when the delay ends,
  // not when it happens.
  scheduleOnce(
      [this, failed](float) {
        if (failed) {
          ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, kLogTag, "Webview setOnDidFailLoading");
        }
        if (m_indicator != nullptr) m_indicator->setVisible(false);
      },
      kIndicatorHideSeconds, kHideKey);
}

// Needs m_size, so onEnter sets that first. With an inset of 30 and a button of 40 by 40 on a
// screen 640 high, the centre is at (50, 620), which puts the button's left edge at the inset.
void WebViewLayer::addCrossButton() {
  ui::Button* cross = ui::Button::create("SettingsScreen/Close_Button.png");
  cross->setTitleText("X");
  cross->setTitleFontName(kHeavyFont);
  cross->setTitleFontSize(BaseFontSize(12));
  const Rect safe = AppController::getDelegate() != nullptr ? AppController::getDelegate()->getSafeArea() : Rect();
  const Size size = cross->getContentSize();
  cross->setPosition(Vec2(size.width / 2 + safe.size.width, m_size.height - size.height / 2));
  cross->setSwallowTouches(true);
  cross->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onCrossButtonTouch(sender, type); });
  addChild(cross, 1);
}

void WebViewLayer::acceptTouchesOnPopUp() {
  auto* touches = EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  // Returning true claims the touch, and with swallowing on, it goes no further to what lies under
  // the popup.
  touches->onTouchBegan = [](Touch*, Event*) { return true; };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void WebViewLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) closeWebViewLayer(true);
}

void WebViewLayer::onCrossButtonTouch(Ref*, ui::Widget::TouchEventType type) {
  if (type == ui::Widget::TouchEventType::ENDED) closeWebViewLayer(true);
}

void WebViewLayer::backButton(Ref*) { closeWebViewLayer(true); }

void WebViewLayer::setURLToWebView(std::string url) {
  if (m_closed) return;
  // Edits the local copy in place. It comes before the sentinel test so that the test sees the URL
  // as it would be loaded.
  ravlen::DeviceHelper::getInstance()->formatUrl(url);
  if (isCloseOrDeepLink(url)) {
    AppController* controller = AppController::getDelegate();
    // No asking page is checked here, unlike in onPageAsked, because this URL comes from the app's
    // own call. Without a controller, or when it answers false, the popup stays open and nothing
    // loads.
    if (controller != nullptr && controller->isDeepLinkOrFinishUrlString(url)) closeWebViewLayer(true);
    return;
  }
  if (m_webView == nullptr) {
    // Holds one URL only: a second call before entry replaces the first.
    m_pendingUrl = url;
    return;
  }
  m_webView->loadURL(url);
}

void WebViewLayer::onPageAsked(const std::string& url, const std::string& asking) {
  // The popup may have been closed between the page's request and this task.
  if (m_closed) return;
  // An empty |asking| means no page had been let load yet, so there is no host to judge and the
  // request is refused like one from a foreign host.
  if (asking.empty() || !ravlen::DeviceHelper::getInstance()->isRavlenUrl(asking)) {
    const std::string host = ravlen::DeviceHelper::requestedHost(asking);
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, kLogTag,
                                         "a page of host \"%s\" asked to close or link; refused", host.c_str());
    return;
  }
  AppController* controller = AppController::getDelegate();
  if (controller != nullptr && controller->isDeepLinkOrFinishUrlString(url)) closeWebViewLayer(true);
}

void WebViewLayer::setTitleToWebView(const std::string& title) {
  Node* header = getChildByTag(kHeaderTag);
  Node* base = header != nullptr ? header->getChildByTag(kTitleBaseTag) : nullptr;
  // Before entry there is no header, and the title is dropped rather than kept for later as a URL
  // is.
  if (base == nullptr) return;
  if (Node* old = base->getChildByTag(kTitleTag)) base->removeChild(old, true);
  Label* label = Label::createWithSystemFont(title, kHeavyFont, BaseFontSize(30));
  const Size headerSize = header->getContentSize();
  // The plate follows the new text: a label 200 wide gives 240. It now takes the header's full
  // height.
  base->setContentSize(Size(label->getContentSize().width + 40, headerSize.height));
  base->setPosition(headerSize.width / 2, headerSize.height / 2);
  label->setTextColor(kTitleColour);
  label->setTag(kTitleTag);
  label->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
  base->addChild(label);
}

void WebViewLayer::closeWebViewLayer(bool slide) {
  m_closed = true;
  m_pendingUrl.clear();
  if (m_webView != nullptr) {
    ui::WebView* view = m_webView;
    // Cleared before the teardown calls, so a second close skips this block and getWebView no
    // longer hands out a view that is being dismantled.
    m_webView = nullptr;
    view->pause();
    view->stopLoading();
    view->stopAllActions();
    view->cleanup();
    view->loadURL("");
    view->reload();
    // Its exit: out of the popup, which ends its page thread.
    view->removeFromParentAndCleanup(true);
  }
  if (!slide) {
    removeFromParentAndCleanup(true);
    return;
  }
  // Moves 5 further than the popup's width, so 1136 gives x = -1141, and removes the layer only
  // when the move has ended.
  runAction(Sequence::create(MoveTo::create(kSlideSeconds, Vec2(-(m_size.width + 5), 0)), RemoveSelf::create(true)));
}
