// The record of an admin or offer message pushed by the game service.
#ifndef SHARED_TASKS_ADMINMESSAGEINFO_H_
#define SHARED_TASKS_ADMINMESSAGEINFO_H_

#include <cstdint>
#include <map>
#include <string>

namespace talk_common {

// Texts default to empty and numbers to 0.
struct AdminMessageInfo {
  std::string type;
  std::string heading;
  std::string subheading;
  std::string positivebtn;
  std::string negativebtn;
  std::string message;
  std::string offer;
  std::string action_url;
  int32_t today = 0;
  int64_t time_left = 0;
  // Day to amount, ascending by day; the first entry of a day wins.
  std::map<int32_t, int64_t> loyalty_bonus;
};

}  // namespace talk_common

#endif  // SHARED_TASKS_ADMINMESSAGEINFO_H_
