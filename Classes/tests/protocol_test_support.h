// Helpers of the table protocol's tests: stanzas from text, records owned.
#ifndef CLASSES_TESTS_PROTOCOL_TEST_SUPPORT_H_
#define CLASSES_TESTS_PROTOCOL_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "talk/xmllite/xmlelement.h"

namespace protocol_test {

// The wall clock of the tests: 2026-01-01 00:00:00.700 UTC.
inline constexpr long long kWallMicros = 1767225600700000LL;
inline constexpr double kNow = 1767225600.7;

// Parses |xml|, which must be one well-formed element.
inline std::unique_ptr<buzz::XmlElement> Xml(const std::string& xml) {
  auto element = buzz::XmlElement::ForStr(xml);
  EXPECT_NE(element, nullptr) << xml;
  return element;
}

// An iq of |type| from a table holding <query xmlns=NS>BODY</query>.
inline std::unique_ptr<buzz::XmlElement> Push(const std::string& ns, const std::string& body,
                                              const std::string& type = "set") {
  return Xml("<iq xmlns='jabber:client' type='" + type +
             "' from='table-1@game.test/table' to='alice@game.test/Tarsu' id='p1'>"
             "<query xmlns='" + ns + "'>" + body + "</query></iq>");
}

// Runs a parser and takes ownership of what it returns.
template <typename R, typename Parser>
std::unique_ptr<R> Own(Parser parser, const buzz::XmlElement* iq) {
  return std::unique_ptr<R>(parser(iq));
}

}  // namespace protocol_test

#endif  // CLASSES_TESTS_PROTOCOL_TEST_SUPPORT_H_
