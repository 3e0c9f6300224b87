// The application controller's deep links, support mail, rate-us prompt,
// shop entry and in-app web pages.
#include <utility>

#include "Classes/AppController.h"
#include "Classes/LeaderBoardLayer.h"
#include "Classes/PopUpDialog.h"
#include "Classes/RunningMainLayer.h"
#include "platform/engine/director.h"
#include "platform/engine/node.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/settings_store.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/game_helper.h"
#include "shared/foundation/log.h"
#include "shared/foundation/md5.h"
#include "shared/session/cfriend.h"
#include "talk/base/urlencode.h"

namespace {

constexpr const char* kLogTag = "AppController";
constexpr const char* kSupportAddress = FENN_SUPPORT_MAIL;
constexpr const char* kStorePackage = FENN_STORE_PACKAGE_ID;
// Pages load this pseudo-host to ask the app to close the web view.
constexpr const char* kCloseSentinel = "http://" FENN_WEBVIEW_CLOSE_HOST;
constexpr float kDeepLinkDelay = 0.6f;

vistrel::SettingsStore* Settings() { return vistrel::SettingsStore::getInstance(); }

bool StartsWithHttps(const std::string& url) {
  return url.size() >= 8 && ravlen::DeviceHelper::equalsIgnoreCase(url.substr(0, 8), "https://");
}

// A page that a link from outside may open: https on a host the bridge trusts.
bool TrustedPage(const std::string& url) {
  ravlen::DeviceHelper* helper = ravlen::DeviceHelper::getInstance();
  return StartsWithHttps(url) && (helper->isRavlenUrl(url) || helper->isFacebookUrl(url));
}

// The value of |key| when it names a page; empty for none or "true".
std::string PageValue(const std::map<std::string, std::string>& link, const char* key) {
  // map::at throws when the key is missing, so callers check count first. A value of "true" only
  // says that the key was given and yields an empty string.
  const std::string& value = link.at(key);
  return value == "true" ? std::string() : value;
}

void LogRefused(const char* key) {
  // The link itself is outside text and may carry anything: only the key is logged.
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_WARNING, kLogTag,
                                       "deep link %s refused: not an https page of a trusted host", key);
}

}  // namespace

// --- deep links -----------------------------------------------------------------

void AppController::setDeepLinkValue(std::map<std::string, std::string> link) {
  // Replaces a link that is still pending and only stores the new one; processing waits for the
  // timer or a direct call. With the flag false, pages in the link must pass TrustedPage.
  m_pendingDeepLink = std::move(link);
  m_pendingDeepLinkFromService = false;
}

// Parses the link and handles it at once, without the timer. The flag set here exempts its pages
// from the TrustedPage test, so it must always be written together with m_pendingDeepLink.
void AppController::processDeepLink(const std::string& link) {
  m_pendingDeepLink = ravlen::DeviceHelper::getInstance()->getKeyValueFromUrl(link);
  m_pendingDeepLinkFromService = true;
  processDeepLinkURL(false);
}

void AppController::scheduleDeeplinkCallings() {
  vistrel::Scheduler* scheduler = vistrel::Director::getInstance()->getScheduler();
  // Removing an earlier timer first makes a repeated call start the wait again instead of
  // scheduling the same method twice.
  scheduler->unschedule(&AppController::processDeepLinks, this);
  scheduler->schedule(&AppController::processDeepLinks, this, kDeepLinkDelay, false);
  if (m_hooks.deepLinksScheduled) m_hooks.deepLinksScheduled();
}

void AppController::processDeepLinks(float) { processDeepLinkURL(false); }

void AppController::processDeepLinkURL(bool) {
  if (!m_pendingDeepLink.empty()) {
    const std::map<std::string, std::string> link = m_pendingDeepLink;
    // The link is cleared only once it has been dealt with. If the call returns false it stays
    // pending, but the timer below is removed all the same, so it is tried again only when
    // something schedules or calls the processing anew.
    if (processReceivedUrlWithActionKeyAndCallbackTypeAndInvokeType(link, "", 3, false)) {
      m_pendingDeepLink.clear();
    }
  }
  vistrel::Director::getInstance()->getScheduler()->unschedule(&AppController::processDeepLinks, this);
}

// True means the link is finished with, even if it was refused, named no page or had no known key;
// false asks the caller to keep it. The keys are tested in a fixed order, and a shop or web page
// key ends the call, so play_public is reached only without them.
bool AppController::processReceivedUrlWithActionKeyAndCallbackTypeAndInvokeType(
    std::map<std::string, std::string> link, std::string, int, bool) {
  if (link.count("open_product_store") != 0) {
    // Null means there are no store offers to show yet, so the link is kept for a later attempt.
    // An offers record without products still goes on to showInAppLayer, which shows its error.
    if (!m_storeOffers) return false;
    showInAppLayer();
    return true;
  }
  // Pages named by a link from the Java side (an intent or a page) open
  // only when they are https on a trusted host; the service's are its own.
  const bool trusted = m_pendingDeepLinkFromService;
  if (link.count("open_webview_outside") != 0) {
    const std::string value = PageValue(link, "open_webview_outside");
    if (value.empty()) return true;
    // Decoded first: formatting fills only placeholders that are not encoded.
    std::string url = talk_base::UrlDecodeString(value);
    if (!trusted && !TrustedPage(url)) {
      LogRefused("open_webview_outside");
      return true;
    }
    ravlen::DeviceHelper::getInstance()->formatUrl(url);
    GameHelper::getInstance()->openUrl(url);
    return true;
  }
  if (link.count("open_webview_inside") != 0) {
    const std::string value = PageValue(link, "open_webview_inside");
    if (value.empty()) return true;
    const std::string url = talk_base::UrlDecodeString(value);
    if (!trusted && !TrustedPage(url)) {
      LogRefused("open_webview_inside");
      return true;
    }
    vistrel::Node* home = RunningMainLayer();
    // The page opens over the main scene if that is running, otherwise over the game table. On any
    // other screen the host is null and the link is used up without showing anything.
    vistrel::Node* host = m_hooks.isMainScene && m_hooks.isMainScene(home) ? home : getTarsuGameScene();
    if (host == nullptr || !m_linkHooks.createWebView) return true;
    vistrel::Node* view = m_linkHooks.createWebView();
    if (view == nullptr) return true;
    // The same constant serves as both z-order and tag.
    host->addChild(view, kWebViewTag, kWebViewTag);
    if (m_linkHooks.setWebViewURL) m_linkHooks.setWebViewURL(view, url);
    if (m_linkHooks.setWebViewTitle) m_linkHooks.setWebViewTitle(view, "Dravosk");
    return true;
  }
  if (link.count("play_public") != 0) {
    vistrel::Node* home = RunningMainLayer();
    // Joins a public table only from the main scene; on another screen the key has no effect and
    // the link is still used up.
    if (m_hooks.isMainScene && m_hooks.isMainScene(home) && m_linkHooks.playPublicTable) {
      m_linkHooks.playPublicTable(home);
    }
  }
  return true;
}

std::string AppController::closeSentinelUrl() { return kCloseSentinel; }

// True for the close address, where nothing is scheduled, and for a deep link, which is parsed and
// then handled after the delay. False means an ordinary page address.
bool AppController::isDeepLinkOrFinishUrlString(const std::string& url) {
  if (url.find(kCloseSentinel) != std::string::npos) return true;
  if (!GameHelper::isDeepLinkUrl(url)) return false;
  GameHelper::getInstance()->parseIntent(url);
  scheduleDeeplinkCallings();
  return true;
}

// Null unless the running layer is a game scene according to the hook, so callers must test the
// result.
vistrel::Node* AppController::getTarsuGameScene() {
  vistrel::Node* layer = RunningMainLayer();
  return layer != nullptr && m_hooks.isGameScene && m_hooks.isGameScene(layer) ? layer : nullptr;
}

// --- support mail ---------------------------------------------------------------

void AppController::userNeedHelpAndSupport() { showMailComposerAlertWithSubject("Pellvarn : Support"); }

// The callback runs when a button is pressed, after this method has returned. It therefore owns a
// copy of the subject and asks for the controller at that moment, doing nothing if there is none.
void AppController::showMailComposerAlertWithSubject(const std::string& subject) {
  PopUpDialog::createAndShowPopUpDialog(
      "RAVLEN HELP DESK", std::string("Please write an email to : ") + kSupportAddress, "Write E-Mail",
      "Not Right Now",
      [subject](POPUP_CALLBACK_TYPE code) {
        AppController* controller = getDelegate();
        if (code == POPUP_CALLBACK_POSITIVE && controller != nullptr) {
          controller->showMailComposerWithSubject(subject);
        }
      },
      kPopUpDialogTag, false);
}

void AppController::showMailComposerWithSubject(const std::string& subject) {
  GameHelper::getInstance()->WriteEmailTo(kSupportAddress, subject, getMessageBody());
}

std::string AppController::getMessageBody() {
  std::string loginId;
  std::string loginType;
  std::string facebookId;
  // For a Facebook login the account id becomes the login id. For a guest, a Facebook id that is
  // still stored is kept apart and gets a line of its own further down.
  if (Settings()->getStringForKey("LoginKey") == "Facebook") {
    loginId = Settings()->getStringForKey("FB_AccountIdKey");
    loginType = "FACEBOOK";
  } else {
    loginId = Settings()->getStringForKey("GuestLoginKey");
    if (!loginId.empty()) loginType = "GUEST";
    facebookId = Settings()->getStringForKey("FB_AccountIdKey");
  }
  // The guest id is a password: the mail names the node of the guest JID.
  const std::string guestId = g_mainApp != nullptr ? g_mainApp->getGuestId() : std::string();
  ravlen::DeviceHelper* device = ravlen::DeviceHelper::getInstance();

  std::string body = "********** DO NOT DELETE **********\n";
  // The mail carries the MD5 of the guest id instead of the id itself. An empty id leaves the
  // field blank, since hashing it would give a digest that looks like a real one.
  body += "Device id : " + (guestId.empty() ? std::string() : ravlen::md5(guestId)) + "\n";
  // The login id is not written out; it only decides whether these two lines appear. Before the
  // player's own record has arrived, the user line is present but blank.
  if (!loginId.empty()) {
    // The bare JID leaves out the resource: "a@b/c" is written as "a@b".
    body += "User id : " + (m_mineInfo != nullptr ? m_mineInfo->GetJid().BareJid().Str() : std::string()) + "\n";
    body += "Login Type: " + loginType + "\n";
  }
  if (!facebookId.empty()) body += "FB id: " + facebookId + "\n";
  body += "Version : " + device->getAppVersion() + "\n";
  body += "Platform : android\n";
  body += "OS Version : " + device->getDeviceOsVer() + "\n";
  body += "Device Model : " + device->getDeviceModel() + ", " + device->getDeviceOEM() + "\n";
  // 35 stars match the width of the opening line: 10 stars, 15 characters of text with its spaces,
  // and 10 stars.
  body += std::string(35, '*') + "\n";
  body += "\n";
  return body;
}

// --- rate-us, shop and web pages ------------------------------------------------

void AppController::handleRateUs() {
  // The prompt is meant for the main scene; on any other screen the call does nothing.
  if (!(m_hooks.isMainScene && m_hooks.isMainScene(RunningMainLayer()))) return;
  const std::string storeLink = std::string("market://details?id=") + kStorePackage;
  PopUpDialog::createAndShowPopUpDialog(
      "Pellvarn",
      "Do you like  Pellvarn?\nIf yes, please spare a minute to rate it.\nWe appreciate your support!",
      "Rate Now", "Rate Later",
      [storeLink](POPUP_CALLBACK_TYPE code) {
        AppController* controller = getDelegate();
        if (code != POPUP_CALLBACK_POSITIVE || controller == nullptr) return;
        controller->logEventToFlurry("Rate Us clicked", nullptr);
        GameHelper::getInstance()->openUrl(storeLink);
      },
      kPopUpDialogTag, false);
}

void AppController::showInAppLayer() {
  // Only a record that exists and lists no products leads to the error dialog. A null record
  // passes this test, so a caller that wants to wait for the offers has to check for null itself,
  // as the deep link code does.
  if (m_storeOffers && m_storeOffers->products.empty()) {
    const std::string& error = m_storeOffers->error;
    PopUpDialog::createAndShowPopUpDialog(
        "Pellvarn", error.empty() ? "Error occurred while retriving offers from AppStore" : error,
        kPopUpDialogTag);
    return;
  }
  vistrel::Node* layer = RunningMainLayer();
  if (layer == nullptr) return;
  // An open shop is removed first, so that two are not stacked on the layer. This happens even if
  // no new shop can be created afterwards.
  if (vistrel::Node* shop = layer->getChildByTag(kShopTag)) layer->removeChild(shop, true);
  logEventToFlurry("Opening Product Store", nullptr);
  vistrel::Node* shop = m_linkHooks.createShopLayer ? m_linkHooks.createShopLayer() : nullptr;
  if (shop == nullptr) return;
  shop->setTag(kShopTag);
  layer->addChild(shop, kShopTag);
}

void AppController::ShowLeaderBoardLayer(const Tarsu_Jabber::LeaderBoardInfoStruct* record) {
  vistrel::Node* layer = RunningMainLayer();
  if (layer == nullptr) return;
  // The board is added only if the record yields a layer. Its tag and its z-order are separate
  // constants, unlike the shop's, where one value serves as both.
  if (LeaderBoardLayer* board = LeaderBoardLayer::CreateLayer(record)) {
    board->setTag(kLeaderBoardTag);
    layer->addChild(board, kLeaderBoardZ);
  }
}

void AppController::openInternalWebviewWithUrlAndTitle(const std::string& url, const std::string& title, bool) {
  if (url.empty()) return;
  const std::string shownTitle = title.empty() ? "Ravlen Pellvarn" : title;
  // This decoder leaves a plus sign alone: "a+b%20c" becomes "a+b c". Decoding comes before
  // formatUrl for the same reason as in the deep links: encoded placeholders would not be filled.
  std::string page = talk_base::UrlDecodeStringWithoutEncodingSpaceAsPlus(url);
  ravlen::DeviceHelper::getInstance()->formatUrl(page);
  vistrel::Node* layer = RunningMainLayer();
  // Without a running layer, a web view hook or a created view, the request is dropped silently.
  if (layer == nullptr || !m_linkHooks.createWebView) return;
  vistrel::Node* view = m_linkHooks.createWebView();
  if (view == nullptr) return;
  layer->addChild(view, kInternalWebViewZ);
  if (m_linkHooks.setWebViewURL) m_linkHooks.setWebViewURL(view, page);
  if (m_linkHooks.setWebViewTitle) m_linkHooks.setWebViewTitle(view, shownTitle);
}
