// Operating-system sockets and the poll(2) loop that delivers their events.
#include "talk/base/physicalsocketserver.h"

#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <vector>

namespace talk_base {
namespace {

// Events a socket wants to hear about.
enum : uint32_t {
  DE_READ = 1,
  DE_WRITE = 2,
  DE_CONNECT = 4,
  DE_ACCEPT = 8,
};

// Events to deliver, computed from one poll result.
enum : uint32_t {
  EV_CONNECT = 1,
  EV_READ = 2,
  EV_WRITE = 4,
  EV_CLOSE = 8,
};

int SocketError(int fd) {
  int err = 0;
  socklen_t len = sizeof(err);
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) < 0) return errno;
  return err;
}

}  // namespace

// One operating-system socket registered with its server.
class PhysicalSocket : public AsyncSocket {
 public:
  PhysicalSocket(PhysicalSocketServer* ss, int fd, int family, ConnState state)
      : ss_(ss), fd_(fd), family_(family), state_(state) {
    if (state == CS_CONNECTED) enabled_ = DE_READ;
    id_ = ss_->Add(this);
  }

  ~PhysicalSocket() override {
    Close();
    if (ss_) ss_->Remove(id_);
  }

  SocketAddress GetLocalAddress() const override { return AddressFrom(getsockname); }
  SocketAddress GetRemoteAddress() const override { return AddressFrom(getpeername); }

  int Bind(const SocketAddress& addr) override {
    sockaddr_storage saddr;
    size_t len = addr.ToSockAddrStorage(&saddr);
    if (fd_ < 0 || len == 0) return Fail(fd_ < 0 ? EBADF : EADDRNOTAVAIL);
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&saddr), static_cast<socklen_t>(len)) < 0) {
      return Fail(errno);
    }
    return 0;
  }

  int Connect(const SocketAddress& addr) override {
    if (fd_ < 0) return Fail(EBADF);
    if (state_ != CS_CLOSED || listening_) return Fail(EISCONN);
    SocketAddress target = addr;
    if (target.IsUnresolvedIP()) {
      int err = 0;
      if (!target.ResolveIP(false, &err)) return Fail(EHOSTUNREACH);
    }
    // An unspecified address is never connected to (the system would take
    // 0.0.0.0 for this host).
    if (!IPIsConnectable(target.ipaddr()) || target.port() == 0) return Fail(EADDRNOTAVAIL);
    if (target.family() != family_) return Fail(EAFNOSUPPORT);
    sockaddr_storage saddr;
    size_t len = target.ToSockAddrStorage(&saddr);
    int rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&saddr), static_cast<socklen_t>(len));
    if (rc < 0 && errno != EINPROGRESS) return Fail(errno);
    // Even a connection made at once is reported by a connect event.
    state_ = CS_CONNECTING;
    error_ = EINPROGRESS;
    Enable(DE_CONNECT);
    return 0;
  }

  int Send(const void* pv, size_t cb) override {
    if (fd_ < 0) return Fail(ENOTCONN);
    if (state_ == CS_CONNECTING) return Fail(EWOULDBLOCK);
    ssize_t n = ::send(fd_, pv, cb, MSG_NOSIGNAL);
    if (n < 0) {
      int err = errno;
      if (IsBlockingError(err)) Enable(DE_WRITE);
      return Fail(err);
    }
    if (static_cast<size_t>(n) < cb) Enable(DE_WRITE);
    return static_cast<int>(n);
  }

  int Recv(void* pv, size_t cb) override {
    if (fd_ < 0) return Fail(ENOTCONN);
    if (state_ == CS_CONNECTING) return Fail(EWOULDBLOCK);
    ssize_t n = ::recv(fd_, pv, cb, 0);
    if (n > 0) {
      Enable(DE_READ);
      return static_cast<int>(n);
    }
    if (n == 0 && cb > 0) {
      if (close_signalled_) return 0;
      // The peer closed: the close is reported by the loop, once.
      Enable(DE_READ);
      return Fail(EWOULDBLOCK);
    }
    if (n == 0) return 0;
    int err = errno;
    if (IsBlockingError(err) && !close_signalled_) Enable(DE_READ);
    return Fail(err);
  }

  int Listen(int backlog) override {
    if (fd_ < 0) return Fail(EBADF);
    if (::listen(fd_, backlog) < 0) return Fail(errno);
    listening_ = true;
    state_ = CS_CONNECTING;
    Enable(DE_ACCEPT);
    return 0;
  }

  std::unique_ptr<AsyncSocket> Accept(SocketAddress* paddr) override {
    if (fd_ < 0 || !ss_) {
      Fail(EBADF);
      return nullptr;
    }
    sockaddr_storage addr = {};
    socklen_t len = sizeof(addr);
    int fd = ::accept4(fd_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    Enable(DE_ACCEPT);
    if (fd < 0) {
      Fail(errno);
      return nullptr;
    }
    if (paddr) paddr->FromSockAddrStorage(addr);
    return std::make_unique<PhysicalSocket>(ss_, fd, family_, CS_CONNECTED);
  }

  int Close() override {
    enabled_ = 0;
    state_ = CS_CLOSED;
    listening_ = false;
    int fd = fd_.exchange(-1);
    if (fd >= 0) ::close(fd);
    return 0;
  }

  int GetError() const override { return error_; }
  void SetError(int error) override { error_ = error; }
  ConnState GetState() const override { return state_; }

  // Poll events to ask for; 0 leaves the socket out of the wait.
  short RequestedPollEvents() const {
    if (fd_ < 0) return 0;
    uint32_t enabled = enabled_;
    short events = 0;
    if (enabled & (DE_READ | DE_ACCEPT)) events |= POLLIN;
    if (enabled & (DE_WRITE | DE_CONNECT)) events |= POLLOUT;
    return events;
  }
  int fd() const { return fd_; }

  // Turns one poll result into the events to deliver, updating the state so
  // that each event is given once.
  uint32_t TakeEvents(short revents) {
    uint32_t enabled = enabled_;
    int fd = fd_;
    if (fd < 0) return 0;
    if (enabled & DE_CONNECT) {
      if (!(revents & (POLLOUT | POLLERR | POLLHUP))) return 0;
      int err = SocketError(fd);
      if (err == 0) {
        state_ = CS_CONNECTED;
        enabled_ = DE_READ;
        return EV_CONNECT;
      }
      return TakeClose(err);
    }
    if (enabled & DE_ACCEPT) {
      if (!(revents & POLLIN)) return 0;
      Disable(DE_ACCEPT);
      return EV_READ;
    }
    if (revents & POLLERR) {
      int err = SocketError(fd);
      return TakeClose(err ? err : ECONNRESET);
    }
    uint32_t events = 0;
    if ((enabled & DE_READ) && (revents & (POLLIN | POLLHUP))) {
      char c;
      ssize_t n = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
      if (n > 0) {
        Disable(DE_READ);
        events |= EV_READ;
      } else if (n == 0) {
        return TakeClose(0);
      } else if (!IsBlockingError(errno)) {
        return TakeClose(errno);
      }
    }
    if ((enabled & DE_WRITE) && (revents & (POLLOUT | POLLHUP))) {
      Disable(DE_WRITE);
      events |= EV_WRITE;
    }
    return events;
  }

  void Deliver(uint32_t event) {
    switch (event) {
      case EV_CONNECT:
        SignalConnectEvent(this);
        break;
      case EV_READ:
        SignalReadEvent(this);
        break;
      case EV_WRITE:
        SignalWriteEvent(this);
        break;
      case EV_CLOSE:
        SignalCloseEvent(this, close_error_);
        break;
    }
  }

  void Detach() {
    ss_ = nullptr;
    enabled_ = 0;
  }

 private:
  // The address that getsockname or getpeername gives; nil when none.
  SocketAddress AddressFrom(int (*get)(int, sockaddr*, socklen_t*)) const {
    sockaddr_storage addr = {};
    socklen_t len = sizeof(addr);
    SocketAddress result;
    if (fd_ >= 0 && get(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      result.FromSockAddrStorage(addr);
    }
    return result;
  }

  int Fail(int err) {
    error_ = err;
    return SOCKET_ERROR;
  }

  void Enable(uint32_t events) {
    if (close_signalled_) return;
    uint32_t before = enabled_.fetch_or(events);
    if ((before & events) != events && ss_) ss_->WakeUpIfOtherThread();
  }
  void Disable(uint32_t events) { enabled_.fetch_and(~events); }

  uint32_t TakeClose(int err) {
    enabled_ = 0;
    state_ = CS_CLOSED;
    close_signalled_ = true;
    close_error_ = err;
    error_ = err;
    return EV_CLOSE;
  }

  PhysicalSocketServer* ss_;
  uint64_t id_ = 0;
  std::atomic<int> fd_;
  int family_;
  std::atomic<ConnState> state_;
  std::atomic<int> error_{0};
  std::atomic<uint32_t> enabled_{0};
  std::atomic<bool> close_signalled_{false};
  int close_error_ = 0;
  bool listening_ = false;
};

PhysicalSocketServer::PhysicalSocketServer()
    : wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), wait_thread_(std::thread::id()) {}

PhysicalSocketServer::~PhysicalSocketServer() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& entry : sockets_) entry.second->Detach();
  sockets_.clear();
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

std::unique_ptr<AsyncSocket> PhysicalSocketServer::CreateAsyncSocket(int family, int type) {
  // An unresolved address has no family yet: its socket is IPv4, the family
  // names are resolved to.
  if (family == AF_UNSPEC) family = AF_INET;
  if (family != AF_INET && family != AF_INET6) return nullptr;
  int fd = ::socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  if (type == SOCK_STREAM) {
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  }
  return std::make_unique<PhysicalSocket>(this, fd, family, Socket::CS_CLOSED);
}

uint64_t PhysicalSocketServer::Add(PhysicalSocket* socket) {
  std::lock_guard<std::mutex> lock(mutex_);
  uint64_t id = next_id_++;
  sockets_[id] = socket;
  return id;
}

void PhysicalSocketServer::Remove(uint64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  sockets_.erase(id);
}

PhysicalSocket* PhysicalSocketServer::Find(uint64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = sockets_.find(id);
  return it == sockets_.end() ? nullptr : it->second;
}

void PhysicalSocketServer::WakeUpIfOtherThread() {
  if (wait_thread_.load() != std::this_thread::get_id()) WakeUp();
}

void PhysicalSocketServer::WakeUp() {
  uint64_t one = 1;
  ssize_t rc = ::write(wake_fd_, &one, sizeof(one));
  (void)rc;  // a full counter already means "wake up"
}

bool PhysicalSocketServer::Wait(int cms, bool process_io) {
  wait_thread_ = std::this_thread::get_id();
  std::vector<pollfd> fds;
  std::vector<uint64_t> ids;
  fds.push_back(pollfd{wake_fd_, POLLIN, 0});
  ids.push_back(0);
  if (process_io) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& entry : sockets_) {
      short events = entry.second->RequestedPollEvents();
      if (events == 0) continue;
      fds.push_back(pollfd{entry.second->fd(), events, 0});
      ids.push_back(entry.first);
    }
  }
  int n = ::poll(fds.data(), fds.size(), cms < 0 ? -1 : cms);
  if (n < 0) return errno == EINTR;
  if (fds[0].revents & POLLIN) {
    uint64_t count;
    ssize_t rc = ::read(wake_fd_, &count, sizeof(count));
    (void)rc;
  }
  // A handler may delete any socket, this one included: each socket is
  // looked up again by id before each event it gets.
  for (size_t i = 1; i < fds.size(); ++i) {
    if (fds[i].revents == 0) continue;
    PhysicalSocket* socket = Find(ids[i]);
    if (!socket || socket->fd() != fds[i].fd) continue;
    uint32_t events = socket->TakeEvents(fds[i].revents);
    for (uint32_t event : {EV_CONNECT, EV_READ, EV_WRITE, EV_CLOSE}) {
      if (!(events & event)) continue;
      socket = Find(ids[i]);
      if (!socket) break;
      socket->Deliver(event);
    }
  }
  return true;
}

}  // namespace talk_base
