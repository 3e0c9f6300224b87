// The controller's text fitting (ellipsis cuts measured by a label) and chip formats.
#include <algorithm>
#include <cmath>

#include "Classes/AppController.h"
#include "platform/engine/label.h"
#include "platform/engine/utf8_text.h"
#include "shared/foundation/game_helper.h"

namespace {

constexpr const char* kEllipsis = "...";

// True when every byte of |text| belongs to a well-formed sequence (the
// engine's reader drops the bytes that do not).
bool isWellFormedUtf8(const std::string& text) {
  size_t count = 0;
  return vistrel::scanUtf8(text, count);
}

void appendUtf8(std::string& out, char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

std::wstring utf8_to_wstring(const std::string& text) {
  const std::u32string codes = vistrel::decodeUtf8(text);
  return std::wstring(codes.begin(), codes.end());
}

std::string wstring_to_utf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (const wchar_t element : text) appendUtf8(out, static_cast<char32_t>(element));
  return out;
}

std::string AppController::getTrimmedStringDiff(const std::string& text, float drop) {
  if (!isWellFormedUtf8(text)) return text;
  const std::wstring wide = utf8_to_wstring(text);
  const float n = static_cast<float>(wide.size());
  if (!(n > n - drop)) return text;
  // Clamped in floats first: a huge drop count must not overflow the
  // conversion to an integer.
  const float kept = std::clamp(std::trunc(n - drop - 3.0f), 0.0f, n);
  const size_t keep = std::min(static_cast<size_t>(kept), wide.size());
  return wstring_to_utf8(wide.substr(0, keep)) + kEllipsis;
}

std::string AppController::getTrimmedStringToFitIn(const std::string& text, float width,
                                                    const std::string& font, float fontSize) {
  if (text.empty()) return text;
  // Text that cannot be cut stays as it is: every byte is read once to know
  // it, but nothing is decoded or laid out beyond what the search needs.
  size_t count = 0;
  if (!vistrel::scanUtf8(text, count)) return text;
  const float limit = width - 10.0f;
  vistrel::Label* label = vistrel::Label::createWithSystemFont("", font, fontSize);
  auto widthOf = [label](const std::string& shown) {
    label->setString(shown);
    return label->getBoundingBox().size.width;
  };
  // The first |keep| characters (the text is well-formed, so its lead bytes
  // give each character's length).
  auto prefix = [&text](size_t keep) { return text.substr(0, vistrel::utf8PrefixBytes(text, keep)); };
  // Widths grow with the count of characters kept, so every search below
  // lays out texts not much longer than the answer, whatever the length.
  // First: whether the whole text is too wide (and not of width 0), judged
  // by prefixes of doubling length where one already is.
  for (size_t length = 64;; length *= 2) {
    if (length >= count) {
      const float measured = widthOf(text);
      if (measured == 0 || measured <= limit) return text;
      break;
    }
    const float measured = widthOf(prefix(length));
    if (measured > 0 && measured > limit) break;
  }
  // The cut keeps at most all but four characters before the ellipsis: the
  // longest count that fits is found by doubling the count until it is too
  // wide, then by bisection; none fitting leaves the ellipsis.
  const size_t most = count > 4 ? count - 4 : 0;
  auto cut = [&prefix](size_t keep) { return prefix(keep) + kEllipsis; };
  auto fitsIn = [&](size_t keep) { return widthOf(cut(keep)) <= limit; };
  size_t fits = 0;         // the longest count known to fit (0: none yet)
  size_t over = most + 1;  // the shortest count known not to fit
  for (size_t keep = 1; keep <= most; keep *= 2) {
    if (!fitsIn(keep)) {
      over = keep;
      break;
    }
    fits = keep;
  }
  while (over - fits > 1) {
    const size_t keep = fits + (over - fits) / 2;
    if (fitsIn(keep)) {
      fits = keep;
    } else {
      over = keep;
    }
  }
  return cut(fits);
}

std::string AppController::getMoneyInShortFormat(int64_t amount) {
  return GameHelper::getInstance()->getChipsInShortFormat(amount);
}

std::string AppController::getMyMoneyInFormat() {
  return GameHelper::getInstance()->getChipsInFormat(m_myChips);
}
