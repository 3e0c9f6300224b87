// The game vCard record: what a vCard request sends and what its reply fills in.
#ifndef SHARED_TASKS_VCARDINFOSTRT_H_
#define SHARED_TASKS_VCARDINFOSTRT_H_

#include <memory>
#include <string>

// Made empty; the request owns it from its send to its reply.
struct VCardInfoStrt {
  // The file-name prefix of a received photo inside the writable directory;
  // after a reply whose photo was written, the full path of that file.
  std::string path;
  // NUL-terminated photo bytes, or null when none are given.
  std::unique_ptr<char[]> photo;
  // Sent as the photo's value when no photo bytes are given.
  std::string avatar;
  std::string nickname;
  std::string fb_id;  // the player's friend id
  std::string domain;
};

#endif  // SHARED_TASKS_VCARDINFOSTRT_H_
