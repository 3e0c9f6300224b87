// The payment receipt and payment failure requests, and the product id of a purchase.
#include "shared/tasks/paymenttasks.h"

#include "shared/session/purchasedb.h"
#include "shared/tasks/task_xml.h"
#include "talk/base/base64.h"
#include "xmpp/constants.h"

namespace talk_common {
namespace {

constexpr char kNsPayment[] = "ravlen:iq:payment";
constexpr char kNsFailure[] = "ravlen:iq:paymentfailure";

buzz::QName Q(const char* ns, const char* local) { return buzz::QName(ns, local); }

}  // namespace

std::string PurchaseProductId(const std::string& purchase_data) {
  return buzz::PurchaseDb::ProductIdOf(purchase_data);
}

void PaymentRecieptTask::SendPaymentReceipt(
    const buzz::Jid& to, const std::string& device_id, const std::string& purchase_data,
    const std::string& signature, const std::string& platform,
    const std::string& secondary_device_id, const std::string& advertising_id,
    const std::string& device_maker, const std::string& device_model, const std::string& carrier,
    const std::string& payload) {
  purchase_data_ = purchase_data;
  signature_ = signature;
  auto query = std::make_unique<buzz::XmlElement>(Q(kNsPayment, "query"), true);
  query->AddElement(TextElement(Q(kNsPayment, "deviceid"), device_id));
  query->AddElement(TextElement(Q(kNsPayment, "deviceid_secondary"), secondary_device_id));
  query->AddElement(TextElement(Q(kNsPayment, "platform"), platform));
  query->AddElement(TextElement(Q(kNsPayment, "adv_id"), advertising_id));
  query->AddElement(TextElement(Q(kNsPayment, "device_oem"), device_maker));
  query->AddElement(TextElement(Q(kNsPayment, "carrier"), carrier));
  query->AddElement(TextElement(Q(kNsPayment, "payload"), payload));
  query->AddElement(TextElement(Q(kNsPayment, "device_model"), device_model));
  query->AddElement(TextElement(Q(kNsPayment, "token"), talk_base::Base64::Encode(purchase_data)));
  query->AddElement(TextElement(Q(kNsPayment, "signature"), signature));
  query->AddElement(TextElement(Q(kNsPayment, "inappversion"), "v3"));
  MakePacket(buzz::STR_SET, to)->AddElement(std::move(query));
}

std::unique_ptr<PaymentReceiptResult> PaymentRecieptTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* stanza) {
  auto result = std::make_unique<PaymentReceiptResult>();
  if (ok) {
    const buzz::XmlElement* query = stanza->FirstNamed(Q(kNsPayment, "query"));
    if (query == nullptr) return result;
    result->purchase_data = talk_base::Base64::Decode(
        ChildText(query, Q(kNsPayment, "token")), talk_base::Base64::DO_LAX);
    result->signature = ChildText(query, Q(kNsPayment, "signature"));
    return result;
  }
  const buzz::XmlElement* error = stanza->FirstNamed(buzz::QN_ERROR);
  if (error == nullptr) return result;
  result->error_text = error->BodyText();
  result->error_code = error->Attr(buzz::QN_CODE);
  result->error_type = error->Attr(buzz::QN_TYPE);
  result->purchase_data = purchase_data_;
  result->signature = signature_;
  return result;
}

int PaymentRecieptTask::OnTimeout() {
  auto record = std::make_unique<PaymentReceiptResult>();
  record->timed_out = true;
  record->purchase_data = purchase_data_;
  record->signature = signature_;
  PostUnanswered(std::move(record));
  return STATE_DONE;
}

void PaymentFailureNotifierTask::SendPaymentFailure(
    const buzz::Jid& to, const std::string& device_id, const std::string& product_id,
    const std::string& error, const std::string& platform, const std::string& secondary_device_id,
    const std::string& advertising_id, const std::string& device_maker,
    const std::string& carrier) {
  auto query = std::make_unique<buzz::XmlElement>(Q(kNsFailure, "query"), true);
  query->AddElement(TextElement(Q(kNsFailure, "deviceid"), device_id));
  query->AddElement(TextElement(Q(kNsFailure, "deviceid_secondary"), secondary_device_id));
  query->AddElement(TextElement(Q(kNsFailure, "platform"), platform));
  query->AddElement(TextElement(Q(kNsFailure, "adv_id"), advertising_id));
  query->AddElement(TextElement(Q(kNsFailure, "device_oem"), device_maker));
  query->AddElement(TextElement(Q(kNsFailure, "carrier"), carrier));
  query->AddElement(TextElement(Q(kNsFailure, "productid"), product_id));
  query->AddElement(TextElement(Q(kNsFailure, "error"), error));
  MakePacket(buzz::STR_SET, to)->AddElement(std::move(query));
}

std::unique_ptr<std::string> PaymentFailureNotifierTask::ExtractFromPacket(
    bool, const buzz::XmlElement*) {
  return nullptr;
}

}  // namespace talk_common
