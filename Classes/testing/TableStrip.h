// Pictures of the table screen, one per item it shows, for a program that
// runs the screen itself.
#ifndef CLASSES_TESTING_TABLESTRIP_H_
#define CLASSES_TESTING_TABLESTRIP_H_

#include <optional>
#include <string>

#include "platform/engine/geometry.h"

namespace offline_testing {

// While it lives, writes "<dir>/NNNN-EVENT.png" (NNNN from 0001, EVENT as
// the offline strip names it) for every item the table screen shows, each
// drawn once the actions it started have run out or the next item comes.
// The program calls frame() after each frame. Main thread only; one strip
// at a time (it is the view controllers' before-arrival observer).
class TableStrip {
 public:
  TableStrip(std::string dir, vistrel::Size size);
  // Draws the last item still waiting and stops listening.
  ~TableStrip();
  TableStrip(const TableStrip&) = delete;
  TableStrip& operator=(const TableStrip&) = delete;

  // After a frame: draws the waiting item once nothing moves.
  void frame();
  // Draws the waiting item now.
  void flush();

  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }
  int written() const { return m_written; }

 private:
  std::string m_dir;
  vistrel::Size m_size;
  std::optional<int> m_pending;
  int m_written = 0;
  std::string m_error;
};

}  // namespace offline_testing

#endif  // CLASSES_TESTING_TABLESTRIP_H_
