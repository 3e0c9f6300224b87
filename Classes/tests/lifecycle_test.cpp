// The launch, the splash's choice, background, foreground and network
// changes of the controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/GamePlayLayer.h"
#include "Classes/GameScene.h"
#include "Classes/GameSoundManager.h"
#include "Classes/Generator.h"
#include "Classes/GuestLogin.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/LoginScene.h"
#include "Classes/MainScene.h"
#include "Classes/ShowSplash.h"
#include "Classes/TarsuViewController.h"
#include "Classes/tests/offline_test_support.h"
#include "Classes/tests/startup_fixture.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"
#include "shared/foundation/background_runner.h"
#include "shared/foundation/log.h"
#include "shared/services/web_manager.h"

namespace startup_test {
namespace {

using vistrel::AudioEngine;
using vistrel::Director;
using vistrel::MusicState;

// kEmptyStep is well-formed JSON that names a table but no next step, while kCorrupt cannot be
// parsed at all. They are kept apart because a reader can fail at either point, and both must end
// in the same fresh game.
enum class Save { kNone, kRunning, kEmptyStep, kCorrupt };
enum class Login { kNone, kGuest, kFacebook };

// Puts the wanted save at the path the launch reads, so it has to run before Launch. It returns
// void because the ASSERT inside needs that. For kNone it writes nothing and does not remove an
// older file, which is the caller's job.
void WriteSave(Save save) {
  const std::string path = JsonReadAndWrite::getFilePath();
  switch (save) {
    case Save::kNone:
      break;
    case Save::kRunning: {
      // One heart is left in the first hand and three hearts lie on the table, which together make
      // the four cards of a single trick.
      auto table = offline_test::SavedTable("GENERATOR_TURN_MISSED", {{"HK"}, {}, {}, {}},
                                            {{2, "H5"}, {3, "HQ"}, {4, "HA"}}, "H5");
      // The last trick of round 1: twelve tricks made.
      const int made[] = {3, 4, 3, 2};
      // 3 + 4 + 3 + 2 = 12 of the thirteen tricks in a round, so the saved step stands just before
      // the end of the round.
      for (int k = 0; k < 4; ++k) table->seats[k]->hand_count = made[k];
      table->winner_index = 2;
      Generator server(table.get());
      ASSERT_TRUE(JsonReadAndWrite::getInstance()->createJsonFileForObject(&server));
      break;
    }
    case Save::kEmptyStep:
      // The stream is a temporary that closes at the end of the statement, so the file is complete
      // on disk before the launch opens it.
      std::ofstream(path) << R"({"m_tableId":"offline"})";
      break;
    case Save::kCorrupt:
      std::ofstream(path) << "{broken";
      break;
  }
}

// Stores only the keys of the given login and clears none of the others, so kNone leaves earlier
// values in place. The Facebook token goes to the protected storage, while the ids and names go to
// the plain settings.
void StoreLogin(Login login) {
  if (login == Login::kGuest) {
    Settings()->setStringForKey("LoginKey", "GUEST");
    Settings()->setStringForKey("GuestLoginKey", "Ann");
  } else if (login == Login::kFacebook) {
    Settings()->setStringForKey("LoginKey", "Facebook");
    Settings()->setStringForKey("FB_AccountIdKey", "77");
    Protected()->write("FB_AccessTokenKey", "token-77");
  }
  Settings()->flush();
}

// Counts what waits for the event that the home screen sends on entry. The tests expect 0 once a
// launch or a splash has done its work, because a listener left behind would act on a later entry
// to the home screen.
size_t MainSceneListeners() {
  return Director::getInstance()->getEventDispatcher()->countListeners("ShowMainScene");
}

class LaunchTest : public StartupTest {};

// Runs the full product of four saves, two network states and three logins, 24 launches in all.
// The expectations are computed from the three inputs, so a new save or login kind has to fit
// those rules.
TEST_F(LaunchTest, FirstScreenByTheSaveTheNetworkAndTheStoredLogin) {
  struct Case {
    Save save;
    bool network;
    Login login;
  };
  std::vector<Case> cases;
  for (Save save : {Save::kNone, Save::kRunning, Save::kEmptyStep, Save::kCorrupt}) {
    for (bool network : {false, true}) {
      for (Login login : {Login::kNone, Login::kGuest, Login::kFacebook}) cases.push_back({save, network, login});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "save " << static_cast<int>(c.save) << " network " << c.network
                                    << " login " << static_cast<int>(c.login));
    // The fixture is taken down and set up by hand so that each case launches anew. The first call
    // here undoes the framework's own SetUp, and the last SetUp of the loop is undone by the
    // framework after the test.
    TearDown();
    std::filesystem::remove(JsonReadAndWrite::getFilePath());
    // Values stored by the previous case have to be wiped here, since StoreLogin with kNone would
    // otherwise leave the Facebook or guest login of that case behind.
    Settings()->setStringForKey("LoginKey", "");
    Settings()->setStringForKey("GuestLoginKey", "");
    Settings()->setStringForKey("FB_AccountIdKey", "");
    Protected()->clear("FB_AccessTokenKey");
    Director::getInstance()->getEventDispatcher()->removeCustomEventListeners("ShowMainScene");
    SetUp();
    // Network, save and login are all put in place before Launch, because the launch decides by
    // them.
    network_ = c.network;
    WriteSave(c.save);
    StoreLogin(c.login);
    Launch();

    // The mere presence of a save file leads to offline play: an unreadable or stepless file still
    // opens the offline table, with player id "1".
    const bool saved = c.save != Save::kNone;
    EXPECT_EQ(controller_->isPlayingOffline(), saved);
    EXPECT_EQ(controller_->getMyId(), saved ? "1" : "");
    EXPECT_EQ(controller_->getMySeatIndex(), 1);
    auto* server = dynamic_cast<Generator*>(controller_->getCurrentGame());
    EXPECT_EQ(server != nullptr, saved);
    if (server) {
      // Only the running save is resumed at its stored step. The other two fall back to
      // GENERATOR_START_GAME, and their files are gone after the launch, so a broken save is not
      // met again at the next start.
      EXPECT_EQ(server->getNextState() == GENERATOR_START_GAME, c.save != Save::kRunning);
      EXPECT_EQ(std::filesystem::exists(JsonReadAndWrite::getFilePath()), c.save == Save::kRunning);
      ASSERT_NE(controller_->getViewController(), nullptr);
      // The table must be shown exactly once by the launch, not once for the restored game and
      // again for the screen.
      EXPECT_EQ(controller_->getViewController()->getTableShownCount(), 1);
    } else {
      // Without a save the splash is the scene, whatever was asked before.
      EXPECT_EQ(Screen(), "ShowSplash");
    }
    // The login starts at launch only beside a saved game, and only with
    // network; the user name tells a Facebook login until it logs in.
    const bool stored = c.login != Login::kNone;
    const bool loginStarted = saved && stored && c.network;
    EXPECT_EQ(hub()->getLoginType() != CJabber::LOGIN_NONE, loginStarted);
    const std::string user = g_mainApp->getSettings()->user();
    if (saved && c.login == Login::kFacebook) {
      // The Facebook user name is the prefix "fb_" with the account id behind it. With network the
      // login has begun and the id 77 is there; without it only the bare prefix is set.
      EXPECT_EQ(user, c.network ? "fb_77" : "fb_");
    } else if (loginStarted) {
      EXPECT_EQ(user.size(), 32u);  // the guest id's MD5
    } else {
      EXPECT_EQ(user, "");
    }
    EXPECT_EQ(MainSceneListeners(), 0u);
    const std::vector<std::string> paths = vistrel::FileUtils::getInstance()->getSearchPaths();
    // The three resource folders are checked from the back of the list, so the paths in front of
    // them may differ in number from one case to the next.
    ASSERT_GE(paths.size(), 3u);
    EXPECT_NE(paths[paths.size() - 3].find("Common"), std::string::npos);
    EXPECT_NE(paths[paths.size() - 2].find("Pellvarn Sound"), std::string::npos);
    EXPECT_NE(paths[paths.size() - 1].find("fonts"), std::string::npos);
  }
}

// The g_mainApp adapter has to outlive both the controller and the director, since a second launch
// in the same process must find the first one and keep it.
TEST_F(LaunchTest, TheLoginAdapterIsMadeOnceAndTheLastSceneAskedForWins) {
  Launch();
  MainApp* first = g_mainApp;
  ASSERT_NE(first, nullptr);
  // Without network the launch's logout asked for the login scene first.
  EXPECT_EQ(Screen(), "ShowSplash");
  // The launch must have registered its network listener with the device; other tests call
  // listener_ directly to report a change.
  EXPECT_TRUE(listener_ != nullptr);
  EXPECT_EQ(Director::getInstance()->getOpenGLView()->getDesignResolutionSize().width, 960);
  EXPECT_EQ(Director::getInstance()->getOpenGLView()->getResolutionPolicy(),
            vistrel::ResolutionPolicy::FIXED_HEIGHT);
  // The controller goes before the director, and both are made anew, while g_mainApp is left
  // alone. That leaves the adapter as the one object carried into the second launch.
  controller_.reset();
  Director::destroyInstance();
  controller_ = std::make_unique<AppController>();
  // The recorders were installed on the controller that has just been destroyed, so the new one
  // needs them before it launches.
  InstallRecorders(controller_.get());
  Launch();
  EXPECT_EQ(g_mainApp, first);
  // The new director had no view: the launch made one titled "Fenn".
  EXPECT_NE(Director::getInstance()->getOpenGLView(), nullptr);
}

// The ratios are 1.5, about 1.33 and about 1.78. A frame of 1.5 or wider keeps the design height,
// while the narrower 4:3 frame keeps the design width. The case at exactly 1.5 pins the boundary
// to the height side.
TEST_F(LaunchTest, TheResolutionPolicyFollowsTheFrameRatio) {
  struct Case {
    float w, h;
    vistrel::ResolutionPolicy policy;
  } cases[] = {{1440, 960, vistrel::ResolutionPolicy::FIXED_HEIGHT},
               {1280, 960, vistrel::ResolutionPolicy::FIXED_WIDTH},
               {1920, 1080, vistrel::ResolutionPolicy::FIXED_HEIGHT}};
  for (const Case& c : cases) {
    vistrel::GLView* view = Director::getInstance()->getOpenGLView();
    view->setFrameSize(c.w, c.h);
    controller_->applicationDidFinishLaunching();
    EXPECT_EQ(view->getResolutionPolicy(), c.policy) << c.w << "x" << c.h;
  }
}

TEST_F(LaunchTest, FirstLaunchWritesTheDefaultsAndEveryLaunchStartsAnalytics) {
  Launch();
  // This key marks that the defaults were written. The second launch below finds it set and has to
  // leave the player's settings alone.
  EXPECT_TRUE(Settings()->getBoolForKey("AppConfigured"));
  EXPECT_TRUE(Settings()->getBoolForKey("PushNotificationKey"));
  EXPECT_TRUE(g_mainApp->m_pushNotificationsOn);
  EXPECT_FALSE(GameSoundManager::getInstance()->getDisableAll());
  EXPECT_TRUE(GameSoundManager::getInstance()->getEffectsSound());
  const std::vector<std::string> launched = {"fb-active", "session FENN0ANALYTICS0KEY00",
                                             "event App Launched", "capture on"};
  EXPECT_EQ(journal_, launched);

  // A later launch keeps the player's choices.
  Settings()->setBoolForKey("PushNotificationKey", false);
  GameSoundManager::getInstance()->setEffectsSound(false);
  // Emptied so that the comparison below sees the second launch alone: the same four entries in
  // the same order, not eight.
  journal_.clear();
  controller_->applicationDidFinishLaunching();
  EXPECT_FALSE(g_mainApp->m_pushNotificationsOn);
  EXPECT_FALSE(Settings()->getBoolForKey("PushNotificationKey"));
  EXPECT_FALSE(GameSoundManager::getInstance()->getEffectsSound());
  EXPECT_EQ(journal_, launched);
}

TEST_F(LaunchTest, AStoredGuestLoginWithASaveLogsInBesideTheTableWithoutATableCheck) {
  // The service must be listening before the launch, because the stored guest login connects
  // during it when there is network.
  StartService(GuestScenario(kNoTable));
  network_ = true;
  WriteSave(Save::kRunning);
  StoreLogin(Login::kGuest);
  Launch();
  ASSERT_NE(controller_->getViewController(), nullptr);
  // An open connection is not enough to check for a missing request. The second wait, for the
  // player's own info, shows that the session has got past its login, so an active table request
  // that was going to be sent would have had its chance.
  ASSERT_TRUE(RunUntil([&] { return hub()->GetJabberState() == buzz::XmppEngine::STATE_OPEN; }));
  ASSERT_TRUE(RunUntil([&] { return controller_->getMineInfo() != nullptr; }));
  EXPECT_TRUE(controller_->isPlayingOffline());
  // The login runs beside the game and must not replace the local Generator with a table from the
  // service.
  EXPECT_NE(dynamic_cast<Generator*>(controller_->getCurrentGame()), nullptr);
  EXPECT_TRUE(Requests("game:iq:activetable").empty());
}

// --- the splash ------------------------------------------------------------------

class SplashTest : public StartupTest {
 protected:
  // The controller's choice, noted when it asks for a scene.
  void NoteChoices() {
    // The hooks only take notes and still return the real scenes, so the flow after the choice is
    // unchanged. They sit on the current controller, which means this has to be called after SetUp
    // and before Launch.
    AppController::SessionHooks& h = controller_->sessionHooks();
    h.createLoginScene = [this] {
      chosen_.push_back("login");
      return LoginScene::createScene();
    };
    h.createMainScene = [this] {
      chosen_.push_back("main");
      return MainScene::createScene();
    };
  }
  // The scenes asked for, in order and with repeats, so that a second choice would show up as an
  // extra entry.
  std::vector<std::string> chosen_;
};

// The second case is the subtle one: the login key says Facebook but no account id is stored, so
// the splash must not trust the key and has to choose the login scene.
TEST_F(SplashTest, TheChoiceComesOnceAtTwoSecondsByTheStoredLogin) {
  struct Case {
    Login login;
    const char* loginKey;
    const char* choice;
    const char* user;
  } cases[] = {{Login::kNone, "", "login", ""},
               {Login::kNone, "Facebook", "login", ""},
               {Login::kGuest, "GUEST", "main", ""},
               {Login::kFacebook, "Facebook", "main", "fb_"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice + std::string(" ") + c.loginKey);
    TearDown();
    // The guest name and the account id are cleared because StoreLogin does not remove what an
    // earlier case stored.
    Settings()->setStringForKey("GuestLoginKey", "");
    Settings()->setStringForKey("FB_AccountIdKey", "");
    SetUp();
    NoteChoices();
    StoreLogin(c.login);
    // Written after StoreLogin so that it overrides the key stored there. This is how the case
    // with a Facebook key but no account behind it is made.
    Settings()->setStringForKey("LoginKey", c.loginKey);
    Launch();
    chosen_.clear();  // the launch's logout asked for the login scene
    ASSERT_EQ(Screen(), "ShowSplash");
    // At 60 frames a second 119 frames are about 1.98 s, one frame short of the splash's time. The
    // next single frame reaches 2.0 s, which ties the choice to that very frame.
    engine_.frames().stepFrames(119);
    EXPECT_TRUE(chosen_.empty());
    engine_.frames().stepFrame();  // 2.0 s after the splash was built
    EXPECT_EQ(chosen_, std::vector<std::string>{c.choice});
    // The hook has only asked for the scene; the director swaps it in on the next frame.
    Frame();
    EXPECT_EQ(Screen(), c.choice == std::string("login") ? "LoginScene" : "MainScene");
    // The home screen's entry ran the hook: the user name as stored, the
    // listeners gone.
    EXPECT_EQ(g_mainApp->getSettings()->user(), c.user);
    EXPECT_EQ(MainSceneListeners(), 0u);
    // Five more seconds show that the timer fires once and does not repeat.
    Advance(5);
    EXPECT_EQ(chosen_.size(), 1u);
  }
}

// Leaving for the home screen normally drops the table screen, but not while the application is in
// the background. The event is sent by hand, so the test does not depend on when the home scene is
// really entered.
TEST_F(SplashTest, TheHomeScreenHookKeepsTheTableScreenInTheBackground) {
  StoreLogin(Login::kGuest);
  Launch();
  controller_->playOffline();
  ASSERT_NE(controller_->getViewController(), nullptr);
  controller_->showStartingScene();
  // The scene switch waits for a frame; the event comes in the background.
  controller_->applicationDidEnterBackground();
  Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ShowMainScene");
  EXPECT_NE(controller_->getViewController(), nullptr);
  controller_->applicationWillEnterForeground();
  // The starting scene is asked for again before the second event, so a hook is in place when that
  // event comes in the foreground. This time the table screen is dropped.
  controller_->showStartingScene();
  Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ShowMainScene");
  EXPECT_EQ(controller_->getViewController(), nullptr);
  // Once: a second dispatch finds no hook.
  controller_->playOffline();
  Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ShowMainScene");
  EXPECT_NE(controller_->getViewController(), nullptr);
}

// --- background and foreground -----------------------------------------------------

class BackgroundTest : public StartupTest {
 protected:
  // The launch belongs to the setup, so every test here and in the derived popup tests starts with
  // a running controller, g_mainApp and a registered network listener.
  void SetUp() override {
    StartupTest::SetUp();
    Launch();
  }
  static vistrel::Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
  // Runs a scene built around |layer| at once.
  static void Show(vistrel::Node* layer) {
    vistrel::Scene* scene = vistrel::Scene::create();
    scene->addChild(layer);
    // The director swaps scenes at the start of a frame, so without the Frame below the old scene
    // would still be the running one when a test goes on.
    Director::getInstance()->replaceScene(scene);
    Frame();
  }
};

// A save needs two things, the offline flag and a game that was not left. Each part of the test
// takes one of them away and expects no file.
TEST_F(BackgroundTest, TheOfflineTableOnScreenIsSavedUnlessItWasLeft) {
  controller_->playOffline();
  Frame();
  controller_->applicationDidEnterBackground();
  EXPECT_TRUE(std::filesystem::exists(JsonReadAndWrite::getFilePath()));
  controller_->applicationWillEnterForeground();

  // Playing offline no more (a join cleared the flag): no save.
  std::filesystem::remove(JsonReadAndWrite::getFilePath());
  // Only the flag is cleared while the game object stays, which shows that the flag alone is
  // enough to stop the save.
  controller_->setPlayingOffline(false);
  controller_->applicationDidEnterBackground();
  EXPECT_FALSE(std::filesystem::exists(JsonReadAndWrite::getFilePath()));
  controller_->applicationWillEnterForeground();

  // Left: nothing to save.
  controller_->playOffline();
  controller_->LeaveTableButtonClicked();
  controller_->applicationDidEnterBackground();
  EXPECT_FALSE(std::filesystem::exists(JsonReadAndWrite::getFilePath()));
}

// Saving comes among many steps of going to the background, and a failure in it must not stop the
// rest: the flag, the paused director, the web manager, the music and the Facebook call.
TEST_F(BackgroundTest, AFailedSaveIsLoggedAndEveryLaterStepRuns) {
  controller_->playOffline();
  GameSoundManager::getInstance()->playBackgroundSound("Pellvarn Sound/Game Background Music.mp3", true);
  std::filesystem::create_directory(JsonReadAndWrite::getFilePath());  // cannot be replaced
  // The file inside keeps the directory from being empty. An empty one could be removed or
  // replaced, and then the save might succeed after all.
  std::ofstream(JsonReadAndWrite::getFilePath() + "/keep") << "x";
  controller_->applicationDidEnterBackground();
  EXPECT_TRUE(controller_->IsApplicationRunningInBackground());
  EXPECT_TRUE(Director::getInstance()->isPaused());
  EXPECT_FALSE(Director::getInstance()->isAnimating());
  EXPECT_TRUE(ravlen::WebManager::getInstance()->isInBackground());
  EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicState(), MusicState::PAUSED);
  EXPECT_TRUE(Journaled("fb-inactive"));
  // The failed save must leave what was at its path untouched.
  EXPECT_TRUE(std::filesystem::is_directory(JsonReadAndWrite::getFilePath()));
}

// Both the table scene and its play layer have timers of their own, so both must be paused;
// pausing only the scene would let the layer run on.
TEST_F(BackgroundTest, TheTableScreenPausesAndTheHomeScreenDropsItsLayers) {
  GameScene* table = GameScene::create();
  table->addGamePlayLayer();
  Show(table);
  ASSERT_EQ(Screen(), "GameScene");
  int ticks = 0;
  // The two timers add 1 and 100, so a wrong total tells which of them ran. In the two seconds
  // advanced below, either would have fired several times.
  table->schedule([&ticks](float) { ++ticks; }, 0.5f, "table");
  table->getGamePlayLayer()->schedule([&ticks](float) { ticks += 100; }, 0.5f, "play");
  controller_->applicationDidEnterBackground();
  // No table model: the paused screen stays paused on return.
  controller_->applicationWillEnterForeground();
  Advance(2);
  EXPECT_EQ(ticks, 0);

  MainScene* home = MainScene::create();
  // The child with tag 1 is a layer and the one with tag 2 a sprite. Going to the background
  // removes the first and keeps the second, so popups vanish while the background picture stays.
  home->addChild(vistrel::Layer::create(), 5, 1);
  home->addChild(vistrel::Sprite::create("HomeScreen/Background.jpg"), 0, 2);
  Show(home);
  controller_->applicationDidEnterBackground();
  EXPECT_EQ(home->getChildByTag(1), nullptr);
  EXPECT_NE(home->getChildByTag(2), nullptr);
}

// Each case plays music on a given screen, goes to the background, may switch the sound off there,
// and returns. What comes back depends on three things: the screen shown, whether a game model
// exists, and the sound switch.
TEST_F(BackgroundTest, ForegroundRestoresTheScreenByWhatIsShownAndTheModel) {
  struct Case {
    const char* screen;
    bool game;
    bool disableAll;
    int shownAfter;  // the table screen shown again, at once or a frame later
    MusicState music;
  } cases[] = {
      {"GameScene", true, false, 1, MusicState::PLAYING},
      {"GameScene", true, true, 1, MusicState::PAUSED},
      {"MainScene", true, false, 1, MusicState::PAUSED},  // the music stays as it was
      {"MainScene", false, false, 0, MusicState::PLAYING},
      {"MainScene", false, true, 0, MusicState::PAUSED},
      {"LoginScene", false, false, 0, MusicState::PLAYING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << " game " << c.game << " off " << c.disableAll);
    // Any game of the previous case is left first, so a case marked without a game really has no
    // model.
    controller_->LeaveTableButtonClicked();
    if (c.game) controller_->playOffline();
    // playOffline shows the table once by itself, so the count is taken before the trip and only
    // the difference is compared with shownAfter.
    const int shownBefore = c.game ? controller_->getViewController()->getTableShownCount() : 0;
    const std::string screen = c.screen;
    Show(screen == "GameScene"   ? static_cast<vistrel::Node*>(GameScene::create())
         : screen == "MainScene" ? static_cast<vistrel::Node*>(MainScene::create())
                                 : static_cast<vistrel::Node*>(LoginScene::create()));
    // The sound is on while the music starts and is set to the case's value only in the
    // background. The music is therefore playing when the application leaves, and PAUSED at the
    // end means that the return chose not to resume it.
    GameSoundManager::getInstance()->setDisableAll(false);
    AudioEngine::getInstance()->playBackgroundMusic("Pellvarn Sound/Game Background Music.mp3", true);
    controller_->applicationDidEnterBackground();
    GameSoundManager::getInstance()->setDisableAll(c.disableAll);
    // The sprite frames are dropped by hand, so a frame found after the return can only have been
    // loaded again by it.
    vistrel::SpriteFrameCache::getInstance()->removeSpriteFrames();
    controller_->applicationWillEnterForeground();
    // With a game behind the home screen the table is shown by a scene switch, which takes this
    // extra frame.
    Frame();
    EXPECT_FALSE(controller_->IsApplicationRunningInBackground());
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(ravlen::WebManager::getInstance()->isInBackground());
    if (c.game) {
      EXPECT_EQ(controller_->getViewController()->getTableShownCount() - shownBefore, c.shownAfter);
    }
    // The card sheet is back wherever the caches were cleared.
    const bool reloaded = c.game || screen == "MainScene";
    EXPECT_EQ(vistrel::SpriteFrameCache::getInstance()->getSpriteFrameByName("Heart_5.png") != nullptr, reloaded);
    EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicState(), c.music);
    // Loads the sheet for the next case, because after the login screen's case it is still
    // missing.
    vistrel::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist");
  }
}

// A return with no trip to the background before it must be ignored. The music is paused by hand
// as a trap: a return that ran its steps would resume it, show the table a second time or write to
// the journal.
TEST_F(BackgroundTest, ForegroundWithoutBackgroundDoesNothing) {
  controller_->playOffline();
  AudioEngine::getInstance()->playBackgroundMusic("m.mp3", true);
  AudioEngine::getInstance()->pauseBackgroundMusic();
  journal_.clear();
  controller_->applicationWillEnterForeground();
  EXPECT_EQ(controller_->getViewController()->getTableShownCount(), 1);
  EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicState(), MusicState::PAUSED);
  EXPECT_TRUE(journal_.empty());
}

// Work already queued for the main thread can still run after the application has left the screen.
// The dialog and login calls are queued here and flushed while in the background, and neither may
// take effect.
TEST_F(BackgroundTest, WhatThePumpRunsInTheBackgroundShowsNoDialogAndStartsNoLogin) {
  Show(MainScene::create());
  // Network and user name are both present, so nothing but the background state can hold the login
  // back.
  network_ = true;
  g_mainApp->getSettings()->set_user("u");
  controller_->ShowMessageDialog("Logged Out");
  controller_->applicationDidEnterBackground();
  Director::getInstance()->getScheduler()->performFunctionInMainThread([this] {
    controller_->ShowMessageDialog("Connecting...");
    controller_->RemoveMessageDialog();
    g_mainApp->DoLoginMainApp();
    controller_->onNetworkConnectivityChanged(true);
  });
  // The count of 1 proves that the queued function really ran; without it the checks below would
  // also hold for a function that was never called.
  EXPECT_EQ(ravlen::BackgroundRunner::FlushAllEvents(), 1u);
  EXPECT_FALSE(hub()->isMainThreadActive());
  // The home screen's dialogs went with the background; none came back.
  EXPECT_EQ(RunningMainLayer()->getChildByTag(AppController::kStatusDialogTag), nullptr);
}

// --- network changes -------------------------------------------------------------

TEST_F(BackgroundTest, NetworkChangesByStateScreenAndUserName) {
  struct Case {
    const char* name;
    bool background;
    bool reachable;
    const char* screen;
    const char* user;
    bool loginStarts;
    const char* screenAfter;
  } cases[] = {
      {"lost", false, false, "MainScene", "", false, "LoginScene"},
      {"back", false, true, "MainScene", "u", true, "MainScene"},
      {"back, no user name", false, true, "MainScene", "", false, "MainScene"},
      {"back on the sign-up", false, true, "GuestLogin", "u", false, "GuestLogin"},
      {"lost in the background", true, false, "MainScene", "u", false, "MainScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends whatever login the previous case began, so an active main thread below belongs to this
    // case alone.
    hub()->Clear(false);
    const std::string screen = c.screen;
    Show(screen == "GuestLogin" ? static_cast<vistrel::Node*>(GuestLogin::create())
                                : static_cast<vistrel::Node*>(MainScene::create()));
    g_mainApp->getSettings()->set_user(c.user);
    network_ = c.reachable;
    // The background has to come before the report, so that the change arrives while the
    // application is already away.
    if (c.background) controller_->applicationDidEnterBackground();
    // The change is reported the way the device does it, through the listener registered at launch
    // and with a heap-allocated bool.
    listener_(new bool(c.reachable));
    EXPECT_EQ(hub()->isMainThreadActive(), c.loginStarts);
    // The connection to port 1 fails: no report of it reaches the screen.
    hub()->Clear(false);
    Frame();
    EXPECT_EQ(Screen(), c.screenAfter);
    if (c.background) {
      // The change is acted on in the foreground: logged out, the network
      // is checked again (none: the login scene as without a user name).
      g_mainApp->getSettings()->set_user("");
      controller_->applicationWillEnterForeground();
      Frame();
      EXPECT_EQ(Screen(), "LoginScene");
    }
  }
  // No running scene: nothing.
  Director::destroyInstance();
  g_mainApp->getSettings()->set_user("u");
  network_ = true;
  controller_->onNetworkConnectivityChanged(true);
  EXPECT_FALSE(hub()->isMainThreadActive());
}

// The popups the controller shows itself, as the launched library builds them.
class LaunchedPopupsTest : public BackgroundTest {
 protected:
  // The main layer's child of |type|, or null.
  static vistrel::Node* Child(vistrel::Node* layer, const std::string& type) {
    // Only direct children are searched and the type name has to match exactly, so a popup nested
    // deeper is not found.
    for (vistrel::Node* child : layer->getChildren()) {
      if (child->getTypeName() == type) return child;
    }
    return nullptr;
  }
  // Whether a label under |node| reads |text|.
  static bool Reads(vistrel::Node* node, const std::string& text) {
    // The text must match the whole label, and the search goes down through all levels, so it
    // doesn't matter how a popup nests its labels.
    if (auto* label = dynamic_cast<vistrel::Label*>(node); label && label->getString() == text) return true;
    for (vistrel::Node* child : node->getChildren()) {
      if (Reads(child, text)) return true;
    }
    return false;
  }
};

TEST_F(LaunchedPopupsTest, ChipsLevelUpAndDailyBonusShowOnTheHomeScreen) {
  MainScene* home = MainScene::create();
  Show(home);
  ASSERT_EQ(Screen(), "MainScene");

  // Each call makes a new record, as the controller is handed a separate one for every message.
  auto money = [](const char* amount, const char* message) {
    auto* record = new Tarsu_Jabber::PlayerUpdateMoneyStruct();
    record->money = amount;
    record->message = message;
    return record;
  };
  // Two records are sent, 1000 and then 1500, so the money rises by 500 between them.
  controller_->OnPlayerUpdateMoneyReceived(money("1000", "Initial money"));
  controller_->OnPlayerUpdateMoneyReceived(money("1500", "Result"));
  // The chips popup is looked up only after 1.5 s, whereas the level and bonus dialogs below are
  // found right after their calls, with no frame in between.
  Advance(1.5);
  vistrel::Node* chips = Child(home, "ChipsWinLosePopup");
  ASSERT_NE(chips, nullptr);
  // The popup is compared with the text the controller keeps, so the test doesn't repeat how the
  // gain is worded.
  EXPECT_TRUE(Reads(chips, controller_->getWinLoseText()));

  auto* level = new Tarsu_Jabber::PlayerInfoStruct();
  level->newlevel = "7";
  controller_->onLevelUpdateReceived(level);
  EXPECT_NE(Child(home, "LevelUpdateLayer"), nullptr);

  auto* bonus = new Tarsu_Jabber::DailyBonusStruct();
  // The second of three days is the current one, and the message of the record has to appear as it
  // is in the dialog.
  bonus->today = 2;
  bonus->msg = "First bonus";
  bonus->bonus = {"100", "200", "300"};
  controller_->onDailyBonusReceived(bonus);
  vistrel::Node* dialog = Child(home, "DailyBonusLayer");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Reads(dialog, "First bonus"));
}

class SessionLifecycleTest : public StartupTest {};

// A return with an open session and no change of network needs just a ping to see whether the
// session still lives. If a change was reported while away, the session is given up and the player
// is logged in again.
TEST_F(SessionLifecycleTest, ForegroundChecksTheOpenSessionWithOnePingOrLogsOutAfterANetworkChange) {
  LaunchWithGuestSession();
  g_mainApp->getSettings()->set_user("guest");
  controller_->applicationDidEnterBackground();
  controller_->applicationWillEnterForeground();
  // The first ping has to be seen before the second trip starts, otherwise it could not be told
  // which return had sent it.
  ASSERT_TRUE(RunUntil([&] { return !Requests("pingx").empty(); }));

  controller_->applicationDidEnterBackground();
  listener_(new bool(true));
  controller_->applicationWillEnterForeground();
  // The logout logs in again: a second login at the service.
  ASSERT_TRUE(RunUntil([&] { return service_.Events("login").size() == 2; }));
  // Still one ping: the second return went straight to the logout and did not check the session
  // first.
  EXPECT_EQ(Requests("pingx").size(), 1u);
}

}  // namespace
}  // namespace startup_test
