// fenn_desktop: the app in a window on a Linux desktop. The window is the
// phone's screen: the left mouse button touches it, Escape is the back key,
// typed text goes to the field being edited, minimising and closing the
// window send the app to the background (closing then ends it). F12 writes
// the frame to a new numbered file each press ("--screenshot shot.png":
// shot-1.png, shot-2.png, ...); --screenshot-at-exit writes the last frame to
// the file itself.
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/desktop/desktop_window.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label.h"
#include "talk/base/socketaddress.h"
#include "talk/base/timeutils.h"
#include "tools/desktop/desktop_host.h"
#include "tools/program_log.h"

namespace {

constexpr char kUsage[] =
    "usage: fenn_desktop [--offline] [--server HOST:PORT] [--domain DOMAIN] [--service JID] [--size WxH]\n"
    "                    [--writable DIR] [--screenshot FILE [--screenshot-at-exit]] [--exit-after SECONDS]\n"
    "                    [--verbose]\n"
    "F12 writes the frame to FILE with a number before the extension, a new file each press;\n"
    "--screenshot-at-exit also writes the last frame to FILE. --verbose shows every log line,\n"
    "not only warnings and errors.\n";

struct Options {
  bool offline = false;
  std::optional<talk_base::SocketAddress> server;
  std::string domain;
  std::string service;  // the game service's JID
  int width = 960;
  int height = 640;
  std::string writable;
  std::string screenshot;
  bool screenshotAtExit = false;
  double exitAfter = -1;
  bool verbose = false;
};

bool ParseSize(const std::string& text, int* width, int* height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto w = std::from_chars(begin, begin + x, *width);
  auto h = std::from_chars(begin + x + 1, end, *height);
  return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end && *width >= 64 &&
         *height >= 64 && *width <= 8192 && *height <= 8192;
}

bool ParseSeconds(const std::string& text, double* out) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0) return false;
  *out = value;
  return true;
}

// False for a bad argument; |error| says which.
bool ParseOptions(int argc, char** argv, Options& o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    const bool has_value = i + 1 < argc;
    if (flag == "--offline") {
      o.offline = true;
    } else if (flag == "--verbose") {
      o.verbose = true;
    } else if (flag == "--screenshot-at-exit") {
      o.screenshotAtExit = true;
    } else if (flag == "--server" && has_value) {
      talk_base::SocketAddress address;
      if (!address.FromString(argv[++i]) || address.port() == 0) {
        *error = std::string("bad server address: ") + argv[i];
        return false;
      }
      o.server = address;
    } else if (flag == "--domain" && has_value) {
      o.domain = argv[++i];
      if (o.domain.empty()) {
        *error = "the domain is empty";
        return false;
      }
    } else if (flag == "--service" && has_value) {
      o.service = argv[++i];
      if (o.service.empty()) {
        *error = "the service JID is empty";
        return false;
      }
    } else if (flag == "--size" && has_value) {
      if (!ParseSize(argv[++i], &o.width, &o.height)) {
        *error = std::string("bad size (WxH, 64 to 8192 each): ") + argv[i];
        return false;
      }
    } else if (flag == "--writable" && has_value) {
      o.writable = argv[++i];
      if (o.writable.empty()) {
        *error = "--writable takes a directory";
        return false;
      }
    } else if (flag == "--screenshot" && has_value) {
      o.screenshot = argv[++i];
      if (o.screenshot.empty()) {
        *error = "--screenshot takes a file name";
        return false;
      }
    } else if (flag == "--exit-after" && has_value) {
      if (!ParseSeconds(argv[++i], &o.exitAfter)) {
        *error = std::string("bad number of seconds: ") + argv[i];
        return false;
      }
    } else {
      *error = "bad argument: " + flag;
      return false;
    }
  }
  if (o.screenshotAtExit && o.screenshot.empty()) {
    *error = "--screenshot-at-exit needs --screenshot FILE";
    return false;
  }
  return true;
}

// Settings, saves and caches: the given directory, else one in the user's
// data directory, so that a game left in the window resumes at the next start.
std::string WritableDirectory(const Options& o) {
  if (!o.writable.empty()) return o.writable;
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && *data == '/') return std::string(data) + "/fenn";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && *home != '\0' ? home : ".") + "/.local/share/fenn";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, &error)) {
    std::fprintf(stderr, "fenn_desktop: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  fenn_tools::ShowLog(options.verbose);
  std::string dir = WritableDirectory(options);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "fenn_desktop: cannot use the directory \"%s\"\n", dir.c_str());
    return 1;
  }
  if (dir.back() != '/') dir += '/';
  vistrel::FileUtils::getInstance()->setWritablePath(dir);
  vistrel::FileUtils::getInstance()->setDefaultResourceRootPath(FENN_ASSET_DIR);
  // Text is laid out by the fonts' own metrics, as the phone draws it.
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
  fenn::android::ProtectedStorage::getInstance()->setDirectory(dir + "protected");

  MainApp::Connection& connection = MainApp::connection();
  if (options.server) {
    connection.serverHost = options.server->HostAsURIString();
    connection.serverPort = options.server->port();
  }
  if (!options.domain.empty()) connection.xmppDomain = options.domain;
  if (!options.service.empty()) connection.serviceJid = options.service;
  // A desktop has network; its install id stands in for the device id.
  MainApp::setDevice({[] { return true; }, [] { return std::string(); }, [](std::function<void(bool*)>) {}});

  std::unique_ptr<vistrel::DesktopWindow> window = vistrel::DesktopWindow::open(
      vistrel::Size(static_cast<float>(options.width), static_cast<float>(options.height)), "Fenn", &error);
  if (!window) {
    std::fprintf(stderr, "fenn_desktop: %s\n", error.c_str());
    return 3;
  }

  int result = 0;
  {
    AppController controller;
    if (!controller.launch()) {
      std::fprintf(stderr, "fenn_desktop: the app did not launch\n");
      result = 1;
    }
    if (result == 0) {
      // What shows, for the person at the terminal and for the checks.
      if (controller.isPlayingOffline()) {
        std::printf("launched: the saved offline game resumed\n");
      } else if (options.offline) {
        controller.playOffline();
        std::printf("launched: a fresh offline game\n");
      } else {
        std::printf("launched\n");
      }
      std::fflush(stdout);
    }
    vistrel::Director* director = vistrel::Director::getInstance();
    fenn_desktop::DesktopHost host(*window, controller, options.screenshot);
    const int64_t start = talk_base::TimeNanos();
    const int64_t deadline =
        options.exitAfter >= 0 ? start + static_cast<int64_t>(options.exitAfter * talk_base::kNumNanosecsPerSec) : -1;
    while (result == 0) {
      if (!host.pump()) break;
      if (deadline >= 0 && talk_base::TimeNanos() >= deadline) {
        host.close();
        break;
      }
      director->mainLoop();
      if (director->isEnded()) break;
      host.present();
      host.waitForNextFrame(deadline);
    }
    if (options.screenshotAtExit) host.saveScreenshot();
  }
  vistrel::Director::destroyInstance();
  return result;
}
