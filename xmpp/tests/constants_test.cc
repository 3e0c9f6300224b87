// Tests of the engine's names and fixed words.
#include "xmpp/constants.h"

#include <gtest/gtest.h>

#include "talk/xmllite/xmlconstants.h"

namespace buzz {
namespace {

// Read from this unit's static initialisation, whatever the order of units.
const std::string kSaslFromStaticInit = Constants::ns_sasl();

TEST(Constants, AccessorsWorkFromStaticInitialisers) {
  EXPECT_EQ(kSaslFromStaticInit, "urn:ietf:params:xml:ns:xmpp-sasl");
  EXPECT_EQ(&Constants::ns_client(), &Constants::ns_client());
}

TEST(Constants, NamesOfOneLocalPartDifferByNamespace) {
  EXPECT_EQ(QN_IQ_REGISTER_QUERY, QN_IQ_UNREGISTER_QUERY);
  EXPECT_NE(QN_SASL_AUTH_TYPE, QN_TYPE);
  EXPECT_NE(QN_SASL_JID, QN_BIND_JID);
  EXPECT_NE(QN_SASL_JID, QN_JID);
  EXPECT_NE(QN_SASL_VERSION, QN_BIND_VERSION);
  EXPECT_NE(QN_SASL_VERSION, QN_VERSION);
  EXPECT_NE(QN_LANG, QN_XML_LANG);
  EXPECT_EQ(QN_XML_LANG.Namespace(), NS_XML);
  EXPECT_EQ(QN_LANG.Namespace(), "jabber:client");
}

TEST(Constants, GameServiceNames) {
  EXPECT_EQ(QN_SASL_DEVICE_ID.LocalPart(), "deviceid");
  EXPECT_EQ(QN_SASL_DEVICE_ID_TWO.LocalPart(), "device_id");
  EXPECT_EQ(QN_SASL_RAVLENAUTH.Namespace(), Constants::ns_sasl());
  EXPECT_EQ(QN_MISSING_USERNAME.Namespace(), "google:auth");
  EXPECT_EQ(QN_VCARD_AVATAR_HASH.Namespace(), "google:avatar");
  EXPECT_EQ(QN_INVITE_MESSAGE.LocalPart(), "body");
  EXPECT_EQ(QN_XSTREAM_IMPROPER_ADDRESSIING.LocalPart(), "improper-addressing");
  EXPECT_EQ(QN_XSTREAM_XML_NOT_WELL_FORMED.LocalPart(), "xml-not-well-formed");
  EXPECT_EQ(QN_RAVLEN_FRIENDS_QUERY.Namespace(), "ravlen:game:contacts");
  EXPECT_EQ(QN_TYPE.Namespace(), "");
  EXPECT_FALSE(JID_EMPTY.IsValid());
}

}  // namespace
}  // namespace buzz
