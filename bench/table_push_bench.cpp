// Table pushes from a peer on a loopback socket to records on the main thread:
// the real client reads, parses and posts them on its own XMPP thread, and a
// frame loop on the benchmark's thread takes them off the main-thread queue.
// TablePushLatency writes one push at a time and reports the latency from the
// peer's write to the record's delivery (p50, p99 in microseconds; the goal is
// a p99 under 2 ms, far inside one frame at 60 fps); TablePushThroughput
// writes bursts and reports pushes per second through the whole path.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/testing/TableRecordLog.h"
#include "Classes/TarsuJabberRecords.h"
#include "platform/engine/director.h"
#include "shared/session/task_hub.h"
#include "talk/base/cryptstring.h"
#include "talk/base/sigslot.h"
#include "talk/base/socketaddress.h"
#include "xmpp/guardedthread.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmppclientsettings.h"
#include "xmpp/xmpppump.h"
#include "xmpp/xmppsocket.h"

namespace {

using namespace Tarsu_Jabber;
using Clock = std::chrono::steady_clock;

constexpr char kTable[] = "table-1@tarsu.game.test";

// A minimal service on 127.0.0.1: accepts one client, answers its login and
// then writes what it is given; what the client sends afterwards (the
// acknowledgements) is read and dropped on the peer's own thread.
class LoopbackPeer {
 public:
  // Binds to port 0, so the system picks a free port, and getsockname reads back which one. The
  // socket is already listening when the thread starts, so a client may connect before Serve
  // reaches accept.
  LoopbackPeer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    listen(listener_, 1);
    socklen_t len = sizeof(addr);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    reader_ = std::thread([this] { Serve(); });
  }
  // The reader is joined before either descriptor is closed, since Serve uses both of them.
  ~LoopbackPeer() {
    stop_ = true;
    reader_.join();
    if (conn_ >= 0) close(conn_);
    close(listener_);
  }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  int port() const { return port_; }
  bool logged_in() const { return logged_in_; }

  // Writes |text| whole.
  void Write(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
      // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed
      // connection into an error return instead of a SIGPIPE that would end the process; the rest
      // of the text is then dropped.
      ssize_t n = send(conn_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

 private:
  // Runs on reader_. It writes just the login reply; the later pushes are written by the
  // benchmark's thread through the same socket.
  void Serve() {
    conn_ = accept(listener_, nullptr, nullptr);
    int one = 1;
    // Without this, a small push could be held back until earlier data is acknowledged, and that
    // wait would show up in the latency figures.
    setsockopt(conn_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    std::string in;
    char buf[8192];
    while (!stop_) {
      pollfd p{conn_, POLLIN, 0};
      // The 20 ms limit lets the loop look at stop_ again even when the client sends nothing.
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = recv(conn_, buf, sizeof(buf), 0);
      if (n <= 0) return;
      if (logged_in_) continue;  // acknowledgements: dropped
      // The login may arrive in several pieces, so input is gathered until the closing auth tag is
      // in it.
      in.append(buf, static_cast<size_t>(n));
      if (in.find("</ravlenauth>") == std::string::npos) continue;
      Write(
          "<stream:stream xmlns:stream=\"http://etherx.jabber.org/streams\" "
          "xmlns=\"jabber:client\" from=\"game.test\" id=\"b1\" version=\"1.0\">"
          "<success xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"><jid>alice@game.test/Tarsu</jid>"
          "</success>");
      // Set after the reply is written. Setup waits for it before its first push, which keeps the
      // two threads' writes apart and makes conn_ visible to the benchmark's thread.
      logged_in_ = true;
    }
  }

  int listener_ = -1;
  int conn_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> logged_in_{false};
  std::thread reader_;
};

// The client on its own XMPP thread, with every table listener.
class ClientSession : public talk_base::MessageHandler,
                      public buzz::TaskHub,
                      public sigslot::has_slots<> {
 public:
  enum { kLogin, kListen, kTeardown };

  explicit ClientSession(int port) {
    settings_.set_user("alice");
    settings_.set_host("game.test");
    settings_.set_pass(talk_base::CryptString(talk_base::InsecureCryptStringImpl("secret")));
    settings_.set_resource("Tarsu");
    settings_.set_allow_plain(true);
    settings_.set_version("1.0");
    settings_.set_platform("android");
    settings_.set_server(talk_base::SocketAddress("127.0.0.1", port));
    // The hub is installed before the thread starts, so it is in place for anything that runs
    // there. Login is posted, not sent: the constructor returns at once and open() tells when the
    // session is up.
    Install(this);
    thread_.Start();
    thread_.Post(this, kLogin);
  }
  // The order matters. Send waits until the pump has been destroyed on the XMPP thread, where it
  // was made; then the thread stops and the hub is removed. Last, functions still queued for the
  // main thread are run while log_ is alive, so none is left to run after the session is gone.
  ~ClientSession() override {
    thread_.Send(this, kTeardown);
    thread_.Stop();
    Install(nullptr);
    vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
  }
  ClientSession(const ClientSession&) = delete;
  ClientSession& operator=(const ClientSession&) = delete;

  // Blocks until the listeners are started on the XMPP thread, so a push written after this call
  // finds them in place.
  void StartListeners() { thread_.Send(this, kListen); }
  bool open() const { return state_ == buzz::XmppEngine::STATE_OPEN; }
  TableRecordLog& log() { return log_; }

  // Runs on thread_, which keeps creation, use and destruction of the pump on one thread.
  void OnMessage(talk_base::Message* msg) override {
    switch (msg->message_id) {
      case kLogin:
        pump_ = std::make_unique<buzz::XmppPump>();
        // Connected before DoLogin so that no state change of the login is missed.
        pump_->client()->SignalClientState.connect(this, &ClientSession::OnState);
        pump_->DoLogin(settings_, std::make_unique<buzz::XmppSocket>(&settings_));
        break;
      case kListen:
        log_.StartListeners();
        break;
      case kTeardown:
        pump_.reset();
        break;
    }
  }
  // Null before kLogin is handled and again after kTeardown.
  buzz::XmppClient* getXmppClient() override { return pump_ ? pump_->client() : nullptr; }
  void OnPingmeBackFailed(buzz::XmppTask*) override {}
  buzz::Jid getGameServer() override { return buzz::Jid("tarsu.game.test"); }

 private:
  void OnState(buzz::XmppEngine::State state) { state_ = state; }

  buzz::XmppClientSettings settings_;
  buzz::GuardedThread thread_;
  std::unique_ptr<buzz::XmppPump> pump_;
  // Written by OnState on the XMPP thread and read by open() on the benchmark's thread, hence
  // atomic.
  std::atomic<int> state_{0};
  TableRecordLog log_;
};

// Wraps |body| in a query from the table to the client; id 7 becomes "b7". The body goes in
// unescaped, so it must already be well-formed XML.
std::string PushIq(const std::string& ns, int id, const std::string& body) {
  return "<iq type=\"set\" from=\"table-1@tarsu.game.test/t\" to=\"alice@game.test/Tarsu\" "
         "id=\"b" +
         std::to_string(id) + "\"><query xmlns=\"" + ns + "\">" + body + "</query></iq>";
}

// The table-play pushes of a round in their usual mix, each carrying |seq|
// where SequenceOf finds it again.
std::string TablePush(int seq) {
  const std::string n = std::to_string(seq);
  // The sequence number picks the kind, so any five in a row hold one of each: 5 is a turn, 6 a
  // move, 7 a winner, 8 a bid and 9 a leader push.
  switch (seq % 5) {
    case 0:
      return PushIq("tarsu:iq:broadcast:turn", seq,
                    "<playerid>" + n + "</playerid><playerindex>2</playerindex>"
                    "<floorcount>1</floorcount><start_timeout>0</start_timeout>"
                    "<end_timeout>10000</end_timeout><timeout>10000</timeout><card_list>"
                    "<card>40</card><card>41</card><card>45</card><card>3</card></card_list>");
    case 1:
      return PushIq("tarsu:iq:broadcast:move", seq,
                    "<throw_card>41</throw_card><player>" + n +
                        "</player><auto_turn>false</auto_turn><index>2</index>");
    case 2:
      return PushIq("tarsu:iq:broadcast:winner", seq,
                    "<win_card>41</win_card><player>" + n +
                        "</player><index>2</index><hand_count>3</hand_count>");
    case 3:
      // Only the first seat carries the number, as SequenceOf reads seats.at(0); changing the
      // order of the seats would break the match.
      return PushIq("tarsu:iq:broadcast:bid", seq,
                    "<seat index=\"1\"><playerid>" + n +
                        "</playerid><bid>3</bid></seat><seat index=\"2\"><playerid>b</playerid>"
                        "<bid>2</bid></seat><seat index=\"3\"><playerid>c</playerid><bid>4</bid>"
                        "</seat><seat index=\"4\"><playerid>d</playerid><bid>1</bid></seat>");
    default: {
      std::string rows;
      for (int s = 1; s <= 4; ++s) {
        rows += "<seat index=\"" + std::to_string(s) +
                "\"><score>3.2</score><total_score>6.4</total_score><bid>3</bid><made>5</made>"
                "<player_name>P</player_name><player_ID>p</player_ID></seat>";
      }
      // The same four rows serve both rounds, so this push carries eight seat rows. The number
      // travels in the crown.
      return PushIq("tarsu:iq:broadcast:leader", seq,
                    "<round round_no=\"1\">" + rows + "</round><round round_no=\"2\">" + rows +
                        "</round><crown>" + n +
                        "</crown><current_round>2</current_round><scoreboard_start_timeout>0"
                        "</scoreboard_start_timeout><scoreboard_end_timeout>10000"
                        "</scoreboard_end_timeout>");
    }
  }
}

// The inverse of TablePush: each kind needs the field that was filled there. Records of any other
// namespace give -1, which no push uses, as the benchmarks number theirs from 1.
int SequenceOf(const TableRecordEntry& e) {
  const std::string* text = nullptr;
  if (e.ns == "tarsu:iq:broadcast:turn") text = &e.get<TurnReceivedStruct>().playerid;
  if (e.ns == "tarsu:iq:broadcast:move" || e.ns == "tarsu:iq:broadcast:winner") {
    text = &e.get<TableCardReceivedStruct>().player;
  }
  if (e.ns == "tarsu:iq:broadcast:bid") text = &e.get<BetValueStruct>().seats.at(0)->player;
  if (e.ns == "tarsu:iq:broadcast:leader") text = &e.get<ScoreBoardInfoStruct>().crown;
  return text ? std::atoi(text->c_str()) : -1;
}

// A logged-in client at the table: the snapshot has named table-1.
struct Setup {
  Setup() : session(peer.port()) {
    // Both ends are checked, because the client can be open a moment before the peer has set its
    // own flag.
    WaitFor([&] { return session.open() && peer.logged_in(); });
    // The listeners must be running before the table snapshot is written, or the wait for its
    // record below would see nothing.
    session.StartListeners();
    peer.Write(PushIq("tarsu:iq:tableinfo", 0, "<boot_value>100</boot_value>"));
    WaitFor([&] { return session.log().Count("tarsu:iq:tableinfo") == 1; });
  }
  // Keeps running frames while it waits, since records are delivered only by them. After 10
  // seconds it returns even if |done| still fails, without telling the caller.
  void WaitFor(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done() && Clock::now() < deadline) Frame();
  }
  // One frame of the loop: what the XMPP thread posted runs here.
  static void Frame() { vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform(); }

  // The peer is declared first because the session needs its port. Members are destroyed in
  // reverse, so the client is torn down while the peer's socket is still open.
  LoopbackPeer peer;
  ClientSession session;
};

void TablePushLatency(benchmark::State& state) {
  Setup setup;
  Clock::time_point delivered;
  int last = -1;
  setup.session.log().set_on_record([&](const TableRecordEntry& e) {
    // The time is taken before the number is parsed, so that the parsing is not counted.
    delivered = Clock::now();
    last = SequenceOf(e);
  });
  std::vector<double> micros;
  int seq = 1;
  for (auto _ : state) {
    const std::string push = TablePush(seq);
    // Taken after the push is built, so only the write and the path behind it are measured. The
    // loop below runs frames without sleeping, so the figure holds no wait for a frame interval.
    const Clock::time_point written = Clock::now();
    setup.peer.Write(push);
    while (last != seq) Setup::Frame();
    micros.push_back(std::chrono::duration<double, std::micro>(delivered - written).count());
    ++seq;
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["p50_us"] = micros[micros.size() / 2];
    // With 5000 samples the index is 5000 * 99 / 100 = 4950, which leaves 49 samples above it; a
    // single sample gives index 0.
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  }
}
// The fixed count settles how many samples the percentiles rest on. Real time is used because much
// of the work happens on other threads, which this thread's CPU time would leave out.
BENCHMARK(TablePushLatency)->Iterations(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void TablePushThroughput(benchmark::State& state) {
  Setup setup;
  const int burst = static_cast<int>(state.range(0));
  int delivered = 0;
  // Counts records without looking at their numbers. The callback runs inside Frame on this
  // thread, so a plain int is enough.
  setup.session.log().set_on_record([&](const TableRecordEntry&) { ++delivered; });
  int seq = 1;
  for (auto _ : state) {
    std::string text;
    // Numbering goes on across bursts, so a burst of 100 holds 20 pushes of each kind. Building
    // the text is inside the timed loop and counts towards the rate.
    for (int i = 0; i < burst; ++i) text += TablePush(seq++);
    // Reset before the write; the previous burst was waited for in full, so no late record of it
    // can be counted here.
    delivered = 0;
    setup.peer.Write(text);
    while (delivered < burst) Setup::Frame();
  }
  // Total pushes over elapsed real time: 50 iterations of 100 count as 5000 pushes.
  state.counters["pushes_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * burst, benchmark::Counter::kIsRate);
}
BENCHMARK(TablePushThroughput)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
