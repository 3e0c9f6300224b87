// A loopback HTTP and HTTPS server for tests.
#include "tools/http_peer/http_peer.h"

#include <arpa/inet.h>
#include <jpeglib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <png.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace http_peer {
namespace {

// Answers one HTTP request per connection on a loopback port, plain or over TLS, with built-in
// bodies or ones a test registers. Listen starts an accept thread, which gives each connection a
// worker that reads the request, records it and chooses the answer by path. mutex_ guards the
// records shared between tests and workers, and changed_ wakes those who wait on them. Stop sets
// stopping_, shuts the sockets down so that blocked threads return, and joins them before it frees
// the TLS context.
void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// The 512 bytes hold each byte value twice, zero, CR and LF included, so a client that cuts at a
// zero or alters line ends shows up.
std::string BinaryBody() {
  std::string body;
  for (int round = 0; round < 2; ++round) {
    for (int b = 0; b < 256; ++b) body.push_back(static_cast<char>(b));
  }
  return body;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

std::string PngPicture(int width, int height) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, so it has to stand before the calls
  // that write.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "";
  }
  png_set_write_fn(png, &out, AppendPng, nullptr);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The colours depend on the position, and the cast keeps the low byte: x = 7 gives 280,
      // stored as 24.
      row[x * 4 + 0] = static_cast<png_byte>(40 * x);
      row[x * 4 + 1] = static_cast<png_byte>(60 * y);
      row[x * 4 + 2] = 200;
      row[x * 4 + 3] = 255;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string JpegPicture(int width, int height) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  // The error manager must be set before jpeg_create_compress. The standard one ends the process
  // on a fatal error, so this function has no failure result.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  // Starting from null and 0 makes jpeg_mem_dest allocate the buffer itself; pointer and size are
  // final only after jpeg_finish_compress.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults are derived from the input colour space, so that is set first.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
  // jpeg_write_scanlines advances next_scanline, which therefore serves as both the row number and
  // the loop's end.
  while (cinfo.next_scanline < cinfo.image_height) {
    for (int x = 0; x < width; ++x) {
      row[x * 3 + 0] = static_cast<JSAMPLE>(30 * x);
      row[x * 3 + 1] = static_cast<JSAMPLE>(30 * cinfo.next_scanline);
      row[x * 3 + 2] = 120;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&cinfo);
  // Destroying the compressor does not free the output buffer; it belongs to the caller.
  free(buffer);
  return out;
}

// One accepted connection, plain or TLS.
struct HttpPeer::Connection {
  int fd = -1;
  SSL* ssl = nullptr;

  int Read(char* buffer, int length) {
    // Both calls return 0 or less on a close, an error or a time-out, so callers test only for
    // that.
    return ssl ? SSL_read(ssl, buffer, length) : static_cast<int>(recv(fd, buffer, length, 0));
  }
  bool Write(const std::string& bytes) {
    size_t done = 0;
    // A socket may take only part of the bytes, so the loop goes on from where the last write
    // stopped.
    while (done < bytes.size()) {
      int n = ssl ? SSL_write(ssl, bytes.data() + done, static_cast<int>(bytes.size() - done))
                  : static_cast<int>(send(fd, bytes.data() + done, bytes.size() - done,
                                          MSG_NOSIGNAL));
      if (n <= 0) return false;
      done += n;
    }
    return true;
  }
};

HttpPeer::~HttpPeer() { Stop(); }

bool HttpPeer::Start() { return Listen(); }

bool HttpPeer::StartTls(const std::string& cert_file, const std::string& key_file) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (ctx == nullptr) return false;
  if (SSL_CTX_use_certificate_chain_file(ctx, cert_file.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, key_file.c_str(), SSL_FILETYPE_PEM) != 1) {
    SSL_CTX_free(ctx);
    return false;
  }
  // The context is stored before Listen because the workers read it without a lock once the accept
  // thread runs.
  tls_ctx_ = ctx;
  return Listen();
}

bool HttpPeer::Listen() {
  // TLS writes to a peer that has gone must fail, not end the test process.
  signal(SIGPIPE, SIG_IGN);
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  // The port was left at 0, so the system picks a free one and getsockname reads back which.
  if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      listen(listen_fd_, 64) != 0 ||
      getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    close(listen_fd_);
    listen_fd_ = -1;
    return false;
  }
  port_ = ntohs(addr.sin_port);
  // The thread starts last, when the listening socket and the port are set.
  accept_thread_ = std::thread([this] { AcceptLoop(); });
  return true;
}

void HttpPeer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // This makes a second Stop, or one without a successful start, do nothing.
    if (stopping_ || listen_fd_ < 0) return;
    stopping_ = true;
    // The sockets are shut down but not closed: that wakes a worker blocked in a read, while the
    // worker itself still closes its descriptor.
    for (int fd : open_fds_) shutdown(fd, SHUT_RDWR);
  }
  changed_.notify_all();
  shutdown(listen_fd_, SHUT_RDWR);
  if (accept_thread_.joinable()) accept_thread_.join();
  // Closing waits until the accept thread has ended, so it cannot call accept4 on a number that
  // has been reused.
  close(listen_fd_);
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The threads are moved out so that they can be joined without the lock; each worker needs
    // mutex_ to finish, and holding it here would deadlock.
    workers.swap(workers_);
  }
  for (std::thread& worker : workers) worker.join();
  if (tls_ctx_ != nullptr) SSL_CTX_free(static_cast<SSL_CTX*>(tls_ctx_));
  tls_ctx_ = nullptr;
}

// The scheme follows tls_ctx_, which Stop clears, so a URL of a TLS peer has to be taken before
// Stop.
std::string HttpPeer::Url(const std::string& path) const {
  return std::string(tls_ctx_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
         path;
}

void HttpPeer::Serve(const std::string& path, int status, const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A later call for the same path replaces the earlier answer, and Answer looks here before its
  // built-in paths.
  served_[path] = {status, body};
}

void HttpPeer::Release(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A released path stays released, so later requests for it are not held either.
    released_.insert(path);
  }
  changed_.notify_all();
}

bool HttpPeer::WaitForHeld(const std::string& path, int count, int limit_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  // held_ counts the requests waiting at this moment, not all that ever came, so wait for them
  // before calling Release.
  return changed_.wait_for(lock, std::chrono::milliseconds(limit_ms),
                           [&] { return held_[path] >= count; });
}

std::vector<RecordedRequest> HttpPeer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

int HttpPeer::RequestCount(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int count = 0;
  for (const RecordedRequest& r : requests_) count += r.path == path ? 1 : 0;
  return count;
}

void HttpPeer::AcceptLoop() {
  for (;;) {
    int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    std::lock_guard<std::mutex> lock(mutex_);
    // Stop sets stopping_ under this same lock, so a new socket is either in open_fds_ when Stop
    // walks it or is closed here.
    if (fd < 0 || stopping_) {
      if (fd >= 0) close(fd);
      if (stopping_) return;
      continue;
    }
    open_fds_.insert(fd);
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

void HttpPeer::Serve(int fd) {
  Connection conn;
  conn.fd = fd;
  timeval timeout{10, 0};
  // A client that falls silent frees its worker after ten seconds.
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  bool ok = true;
  if (tls_ctx_ != nullptr) {
    conn.ssl = SSL_new(static_cast<SSL_CTX*>(tls_ctx_));
    SSL_set_fd(conn.ssl, fd);
    // The handshake runs on the worker, so a slow client does not hold up other connections.
    ok = SSL_accept(conn.ssl) == 1;
  }
  std::string in;
  size_t header_end = std::string::npos;
  char buffer[4096];
  while (ok && header_end == std::string::npos) {
    int n = conn.Read(buffer, sizeof(buffer));
    if (n <= 0) ok = false;
    else in.append(buffer, n);
    // The blank line may be split over two reads, so the search covers everything received so far.
    header_end = in.find("\r\n\r\n");
  }
  if (ok) {
    RecordedRequest request;
    std::string head = in.substr(0, header_end);
    std::string line = head.substr(0, head.find("\r\n"));
    size_t sp1 = line.find(' ');
    size_t sp2 = line.find(' ', sp1 + 1);
    request.method = line.substr(0, sp1);
    std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t q = target.find('?');
    // "/echo?a=1" gives the path "/echo" and the query "a=1"; without a question mark q is npos
    // and the whole target is the path.
    request.path = target.substr(0, q);
    if (q != std::string::npos) request.query = target.substr(q + 1);
    size_t length = 0;
    for (size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
      // The last header has no line end after it, as head was cut at the blank line; the count
      // then becomes huge and substr stops at the end of head.
      std::string header = head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
      if (strncasecmp(header.c_str(), "content-length:", 15) == 0) {
        length = std::strtoul(header.c_str() + 15, nullptr, 10);
      }
    }
    // The read that completed the headers may have brought the start of the body too.
    request.body = in.substr(header_end + 4);
    while (request.body.size() < length) {
      int n = conn.Read(buffer, sizeof(buffer));
      // A body shorter than announced is still recorded and answered with what arrived.
      if (n <= 0) break;
      request.body.append(buffer, n);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Recording comes before the answer, so a client that has its reply finds the request in
      // Requests.
      requests_.push_back(request);
    }
    changed_.notify_all();
    Answer(conn, request);
  }
  if (conn.ssl != nullptr) {
    SSL_shutdown(conn.ssl);
    SSL_free(conn.ssl);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Erasing and closing happen under one lock, so Stop cannot shut down a number that has
  // meanwhile passed to another file.
  open_fds_.erase(fd);
  close(fd);
}

void HttpPeer::Answer(Connection& conn, const RecordedRequest& request) {
  auto respond = [&](int status, const std::string& body) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    // A 204 answer carries no body, so it gets no length either.
    if (status != 204) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    conn.Write(head + (status == 204 ? "" : body));
  };
  const std::string& path = request.path;
  bool has_served = false;
  std::pair<int, std::string> served;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = served_.find(path);
    if (found != served_.end()) {
      has_served = true;
      // The answer is copied so that it can be sent without holding the lock.
      served = found->second;
    }
  }
  if (has_served) return respond(served.first, served.second);
  if (path == "/picture.png") return respond(200, PngPicture());
  if (path == "/picture.jpg") return respond(200, JpegPicture());
  // The first six bytes match a PNG signature and then text follows, so a look at the first bytes
  // suggests a picture but decoding fails.
  if (path == "/not-a-picture.png") return respond(200, std::string("\x89PNG\r\nnot really", 17));
  if (path == "/binary") return respond(200, BinaryBody());
  if (path == "/keys.ini") return respond(200, "[android]\nflurry_key=ABC\n");
  if (path == "/events.ini") return respond(200, "[Tracker]\n[Event]\nApp Launched=flurry\n");
  if (path == "/echo") return respond(200, request.body);
  if (path.rfind("/status/", 0) == 0) {
    int status = std::atoi(path.c_str() + 8);
    return respond(status, status == 204 ? "" : "status " + path.substr(8));
  }
  if (path == "/slow") {
    std::string body = BinaryBody();
    conn.Write("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n");
    // The 512 bytes go out as eight pieces of 64, about 5 ms apart. Waiting on changed_ instead of
    // sleeping lets Stop break in.
    for (size_t at = 0; at < body.size(); at += 64) {
      std::unique_lock<std::mutex> lock(mutex_);
      if (changed_.wait_for(lock, std::chrono::milliseconds(5), [&] { return stopping_; })) return;
      // Writing may block, so the lock is given up first.
      lock.unlock();
      if (!conn.Write(body.substr(at, 64))) return;
    }
    return;
  }
  if (path == "/stall") {
    // Only 3 of the promised 100 bytes are sent and the connection stays open until Stop, so the
    // client has to give up by itself.
    conn.Write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nabc");
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stopping_; });
    return;
  }
  if (path == "/drop") {
    // The connection closes after 10 of the promised 1000 bytes, which the client sees as a body
    // cut short.
    conn.Write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n0123456789");
    return;
  }
  if (path.rfind("/held/", 0) == 0) {
    std::unique_lock<std::mutex> lock(mutex_);
    ++held_[path];
    changed_.notify_all();
    changed_.wait(lock, [&] { return stopping_ || released_.count(path) > 0; });
    // wait returns with the lock held again, so the count can be lowered before anything else.
    --held_[path];
    if (stopping_) return;
    lock.unlock();
    const std::string name = path.substr(6);
    // The length check keeps the subtraction from wrapping, and a name of just ".png" counts as
    // text.
    const bool picture = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    return respond(200, picture ? PngPicture() : "held " + name);
  }
  respond(404, "not found");
}

}  // namespace http_peer
