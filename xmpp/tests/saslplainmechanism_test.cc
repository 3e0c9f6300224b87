// Tests of the login element, its credentials and the PLAIN handler.
#include "xmpp/saslplainmechanism.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/plainsaslhandler.h"
#include "xmpp/tests/xmpptestutil.h"

namespace buzz {
namespace {

using testing_util::LoginConfig;
using testing_util::MakePassword;
using testing_util::MakeSaslHandler;

// Builds login elements from a LoginConfig through the handler and its mechanism, then checks the
// decoded credentials, the order of the children and how empty values print. LoginElement runs the
// whole path from config to element, and ChildNames reduces that element to a list that can be
// compared. The later tests call the handler and the SaslMechanism base directly, for the choice
// of mechanism, the default elements and Base64. The tests share no state, since each builds its
// own config.
std::unique_ptr<XmlElement> LoginElement(const LoginConfig& config) {
  // The handler is a temporary that dies at the end of this statement, so the mechanism must hold
  // whatever StartSaslAuth needs by itself.
  std::unique_ptr<SaslMechanism> mechanism = MakeSaslHandler(config)->CreateSaslMechanism("PLAIN");
  // EXPECT, not ASSERT: ASSERT returns without a value and does not compile in a function that
  // returns one.
  EXPECT_NE(mechanism, nullptr);
  return mechanism ? mechanism->StartSaslAuth() : nullptr;
}

// Lists the local names in document order; the namespace is checked on the way, since the returned
// names no longer show it.
std::vector<std::string> ChildNames(const XmlElement* element) {
  std::vector<std::string> names;
  for (const XmlElement* child = element->FirstElement(); child; child = child->NextElement()) {
    EXPECT_EQ(child->Name().Namespace(), Constants::ns_sasl());
    names.push_back(child->Name().LocalPart());
  }
  return names;
}

// Expected strings with a NUL inside need an explicit length, or std::string would stop at the
// first NUL. "Player1" with "s3cret" gives 1 + 7 + 1 + 6 = 15 bytes, with the node in lower case.
// When the JID is refused, the node is empty but both NULs and the password stay.
TEST(SaslPlainMechanism, CredentialsAreNulNodeNulPassword) {
  const std::string long_node(1000, 'n');
  const std::string long_password(5000, 'p');
  struct Case {
    std::string user, host, password, expected;
  } cases[] = {
      {"Player1", "game.example", "s3cret", std::string("\0player1\0s3cret", 15)},
      {"", "game.example", "", std::string(2, '\0')},
      {"player", "", "pw", std::string("\0\0pw", 4)},           // no domain: empty JID
      {"bad user", "game.example", "pw", std::string("\0\0pw", 4)},  // refused node
      {long_node, "game.example", long_password, '\0' + long_node + '\0' + long_password},
      {"u", "game.example", std::string("p\0w<&", 5), std::string("\0u\0p\0w<&", 8)},
  };
  for (const Case& c : cases) {
    LoginConfig config;
    config.user = c.user;
    config.host = c.host;
    config.password = c.password;
    std::unique_ptr<XmlElement> login = LoginElement(config);
    ASSERT_NE(login, nullptr);
    const XmlElement* auth = login->FirstNamed(QN_SASL_AUTH);
    ASSERT_NE(auth, nullptr);
    EXPECT_EQ(auth->Attr(QN_MECHANISM), "PLAIN");
    // Compared inside EXPECT_TRUE so that a failure prints the length of the user name and not
    // 6002 bytes of credentials.
    EXPECT_TRUE(SaslMechanism::Base64Decode(auth->BodyText()) == c.expected) << c.user.size();
  }
  EXPECT_EQ(SaslMechanism::Base64Encode(std::string(2, '\0')), "AAA=");
}

// Without an auth type the element has six children; with one, three more stand between "deviceid"
// and "auth".
TEST(SaslPlainMechanism, ChildrenAndTheirOrder) {
  LoginConfig config;
  config.device_id = "dev";
  std::unique_ptr<XmlElement> login = LoginElement(config);
  EXPECT_EQ(login->Name(), QN_SASL_RAVLENAUTH);
  EXPECT_EQ(ChildNames(login.get()), std::vector<std::string>({"deviceid", "auth", "version",
                                                                "platform", "resource",
                                                                "language"}));
  EXPECT_EQ(login->TextNamed(QN_SASL_DEVICE_ID), "dev");

  config.auth_type = "fb";
  login = LoginElement(config);
  EXPECT_EQ(ChildNames(login.get()),
            std::vector<std::string>({"deviceid", "type", "old_user_device_id",
                                      "old_user_android_id", "auth", "version", "platform",
                                      "resource", "language"}));
  EXPECT_EQ(login->TextNamed(QN_SASL_AUTH_TYPE), "fb");
  // The element is present but has no child at all, not even an empty text node.
  EXPECT_EQ(login->FirstNamed(QN_SASL_USER_DEVICE_ID)->FirstChild(), nullptr);
}

TEST(SaslPlainMechanism, EmptyValuesPrintAsEmptyElements) {
  LoginConfig config;
  config.resource = "";
  config.version = "";
  std::unique_ptr<XmlElement> login = LoginElement(config);
  // Checked on the printed text, because only there does "<resource .../>" differ from an open and
  // close tag with nothing between.
  const std::string text = login->Str();
  EXPECT_NE(text.find("<resource xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"/>"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<version xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"/>"),
            std::string::npos);
}

TEST(PlainSaslHandler, MechanismNamesAreExact) {
  std::unique_ptr<PlainSaslHandler> handler = MakeSaslHandler(LoginConfig());
  std::unique_ptr<SaslMechanism> plain = handler->CreateSaslMechanism("PLAIN");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetMechanismName(), "PLAIN");
  EXPECT_EQ(handler->CreateSaslMechanism("plain"), nullptr);
  EXPECT_EQ(handler->CreateSaslMechanism("X-OTHER"), nullptr);
}

// An empty result means that nothing was chosen. PLAIN needs one of the two flags and an exact,
// case-sensitive match in the offered list; its place in the list does not matter, as the first
// case shows.
TEST(PlainSaslHandler, ChoosesPlainOnlyWhenEncryptedOrAllowed) {
  struct Case {
    bool allow_plain, encrypted;
    std::vector<std::string> offered;
    std::string chosen;
  } cases[] = {
      {true, false, {"DIGEST-MD5", "PLAIN"}, "PLAIN"},
      {false, true, {"PLAIN"}, "PLAIN"},
      {false, false, {"PLAIN"}, ""},
      {true, true, {"plain", "DIGEST-MD5"}, ""},
      {true, true, {}, ""},
  };
  for (const Case& c : cases) {
    LoginConfig config;
    config.allow_plain = c.allow_plain;
    EXPECT_EQ(MakeSaslHandler(config)->ChooseBestSaslMechanism(c.offered, c.encrypted),
              c.chosen);
  }
}

// The base's default elements.
class BareMechanism : public SaslMechanism {
 public:
  // The name is the sole override, so both elements checked below come from the base class.
  std::string GetMechanismName() override { return "BARE"; }
};

TEST(SaslMechanism, DefaultsAreEmptyAuthAndAbort) {
  BareMechanism mechanism;
  EXPECT_EQ(mechanism.StartSaslAuth()->Str(), "<auth xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"/>");
  // The default answer does not look at the challenge, so null will do here.
  EXPECT_EQ(mechanism.HandleSaslChallenge(nullptr)->Str(),
            "<abort xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"/>");
}

TEST(SaslMechanism, LenientBase64Decode) {
  // Without the newline and tab, 11 characters remain: 66 bits, which give 8 bytes although the
  // "=" padding is absent.
  EXPECT_EQ(SaslMechanism::Base64Decode("AHV\nzZX\tIAcHc"), std::string("\0user\0pw", 8));
  EXPECT_EQ(SaslMechanism::Base64EncodeFromArray("\0a", 2), "AGE=");
}

}  // namespace
}  // namespace buzz
