// The push token: kept from the Java side and handed to the session hub; the player's switch.
#ifndef SHARED_FOUNDATION_PUSH_NOTIFICATION_HELPER_H_
#define SHARED_FOUNDATION_PUSH_NOTIFICATION_HELPER_H_

#include <atomic>
#include <mutex>
#include <string>

#include "talk/base/thread_annotations.h"

namespace ravlen {

// One per process, made on first use (by the main thread or the Java token callback) and never
// deleted. The token is written on Java threads and read on the main thread under its lock; the
// hub is called outside it.
class PushNotificationHelper {
 public:
  static PushNotificationHelper* getInstance();

  PushNotificationHelper(const PushNotificationHelper&) = delete;
  PushNotificationHelper& operator=(const PushNotificationHelper&) = delete;

  // Stores |token| and hands it to the hub once the hub exists. Any thread.
  void OnPushTokenReceived(std::string token);
  // Hands the stored token to the hub again, or asks Java for one when none is stored.
  void EnablePushNotification();
  // Registers an empty token with the hub; the stored token stays.
  void DisablePushNotification();
  // Asks Java for a token.
  void GetPushToken();
  // The stored token.
  std::string storedToken();

  // Tests only: drops the instance so that the next getInstance makes a fresh one.
  static void destroyInstanceForTesting();

 private:
  PushNotificationHelper() = default;

  static std::atomic<PushNotificationHelper*> instance_;

  std::mutex mutex_;
  std::string token_ GUARDED_BY(mutex_);
};

}  // namespace ravlen

// Asks the Java push helper for a token; nothing without it.
void getPushToken_JNI();

#endif  // SHARED_FOUNDATION_PUSH_NOTIFICATION_HELPER_H_
