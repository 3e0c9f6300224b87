// Helpers of the task tests: stanzas from text, answers, and requests as printed.
#ifndef SHARED_TASKS_TESTS_TASK_TEST_UTIL_H_
#define SHARED_TASKS_TESTS_TASK_TEST_UTIL_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "talk/xmllite/xmlelement.h"

namespace buzz {
namespace task_test {

inline std::unique_ptr<XmlElement> Parse(const std::string& xml) {
  auto element = XmlElement::ForStr(xml);
  EXPECT_TRUE(element) << xml;
  return element;
}

// An IQ of |type| from |from| holding <query xmlns=|ns|>|body|</query>, or
// no query for a null body.
inline std::string Answer(const std::string& ns, const char* body,
                          const std::string& type = "result",
                          const std::string& from = "play.game.test") {
  std::string iq = "<iq xmlns='jabber:client' type='" + type + "' from='" + from + "'>";
  if (body) iq += "<query xmlns='" + ns + "'>" + body + "</query>";
  return iq + "</iq>";
}

// The task's request as printed, with its id replaced by ID.
template <typename Task>
std::string Printed(const Task& task) {
  std::string text = task.request()->Str();
  const size_t at = text.find(task.id());
  if (at != std::string::npos) text.replace(at, task.id().size(), "ID");
  return text;
}

}  // namespace task_test
}  // namespace buzz

#endif  // SHARED_TASKS_TESTS_TASK_TEST_UTIL_H_
