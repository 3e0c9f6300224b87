// Loopback TCP through the physical socket server: connect, data, close, refusals.
#include "talk/base/physicalsocketserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "talk/base/resolver.h"
#include "talk/base/thread.h"

namespace talk_base {
namespace {

// Serves the socket server until |done| holds, for at most a few seconds of
// real time (a bound for a failing test, not a protocol time-out).
bool RunUntil(SocketServer* ss, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ss->Wait(10, true);
  }
  return true;
}

// Serves the socket server for |rounds| short waits.
void Serve(SocketServer* ss, int rounds) {
  for (int i = 0; i < rounds; ++i) ss->Wait(5, true);
}

// Counts one socket's events and keeps what it reads when reading is on.
class EventLog : public sigslot::has_slots<> {
 public:
  explicit EventLog(AsyncSocket* socket, bool read_on_event = true)
      : read_on_event_(read_on_event), socket_(socket) {
    socket->SignalConnectEvent.connect(this, &EventLog::OnConnect);
    socket->SignalReadEvent.connect(this, &EventLog::OnRead);
    socket->SignalWriteEvent.connect(this, &EventLog::OnWrite);
    socket->SignalCloseEvent.connect(this, &EventLog::OnClose);
  }
  int connects = 0, reads = 0, writes = 0, closes = 0, close_error = -1;
  std::string data;

  void OnConnect(AsyncSocket*) { ++connects; }
  // Reads what is waiting (which also asks for the next read event).
  void Drain() {
    char buf[4096];
    int n;
    while ((n = socket_->Recv(buf, sizeof(buf))) > 0) data.append(buf, n);
  }
  bool read_on_event_;  // read everything on each read event

 private:
  void OnRead(AsyncSocket*) {
    ++reads;
    if (read_on_event_) Drain();
  }
  void OnWrite(AsyncSocket*) { ++writes; }
  void OnClose(AsyncSocket*, int err) {
    ++closes;
    close_error = err;
  }
  AsyncSocket* socket_;
};

// A listening socket on loopback and a client connected to it.
class SocketPairTest : public testing::Test {
 protected:
  void SetUp() override {
    listener_ = ss_.CreateAsyncSocket(SOCK_STREAM);
    ASSERT_TRUE(listener_);
    ASSERT_EQ(0, listener_->Bind(SocketAddress("127.0.0.1", 0)));
    ASSERT_EQ(0, listener_->Listen(5));
    listener_->SignalReadEvent.connect(&accepts_, &Counter::On);
    client_ = ss_.CreateAsyncSocket(SOCK_STREAM);
    ASSERT_TRUE(client_);
  }

  // Connects the client (with its events logged by |log|) and accepts the peer.
  void ConnectAndAccept(EventLog* log) {
    ASSERT_EQ(0, client_->Connect(listener_->GetLocalAddress()));
    EXPECT_EQ(EINPROGRESS, client_->GetError());
    EXPECT_EQ(Socket::CS_CONNECTING, client_->GetState());
    ASSERT_TRUE(RunUntil(&ss_, [&] { return log->connects == 1 && accepts_.count > 0; }));
    EXPECT_EQ(Socket::CS_CONNECTED, client_->GetState());
    server_ = listener_->Accept(nullptr);
    ASSERT_TRUE(server_);
  }

  struct Counter : public sigslot::has_slots<> {
    int count = 0;
    void On(AsyncSocket*) { ++count; }
  };

  PhysicalSocketServer ss_;
  std::unique_ptr<AsyncSocket> listener_;
  std::unique_ptr<AsyncSocket> client_;
  std::unique_ptr<AsyncSocket> server_;
  Counter accepts_;
};

TEST_F(SocketPairTest, DataFlowsBothWays) {
  EventLog log(client_.get());
  ConnectAndAccept(&log);
  EventLog server_log(server_.get());
  EXPECT_EQ(5, client_->Send("hello", 5));
  ASSERT_TRUE(RunUntil(&ss_, [&] { return server_log.data == "hello"; }));
  EXPECT_EQ(3, server_->Send("hey", 3));
  ASSERT_TRUE(RunUntil(&ss_, [&] { return log.data == "hey"; }));
  EXPECT_EQ(1, log.connects);
  EXPECT_EQ(0, log.closes);
  EXPECT_EQ(client_->GetLocalAddress(), server_->GetRemoteAddress());
}

// A peer's close is one close event, whether or not the reader keeps up,
// and never a stream of read events.
TEST_F(SocketPairTest, PeerCloseIsReportedOnceWithoutAReadStorm) {
  struct Case {
    bool read_on_event;
    int reads, closes;
  };
  for (Case c : {Case{true, 1, 1}, Case{false, 1, 0}}) {
    SCOPED_TRACE(c.read_on_event);
    SetUp();
    EventLog log(client_.get(), c.read_on_event);
    ConnectAndAccept(&log);
    ASSERT_EQ(3, server_->Send("bye", 3));
    server_->Close();
    ASSERT_TRUE(RunUntil(&ss_, [&] { return log.reads > 0; }));
    Serve(&ss_, 40);
    EXPECT_EQ(c.reads, log.reads);
    EXPECT_EQ(c.closes, log.closes);
    if (c.read_on_event) {
      EXPECT_EQ("bye", log.data);
      EXPECT_EQ(0, log.close_error);
      char buf[8];
      EXPECT_EQ(0, client_->Recv(buf, sizeof(buf)));  // after the close: end of stream
      Serve(&ss_, 10);
      EXPECT_EQ(1, log.closes);
    }
  }
}

TEST_F(SocketPairTest, CloseWithoutDataIsOneCloseEvent) {
  EventLog log(client_.get(), true);
  ConnectAndAccept(&log);
  server_.reset();
  ASSERT_TRUE(RunUntil(&ss_, [&] { return log.closes > 0; }));
  Serve(&ss_, 20);
  EXPECT_EQ(1, log.closes);
  EXPECT_EQ(0, log.reads);
  EXPECT_EQ(Socket::CS_CLOSED, client_->GetState());
}

TEST_F(SocketPairTest, WriteEventFollowsABlockedSend) {
  EventLog log(client_.get(), false);
  ConnectAndAccept(&log);
  EventLog server_log(server_.get(), false);
  std::string chunk(65536, 'x');
  size_t sent = 0;
  while (true) {
    int n = client_->Send(chunk.data(), chunk.size());
    if (n < 0) break;
    sent += static_cast<size_t>(n);
  }
  EXPECT_EQ(EWOULDBLOCK, client_->GetError());
  Serve(&ss_, 5);
  EXPECT_EQ(0, log.writes);  // still full
  server_log.read_on_event_ = true;
  server_log.Drain();
  ASSERT_TRUE(RunUntil(&ss_, [&] { return server_log.data.size() == sent && log.writes > 0; }));
  Serve(&ss_, 10);
  EXPECT_EQ(1, log.writes);
}

TEST_F(SocketPairTest, ASocketMayBeDeletedInItsOwnEvent) {
  struct Deleter : public sigslot::has_slots<> {
    std::unique_ptr<AsyncSocket>* owner;
    int closes = 0;
    void OnClose(AsyncSocket*, int) {
      ++closes;
      owner->reset();
    }
  } deleter;
  EventLog log(client_.get());
  ConnectAndAccept(&log);
  deleter.owner = &client_;
  client_->SignalCloseEvent.connect(&deleter, &Deleter::OnClose);
  server_.reset();
  ASSERT_TRUE(RunUntil(&ss_, [&] { return deleter.closes > 0; }));
  EXPECT_FALSE(client_);
  Serve(&ss_, 5);
}

TEST(PhysicalSocketServerTest, RefusedConnectIsOneCloseEvent) {
  PhysicalSocketServer ss;
  // A port that was just free: bind, note it, close.
  auto probe = ss.CreateAsyncSocket(SOCK_STREAM);
  ASSERT_EQ(0, probe->Bind(SocketAddress("127.0.0.1", 0)));
  SocketAddress target = probe->GetLocalAddress();
  probe.reset();
  auto socket = ss.CreateAsyncSocket(SOCK_STREAM);
  EventLog log(socket.get());
  ASSERT_EQ(0, socket->Connect(target));
  ASSERT_TRUE(RunUntil(&ss, [&] { return log.closes > 0; }));
  Serve(&ss, 10);
  EXPECT_EQ(1, log.closes);
  EXPECT_EQ(ECONNREFUSED, log.close_error);
  EXPECT_EQ(0, log.connects);
}

TEST(PhysicalSocketServerTest, UnusableAddressesAreRefusedAtOnce) {
  PhysicalSocketServer ss;
  MapResolver resolver;
  ScopedResolver scoped(&resolver);
  struct Case {
    SocketAddress address;
    int error;
  };
  for (const Case& c : {Case{SocketAddress("0.0.0.0", 5222), EADDRNOTAVAIL},
                        Case{SocketAddress(), EADDRNOTAVAIL},
                        Case{SocketAddress("nowhere.test", 5222), EHOSTUNREACH}}) {
    SCOPED_TRACE(c.address.ToString());
    auto socket = ss.CreateAsyncSocket(c.address.family(), SOCK_STREAM);
    ASSERT_TRUE(socket);
    EventLog log(socket.get());
    EXPECT_EQ(SOCKET_ERROR, socket->Connect(c.address));
    EXPECT_EQ(c.error, socket->GetError());
    Serve(&ss, 3);
    EXPECT_EQ(0, log.connects + log.closes);
  }
}

TEST(PhysicalSocketServerTest, HostNamesAreResolvedOnConnect) {
  PhysicalSocketServer ss;
  auto listener = ss.CreateAsyncSocket(SOCK_STREAM);
  ASSERT_EQ(0, listener->Bind(SocketAddress("127.0.0.1", 0)));
  ASSERT_EQ(0, listener->Listen(5));
  MapResolver resolver;
  IPAddress loopback;
  ASSERT_TRUE(IPFromString("127.0.0.1", &loopback));
  resolver.AddHost("svc.test", {loopback});
  ScopedResolver scoped(&resolver);
  auto socket = ss.CreateAsyncSocket(SOCK_STREAM);
  EventLog log(socket.get());
  ASSERT_EQ(0, socket->Connect(SocketAddress("svc.test", listener->GetLocalAddress().port())));
  ASSERT_TRUE(RunUntil(&ss, [&] { return log.connects == 1; }));
  EXPECT_EQ(1, resolver.lookups("svc.test"));
}

TEST(PhysicalSocketServerTest, WakeUpEndsAWaitFromAnotherThread) {
  PhysicalSocketServer ss;
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ss.WakeUp();
  });
  EXPECT_TRUE(ss.Wait(SocketServer::kForever, true));
  waker.join();
}

}  // namespace
}  // namespace talk_base

namespace talk_base {
namespace {

// A worker thread on a socket server owned by the caller, that makes its
// sockets on that thread and is torn down with a synchronous message.
class SessionWorker : public MessageHandler, public sigslot::has_slots<> {
 public:
  enum { MSG_CONNECT, MSG_TIMEOUT, MSG_TEARDOWN };
  std::atomic<bool> connected{false};
  std::atomic<bool> torn_down_on_worker{false};
  std::atomic<int> timeouts{0};
  Thread* worker = nullptr;

  void OnMessage(Message* msg) override {
    switch (msg->message_id) {
      case MSG_CONNECT: {
        SocketServer* ss = Thread::Current()->socketserver();
        listener_ = ss->CreateAsyncSocket(SOCK_STREAM);
        listener_->Bind(SocketAddress("127.0.0.1", 0));
        listener_->Listen(1);
        listener_->SignalReadEvent.connect(this, &SessionWorker::OnAccept);
        client_ = ss->CreateAsyncSocket(SOCK_STREAM);
        client_->SignalConnectEvent.connect(this, &SessionWorker::OnConnect);
        client_->Connect(listener_->GetLocalAddress());
        Thread::Current()->PostDelayed(15000, this, MSG_TIMEOUT);
        break;
      }
      case MSG_TIMEOUT:
        ++timeouts;
        break;
      case MSG_TEARDOWN:
        torn_down_on_worker = Thread::Current() == worker;
        client_.reset();
        server_.reset();
        listener_.reset();
        break;
    }
  }

 private:
  void OnAccept(AsyncSocket*) { server_ = listener_->Accept(nullptr); }
  void OnConnect(AsyncSocket*) { connected = true; }
  std::unique_ptr<AsyncSocket> listener_, client_, server_;
};

TEST(PhysicalSocketServerTest, ASessionThreadRunsItsSocketsAndIsTornDownBySend) {
  auto ss = std::make_unique<PhysicalSocketServer>();
  auto thread = std::make_unique<Thread>(ss.get());
  SessionWorker session;
  session.worker = thread.get();
  ASSERT_TRUE(thread->Start());
  thread->Post(&session, SessionWorker::MSG_CONNECT);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!session.connected && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(session.connected);
  thread->Clear(&session);  // drops the pending 15 s time-out
  EXPECT_TRUE(thread->Send(&session, SessionWorker::MSG_TEARDOWN));
  EXPECT_TRUE(session.torn_down_on_worker);
  thread->Stop();
  thread.reset();
  ss.reset();
  EXPECT_EQ(0, session.timeouts.load());
}

}  // namespace
}  // namespace talk_base
