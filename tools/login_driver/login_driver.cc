// Logs in to the game service over the XMPP client, prints each state change and the bound JID.
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "talk/base/cryptstring.h"
#include "talk/base/socketaddress.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/guardedthread.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmppclientsettings.h"
#include "xmpp/xmpppump.h"
#include "xmpp/xmppsocket.h"

namespace {

constexpr char kUsage[] =
    "usage: login_driver HOST:PORT DOMAIN USER PASSWORD [--resource R] [--tls] [--timeout-ms N]\n"
    "Logs in, prints each state change and the bound JID, closes the stream.\n"
    "Exit code: 0 logged in, 1 login failed, 2 bad arguments.\n";

// The session, run by work items on the XMPP thread; the main thread waits
// for its result. Everything that decides the outcome runs on the XMPP
// thread, and the first outcome is the only one printed.
class Session : public talk_base::MessageHandler, public sigslot::has_slots<> {
 public:
  enum { kLogin, kDisconnect, kTimeout, kTeardown };

  Session(const buzz::XmppClientSettings& settings, int timeout_ms)
      : settings_(settings), timeout_ms_(timeout_ms) {}

  void OnMessage(talk_base::Message* msg) override {
    switch (msg->message_id) {
      case kLogin: {
        pump_ = std::make_unique<buzz::XmppPump>();
        pump_->client()->SignalClientState.connect(this, &Session::OnState);
        auto socket = std::make_unique<buzz::XmppSocket>(&settings_);
        socket->SignalPeerClosed.connect(this, &Session::OnPeerClosed);
        pump_->DoLogin(settings_, std::move(socket));
        break;
      }
      case kDisconnect:
        if (pump_ && !pump_->AllChildrenDone()) pump_->client()->Disconnect();
        break;
      case kTimeout:
        // A login that completed meanwhile keeps its outcome.
        if (logged_in_) {
          Finish(0, nullptr);
        } else {
          std::string line = "login failed: no answer within " + std::to_string(timeout_ms_) + " ms";
          Finish(1, line.c_str());
        }
        break;
      case kTeardown:
        teardown_ = true;
        pump_.reset();
        break;
    }
  }

  // Waits for the end of the session; false when |ms| passed first.
  bool Wait(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return done_cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done_; });
  }

  int exit_code() {
    std::lock_guard<std::mutex> lock(mutex_);
    return exit_code_;
  }

 private:
  void OnState(buzz::XmppEngine::State state) {
    if (teardown_ || decided()) return;
    std::printf("state %d\n", static_cast<int>(state));
    std::fflush(stdout);
    buzz::XmppClient* client = pump_->client();
    if (state == buzz::XmppEngine::STATE_OPEN) {
      logged_in_ = true;
      std::printf("bound JID: %s\n", client->jid().Str().c_str());
      std::fflush(stdout);
      // Not from inside the engine's report: the disconnect runs as its own work item.
      talk_base::Thread::Current()->Post(this, kDisconnect);
    } else if (state == buzz::XmppEngine::STATE_CLOSED) {
      int subcode = 0;
      buzz::XmppEngine::Error error = client->GetError(&subcode);
      if (logged_in_) {
        Finish(error == buzz::XmppEngine::ERROR_NONE ? 0 : 1, nullptr);
      } else {
        FinishFailed(error, subcode, client->GetStreamError());
      }
    }
  }

  // The connection failed or was closed under the session; the client does
  // not hear of it, so the error is the one the engine gives a closed
  // connection: 8 for a clean close, 10 with the errno otherwise.
  void OnPeerClosed(int error) {
    if (teardown_ || decided()) return;
    if (error == 0) {
      std::printf("connection closed by the peer\n");
    } else {
      std::printf("connection closed: %s\n", std::strerror(error));
    }
    if (logged_in_) {
      Finish(1, nullptr);
      return;
    }
    FinishFailed(error == 0 ? buzz::XmppEngine::ERROR_CONNECTION_CLOSED
                            : buzz::XmppEngine::ERROR_SOCKET,
                 error, nullptr);
  }

  void FinishFailed(buzz::XmppEngine::Error error, int subcode,
                    const buzz::XmlElement* stream_error) {
    if (decided()) return;
    std::string line = "login failed: error " + std::to_string(static_cast<int>(error)) +
                       " subcode " + std::to_string(subcode);
    if (stream_error) line += "\nstream error: " + stream_error->Str();
    Finish(1, line.c_str());
  }

  bool decided() {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
  }

  // Records the outcome and prints |line| (may be null), once.
  void Finish(int code, const char* line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (done_) return;
    if (line) std::printf("%s\n", line);
    std::fflush(stdout);
    done_ = true;
    exit_code_ = code;
    done_cv_.notify_all();
  }

  buzz::XmppClientSettings settings_;
  const int timeout_ms_;
  std::unique_ptr<buzz::XmppPump> pump_;
  bool logged_in_ = false;
  bool teardown_ = false;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  int exit_code_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  talk_base::SocketAddress server;
  if (!server.FromString(argv[1])) {
    std::fprintf(stderr, "bad address: %s\n%s", argv[1], kUsage);
    return 2;
  }
  buzz::XmppClientSettings settings;
  settings.set_server(server);
  settings.set_host(argv[2]);
  settings.set_user(argv[3]);
  settings.set_pass(talk_base::CryptString(talk_base::InsecureCryptStringImpl(argv[4])));
  settings.set_resource("Tarsu");
  settings.set_allow_plain(true);
  settings.set_version("1.0");
  settings.set_platform("android");
  int timeout_ms = 15000;
  for (int i = 5; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--tls") {
      settings.set_use_tls(true);
    } else if (flag == "--resource" && i + 1 < argc) {
      settings.set_resource(argv[++i]);
    } else if (flag == "--timeout-ms" && i + 1 < argc) {
      // A positive number of milliseconds; anything else is a bad argument.
      const char* text = argv[++i];
      char* end = nullptr;
      errno = 0;
      long value = std::strtol(text, &end, 10);
      if (end == text || *end != '\0' || errno != 0 || value <= 0 || value > INT_MAX) {
        std::fprintf(stderr, "bad time-out: %s\n%s", text, kUsage);
        return 2;
      }
      timeout_ms = static_cast<int>(value);
    } else {
      std::fprintf(stderr, "unknown argument: %s\n%s", flag.c_str(), kUsage);
      return 2;
    }
  }

  buzz::GuardedThread thread;
  Session session(settings, timeout_ms);
  if (!thread.Start()) {
    std::fputs("cannot start the XMPP thread\n", stderr);
    return 1;
  }
  thread.Post(&session, Session::kLogin);
  // The time-out is decided on the XMPP thread, where a login that
  // completes at the same moment cannot interleave with it.
  if (!session.Wait(timeout_ms)) thread.Send(&session, Session::kTimeout);
  const int code = session.exit_code();
  thread.Send(&session, Session::kTeardown);
  thread.Stop();
  return code;
}
