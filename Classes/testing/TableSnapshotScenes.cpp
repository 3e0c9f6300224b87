// The table screen's named scenes and the offline game's picture strip.
#include "Classes/testing/TableSnapshotScenes.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/HeadlessGame.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/glview.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/scene.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/testing/engine_test_support.h"
#include "talk/base/timeutils.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace table_snapshots {
namespace {

using vistrel::Director;

// The virtual wall clock of a strip starts here; the seed moves it, which
// fixes the shuffle and the computer players' leads (as offline_game does).
constexpr int64_t kWallStartMicros = 1767225600LL * talk_base::kNumMicrosecsPerSec;
// Added once for each step of the seed, so neighbouring seeds start a little over a second apart:
// seed 1 begins 1.000003 seconds after kWallStartMicros, seed 2 begins 2.000006 seconds after it.
constexpr int64_t kMicrosPerSeed = 1000003;
// A whole game takes a few hundred seconds; this bounds one that hangs.
constexpr double kMaxSeconds = 100000;

// The app's 960 x 640 design resolution on the snapshot's frame.
void AppResolution() {
  vistrel::GLView* view = Director::getInstance()->getOpenGLView();
  const vistrel::Size frame = view->getFrameSize();
  // A frame of 1440 by 960 gives exactly 1.5 and is not narrow, so the height of 640 is held; 1280
  // by 960 gives about 1.33 and holds the width of 960.
  const bool narrow = frame.width / frame.height < 1.5f;
  view->setDesignResolutionSize(960, 640, narrow ? vistrel::ResolutionPolicy::FIXED_WIDTH
                                                 : vistrel::ResolutionPolicy::FIXED_HEIGHT);
}

// The scene's controller, alive until the picture is drawn.
std::unique_ptr<AppController>& Controller() {
  // One owner shared by the show functions, the scheduled callback and the end functions; it has
  // to outlive the call that shows the scene, because the drawing comes after that call returns.
  static std::unique_ptr<AppController> controller;
  return controller;
}

void EndScene() { Controller().reset(); }

// An online table for local player "me" in |mySeat|, with the seats given
// (index and name) taken; |state| is the snapshot's state text.
Tarsu_Jabber::TableInfoStruct* OnlineTable(const std::string& state, int mySeat,
                                           const std::vector<std::pair<int, std::string>>& seats) {
  // Not freed here: ShowOnline hands the raw pointer on to the controller.
  auto* table = new Tarsu_Jabber::TableInfoStruct();
  table->from = "table-1@tarsu.game.test";
  table->to = "me@game.test";
  table->tablestate = state;
  table->boot_value = "500";
  table->win_pot = "2000";
  table->max_rounds = 5;
  table->maxplayers = "4";
  table->type = "public";
  for (const auto& [index, name] : seats) {
    auto seat = std::make_shared<Tarsu_Jabber::SeatInfoStruct>();
    seat->index = index;
    // The local player is marked by address, not by name: the seat at |mySeat| gets the same text
    // as the table's |to|, every other seat a made-up player built from its index.
    seat->player = index == mySeat ? table->to : "player-" + std::to_string(index) + "@game.test";
    seat->name = name;
    seat->money = index == mySeat ? "12500" : "8000";
    table->seats.push_back(seat);
  }
  return table;
}

vistrel::Scene* ShowOnline(Tarsu_Jabber::TableInfoStruct* table) {
  // The show functions do not go through applicationDidFinishLaunching, which sets the resolution
  // in the app, so it is set here before the controller exists.
  AppResolution();
  Controller() = std::make_unique<AppController>();
  Controller()->onTableInformationReceived(table);
  // Without a session the table would show its status ("Logged Out"); the
  // pictures show the table of a player who is logged in.
  Director::getInstance()->getScheduler()->schedule(
      [](float) { Controller()->RemoveMessageDialog(); },
      Controller().get(), 0, false, "no-status");
  return nullptr;
}

// Schedules nothing of its own, unlike ShowOnline, so EndScene is enough to take it down.
vistrel::Scene* ShowOffline() {
  AppResolution();
  Controller() = std::make_unique<AppController>();
  Controller()->playOffline();
  return nullptr;
}

void EndOnline() {
  // Must come before EndScene: the callback is keyed by the controller's address and calls through
  // Controller(), which is null after the reset. The check covers a scene that ends with no
  // controller.
  if (Controller()) Director::getInstance()->getScheduler()->unschedule("no-status", Controller().get());
  EndScene();
}

bool ParseSeed(const std::string& text, uint32_t* seed) {
  // Wider than the result, so that 4294967296 is read in full and refused by the range check
  // instead of wrapping to 0.
  uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports empty text, a sign or a leading space as an error, and stops early at the x
  // of "12x", which the end pointer shows. On failure |seed| keeps its old value.
  if (ec != std::errc() || end != text.data() + text.size() || value > UINT32_MAX) return false;
  *seed = static_cast<uint32_t>(value);
  return true;
}

// Returns the program's exit code: 2 for arguments it cannot use, 1 when the strip could not be
// made, 0 when it was.
int RunStrip(const std::vector<std::string>& args) {
  StripOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    // A flag that comes last has no value, fails each test below and ends in the usage text. The
    // ++i in a branch steps over the value it has read.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--strip" && hasValue) {
      options.dir = args[++i];
    } else if (args[i] == "--seed" && hasValue) {
      if (!ParseSeed(args[++i], &options.seed)) {
        std::fprintf(stderr, "snapshot: --seed takes a number from 0 to %u\n", UINT32_MAX);
        return 2;
      }
    } else if (args[i] == "--policy" && hasValue) {
      if (!offline_testing::ParsePolicy(args[++i], &options.policy)) {
        std::fprintf(stderr, "snapshot: --policy takes passive or first-legal\n");
        return 2;
      }
    } else if (args[i] == "--touch" && hasValue) {
      if (!offline_testing::ParseTouch(args[++i], &options.touch)) {
        std::fprintf(stderr, "snapshot: --touch takes tap or drag\n");
        return 2;
      }
    } else {
      std::fprintf(stderr,
                   "usage: snapshot --scene offline-game --strip DIR [--seed N] [--policy passive|first-legal]"
                   " [--touch tap|drag]\n");
      return 2;
    }
  }
  if (options.dir.empty()) {
    std::fprintf(stderr, "snapshot: offline-game needs --strip DIR\n");
    return 2;
  }
  // Checked after the loop so that --touch and --policy may come in either order.
  if (options.touch != offline_testing::TouchMode::kNone && options.policy != offline_testing::Policy::kFirstLegal) {
    std::fprintf(stderr, "snapshot: --touch plays the first legal card: it needs --policy first-legal\n");
    return 2;
  }
  std::string error;
  const int written = WriteOfflineStrip(options, &error);
  if (written < 0) {
    std::fprintf(stderr, "snapshot: %s\n", error.c_str());
    return 1;
  }
  std::printf("%d pictures in %s\n", written, options.dir.c_str());
  return 0;
}

}  // namespace

// The result becomes part of the picture's file name here and in TableStrip, so a changed text
// renames pictures in both.
std::string EventName(int code) {
  switch (code) {
    case ANIM_PLAYER_INFO: return "player-info";
    case ANIM_MY_TURN: return "my-turn";
    case ANIM_OTHER_TURN: return "other-turn";
    case ANIM_DEAL_HAND: return "deal-hand";
    case ANIM_CARD_PLAYED: return "card-played";
    case ANIM_BIDS: return "bids";
    case ANIM_SEAT_UPDATE: return "seat-update";
    case ANIM_TRICK_WINNER: return "trick-winner";
    case ANIM_SCOREBOARD: return "scoreboard";
    case ANIM_LEAD_SUIT: return "lead-suit";
    case ANIM_STAND_UP: return "stand-up";
    case ANIM_BACK_ON_TABLE: return "back-on-table";
    case ANIM_TRUMP_SELECTED: return "trump-selected";
    case ANIM_DEALER: return "dealer";
    case ANIM_TRUMP: return "trump";
    case ANIM_ROUND_START: return "round-start";
    default: return "code-" + std::to_string(code);
  }
}

// An item is noted in |pending| when it arrives and drawn by whichever comes first: the next
// arrival, a frame with no running actions, or the flush after the loop.
int WriteOfflineStrip(const StripOptions& options, std::string* error) {
  std::error_code ec;
  // The error code only keeps this call from throwing; the is_directory test decides, so a
  // directory that already exists is accepted.
  std::filesystem::create_directories(options.dir, ec);
  if (options.dir.empty() || !std::filesystem::is_directory(options.dir)) {
    *error = "cannot use the directory \"" + options.dir + "\"";
    return -1;
  }
  const std::filesystem::path dir(options.dir);
  int written = 0;
  bool failed = false;
  {
    vistrel::testing::ScopedEngine engine(options.size);
    // Set before the controller is made, so the game starts at the seed's time. The largest seed,
    // 4294967295, adds about 4.3e15 microseconds, which 64 bits hold easily.
    engine.clock().SetWallClockMicros(kWallStartMicros + static_cast<int64_t>(options.seed) * kMicrosPerSeed);
    vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
    fenn_snapshot::useAssetPack("");
    AppResolution();
    // The item shown last, whose picture is not written yet.
    std::optional<int> pending;
    // Writes the running scene as the next picture, named after |event|.
    auto save = [&](const std::string& event) {
      char name[32];
      // The number counts pictures already saved, so the first is "0001-" and a failed save uses
      // none up. Beyond 9999 the number simply gets wider, which the buffer has room for.
      std::snprintf(name, sizeof(name), "%04d-", written + 1);
      const std::string file = (dir / (name + event + ".png")).string();
      vistrel::Image* image = fenn_snapshot::drawRunningScene(options.size);
      if (image && image->saveToFile(file)) {
        ++written;
      } else {
        *error = "cannot write " + file;
        failed = true;
      }
      if (image) image->release();
    };
    auto flush = [&] {
      if (!pending) return;
      save(EventName(*pending));
      pending.reset();
    };
    TarsuViewController::setBeforeArrivalObserver([&](const TarsuAnimations& item) {
      // Runs before the new item changes the screen, so the previous one must be drawn now, before
      // |pending| is overwritten.
      flush();
      pending = item.getEvent();
    });
    {
      // The inner block destroys the recorder and then the controller while the engine, the
      // observer and the variables it refers to are still there.
      AppController controller;
      offline_testing::OfflineGameRecorder recorder(controller, options.policy);
      recorder.setTouch(options.touch);
      controller.playOffline();
      Director* director = Director::getInstance();
      double seconds = 0;
      bool menuOpened = false;
      // |pending| keeps the loop going after the table is no longer busy, so the last item's
      // actions can run out. |seconds| is virtual time, not the time the program takes.
      while ((offline_testing::TableBusy(controller) || pending) && seconds < kMaxSeconds && !failed) {
        const bool moving = director->getActionManager()->getNumberOfRunningActions() > 0;
        if (pending && !moving) flush();
        // Once, after the first picture: the back key opens the in-game menu,
        // which is drawn, and a second press closes it.
        if (!menuOpened && written >= 1) {
          menuOpened = true;
          vistrel::testing::pressKey(vistrel::EventKeyboard::KeyCode::KEY_BACK);
          // Saves at once and leaves |pending| alone: the menu takes the next number, 0002 if one
          // picture exists, and an item still waiting is drawn later under its own.
          save("menu");
          vistrel::testing::pressKey(vistrel::EventKeyboard::KeyCode::KEY_BACK);
        }
        // With an item waiting, time moves in sixtieths of a second so that its actions run in
        // small steps; otherwise NextFrameSeconds chooses the step.
        const double step = pending ? 1.0 / 60 : offline_testing::NextFrameSeconds();
        engine.clock().AdvanceTimeSeconds(step);
        director->mainLoop();
        seconds += step;
        recorder.act();
      }
      // Something is still waiting here only if the loop stopped at the time limit or on a
      // failure.
      flush();
      // Tells a game cut off by kMaxSeconds from one that ended. Testing |failed| here and below
      // keeps the first error's text.
      if (offline_testing::TableBusy(controller) && !failed) {
        *error = "the game did not end";
        failed = true;
      }
      if (!recorder.touchError().empty() && !failed) {
        *error = recorder.touchError();
        failed = true;
      }
    }
    // The observer is static and holds references to this function's locals, so it is removed
    // while they are still in scope.
    TarsuViewController::setBeforeArrivalObserver(nullptr);
    vistrel::Label::setMetrics(vistrel::Label::Metrics::FIXED);
  }
  // After a failure the pictures already written stay in the directory, though the count is not
  // returned.
  return failed ? -1 : written;
}

void RegisterScenes() {
  using fenn_snapshot::registerScene;
  // The table is made inside the lambda, so each showing hands the controller a new one. Scenes
  // shown by ShowOnline need EndOnline, which also removes the scheduled callback.
  registerScene({"table-waiting", "an online table waiting for players, two seats taken",
                 [] { return ShowOnline(OnlineTable("", 1, {{1, "You"}, {3, "Mira"}})); }, EndOnline});
  registerScene({"table-offline", "the offline table at its start", ShowOffline, EndScene});
  registerScene({"table-seats", "a full online table with the player in seat 3",
                 [] {
                   return ShowOnline(OnlineTable("waiting_to_deal_cards", 3,
                                                 {{1, "Arlo"}, {2, "Bea"}, {3, "You"}, {4, "Dov"}}));
                 },
                 EndOnline});
  // Registered as a program and not as a scene, because RunStrip reads its own arguments and sets
  // up its own engine.
  fenn_snapshot::registerProgram(
      {"offline-game", "an offline game drawn item by item: --strip DIR [--seed N] [--policy P] [--touch tap|drag]", RunStrip});
}

// The snapshot program links this file: its scenes are there from the start.
namespace {
// RegisterScenes returns nothing, so the comma supplies the value that lets the call serve as an
// initialiser.
const bool registered = (RegisterScenes(), true);
}  // namespace

}  // namespace table_snapshots
