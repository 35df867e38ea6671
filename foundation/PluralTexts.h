#pragma once
// Counted words in the grammar of the language texts: "1 rekord",
// "3 rekordy", "5 rekordów", "12 rekordów", "22 rekordy".
//
// A word's three forms stand in section [PLURALS] of the language texts as a
// list "one;few;many;" (for example "rekord;rekordy;rekordów;"). Messages
// that name a count take the counted word as one argument ("Zaimportowano
// %s."), so the count and its word always agree.
#include <QByteArray>
#include <QString>

#include <cstdint>

// Which of the three forms a count takes: One for 1; Few for counts whose last
// digit is 2, 3 or 4 except those ending in 12, 13 or 14; Many for the rest
// (0, 5-21, 25-31, 111-114 ...). A negative count takes the form of its
// magnitude.
enum class TPluralForm { One = 0, Few = 1, Many = 2 };
TPluralForm PluralFormOf(std::int64_t count);

// The form of the word of [PLURALS] `key` for the count, from the active
// language texts; empty when the key is missing.
QString PluralWord(const QByteArray& key, std::int64_t count);
// The count and its word: "3 rekordy".
QString CountedText(const QByteArray& key, std::int64_t count);
