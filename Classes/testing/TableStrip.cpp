// Pictures of the table screen, one per item it shows, for a program that
// runs the screen itself.
#include "Classes/testing/TableStrip.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/TableSnapshotScenes.h"
#include "platform/engine/action_manager.h"
#include "platform/engine/director.h"
#include "platform/engine/image.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace offline_testing {

// Turns the items of the table screen into numbered pictures while holding only one item at a
// time. The observer set here runs before an item arrives, so it first draws the previous one,
// which is still on the screen, and then notes the new one; frame() draws it sooner when no action
// is running. All drawing goes through flush(), which does nothing without a waiting item or once
// m_error is set.
TableStrip::TableStrip(std::string dir, vistrel::Size size) : m_dir(std::move(dir)), m_size(size) {
  std::error_code ec;
  std::filesystem::create_directories(m_dir, ec);
  if (m_dir.empty() || !std::filesystem::is_directory(m_dir)) {
    m_error = "cannot use the directory \"" + m_dir + "\"";
    return;
  }
  TarsuViewController::setBeforeArrivalObserver([this](const TarsuAnimations& item) {
    flush();
    m_pending = item.getEvent();
  });
}

TableStrip::~TableStrip() {
  if (!ok()) return;
  TarsuViewController::setBeforeArrivalObserver(nullptr);
  flush();
}

void TableStrip::frame() {
  if (m_pending && vistrel::Director::getInstance()->getActionManager()->getNumberOfRunningActions() == 0) flush();
}

void TableStrip::flush() {
  if (!m_pending || !ok()) return;
  char number[16];
  std::snprintf(number, sizeof(number), "%04d-", m_written + 1);
  const std::string file =
      (std::filesystem::path(m_dir) / (number + table_snapshots::EventName(*m_pending) + ".png")).string();
  // Cleared before the drawing, once the name has been built from it, so an item is tried once
  // even if its picture cannot be written.
  m_pending.reset();
  vistrel::Image* image = fenn_snapshot::drawRunningScene(m_size);
  if (image && image->saveToFile(file)) {
    ++m_written;
  } else {
    m_error = "cannot write " + file;
  }
  if (image) image->release();
}

}  // namespace offline_testing
