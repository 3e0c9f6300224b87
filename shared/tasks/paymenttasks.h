// The payment receipt and payment failure requests, and the product id of a purchase.
#ifndef SHARED_TASKS_PAYMENTTASKS_H_
#define SHARED_TASKS_PAYMENTTASKS_H_

#include <memory>
#include <string>

#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

// The record of a receipt answer; whoever receives it owns it.
struct PaymentReceiptResult {
  std::string signature;      // the store's signature of the purchase
  std::string purchase_data;  // the store's purchase JSON
  std::string error_text;     // text of the answer's error element
  std::string error_code;     // its "code" attribute
  std::string error_type;     // its "type" attribute ("cancel", "wait", ...)
  bool timed_out = false;     // no answer came before the request's time-out
};

namespace talk_common {

// The "productId" string member of the purchase JSON |purchase_data|;
// empty when the text is not JSON or the member is missing or not a string.
std::string PurchaseProductId(const std::string& purchase_data);

// A store receipt for the service to credit, in "ravlen:iq:payment".
class PaymentRecieptTask : public buzz::XmppNotifierTask<PaymentReceiptResult> {
 public:
  using XmppNotifierTask::XmppNotifierTask;

  // Prepares the "set" to |to| (the own server when empty) with the eleven
  // receipt children; the token is the Base64 of |purchase_data|. Keeps the
  // purchase data and the signature for the error answer.
  void SendPaymentReceipt(const buzz::Jid& to, const std::string& device_id,
                          const std::string& purchase_data, const std::string& signature,
                          const std::string& platform, const std::string& secondary_device_id,
                          const std::string& advertising_id, const std::string& device_maker,
                          const std::string& device_model, const std::string& carrier,
                          const std::string& payload);

  // The purchase data and signature the request carries.
  const std::string& purchase_data() const { return purchase_data_; }
  const std::string& signature() const { return signature_; }

  // Never null. A result gives the answer's decoded token and signature; an
  // error with a stanza error gives its text and code and the sent data; any
  // other answer an empty record.
  std::unique_ptr<PaymentReceiptResult> ExtractFromPacket(bool ok,
                                                          const buzz::XmlElement* stanza) override;

 protected:
  // Unanswered, the receipt does not end the session: the callback gets a record marked
  // timed out with the sent data, and the purchase stays pending.
  int OnTimeout() override;

 private:
  std::string purchase_data_;
  std::string signature_;
};

// A failed or cancelled purchase reported in "ravlen:iq:paymentfailure".
class PaymentFailureNotifierTask : public buzz::XmppNotifierTask<std::string> {
 public:
  using XmppNotifierTask::XmppNotifierTask;

  // Prepares the "set" to |to| (the own server when empty) with the eight
  // failure children; the report has no device model.
  void SendPaymentFailure(const buzz::Jid& to, const std::string& device_id,
                          const std::string& product_id, const std::string& error,
                          const std::string& platform, const std::string& secondary_device_id,
                          const std::string& advertising_id, const std::string& device_maker,
                          const std::string& carrier);

  // The answer is not read: always null.
  std::unique_ptr<std::string> ExtractFromPacket(bool ok, const buzz::XmlElement* stanza) override;
};

}  // namespace talk_common

#endif  // SHARED_TASKS_PAYMENTTASKS_H_
