#pragma once
// Perl-compatible regular expressions (PCRE2, matching UTF-16 texts as
// Unicode) with one process-wide cache of compiled patterns: a pattern is
// compiled once per set of options and then shared, so checking many values
// against a few patterns (schema facets, date texts) costs one compilation
// each. Line ends in patterns and subjects are any of CR, LF, CR LF and the
// Unicode line breaks. Nothing here raises: a pattern that does not compile
// gives no object, and a match that fails for any reason is no match.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

namespace Platform {

class TRegEx {
public:
  enum TOption : unsigned { NoOptions = 0, Caseless = 1 };

  // The compiled pattern, from the cache or compiled now; null when the
  // pattern is malformed (that answer is cached too).
  static std::shared_ptr<const TRegEx> Get(const QString& pattern, unsigned options);

  ~TRegEx();
  TRegEx(const TRegEx&) = delete;
  TRegEx& operator=(const TRegEx&) = delete;

  // Searches the subject for the first match, unanchored. On a match appends
  // to `groups`, when given, the whole match and then groups 1, 2, … up to
  // the highest-numbered group that took part (a group that did not gives an
  // empty entry), and returns true. Otherwise returns false and appends nothing.
  bool Match(QStringView subject, QStringList* groups) const;

private:
  struct TImpl;
  explicit TRegEx(std::unique_ptr<TImpl> impl);
  std::unique_ptr<TImpl> FImpl;
};

} // namespace Platform
