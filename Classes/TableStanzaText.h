// Reading the table protocol's stanzas: lenient numbers, child texts, bare
// JIDs, recent-results texts and the server timers made absolute.
#ifndef CLASSES_TABLESTANZATEXT_H_
#define CLASSES_TABLESTANZATEXT_H_

#include <string>
#include <vector>

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class QName;
class XmlElement;
}  // namespace buzz

namespace Tarsu_Jabber {

// Pure functions over parsed stanzas; safe on any thread (the clock they read
// is the process clock, which any thread may read).
class TableStanzaText {
 public:
  // The leading decimal integer of |text| (leading white space and a sign
  // allowed), 0 when it has none; clamped to the type's range.
  static int Int(const std::string& text);
  static long long Long(const std::string& text);
  // The leading decimal floating-point number of |text|, 0 when it has none.
  static double Double(const std::string& text);

  // |jid| without its resource; empty when it is not a JID.
  static std::string BareJid(const std::string& jid);
  // The bare form of the stanza's "from" / "to" attribute.
  static std::string BareFrom(const buzz::XmlElement* stanza);
  static std::string BareTo(const buzz::XmlElement* stanza);

  // The first direct child of |stanza| named |name|, or null (also for a null stanza).
  static const buzz::XmlElement* Child(const buzz::XmlElement* stanza, const buzz::QName& name);
  // The first direct child called |local| in |parent|'s own namespace, or null.
  static const buzz::XmlElement* Child(const buzz::XmlElement* parent, const char* local);
  // The next sibling of |element| with its name, or null.
  static const buzz::XmlElement* Next(const buzz::XmlElement* element);
  // The body text of Child(parent, local); empty when absent.
  static const std::string& Text(const buzz::XmlElement* parent, const char* local);
  // Copies the body text of Child(parent, local) into |*field| when the child exists.
  static void ReadText(const buzz::XmlElement* parent, const char* local, std::string* field);
  // The number in the body text of Child(parent, local) into |*field| when the child exists.
  static void ReadInt(const buzz::XmlElement* parent, const char* local, int* field);
  static void ReadDouble(const buzz::XmlElement* parent, const char* local, double* field);
  // The value of the attribute |name| (no namespace) into |*field| as an
  // integer, when the attribute exists; returns whether it did.
  static bool ReadIntAttr(const buzz::XmlElement* element, const char* name, int* field);
  // Appends the body text of every |item| child of Child(parent, list), in order.
  static void ReadList(const buzz::XmlElement* parent, const char* list, const char* item,
                       std::vector<std::string>* out);
  // Recent results: "1" adds "W", "0" adds "L", "-" adds "-"; other characters are skipped.
  static void ReadResults(const std::string& text, std::vector<std::string>* out);

  // The scoreboard's rounds under |board| into |*rounds|: one row per seat
  // element of a round, filed under the round's "round_no" (0 without one);
  // a later round with the same number replaces an earlier one, a round
  // without seats files nothing.
  static void ReadRounds(const buzz::XmlElement* board, std::map<int, SeatRows>* rounds);

  // The wall clock in seconds since 1970 (whole milliseconds).
  static double Now();
  // The push timer of the turn, dealer and scoreboard pushes: the start
  // element marks the arrival (its text is not read), the end element is a
  // duration in ms from it (from 0 without a start element).
  static void ReadPushTimer(const buzz::XmlElement* parent, const char* start_name,
                            const char* end_name, double* start, double* end);
  // The snapshot's timer: the start element holds the time left, the end
  // element the full length, both in ms; nothing is written without the end
  // element, and the start stays 0 when no time is left.
  static void ReadSnapshotTimer(const buzz::XmlElement* parent, const char* start_name,
                                const char* end_name, double* start, double* end);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_TABLESTANZATEXT_H_
