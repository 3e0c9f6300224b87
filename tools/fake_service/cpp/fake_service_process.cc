// Starts the scripted game service as a child process for a C++ test and reads what it recorded.
#include "tools/fake_service/cpp/fake_service_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Runs a Python script as a child process with a temporary directory of its own, and deals with it
// through files, a pipe and its exit code. Start spawns the child with the pipe as its standard
// input and polls for the port file; the readers load the transcript and raw files afresh on each
// call. Stop closes the pipe, waits for the child and keeps its exit code. pid_ is -1 whenever no
// child is left to reap, and both Start and Stop go by that.
extern char** environ;

namespace fake_service {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kStopLimit = std::chrono::seconds(10);
constexpr auto kPollStep = std::chrono::milliseconds(5);

// A file that cannot be opened reads as an empty string, which Start's polling counts on while the
// port file does not exist yet.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Reaps the child when it has ended; false while it still runs.
bool Reap(pid_t pid, int* code) {
  // A normal exit gives the child's own code, death by a signal 128 plus its number, so SIGKILL
  // (9) reads as 137.
  int status = 0;
  pid_t got = waitpid(pid, &status, WNOHANG);
  // With WNOHANG waitpid returns 0 while the child runs; *code is then left untouched. A child can
  // be reaped only once, so callers set pid_ to -1 after a true result.
  if (got != pid) return false;
  *code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

void AppendUtf8(unsigned code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    // U+1F0A1 gives F0 9F 82 A1: its bits above 18 are 0, then come 1F, 02 and 21, each with 0x80
    // added.
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Reads the four hex digits of a \u escape at line[at]; false when they are not there.
bool ReadHex4(const std::string& line, size_t at, unsigned* code) {
  if (at + 4 > line.size()) return false;
  *code = 0;
  for (size_t i = at; i < at + 4; ++i) {
    char c = line[i];
    // Valid digits are 0 to 15, so 16 can mark a character that is not hex.
    unsigned digit = c >= '0' && c <= '9'   ? c - '0'
                     : c >= 'a' && c <= 'f' ? c - 'a' + 10
                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                            : 16;
    if (digit == 16) return false;
    *code = *code * 16 + digit;
  }
  return true;
}

}  // namespace

std::string StringField(const std::string& line, const std::string& key) {
  // The service writes each line with json.dumps: `"key": "value"`, ASCII only, its own
  // fields before any nested object, so the first match is the line's own field.
  const std::string marker = "\"" + key + "\": \"";
  // The marker holds the opening quote of the value, so a number or a nested object under this key
  // is not found and gives "".
  size_t at = line.find(marker);
  if (at == std::string::npos) return "";
  std::string out;
  for (size_t i = at + marker.size(); i < line.size() && line[i] != '"'; ++i) {
    // A backslash that is the last character has nothing to escape and is copied as it stands.
    if (line[i] != '\\' || i + 1 >= line.size()) {
      out.push_back(line[i]);
      continue;
    }
    char c = line[++i];
    switch (c) {
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'b': out.push_back('\b'); break;
      case 'f': out.push_back('\f'); break;
      case 'u': {
        unsigned code = 0, low = 0;
        if (!ReadHex4(line, i + 1, &code)) break;
        // i now rests on the last hex digit, so i + 1 is at most line.size(), a position that
        // compare still accepts.
        i += 4;
        // Characters beyond the first plane come as a pair of surrogate escapes.
        if (code >= 0xD800 && code < 0xDC00 && line.compare(i + 1, 2, "\\u") == 0 &&
            ReadHex4(line, i + 3, &low) && low >= 0xDC00 && low < 0xE000) {
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          i += 6;
        }
        AppendUtf8(code, &out);
        break;
      }
      default: out.push_back(c); break;  // \" \\ \/
    }
  }
  return out;
}

std::string ScenarioPath(const std::string& name) {
  return std::string(FAKE_SERVICE_SCENARIOS) + "/" + name;
}

FakeServiceProcess::~FakeServiceProcess() {
  // The child must be gone before its directory is removed, since it writes its files there.
  Stop();
  if (!dir_.empty()) {
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
}

std::string FakeServiceProcess::Path(const std::string& name) const { return dir_ + "/" + name; }

std::string FakeServiceProcess::transcript_path() const { return Path("transcript.jsonl"); }

bool FakeServiceProcess::Start(const Options& options) {
  if (pid_ != -1) {
    error_ = "already started";
    return false;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fake_service.XXXXXX";
  // mkdtemp replaces the six X's in place, so pattern holds the real directory name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = "cannot make a temporary directory";
    return false;
  }
  dir_ = pattern;
  max_connections_ = options.max_connections;

  std::vector<std::string> args = {FAKE_SERVICE_PYTHON, FAKE_SERVICE_SCRIPT,
                                   "--scenario", options.scenario,
                                   "--port-file", Path("port"),
                                   "--transcript", transcript_path(),
                                   "--raw-prefix", Path("raw"),
                                   "--exit-on-eof", "--lifetime", "600"};
  if (options.time_scale >= 0) {
    args.push_back("--time-scale");
    args.push_back(std::to_string(options.time_scale));
  }
  if (!options.tls_cert.empty()) {
    args.insert(args.end(), {"--tls-cert", options.tls_cert, "--tls-key", options.tls_key});
  }
  if (options.max_connections > 0) {
    args.push_back("--max-connections");
    args.push_back(std::to_string(options.max_connections));
  }
  // argv points into the strings of args, so args must not change from here until the spawn.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // The service ends when its standard input closes, so it cannot outlive this process.
  int fds[2];
  // Close-on-exec keeps the pipe's write end out of the child. If the child held a copy, closing
  // ours in Stop would never give it an end of file.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error_ = "cannot make a pipe";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // posix_spawn returns its error instead of setting errno, and takes argv[0] as a path without
  // searching PATH.
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    error_ = std::string("cannot start ") + FAKE_SERVICE_PYTHON;
    return false;
  }
  // From here on Stop has a child to end, also when the wait below fails.
  pid_ = pid;
  stdin_fd_ = fds[1];

  const auto deadline = Clock::now() + kStartLimit;
  while (Clock::now() < deadline) {
    std::string text = ReadFile(Path("port"));
    if (!text.empty()) {
      port_ = std::atoi(text.c_str());
      return port_ > 0;
    }
    // An early exit is noticed at once instead of after the full time limit, and the code stays in
    // exit_code_ for a later Stop to return.
    if (Reap(pid_, &exit_code_)) {
      pid_ = -1;
      error_ = "the service exited with " + std::to_string(exit_code_) + " before listening";
      return false;
    }
    std::this_thread::sleep_for(kPollStep);
  }
  // pid_ stays set, so Stop or the destructor still ends the silent child.
  error_ = "the service did not listen within 10 s";
  return false;
}

std::vector<std::string> FakeServiceProcess::TranscriptLines() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(transcript_path()));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> FakeServiceProcess::Events(const std::string& kind) const {
  // The kind is matched only at the start of the line and with its closing quote, so neither the
  // same text inside a stanza nor a longer kind matches.
  const std::string prefix = "{\"ev\": \"" + kind + "\"";
  std::vector<std::string> lines;
  for (std::string& line : TranscriptLines()) {
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> FakeServiceProcess::ClientStanzas() const {
  std::vector<std::string> stanzas;
  for (const std::string& line : Events("stanza")) stanzas.push_back(StringField(line, "raw"));
  return stanzas;
}

std::string FakeServiceProcess::ClientBytes(int connection) const {
  return ReadFile(Path("raw." + std::to_string(connection)));
}

int FakeServiceProcess::Stop() {
  // Without a child this returns the remembered code, or -1 when none ever ran.
  if (pid_ == -1) return exit_code_;
  auto deadline = Clock::now() + kStopLimit;
  // The pipe stays open during this wait, because closing it would end the child before it had
  // served its connections.
  if (max_connections_ > 0) {
    while (Clock::now() < deadline && !Reap(pid_, &exit_code_)) {
      std::this_thread::sleep_for(kPollStep);
    }
    // exit_code_ is still -1 when the wait timed out; any other value means the child was reaped.
    if (exit_code_ != -1) pid_ = -1;
  }
  if (stdin_fd_ != -1) {
    close(stdin_fd_);
    stdin_fd_ = -1;
  }
  if (pid_ == -1) return exit_code_;
  deadline = Clock::now() + kStopLimit;
  while (!Reap(pid_, &exit_code_)) {
    if (Clock::now() >= deadline) {
      // The blocking waitpid after the kill collects the child, so that no zombie stays behind.
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      exit_code_ = 128 + SIGKILL;
      break;
    }
    std::this_thread::sleep_for(kPollStep);
  }
  pid_ = -1;
  return exit_code_;
}

}  // namespace fake_service
