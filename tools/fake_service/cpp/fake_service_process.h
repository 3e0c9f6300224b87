// Starts the scripted game service as a child process for a C++ test and reads what it recorded.
#ifndef TOOLS_FAKE_SERVICE_CPP_FAKE_SERVICE_PROCESS_H_
#define TOOLS_FAKE_SERVICE_CPP_FAKE_SERVICE_PROCESS_H_

#include <sys/types.h>

#include <string>
#include <vector>

namespace fake_service {

// How to run the service.
struct Options {
  std::string scenario;     // path of a scenario file; see ScenarioPath for the examples
  double time_scale = -1;   // factor for the scenario's delays; negative keeps the scenario's
  int max_connections = 0;  // the service ends after this many connections; 0: at Stop
  std::string tls_cert = {};  // with the key: TLS from the first byte with this certificate (PEM)
  std::string tls_key = {};
};

// The text value of a string field of one transcript line ("" when it has none), unescaped.
std::string StringField(const std::string& line, const std::string& key);

// Path of an example scenario of tools/fake_service/scenarios, e.g. "login_success.json".
std::string ScenarioPath(const std::string& name);

// One running service on 127.0.0.1. Its files live in a private temporary directory that
// the destructor removes. Waiting uses the real steady clock, never talk_base's clock, so
// that a test may install a fake clock while the service runs.
class FakeServiceProcess {
 public:
  FakeServiceProcess() = default;
  ~FakeServiceProcess();
  FakeServiceProcess(const FakeServiceProcess&) = delete;
  FakeServiceProcess& operator=(const FakeServiceProcess&) = delete;

  // Starts the service and waits until it listens; false (see error()) when it did not.
  bool Start(const Options& options);

  // The port it listens on; 0 before Start.
  int port() const { return port_; }

  // Why Start failed.
  const std::string& error() const { return error_; }

  // Path of the JSON Lines transcript (one event object per line).
  std::string transcript_path() const;

  // The transcript's lines as they are now; the service flushes after every event.
  std::vector<std::string> TranscriptLines() const;

  // The lines of one event kind ("login", "stanza", "violation", "verdict", ...).
  std::vector<std::string> Events(const std::string& kind) const;

  // The exact text of every stanza the client sent after its login element, in order,
  // over all connections.
  std::vector<std::string> ClientStanzas() const;

  // Every byte the client sent on connection n (1-based), exactly as received.
  std::string ClientBytes(int connection) const;

  // Ends the service and returns its exit code: 0 when the client kept to the dialect and
  // the scenario, 1 when a violation was recorded, other values for a failed start.
  // With max_connections set it waits for the service to end by itself first.
  int Stop();

 private:
  std::string Path(const std::string& name) const;

  std::string dir_;
  std::string error_;
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  int port_ = 0;
  int max_connections_ = 0;
  int exit_code_ = -1;
};

}  // namespace fake_service

#endif  // TOOLS_FAKE_SERVICE_CPP_FAKE_SERVICE_PROCESS_H_
