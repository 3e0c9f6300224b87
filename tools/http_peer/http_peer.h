// A loopback HTTP and HTTPS server for tests: fixed routes (pictures, bytes
// that do not decode, binary bodies, ini files, a slow and a stalled body, a
// held URL, error statuses, a dropped body) and a record of every request.
#ifndef TOOLS_HTTP_PEER_HTTP_PEER_H_
#define TOOLS_HTTP_PEER_HTTP_PEER_H_

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace http_peer {

// One request as the peer received it.
struct RecordedRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // after "?", empty without one
  std::string body;
};

// A small picture encoded by libpng or libjpeg.
std::string PngPicture(int width = 4, int height = 3);
std::string JpegPicture(int width = 8, int height = 8);

// Routes served on 127.0.0.1:
//   /picture.png, /picture.jpg   a small PNG / JPEG picture
//   /not-a-picture.png           bytes that do not decode
//   /binary                      every byte value 0..255, twice
//   /keys.ini, /events.ini       ini texts
//   /echo                        200 with the request's body
//   /status/N                    status N (204: no body)
//   /slow                        the binary body, a few bytes at a time
//   /stall                       headers and part of a body, then nothing
//   /drop                        promises 1000 bytes, sends 10 and closes
//   /held/NAME                   waits until Release("/held/NAME"), then 200 "held NAME"
//                                (the PNG picture when NAME ends in ".png")
//   anything set with Serve      its status and body
// Everything else is 404. Each connection serves one request and closes.
class HttpPeer {
 public:
  HttpPeer() = default;
  ~HttpPeer();
  HttpPeer(const HttpPeer&) = delete;
  HttpPeer& operator=(const HttpPeer&) = delete;

  // Starts listening on a free port of 127.0.0.1, plain, or TLS with the PEM
  // certificate chain and key files given. False when it cannot.
  bool Start();
  bool StartTls(const std::string& cert_file, const std::string& key_file);
  // Closes every connection and ends every thread.
  void Stop();

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" (or https) followed by |path|.
  std::string Url(const std::string& path) const;

  // Serves |body| with |status| at |path| (replacing a fixed route).
  void Serve(const std::string& path, int status, const std::string& body);

  // Lets the held requests of |path| (and later ones) answer.
  void Release(const std::string& path);
  // Waits (real time, at most |limit_ms|) until |count| requests of |path| are held.
  bool WaitForHeld(const std::string& path, int count, int limit_ms = 10000);

  std::vector<RecordedRequest> Requests() const;
  // How many requests of |path| arrived.
  int RequestCount(const std::string& path) const;

 private:
  struct Connection;
  bool Listen();
  void AcceptLoop();
  void Serve(int fd);
  void Answer(Connection& conn, const RecordedRequest& request);

  int listen_fd_ = -1;
  int port_ = 0;
  void* tls_ctx_ = nullptr;  // SSL_CTX*
  std::thread accept_thread_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;                                      // guarded by mutex_
  std::vector<std::thread> workers_;                           // guarded by mutex_
  std::set<int> open_fds_;                                     // guarded by mutex_
  std::vector<RecordedRequest> requests_;                      // guarded by mutex_
  std::map<std::string, int> held_;                            // guarded by mutex_
  std::set<std::string> released_;                             // guarded by mutex_
  std::map<std::string, std::pair<int, std::string>> served_;  // guarded by mutex_
};

}  // namespace http_peer

#endif  // TOOLS_HTTP_PEER_HTTP_PEER_H_
