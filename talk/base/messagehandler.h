// The receiver of queued messages.
#ifndef TALK_BASE_MESSAGEHANDLER_H_
#define TALK_BASE_MESSAGEHANDLER_H_

namespace talk_base {

struct Message;

// Receives the messages posted to it. Destroying a handler removes its
// pending messages from every queue (their payloads are deleted), so no
// message reaches a deleted handler.
class MessageHandler {
 public:
  virtual ~MessageHandler();
  MessageHandler(const MessageHandler&) = delete;
  MessageHandler& operator=(const MessageHandler&) = delete;

  // Handles one message on the queue's thread. The handler owns msg->pdata
  // from here on and deletes it when done.
  virtual void OnMessage(Message* msg) = 0;

 protected:
  MessageHandler() = default;
};

}  // namespace talk_base

#endif  // TALK_BASE_MESSAGEHANDLER_H_
