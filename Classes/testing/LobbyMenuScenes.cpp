// Named scenes of the lobby's menu screens for the snapshot program and the
// picture tests: each over a plain screen, with sample figures.
#include <memory>
#include <string>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/SettingLayer.h"
#include "Classes/SoundOptionsLayer.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/testing/SceneSupport.h"
#include "Classes/TutorialOverlay.h"
#include "Classes/UserProfileLayer.h"
#include "Classes/WebViewLayer.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/http_client.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/web_view.h"
#include "shared/services/cache_files.h"
#include "shared/services/o_http_client.h"
#include "shared/services/web_manager.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;

using scene_support::AppResolution;
using scene_support::Controller;
using scene_support::Over;

// Answers the web view's page thread within each frame, so that the virtual
// clock never runs ahead of the page.
void SettleWebViewsEachFrame(Node* node) {
  node->schedule([](float) { vistrel::testing::settleWebViews(); }, "settle_web_views");
}

// Names both the scripted page and the address the view opens; the two must stay the same for the
// script to apply.
constexpr const char* kSamplePage = "https://www.fenn.example/help.html";
// Both the cache key and the page the tutorial asks for, so the picture is found without a
// download.
constexpr const char* kTutorialPage = "https://www.fenn.example/tutorial/1.png";
constexpr const char* kSamplePicture = "player_male.png";

// Registers the menu scenes from the constructor of one static object, so linking this code is
// enough to offer them. A registration carries a name, a description and a function that builds
// the scene, and where the scene changes shared engine state also a function that undoes it. The
// builders share one order: resolution first, then the controller, then the layer on show.
struct Registrar {
  Registrar() {
    using fenn_snapshot::registerScene;
    registerScene({"settings", "the settings screen", [] {
                     AppResolution();
                     Controller();
                     return Over(SettingLayer::createSettingLayer());
                   }, {}, 0.5});
    registerScene({"sound-options", "the sound options over the settings screen", [] {
                     AppResolution();
                     Controller();
                     GameSoundManager::getInstance()->updateApplicationSounds();
                     SettingLayer* settings = SettingLayer::createSettingLayer();
                     // The options become a child of the settings layer, so Over still receives a
                     // single node and the settings stay visible behind them.
                     settings->addChild(SoundOptionsLayer::createLayer(), 10);
                     return Over(settings);
                   }, {}, 0.5});
    registerScene({"profile", "the profile of a guest with five results", [] {
                     AppResolution();
                     auto* money = new Tarsu_Jabber::PlayerUpdateMoneyStruct();
                     money->message = "Initial money";
                     money->money = "125000";
                     money->level = "12";
                     money->winpercent = "57.9";
                     // Wins, losses and a dash together let one picture show the three marks.
                     money->last5win = {"W", "L", "W", "-", "W"};
                     money->totalgameplayed = "120";
                     money->totalgamewon = "69";
                     money->totalvariationplayed = "30";
                     money->totalvariationwon = "14";
                     money->totalprivateplayed = "8";
                     money->totalprivatewon = "5";
                     // The figures go through the controller's own handler for received money, and
                     // before the layer is created, so the profile is built with them in place.
                     Controller()->OnPlayerUpdateMoneyReceived(money);
                     SettingsStore* store = SettingsStore::getInstance();
                     // The login is kept in the shared settings store. The lobby scenes write the
                     // same three keys themselves, so they do not depend on what this scene leaves
                     // there.
                     store->setStringForKey("LoginKey", "GUEST");
                     store->setStringForKey("GuestLoginKey", "Guest Player");
                     store->setStringForKey("GuestAvatarImageKey", "player_male.png");
                     return Over(UserProfileLayer::createLayer());
                   }, {}, 0.5});
    registerScene({"webview", "the in-app web view on a page that loads for 1 s", [] {
                     AppResolution();
                     Controller();
                     // The script has to be in place before the page is opened. A load time of 1.0
                     // keeps the page loading for a while before it finishes; the clean-up
                     // function empties the script again for later scenes.
                     ui::WebView::setPages({{kSamplePage, {1.0, ui::WebPage::Outcome::FINISH, ""}}});
                     WebViewLayer* view = WebViewLayer::createWebView();
                     // The depth is the controller's own constant for its web view, so the layer
                     // sits here as it does in the game.
                     Scene* scene = Over(view, AppController::kInternalWebViewZ);
                     // As the controller does: URL and title once the view is on screen.
                     scene->scheduleOnce(
                         [view](float) {
                           // The view is captured as a plain pointer. The task is scheduled on the
                           // scene that holds the view, so the view must stay in that scene until
                           // the task has run.
                           view->setURLToWebView(kSamplePage);
                           view->setTitleToWebView("Help");
                         },
                         0, "open_page");
                     SettleWebViewsEachFrame(scene);
                     return scene;
                   }, [] { ui::WebView::setPages({}); }, 3.5});
    registerScene({"tutorial", "the tutorial's first page, from the web layer's memory cache", [] {
                     AppResolution();
                     Controller();
                     // A picture shipped with the game plays the part of the downloaded tutorial
                     // page.
                     const std::vector<uint8_t> file = FileUtils::getInstance()->getDataFromFile(kSamplePicture);
                     // The file reader gives unsigned bytes and the cache takes char, hence the
                     // copy.
                     const std::vector<char> bytes(file.begin(), file.end());
                     ravlen::WebManager::getInstance()->storeInMemoryCache(
                         kTutorialPage, ravlen::CacheFiles::expiryAfter(86400), &bytes);
                     // The page must already be in the cache when setTutHelper hands over its
                     // address below.
                     TutorialOverlay* tutorial = TutorialOverlay::createTutorialLayer();
                     tutorial->setTutHelper(std::vector<std::string>{kTutorialPage});
                     return Over(tutorial);
                   }, [] {
                     // The web layer keeps this engine's files: it goes first.
                     ravlen::OHttpClient::destroyInstance();
                     network::HttpClient::destroyInstance();
                     ravlen::WebManager::destroyInstance();
                   }});
  }
};

// Constructed during static initialisation. The order against static objects of other source files
// is not fixed, so neither is the order in which their scenes are registered.
const Registrar registrar;

}  // namespace
