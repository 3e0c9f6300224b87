// Runs one session through the session hub as the app does and prints what the hub reports.
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"
#include "shared/session/checkactivegametask.h"
#include "shared/session/cjabber.h"
#include "shared/session/post_on_main_thread.h"
#include "talk/base/sigslot.h"
#include "talk/base/socketaddress.h"
#include "talk/base/ssladapter.h"
#include "xmpp/xmppclientsettings.h"

namespace {

// The command line becomes settings for the session hub, then main walks one session through
// login, hold, an optional question about a running table, and logout. Watcher turns the hub's
// signals into printed lines and two flags, and RunMain keeps the main-thread queue moving while
// main waits on those flags. Nothing queued for the main thread is delivered between RunMain
// calls, so each wait for the hub has to go through it. The exit code starts as failure and
// becomes 0 when a logout asked for here is confirmed.
constexpr char kUsage[] =
    "usage: session_driver HOST:PORT DOMAIN (--guest ID | --facebook ID TOKEN)\n"
    "                      [--tls] [--ca FILE] [--hold-ms N] [--check-table]\n"
    "                      [--game-server JID] [--resource R]\n"
    "Logs in through the session hub, prints the hub's signals as they reach the main\n"
    "thread, holds the session for --hold-ms (default 3000), optionally asks for a\n"
    "running table, logs out.\n"
    "Exit code: 0 logged out as asked, 1 the session ended on its own, 2 bad arguments.\n";

// A positive number of milliseconds; false for anything else.
bool ParseMs(const char* text, int* out) {
  // Leaves *out untouched on failure, so the caller's default survives. "250" gives 250, while
  // "250ms" is refused because end stops at the 'm'.
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an older error would
  // otherwise refuse a good number.
  errno = 0;
  long value = std::strtol(text, &end, 10);
  // end == text catches empty text and text with no digits. The INT_MAX bound has to come before
  // the cast to int, since long may be wider.
  if (end == text || *end != '\0' || errno != 0 || value <= 0 || value > INT_MAX) return false;
  *out = static_cast<int>(value);
  return true;
}

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // Flushed line by line, so a reader on a pipe sees each event when it happens and not when the
  // buffer fills.
  std::fflush(stdout);
}

// Prints every hub signal on the main thread and follows the session.
class Watcher : public sigslot::has_slots<> {
 public:
  // Connects to the hub at construction, so it has to exist before login starts or the first
  // signals would go unprinted.
  explicit Watcher(CJabber* hub) : hub_(hub) {
    hub->SignalStateChange.connect(this, &Watcher::OnStateChange);
    hub->SignalLoggedIn.connect(this, &Watcher::OnLoggedIn);
    hub->SignalLoggedOut.connect(this, &Watcher::OnLoggedOut);
    hub->SignalServerCacheEmpty.connect(this, &Watcher::OnServerCacheEmpty);
    hub->SignalPushTokenSuccess.connect(this, &Watcher::OnPushTokenSuccess);
    hub->SignalPushTokenError.connect(this, &Watcher::OnPushTokenError);
    hub->SignalDeepLink.connect(this, &Watcher::OnDeepLink);
    hub->SignalFBPost.connect(this, &Watcher::OnFBPost);
    hub->SignalTaskTimedOut.connect(this, &Watcher::OnTaskTimedOut);
    hub->SignalInitListeners.connect(this, &Watcher::OnInitListeners);
  }

  bool logged_in() const { return logged_in_; }
  bool logged_out() const { return logged_out_; }
  int error() const { return error_; }

 private:
  // The signal carries no state: the hub's state as the main thread sees it now.
  void OnStateChange() { Print("state change (state now " + std::to_string(hub_->GetJabberState()) + ")"); }
  void OnLoggedIn() {
    logged_in_ = true;
    Print("logged in: " + hub_->GetMyJid().Str());
  }
  void OnLoggedOut(const int& error, const int& subcode, const bool& flag, const std::string text) {
    logged_out_ = true;
    error_ = error;
    Print("logged out: error " + std::to_string(error) + " subcode " + std::to_string(subcode) +
          " flag " + (flag ? "true" : "false") + " text '" + text + "'");
  }
  void OnServerCacheEmpty() { Print("server cache empty"); }
  void OnPushTokenSuccess() { Print("push token set"); }
  void OnPushTokenError() { Print("push token refused"); }
  void OnDeepLink(std::string link) { Print("deep link: " + link); }
  void OnFBPost(std::string post) { Print("facebook post: " + post); }
  void OnTaskTimedOut(std::string task) { Print("request timed out: " + task); }
  // On the XMPP thread: the line goes to the main thread like the others.
  void OnInitListeners() {
    // The lambda captures nothing, so it does not depend on this object when it runs later on the
    // main thread.
    poster_.PostToMain(std::function<void()>([] { Print("listeners started"); }));
  }

  // Borrowed: the hub is shut down by main, not here.
  CJabber* const hub_;
  buzz::PostOnMainThread poster_;
  // Both flags latch: nothing sets them back, so a session that opened and then dropped has both
  // true. They are plain bools because the handlers that write them and the waits that read them
  // share the main thread.
  bool logged_in_ = false;
  bool logged_out_ = false;
  int error_ = 0;
};

// Serves the main-thread queue until |done| holds or |ms| pass; false on the time-out.
template <typename Done>
bool RunMain(Done done, int ms) {
  // Each pass runs the queue, then tests done, then the deadline. A signal delivered in the last
  // pass therefore still counts as success, and even a wait of 0 ms serves the queue once. The
  // deadline is looked at between passes, so a slow queued function can stretch the wait.
  vistrel::Scheduler* scheduler = vistrel::Director::getInstance()->getScheduler();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (true) {
    scheduler->runFunctionsToPerform();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Yields the CPU between passes; a finished condition is noticed about 5 ms late at worst when
    // the queue is quiet.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The program name, address, domain and at least one login flag make four.
  if (argc < 4) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  talk_base::SocketAddress server;
  if (!server.FromString(argv[1]) || server.port() == 0) {
    std::fprintf(stderr, "bad address: %s\n%s", argv[1], kUsage);
    return 2;
  }
  const std::string domain = argv[2];
  // Without --game-server the game server is the login domain itself.
  std::string guest_id, fb_user, fb_token, game_server = domain, resource = "Tarsu", ca_file;
  bool facebook = false, tls = false, check_table = false;
  int hold_ms = 3000;
  for (int i = 3; i < argc; ++i) {
    const std::string flag = argv[i];
    // A flag whose value is missing fails its bounds test and falls through to the unknown
    // argument branch. When a flag is repeated, the last value wins.
    if (flag == "--guest" && i + 1 < argc) {
      guest_id = argv[++i];
    } else if (flag == "--facebook" && i + 2 < argc) {
      facebook = true;
      fb_user = argv[++i];
      fb_token = argv[++i];
    } else if (flag == "--tls") {
      tls = true;
    } else if (flag == "--ca" && i + 1 < argc) {
      ca_file = argv[++i];
    } else if (flag == "--hold-ms" && i + 1 < argc) {
      if (!ParseMs(argv[++i], &hold_ms)) {
        std::fprintf(stderr, "bad hold time: %s\n%s", argv[i], kUsage);
        return 2;
      }
    } else if (flag == "--check-table") {
      check_table = true;
    } else if (flag == "--game-server" && i + 1 < argc) {
      game_server = argv[++i];
    } else if (flag == "--resource" && i + 1 < argc) {
      resource = argv[++i];
    } else {
      std::fprintf(stderr, "unknown argument: %s\n%s", flag.c_str(), kUsage);
      return 2;
    }
  }
  // The equality refuses both wrong cases: with neither login given it compares false == false,
  // with both true == true. An empty guest ID counts as not given.
  if (domain.empty() || facebook == !guest_id.empty() || (facebook && fb_user.empty())) {
    std::fprintf(stderr, "give a domain and exactly one of --guest and --facebook\n%s", kUsage);
    return 2;
  }
  // Has to be in place before the login below opens a connection.
  if (!ca_file.empty()) talk_base::SSLAdapter::SetTrustedCAFile(ca_file);

  auto* settings = new buzz::XmppClientSettings();
  settings->set_server(server);
  settings->set_host(domain);
  settings->set_resource(resource);
  settings->set_use_tls(tls);
  settings->set_allow_plain(true);
  settings->set_game_server(game_server);
  settings->set_version("1.0");
  settings->set_platform("android");
  CJabber::init(settings);
  CJabber* hub = CJabber::getInstance();
  Watcher watcher(hub);

  if (facebook) {
    hub->LoginFacebook(fb_user, fb_token);
  } else {
    hub->LoginGuest(guest_id);
  }
  // The hub's own time-outs (15 s connect, 30 s login) end a session that does not open.
  RunMain([&] { return watcher.logged_in() || watcher.logged_out(); }, 60000);
  // Stays 1 for a login that fails, a session that drops early and a logout that is never
  // confirmed.
  int code = 1;
  // Both flags are needed, as a session can open and end within the same wait.
  if (watcher.logged_in() && !watcher.logged_out()) {
    // Here running into the time limit is the normal outcome; an early return means the session
    // ended during the hold, and the steps below are then skipped.
    RunMain([&] { return watcher.logged_out(); }, hold_ms);
    if (check_table && !watcher.logged_out()) {
      bool answered = false;
      hub->StartNotifierTask([hub, &answered] {
        auto* task = new talk_common::CheckActiveGameTask(CJabber::getXmppClient());
        task->SetCallback([&answered](bool ok, talk_common::ActiveGameCheckStruct* record) {
          answered = true;
          // Without a valid table the line reads "no running table", followed by the record's
          // error text when there is one.
          if (ok && record->table.IsValid()) {
            Print("running table: " + record->table.Str());
          } else {
            Print("no running table" + (record->error.empty() ? "" : ": " + record->error));
          }
          // The callback owns the record and frees it after its last use of record->error.
          delete record;
        });
        // The callback is set and the request filled in before Start, so an answer finds its
        // handler in place.
        task->GetActiveTable(hub->getGameServer());
        task->Start();
      });
      // Also watches for a logout, so that a session lost while the question is open does not cost
      // the full 40 seconds.
      RunMain([&] { return answered || watcher.logged_out(); }, 40000);
    }
    // Checked again because the session may have ended during the hold or the table check; that
    // ending was not asked for, so code stays 1.
    if (!watcher.logged_out()) {
      hub->DoLogout(true);
      // DoLogout's result arrives as a signal, so the queue must be served until it comes.
      RunMain([&] { return watcher.logged_out(); }, 20000);
      code = watcher.logged_out() ? 0 : 1;
    }
  } else if (!watcher.logged_out()) {
    // Reached when neither signal came. A refused login has already been printed by OnLoggedOut
    // and needs no line here.
    Print("no session within 60000 ms");
  }
  // Comes after the last wait, since hub must not be used once the singleton is destroyed.
  hub->Clear(false);
  CJabber::destruct();
  return code;
}
