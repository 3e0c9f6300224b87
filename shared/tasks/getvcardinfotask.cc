// Sends the player's game vCard to the game service, or asks for another player's.
#include "shared/tasks/getvcardinfotask.h"

#include <cstring>
#include <fstream>

#include "platform/engine/file_utils.h"
#include "shared/foundation/log.h"
#include "talk/base/base64.h"
#include "talk/base/task.h"
#include "talk/xmllite/qname.h"
#include "xmpp/constants.h"

namespace buzz {
namespace {

constexpr char kNs[] = "ravlen:game:vcards";
constexpr char kTag[] = "GetVcardInfoTask";

QName Named(const char* local) { return QName(kNs, local); }

// Removes the first |what| from |text|; false when there is none.
bool EraseFirst(std::string& text, const char* what) {
  // Takes out one occurrence: "a.png.png" becomes "a.png".
  const size_t at = text.find(what);
  if (at == std::string::npos) return false;
  text.erase(at, std::strlen(what));
  return true;
}

}  // namespace

// Compares with explicit ranges, so the result does not depend on the locale. Separators, spaces
// and non-ASCII bytes are refused: "fb_1" passes, "a/b" and the empty name do not.
bool GetVcardInfoTask::IsSafeName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

int GetVcardInfoTask::SendSetVcard(VCardInfoStrt* record, const Jid& to) {
  // Has to stay ahead of the reset below: a refused record remains the caller's, so card_ must not
  // have taken it.
  if (GetState() != talk_base::Task::STATE_INIT || record == nullptr) return kNotInitial;
  card_.reset(record);
  // Remembered for the reply, where it selects ReadSetReply over ReadGetReply.
  set_ = true;
  XmlElement* iq = MakePacket(STR_SET, to);
  auto query = std::make_unique<XmlElement>(Named("query"), true);
  auto fb_id = std::make_unique<XmlElement>(Named("fb_id"));
  fb_id->SetBodyText(record->fb_id);
  query->AddElement(std::move(fb_id));
  auto vcard = std::make_unique<XmlElement>(Named("vcard"), true);
  auto photo = std::make_unique<XmlElement>(Named("PHOTO"), true);
  auto type = std::make_unique<XmlElement>(Named("TYPE"));
  type->SetBodyText("png");
  photo->AddElement(std::move(type));
  auto binval = std::make_unique<XmlElement>(Named("BINVAL"));
  // A photo takes precedence and is encoded here; the avatar text is sent as it stands.
  if (record->photo) {
    binval->SetBodyText(talk_base::Base64::Encode(record->photo.get()));
  } else {
    binval->SetBodyText(record->avatar);
  }
  photo->AddElement(std::move(binval));
  vcard->AddElement(std::move(photo));
  // An empty nickname is left out, so the request carries no empty NICKNAME element.
  if (!record->nickname.empty()) {
    auto nickname = std::make_unique<XmlElement>(Named("NICKNAME"));
    nickname->SetBodyText(record->nickname);
    vcard->AddElement(std::move(nickname));
  }
  query->AddElement(std::move(vcard));
  iq->AddElement(std::move(query));
  return kPrepared;
}

int GetVcardInfoTask::SendGetVcard(VCardInfoStrt* record, const Jid& to) {
  // Same order as in SendSetVcard: refuse first, and take ownership afterwards.
  if (GetState() != talk_base::Task::STATE_INIT || record == nullptr) return kNotInitial;
  card_.reset(record);
  set_ = false;
  XmlElement* iq = MakePacket(STR_GET, to);
  auto query = std::make_unique<XmlElement>(Named("query"), true);
  if (!record->domain.empty()) {
    auto domain = std::make_unique<XmlElement>(Named("domain"));
    domain->SetBodyText(record->domain);
    query->AddElement(std::move(domain));
  }
  auto fb_id = std::make_unique<XmlElement>(Named("fb_id"));
  fb_id->SetBodyText(record->fb_id);
  query->AddElement(std::move(fb_id));
  iq->AddElement(std::move(query));
  return kPrepared;
}

// Moves the record out, so a prepared record is delivered once; a further call starts from a new
// default one. The record comes back even if the reply holds nothing usable, and the ok flag plays
// no part.
std::unique_ptr<VCardInfoStrt> GetVcardInfoTask::ExtractFromPacket(bool /*ok*/,
                                                                   const XmlElement* stanza) {
  if (!card_) card_ = std::make_unique<VCardInfoStrt>();
  if (set_) {
    ReadSetReply(stanza);
  } else {
    ReadGetReply(stanza);
  }
  return std::move(card_);
}

void GetVcardInfoTask::ReadSetReply(const XmlElement* stanza) {
  const Jid to(stanza->Attr(QN_TO));
  const XmlElement* query = stanza->FirstNamed(Named("query"));
  const XmlElement* vcard = query ? query->FirstNamed(Named("vcard")) : nullptr;
  const XmlElement* photo = vcard ? vcard->FirstNamed(Named("PHOTO")) : nullptr;
  if (photo == nullptr) return;
  const XmlElement* binval = photo->FirstNamed(Named("BINVAL"));
  const XmlElement* type = photo->FirstNamed(Named("TYPE"));
  if (binval == nullptr || type == nullptr || binval->BodyText().empty()) return;
  // An invalid address gives an empty node, which IsSafeName refuses along with unsuitable ones.
  const std::string node = to.IsValid() ? to.node() : std::string();
  if (!IsSafeName(node)) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_WARNING, kTag, "%s",
                                         "vCard photo not written: unusable file name");
    return;
  }
  std::string name = card_->path + node;
  // Drops an image extension already in the name, since the one from TYPE is appended below: node
  // "fb_1.png" with type "jpg" ends as "fb_1.jpg".
  if (name.size() > 3 && !EraseFirst(name, ".png")) EraseFirst(name, ".jpg");
  const std::string& extension = type->BodyText();
  // The type becomes part of the file name, so just these two exact spellings are let through;
  // "PNG" writes nothing.
  if (extension != "png" && extension != "jpg") return;
  WritePhoto(name + "." + extension, binval->BodyText());
}

// Expects another layout than the set reply: NICKNAME sits directly in the query, and the Base64
// photo is the text of vcard itself. The nickname is read first, so it is kept even when there is
// no photo.
void GetVcardInfoTask::ReadGetReply(const XmlElement* stanza) {
  const XmlElement* query = stanza->FirstNamed(Named("query"));
  if (query == nullptr) return;
  if (const XmlElement* nickname = query->FirstNamed(Named("NICKNAME"))) {
    card_->nickname = nickname->BodyText();
  }
  const XmlElement* vcard = query->FirstNamed(Named("vcard"));
  if (vcard == nullptr || vcard->BodyText().empty()) return;
  // The file is named after the fb_id of the caller's record, not after anything in the reply.
  if (!IsSafeName(card_->fb_id)) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_WARNING, kTag, "%s",
                                         "vCard photo not written: unusable file name");
    return;
  }
  std::string name = card_->path + card_->fb_id;
  // Adds an extension only if the name has none of the two: "fuzz" becomes "fuzz.jpg", while
  // "fuzz.png" stays.
  if (name.find(".png") == std::string::npos && name.find(".jpg") == std::string::npos) {
    name += ".jpg";
  }
  WritePhoto(name, vcard->BodyText());
}

void GetVcardInfoTask::WritePhoto(const std::string& name, const std::string& base64) {
  const std::string full = vistrel::FileUtils::getInstance()->getWritablePath() + name;
  // Here path changes its meaning, from the prefix given by the caller to the full file name. It
  // is set before the file is opened, so a filled path does not prove that a file was written.
  card_->path = full;
  std::ofstream file(full, std::ios::binary | std::ios::trunc);
  if (!file) return;
  const std::string bytes = talk_base::Base64::Decode(base64, talk_base::Base64::DO_STRICT);
  // Written by length and in binary mode, so zero bytes and line ends in the image survive.
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace buzz
