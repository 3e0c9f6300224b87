// Reading the table protocol's stanzas.
#include "Classes/TableStanzaText.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "Classes/MainApp.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/jid.h"

namespace Tarsu_Jabber {

namespace {

// Text() returns a reference, so an absent child needs a string that outlives the call.
const std::string kEmpty;

// strtoll saturates at the ends of its range.
long long LeadingLong(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// The length of the leading decimal number of |s| (white space, sign, digits,
// fraction, exponent); 0 when there is none. Hexadecimal forms, "inf" and
// "nan" are not decimal numbers and read as none.
size_t DecimalPrefix(const char* s) {
  size_t i = 0;
  while (std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  if (s[i] == '+' || s[i] == '-') ++i;
  size_t digits = 0;
  while (std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (s[i] == '.') {
    ++i;
    while (std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // Digits on either side of the point count, so ".5" and "5." are numbers, while "-", "." and an
  // empty text read as none.
  if (digits == 0) return 0;
  if (s[i] == 'e' || s[i] == 'E') {
    size_t j = i + 1;
    if (s[j] == '+' || s[j] == '-') ++j;
    // |j| runs ahead and |i| follows once a digit is found: "2e3" has length 3, but "2e" and "2e+"
    // have length 1, the exponent mark being left out.
    if (std::isdigit(static_cast<unsigned char>(s[j]))) {
      while (std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

int TableStanzaText::Int(const std::string& text) {
  // Reads through long long so that a number too large for int is clamped and not wrapped:
  // "3000000000" gives INT_MAX. A text beyond long long arrives here saturated and is clamped the
  // same way.
  const long long n = LeadingLong(text);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

long long TableStanzaText::Long(const std::string& text) { return LeadingLong(text); }

double TableStanzaText::Double(const std::string& text) {
  const size_t length = DecimalPrefix(text.c_str());
  if (length == 0) return 0;
  // strtod sees the measured prefix and not the whole text, because by itself it would read "0x10"
  // as 16; the prefix is "0", so the result is 0.
  return std::strtod(text.substr(0, length).c_str(), nullptr);
}

std::string TableStanzaText::BareJid(const std::string& jid) {
  if (jid.empty()) return std::string();
  return buzz::Jid(jid).BareJid().Str();
}

std::string TableStanzaText::BareFrom(const buzz::XmlElement* stanza) {
  return BareJid(stanza->Attr(buzz::QN_FROM));
}

std::string TableStanzaText::BareTo(const buzz::XmlElement* stanza) {
  return BareJid(stanza->Attr(buzz::QN_TO));
}

const buzz::XmlElement* TableStanzaText::Child(const buzz::XmlElement* stanza,
                                               const buzz::QName& name) {
  return stanza ? stanza->FirstNamed(name) : nullptr;
}

const buzz::XmlElement* TableStanzaText::Child(const buzz::XmlElement* parent, const char* local) {
  // Accepting a null parent lets look-ups be chained: ReadList() passes on the holder it found,
  // and a missing list simply yields no items.
  if (parent == nullptr) return nullptr;
  const std::string& ns = parent->Name().Namespace();
  for (const buzz::XmlElement* child = parent->FirstElement(); child;
       child = child->NextElement()) {
    // Both parts of the name must match, so a child with the same local name from a foreign
    // namespace is passed over.
    if (child->Name().LocalPart() == local && child->Name().Namespace() == ns) return child;
  }
  return nullptr;
}

const buzz::XmlElement* TableStanzaText::Next(const buzz::XmlElement* element) {
  // The name includes the namespace, and siblings with other names in between are skipped.
  // |element| must not be null.
  return element->NextNamed(element->Name());
}

const std::string& TableStanzaText::Text(const buzz::XmlElement* parent, const char* local) {
  const buzz::XmlElement* child = Child(parent, local);
  // An empty result does not tell an absent child from an empty one; where that matters, use
  // ReadText(), which leaves the field alone when the child is absent.
  return child ? child->BodyText() : kEmpty;
}

void TableStanzaText::ReadText(const buzz::XmlElement* parent, const char* local,
                               std::string* field) {
  // A missing child leaves the former value, so a default set before the call survives.
  if (const buzz::XmlElement* child = Child(parent, local)) *field = child->BodyText();
}

void TableStanzaText::ReadInt(const buzz::XmlElement* parent, const char* local, int* field) {
  if (const buzz::XmlElement* child = Child(parent, local)) *field = Int(child->BodyText());
}

void TableStanzaText::ReadDouble(const buzz::XmlElement* parent, const char* local, double* field) {
  if (const buzz::XmlElement* child = Child(parent, local)) *field = Double(child->BodyText());
}

bool TableStanzaText::ReadIntAttr(const buzz::XmlElement* element, const char* name, int* field) {
  const buzz::QName qname("", name);
  if (!element->HasAttr(qname)) return false;
  *field = Int(element->Attr(qname));
  return true;
}

void TableStanzaText::ReadList(const buzz::XmlElement* parent, const char* list, const char* item,
                               std::vector<std::string>* out) {
  const buzz::XmlElement* holder = Child(parent, list);
  for (const buzz::XmlElement* e = Child(holder, item); e; e = Next(e)) {
    out->push_back(e->BodyText());
  }
}

void TableStanzaText::ReadResults(const std::string& text, std::vector<std::string>* out) {
  // The order of the text is kept: "10-1" appends "W", "L", "-", "W" after whatever |out| already
  // holds.
  for (char c : text) {
    if (c == '1') {
      out->push_back("W");
    } else if (c == '0') {
      out->push_back("L");
    } else if (c == '-') {
      out->push_back("-");
    }
  }
}

void TableStanzaText::ReadRounds(const buzz::XmlElement* board, std::map<int, SeatRows>* rounds) {
  for (const buzz::XmlElement* round = Child(board, "round"); round; round = Next(round)) {
    // Set back for each round, so a round without the attribute does not inherit the number of the
    // one before it.
    int number = 0;
    ReadIntAttr(round, "round_no", &number);
    SeatRows rows;
    for (const buzz::XmlElement* seat = Child(round, "seat"); seat; seat = Next(seat)) {
      // Elements missing from the seat leave the new record's defaults in place.
      auto row = std::make_shared<SeatInfoStruct>();
      ReadIntAttr(seat, "index", &row->index);
      ReadDouble(seat, "score", &row->score);
      ReadDouble(seat, "total_score", &row->total_score);
      ReadInt(seat, "bid", &row->bid);
      ReadInt(seat, "made", &row->hand_count);
      ReadText(seat, "vcard", &row->vcard);
      ReadText(seat, "player_name", &row->name);
      ReadText(seat, "player_ID", &row->player);
      rows.push_back(std::move(row));
    }
    if (!rows.empty()) (*rounds)[number] = std::move(rows);
  }
}

double TableStanzaText::Now() { return MainApp::GetUTCTimeIntervalSince1970(); }

void TableStanzaText::ReadPushTimer(const buzz::XmlElement* parent, const char* start_name,
                                    const char* end_name, double* start, double* end) {
  // With a start element arriving at 1000 s and an end text of "15000", the timer runs from 1000
  // to 1015. Without a start element |*start| is untouched and |*end| is the bare duration, 15.
  double from = 0;
  if (Child(parent, start_name)) {
    from = Now();
    *start = from;
  }
  if (const buzz::XmlElement* e = Child(parent, end_name)) {
    *end = from + Double(e->BodyText()) / 1000;
  }
}

void TableStanzaText::ReadSnapshotTimer(const buzz::XmlElement* parent, const char* start_name,
                                        const char* end_name, double* start, double* end) {
  // A missing start element reads as an empty text and so as 0, the same as no time left: the end
  // is then the present moment.
  const double left = Double(Text(parent, start_name)) / 1000;
  const buzz::XmlElement* e = Child(parent, end_name);
  if (e == nullptr) return;
  // One clock reading serves both ends, so they lie exactly the full length apart. At 1000 s, with
  // 4000 ms left of 15000, the end is 1004 and the start 989.
  const double now = Now();
  const double full = Double(e->BodyText()) / 1000;
  *end = now + left;
  *start = left == 0 ? 0 : now + left - full;
}

}  // namespace Tarsu_Jabber
