#pragma once
// A pattern facet compiled once (PCRE2, UTF-16) and shared by every value of
// its type. Matching follows XML Schema: letter case counts, "$" matches only
// at the very end of the text (not before a final line feed), and \d means
// the ASCII digits. The patterns anchor themselves with "^" and "$"; the
// match searches the whole text. A pattern that does not compile matches
// nothing, so every text checked against it is reported by its value.
// Used on the GUI thread only (the match data is reused between calls).
#include <QString>
#include <QStringList>
#include <QStringView>

struct pcre2_real_code_16;
struct pcre2_real_match_data_16;

class TXsdPattern {
public:
  explicit TXsdPattern(const QString& pattern);
  ~TXsdPattern();
  TXsdPattern(const TXsdPattern&) = delete;
  TXsdPattern& operator=(const TXsdPattern&) = delete;

  const QString& Source() const { return FSource; }
  bool IsValid() const { return FCode != nullptr; }

  // True when the pattern matches within `subject`; when `groups` is given it
  // receives the whole match followed by capture groups 1 to n (an unset
  // group gives the empty text).
  bool Match(QStringView subject, QStringList* groups = nullptr) const;

private:
  QString FSource;
  pcre2_real_code_16* FCode = nullptr;
  pcre2_real_match_data_16* FMatchData = nullptr;
};
