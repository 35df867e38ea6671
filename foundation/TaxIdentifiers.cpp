/*
 * Reduces typed tax numbers to their significant characters, then compares them or verifies their
 * check digits. The comparisons drop all but ASCII letters and digits, while the suspect checks
 * drop only separators, so another stray character still makes a number fail. The validity
 * functions expect text already reduced; the suspect functions reduce it themselves and give no
 * warning for an empty result.
 */
#include "foundation/TaxIdentifiers.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Entries must be lower case, because IsEUVatPrefix lowers its argument before comparing.
const char* const EUVatPrefixes[] = {"at", "be", "dk", "fi", "fr", "el", "es", "nl", "ie", "lu",
                                     "de", "pt", "se", "gb", "it", "cy", "cz", "ee", "lt", "lv",
                                     "mt", "pl", "sk", "si", "hu", "ro", "bg", "hr", "eu"};

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// With plain ranges the bytes of a UTF-8 letter such as "ł" fail, whether char is signed or not.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

template <typename Keep>
QByteArray Kept(const QByteArray& text, Keep keep) {
  QByteArray result;
  std::copy_if(text.begin(), text.end(), std::back_inserter(result), keep);
  return result;
}

// The lower-cased country code an identifier starts with, or empty.
QByteArray CountryPrefix(const QByteArray& reduced) {
  // A text shorter than two characters comes back whole and matches no prefix.
  const QByteArray head = reduced.left(2);
  return IsEUVatPrefix(head) ? head.toLower() : QByteArray();
}

}  // namespace

QByteArray KeepAlphanumeric(const QByteArray& text) {
  return Kept(text, [](char c) { return IsAsciiDigit(c) || IsAsciiLetter(c); });
}

QByteArray KeepDigits(const QByteArray& text) { return Kept(text, IsAsciiDigit); }

bool IsEUVatPrefix(const QByteArray& text) {
  const QByteArray lower = text.toLower();
  return std::any_of(std::begin(EUVatPrefixes), std::end(EUVatPrefixes),
                     [&lower](const char* prefix) { return lower == prefix; });
}

int CompareTaxIds(const QByteArray& first, const QByteArray& second) {
  const QByteArray a = KeepAlphanumeric(first);
  const QByteArray b = KeepAlphanumeric(second);
  if (a.isEmpty() && b.isEmpty()) return 0;
  if (b.isEmpty()) return -1;
  if (a.isEmpty()) return 1;
  const QByteArray prefixA = CountryPrefix(a);
  const QByteArray prefixB = CountryPrefix(b);
  // An empty prefix is less than any other, so "123" sorts before "PL1". The prefixes are
  // lower-cased but a and b are not: "PL1" and "pl1" pass this test and differ only in memcmp.
  if (prefixA != prefixB) return prefixA < prefixB ? -1 : 1;
  // Only the common length is compared; on a tie the shorter text comes first, so "PL12" precedes
  // "PL123".
  const int order = std::memcmp(a.constData(), b.constData(), static_cast<size_t>(std::min(a.size(), b.size())));
  if (order != 0) return order < 0 ? -1 : 1;
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Letters play no part, so "PL 123" and "DE-123" count as the same.
bool SameTaxIdDigits(const QByteArray& first, const QByteArray& second) { return KeepDigits(first) == KeepDigits(second); }

bool IsValidNip(const QByteArray& digits) {
  // The size test must come first: it keeps at(0) in range.
  if (digits.size() != 10 || !std::all_of(digits.begin(), digits.end(), IsAsciiDigit) || digits.at(0) == '0') {
    return false;
  }
  static constexpr int weights[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  // For 1234563218 the sum is 6+10+21+8+15+24+15+12+7 = 118, and 118 mod 11 is 8, the last digit.
  int sum = 0;
  for (int i = 0; i < 9; ++i) {
    sum += weights[i] * (digits.at(i) - '0');
  }
  // A remainder of 10 is no digit: no NIP is issued with it.
  return sum % 11 == digits.at(9) - '0';
}

namespace {

// The typed NIP without blanks and hyphens, and its country prefix (lower
// case, empty when none).
QByteArray ReducedNip(const QByteArray& text, QByteArray& prefix) {
  const QByteArray reduced = Kept(text, [](char c) { return c != ' ' && c != '-'; });
  // The prefix is sought after filtering, so "P-L 123" still yields "pl".
  prefix = CountryPrefix(reduced);
  return reduced;
}

}  // namespace

bool IsSuspectDomesticNip(const QByteArray& text) {
  QByteArray prefix;
  const QByteArray reduced = ReducedNip(text, prefix);
  if (reduced.isEmpty() || (!prefix.isEmpty() && prefix != "pl")) {
    return false;
  }
  // A bare "PL" leaves an empty text here, which is no valid NIP and so is suspect.
  return !IsValidNip(prefix.isEmpty() ? reduced : reduced.mid(2));
}

bool IsSuspectTaxpayerNip(const QByteArray& text) {
  QByteArray prefix;
  const QByteArray reduced = ReducedNip(text, prefix);
  if (reduced.isEmpty()) {
    return false;
  }
  // Another country's prefix stays in the text, where its letters fail the digit test.
  return !IsValidNip(prefix == "pl" ? reduced.mid(2) : reduced);
}

bool IsValidPesel(const QByteArray& text) {
  if (text.size() != 11 || !std::all_of(text.begin(), text.end(), IsAsciiDigit)) {
    return false;
  }
  static constexpr int weights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  int sum = 0;
  for (int i = 0; i < 10; ++i) {
    sum += weights[i] * (text.at(i) - '0');
  }
  // The outer modulo turns 10 into 0: a sum of 3 needs the check digit 7, a sum of 20 needs 0.
  return (10 - sum % 10) % 10 == text.at(10) - '0';
}

bool IsSuspectPesel(const QByteArray& text) {
  // Hyphens are kept, unlike in a NIP, and make the text suspect.
  const QByteArray reduced = Kept(text, [](char c) { return c != ' '; });
  return !reduced.isEmpty() && !IsValidPesel(reduced);
}
