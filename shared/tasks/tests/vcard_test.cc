// The game vCard request: the requests as sent, the replies, and the photo files they write.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "shared/session/tests/session_fixture.h"
#include "shared/tasks/getvcardinfotask.h"
#include "shared/tasks/tests/task_test_util.h"
#include "talk/base/base64.h"

namespace buzz {
namespace {

using task_test::Parse;

std::unique_ptr<char[]> Bytes(const char* text) {
  auto bytes = std::make_unique<char[]>(std::strlen(text) + 1);
  std::strcpy(bytes.get(), text);
  return bytes;
}

class VcardTest : public SessionTaskTest {
 protected:
  std::string Dir() const { return engine_.writablePath(); }
  static bool Exists(const std::string& path) { return std::ifstream(path).good(); }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream all;
    all << file.rdbuf();
    return all.str();
  }
  // A set reply to |to| carrying a photo of |type| and |binval|.
  static std::string SetReply(const std::string& to, const std::string& type,
                              const std::string& binval) {
    return "<iq xmlns='jabber:client' type='result' to='" + to +
           "'><query xmlns='ravlen:game:vcards'><vcard><PHOTO><TYPE>" + type + "</TYPE><BINVAL>" +
           binval + "</BINVAL></PHOTO></vcard></query></iq>";
  }
  static std::string GetReply(const std::string& body) {
    return "<iq xmlns='jabber:client' type='result'><query xmlns='ravlen:game:vcards'>" + body +
           "</query></iq>";
  }
  // The record a set reply leaves, for a card with |path|.
  std::unique_ptr<VCardInfoStrt> ReplyToSet(const std::string& path, const std::string& reply) {
    GetVcardInfoTask task(client());
    auto* card = new VCardInfoStrt();
    card->path = path;
    EXPECT_EQ(task.SendSetVcard(card, Jid("play.game.test")), 0);
    return task.ExtractFromPacket(true, Parse(reply).get());
  }
  std::unique_ptr<VCardInfoStrt> ReplyToGet(const std::string& fb_id, const std::string& reply) {
    GetVcardInfoTask task(client());
    auto* card = new VCardInfoStrt();
    card->fb_id = fb_id;
    EXPECT_EQ(task.SendGetVcard(card, Jid("play.game.test")), 0);
    return task.ExtractFromPacket(true, Parse(reply).get());
  }
};

TEST_F(VcardTest, SetRequestsAsSent) {
  struct Case {
    const char* photo;  // null: none
    const char* avatar;
    const char* nickname;
    const char* binval;
    const char* nick_xml;
  } cases[] = {
      {"\x89PNG", "ignored", "Ann", "iVBORw==", "<NICKNAME>Ann</NICKNAME>"},
      {nullptr, "avatar_7", "Ann", "avatar_7", "<NICKNAME>Ann</NICKNAME>"},
      // The controller turns avatar "100" into an empty one.
      {nullptr, "", "Bob", "", "<NICKNAME>Bob</NICKNAME>"},
      {nullptr, "avatar_7", "", "avatar_7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binval);
    GetVcardInfoTask task(client());
    auto* card = new VCardInfoStrt();
    if (c.photo) card->photo = Bytes(c.photo);
    card->avatar = c.avatar;
    card->nickname = c.nickname;
    card->fb_id = "fb_9";
    ASSERT_EQ(task.SendSetVcard(card, Jid("play.game.test")), 0);
    ASSERT_EQ(task.id().rfind("N4buzz16GetVcardInfoTaskE", 0), 0u) << task.id();
    const std::string binval =
        *c.binval ? std::string("<BINVAL>") + c.binval + "</BINVAL>" : std::string("<BINVAL/>");
    EXPECT_EQ(task.request()->Str(),
              "<iq type=\"set\" to=\"play.game.test\" id=\"" + task.id() +
                  "\" xmlns=\"jabber:client\"><query xmlns=\"ravlen:game:vcards\"><fb_id>fb_9</fb_id>"
                  "<vcard xmlns=\"ravlen:game:vcards\"><PHOTO xmlns=\"ravlen:game:vcards\">"
                  "<TYPE>png</TYPE>" + binval + "</PHOTO>" + c.nick_xml + "</vcard></query></iq>");
  }
}

TEST_F(VcardTest, GetRequestsWithAndWithoutDomain) {
  for (const char* domain : {"game.test", ""}) {
    SCOPED_TRACE(domain);
    GetVcardInfoTask task(client());
    auto* card = new VCardInfoStrt();
    card->fb_id = "77";
    card->domain = domain;
    ASSERT_EQ(task.SendGetVcard(card, Jid("play.game.test")), 0);
    const std::string domain_xml = *domain ? std::string("<domain>") + domain + "</domain>" : "";
    EXPECT_EQ(task.request()->Str(), "<iq type=\"get\" to=\"play.game.test\" id=\"" + task.id() +
                                         "\" xmlns=\"jabber:client\"><query "
                                         "xmlns=\"ravlen:game:vcards\">" +
                                         domain_xml + "<fb_id>77</fb_id></query></iq>");
  }
}

TEST_F(VcardTest, PreparingAfterStartIsRefusedWithTwo) {
  auto* task = new GetVcardInfoTask(client());
  ASSERT_EQ(task->SendSetVcard(new VCardInfoStrt(), Jid("play.game.test")), 0);
  task->Start();
  Run();
  VCardInfoStrt kept;
  EXPECT_EQ(task->SendSetVcard(&kept, Jid("play.game.test")), GetVcardInfoTask::kNotInitial);
  EXPECT_EQ(task->SendGetVcard(&kept, Jid("play.game.test")), GetVcardInfoTask::kNotInitial);
  EXPECT_EQ(Sent().find("<iq type=\"set\""), 0u);
}

TEST_F(VcardTest, SetReplyWritesThePhotoNamedByTheNode) {
  struct Case {
    const char* path;
    const char* to;
    const char* type;
    const char* file;  // "" when nothing is written
  } cases[] = {
      {"", "42@game.test/Tarsu", "png", "42.png"},
      {"", "42@game.test", "jpg", "42.jpg"},
      {"av_", "42@game.test", "png", "av_42.png"},
      {"", "pic.png@game.test", "png", "pic.png"},
      {"", "pic.jpg@game.test", "png", "pic.png"},
      {"", "x.png.jpg@game.test", "jpg", "x.jpg.jpg"},
      {"", "ab@game.test", "png", "ab.png"},
      {"", "42@game.test", "gif", ""},
      {"", "42@game.test", "PNG", ""},
      // A node with characters outside the safe set reaches no path.
      {"", "a\\b@game.test", "png", ""},
      {"", "a%2fb@game.test", "png", ""},
      {"", "..@game.test", "png", "...png"},
      // No node, no name: nothing is written.
      {"", "game.test", "png", ""},
      {"", "", "png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.to) + " " + c.type);
    auto card = ReplyToSet(c.path, SetReply(c.to, c.type, "QUJD"));
    ASSERT_TRUE(card);
    if (*c.file) {
      EXPECT_EQ(card->path, Dir() + c.file);
      EXPECT_EQ(Read(Dir() + c.file), "ABC");
      std::remove((Dir() + c.file).c_str());
    } else {
      EXPECT_EQ(card->path, c.path);
    }
  }
}

TEST_F(VcardTest, SetReplyWithoutAPhotoWritesNothing) {
  const char* replies[] = {
      "<iq xmlns='jabber:client' type='result' to='42@game.test'/>",
      "<iq xmlns='jabber:client' type='result' to='42@game.test'><query "
      "xmlns='ravlen:game:vcards'><vcard/></query></iq>",
      "<iq xmlns='jabber:client' type='result' to='42@game.test'><query "
      "xmlns='ravlen:game:vcards'><vcard><PHOTO><TYPE>png</TYPE></PHOTO></vcard></query></iq>",
      "<iq xmlns='jabber:client' type='error' to='42@game.test'><error type='cancel'/></iq>",
  };
  for (const char* reply : replies) {
    SCOPED_TRACE(reply);
    auto card = ReplyToSet("", reply);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->path, "");
  }
  EXPECT_FALSE(Exists(Dir() + "42.png"));
  auto empty = ReplyToSet("", SetReply("42@game.test", "png", ""));
  EXPECT_FALSE(Exists(Dir() + "42.png"));
}

TEST_F(VcardTest, PhotoBytesAreTheStrictBase64Decoding) {
  struct Case {
    const char* binval;
    std::string bytes;
  } cases[] = {
      {"QUJD", "ABC"},
      {"QUJDRA==", "ABCD"},
      {"QUJD!RA==", "ABC"},
      {"AP8A", std::string("\0\xff\0", 3)},
      {"!!!!", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binval);
    auto card = ReplyToSet("", SetReply("42@game.test", "png", c.binval));
    ASSERT_EQ(card->path, Dir() + "42.png");
    EXPECT_EQ(Read(card->path), c.bytes);
  }
}

TEST_F(VcardTest, GetReplyNamesThePhotoByFbId) {
  struct Case {
    const char* fb_id;
    const char* file;
  } cases[] = {
      {"77", "77.jpg"},
      {"77.png", "77.png"},
      {"77.jpg", "77.jpg"},
      {"a-b_c.d", "a-b_c.d.jpg"},
      // Refused names: nothing reaches a path.
      {"../x", ""},
      {"a/b", ""},
      {"", ""},
      {"a b", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fb_id);
    auto card = ReplyToGet(c.fb_id, GetReply("<NICKNAME>Ann</NICKNAME><vcard>QUJD</vcard>"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->nickname, "Ann");
    if (*c.file) {
      EXPECT_EQ(card->path, Dir() + c.file);
      EXPECT_EQ(Read(Dir() + c.file), "ABC");
    } else {
      EXPECT_EQ(card->path, "");
    }
  }
  EXPECT_FALSE(Exists(Dir() + "../x.jpg"));
  // No photo text: only the nickname is read.
  auto bare = ReplyToGet("88", GetReply("<NICKNAME>Bo</NICKNAME><vcard/>"));
  EXPECT_EQ(bare->nickname, "Bo");
  EXPECT_FALSE(Exists(Dir() + "88.jpg"));
}

TEST_F(VcardTest, ReplyReachesTheCallbackWithTheRequestsRecord) {
  auto* task = new GetVcardInfoTask(client());
  auto* card = new VCardInfoStrt();
  card->nickname = "Ann";
  ASSERT_EQ(task->SendSetVcard(card, Jid("play.game.test")), 0);
  bool delivered_ok = false;
  VCardInfoStrt* delivered = nullptr;
  task->SetCallback([&](bool ok, VCardInfoStrt* result) {
    delivered_ok = ok;
    delivered = result;
  });
  task->Start();
  Run();
  const std::string id = task->id();
  Sent();
  Serve("<iq type='result' id='" + id + "' from='play.game.test' to='alice@game.test/Tarsu'>"
        "<query xmlns='ravlen:game:vcards'><vcard><PHOTO><TYPE>png</TYPE><BINVAL>QUJD</BINVAL>"
        "</PHOTO></vcard></query></iq>");
  EXPECT_EQ(RunMain(), 1u);
  EXPECT_TRUE(delivered_ok);
  ASSERT_EQ(delivered, card);
  EXPECT_EQ(delivered->path, Dir() + "alice.png");
  EXPECT_EQ(Read(Dir() + "alice.png"), "ABC");
  delete delivered;
}

}  // namespace
}  // namespace buzz
