// Ini grammar, lookups and the letter cipher.
#include <string>

#include <gtest/gtest.h>

#include "shared/foundation/config.h"
#include "shared/foundation/ini_reader.h"
#include "platform/android/log/PlatformLog.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/log.h"
#include "shared/foundation/tests/file_helpers.h"

namespace ravlen {
namespace {

using fenn::android::PlatformLog;
using ravlen::testing::WriteFile;

// Checks the ini reader by writing small files to the writable path, reading them and looking
// entries up, then checks the letter cipher on single strings and on a whole file. Entries are
// found by section and name without regard to case, which is why many lookups differ in case from
// the file. Lines that cannot be split go to the platform log, so the fixture silences its echo
// and clears it before each test. A file has to be read before its entries can be looked up.
class IniReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformLog::setEcho(false);
    PlatformLog::clear();
  }
  void TearDown() override { PlatformLog::setEcho(true); }

  std::string Write(const std::string& name, const std::string& content) {
    return WriteFile(engine_.writablePath() + name, content);
  }

  vistrel::testing::ScopedEngine engine_;
};

struct GrammarCase {
  const char* what;
  const char* content;
  const char* section;
  const char* name;
  const char* expected;  // nullptr: no entry
};

// A bracket opens a section only in the first column. In "[S]\n  [Other]\nx=1\n" the indented line
// has no separator and is skipped, so x belongs to "s" and a lookup under "other" finds nothing.
// Trimming takes blanks but not tabs, and a semicolon or hash has no special meaning: such a line
// is an entry if it holds a separator.
const GrammarCase kGrammarCases[] = {
    {"section and entry", "[Tracker]\nName = Value\n", "TRACKER", "NAME", "Value"},
    {"only the first separator splits", "k=a=b\n", "", "k", "a=b"},
    {"entry before any section", "k=v\n[S]\n", "", "K", "v"},
    {"blanks before a bracket keep the section", "[S]\n  [Other]\nx=1\n", "s", "x", "1"},
    {"blanks before a bracket open nothing", "[S]\n  [Other]\nx=1\n", "other", "x", nullptr},
    {"unclosed section takes the rest", "[Open\nx=1\n", "open", "x", "1"},
    {"text after the bracket is ignored", "[Sec] tail\nx=1\n", "sec", "x", "1"},
    {"section name is not trimmed", "[ S ]\nx=1\n", " s ", "x", "1"},
    {"trailing tab stays", "x=v\t\n", "", "x", "v\t"},
    {"blanks around value go", "x =   v  \n", "", "x", "v"},
    {"leading tab of a name stays", "\tx=1\n", "", "\tx", "1"},
    {"empty value", "x=\n", "", "x", ""},
    {"blank value", "x=   \n", "", "x", ""},
    {"later duplicate wins", "x=1\nX=2\n", "", "x", "2"},
    {"CR ends a line", "[A]\rx=1\ry=2", "a", "y", "2"},
    {"CRLF ends a line", "[A]\r\nx=1\r\n", "a", "x", "1"},
    {"semicolon line with separator is an entry", ";c=1\n", "", ";c", "1"},
    {"hash line without separator is skipped", "#comment\nx=1\n", "", "#comment", nullptr},
    {"no trailing line feed", "x=1", "", "x", "1"},
};

TEST_F(IniReaderTest, Grammar) {
  for (const GrammarCase& c : kGrammarCases) {
    // A new reader for each row, because entries pile up in a reader over several reads.
    IniReader reader(Write("events.ini", c.content));
    reader.read_ini_file("=");
    std::string got = reader.get_value(c.section, c.name, "<none>");
    EXPECT_EQ(got, c.expected != nullptr ? c.expected : "<none>") << c.what;
  }
}

TEST_F(IniReaderTest, ReturnedMapKeepsFirstAndRereadAddsToEntries) {
  std::string path = Write("events.ini", "[Event]\nx=1\nx=2\n");
  IniReader reader(path);
  // The returned map and the lookups treat duplicates differently. For x=1 then x=2 the map keeps
  // "1" under "event_x", while get_value answers with the later "2".
  auto read = reader.read_ini_file("=");
  EXPECT_EQ(read.size(), 1u);
  EXPECT_EQ(read["event_x"], "1");
  EXPECT_EQ(reader.get_value("Event", "x", ""), "2");

  Write("events.ini", "[Event]\ny=3\n");
  // The new content has no x, yet x still answers "2". Reading again merges into the old entries,
  // so a clean state needs a new reader.
  reader.read_ini_file("=");
  EXPECT_EQ(reader.get_value("Event", "x", ""), "2");  // nothing is removed
  EXPECT_EQ(reader.get_value("Event", "y", ""), "3");
}

TEST_F(IniReaderTest, BareNameIsFoundThroughTheSearchPaths) {
  vistrel::FileUtils* files = vistrel::FileUtils::getInstance();
  const std::vector<std::string> saved = files->getSearchPaths();
  Write("events.ini", "[Tracker]\nid=abc\n");
  files->setSearchPaths({engine_.writablePath()});
  IniReader reader("events.ini");
  reader.read_ini_file("=");
  // Restored right after the read, so later tests see the usual paths. The lookup below works from
  // entries already read.
  files->setSearchPaths(saved);
  EXPECT_EQ(reader.get_value("Tracker", "id", ""), "abc");
}

// A missing file is no error to the caller: the map is empty and each lookup falls back to its
// default.
TEST_F(IniReaderTest, MissingFileGivesDefaults) {
  IniReader reader(engine_.writablePath() + "absent.ini");
  EXPECT_TRUE(reader.read_ini_file("=").empty());
  EXPECT_EQ(reader.get_value("Tracker", "name", "fallback"), "fallback");
}

TEST_F(IniReaderTest, KeyAndTrimHelpers) {
  IniReader reader("unused");
  EXPECT_EQ(reader.make_key("TrAcKeR", "NaMe"), "tracker_name");
  // The underscore stays even without a section, so the key of such an entry is "_x" and not "x".
  EXPECT_EQ(reader.make_key("", "X"), "_x");
  EXPECT_EQ(reader.trim("   "), "");
  EXPECT_EQ(reader.trim(""), "");
  // A carriage return at the end is trimmed along with the blanks, though the tabs in the next
  // case stay.
  EXPECT_EQ(reader.trim("  a b\r"), "a b");
  EXPECT_EQ(reader.trim("\ta\t "), "\ta\t");
  // Each carriage return becomes a line feed of its own, so CRLF turns into two line feeds and
  // leaves an empty line behind.
  EXPECT_EQ(reader.setLineTerminatingCharacter("a\r\nb\rc"), "a\n\nb\nc");
}

struct CipherCase {
  const char* plain;
  const char* key;
  const char* enciphered;
};

// Each letter moves forward by its key letter's distance from A: A with L (11) gives L, T with E
// (4) gives X. Other characters pass unchanged and use up no key letter, so "a1=b[c]" with "BC"
// shifts a by 1, b by 2 and c by 1 again, giving "b1=d[d]".
const CipherCase kCipherCases[] = {
    {"ATTACKATDAWN", "LEMON", "LXFOPVEFRNHR"},
    {"attack at dawn", "lemon", "lxfopv ef rnhr"},  // blanks do not use up key letters
    {"AtTaCk", "LeMoN", "LxFoPv"},                  // case of text kept, key case ignored
    {"a1=b[c]", "BC", "b1=d[d]"},
    {"any text", "", "any text"},                   // empty key: unchanged
    {"zZ", "B", "aA"},                              // wraps around
    {"abc", "B2C", "bdd"},                          // non-letters of the key are skipped
};

TEST_F(IniReaderTest, CipherVectorsAndRoundTrip) {
  IniReader reader("unused");
  for (const CipherCase& c : kCipherCases) {
    EXPECT_EQ(reader.encrypt_data(c.plain, c.key), c.enciphered) << c.plain << " / " << c.key;
    EXPECT_EQ(reader.decrypyt_data(c.enciphered, c.key), c.plain) << c.plain << " / " << c.key;
  }
  // The third text holds UTF-8 bytes outside the ASCII letters; they have to come back unchanged.
  // The empty text must stay empty.
  const std::string texts[] = {"flurry_key", "MiXeD Case 123 !?", "\xc3\xa9t\xc3\xa9", ""};
  const std::string keys[] = {"QMX", "a", "Zebra", config::KeysIniCipherKey()};
  for (const std::string& text : texts) {
    for (const std::string& key : keys) {
      EXPECT_EQ(reader.decrypyt_data(reader.encrypt_data(text, key), key), text) << key;
    }
  }
}

// The section name, each entry name and each value are enciphered separately, and each starts
// again at the first key letter. A key position carried from one part to the next would garble
// everything after the first.
TEST_F(IniReaderTest, EncipheredFileDeciphersEachPartFromTheFirstKeyLetter) {
  IniReader writer("unused");
  const std::string key = config::KeysIniCipherKey();
  auto enc = [&](const std::string& text) { return writer.encrypt_data(text, key); };
  // Brackets, separators and line feeds are written plain. One entry has blanks around its
  // separator and the other has none, and both must be read.
  std::string content = "[" + enc("android") + "]\n" + enc("flurry_key") + " = " +
                        enc("Fk12abCD") + "\n" + enc("appsflyer_app_id") + "=" +
                        enc("com.example.app") + "\n";
  IniReader reader(Write("keys.ini", content));
  reader.read_encrypted_file(key, "=");
  EXPECT_EQ(reader.get_value("android", "flurry_key", ""), "Fk12abCD");
  EXPECT_EQ(reader.get_value("android", "appsflyer_app_id", ""), "com.example.app");
}

TEST_F(IniReaderTest, LinesWithoutSeparatorAreLoggedPlainOnly) {
  Write("events.ini", "[Event]\n  100% %s %n\nx=1\n");
  IniReader plain(engine_.writablePath() + "events.ini");
  plain.read_ini_file("=");
  auto entries = PlatformLog::entriesWithTag(" Line not captured ");
  // The tag has a blank at both ends. One entry is expected: the section line and x=1 are
  // understood and not reported.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].priority, 6);
  EXPECT_EQ(entries[0].text, "  100% %s %n\n");  // outside text, never a format

  // An enciphered line is key material: it is reported without its text.
  PlatformLog::clear();
  IniReader writer("unused");
  const std::string secret = writer.encrypt_data("flurry_key Fk12abCD", "QMX");
  // The line without a separator comes second in the file, which is why the report must contain a
  // 2.
  Write("keys.ini", "[" + writer.encrypt_data("android", "QMX") + "]\n" + secret + "\n");
  IniReader keys(engine_.writablePath() + "keys.ini");
  keys.read_encrypted_file("QMX", "=");
  entries = PlatformLog::entriesWithTag(" Line not captured ");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text.find(secret), std::string::npos) << entries[0].text;
  EXPECT_EQ(entries[0].text.find("Fk12abCD"), std::string::npos) << entries[0].text;
  EXPECT_NE(entries[0].text.find('2'), std::string::npos) << entries[0].text;  // the line number
  // The log file is checked as well as the platform log, since the line's text must not reach
  // either.
  const std::string file = testing::ReadFile(Log::getInstance()->getLogFileName());
  EXPECT_EQ(file.find(secret), std::string::npos);
}

// The cipher skips key characters that are not letters, and an empty key leaves text unchanged, so
// the configured key must be non-empty and made of letters alone.
TEST_F(IniReaderTest, ConfiguredKeyIsLetters) {
  std::string key = config::KeysIniCipherKey();
  ASSERT_FALSE(key.empty());
  // The cast is needed because isalpha is undefined for negative char values.
  for (char c : key) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << key;
}

}  // namespace
}  // namespace ravlen
