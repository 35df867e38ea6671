#include "ledger/PayrollPeriodText.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace Zkdataspace {

namespace {

// The reader's vocabulary: the words bookkeepers write, not texts the
// program shows.

// A month's Polish name as it stands in a period, in the nominative,
// genitive and locative, with and without its Polish letters, and its first
// three letters ("kwiecień 2017", "za kwietnia 2017", "w kwietniu 2017",
// "kwiecien 2017", "kwi. 2017").
const char* const MonthNames[12] = {
    "styczeń|styczen|stycznia|styczniu|sty",
    "luty|lutego|lutym|lut",
    "marzec|marca|marcu|mar",
    "kwiecień|kwiecien|kwietnia|kwietniu|kwi",
    "maj|maja|maju",
    "czerwiec|czerwca|czerwcu|cze",
    "lipiec|lipca|lipcu|lip",
    "sierpień|sierpien|sierpnia|sierpniu|sie",
    "wrzesień|wrzesien|września|wrzesnia|wrześniu|wrzesniu|wrz",
    "październik|pazdziernik|października|pazdziernika|październiku|pazdzierniku|paź|paz",
    "listopad|listopada|listopadzie|lis",
    "grudzień|grudzien|grudnia|grudniu|gru",
};

const char* const RomanMonths[12] = {"i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x", "xi", "xii"};

// The words a document may carry before its period: the contributions'
// declaration, the salaries' list, and the words of either.
const char* const ContributionsWords = "dra|zus|rca";
const char* const SalariesWords = "lp|l\\.\\s*p\\.|lista\\s+płac|lista\\s+plac|listy\\s+płac|listy\\s+plac";
const char* const EitherWords = "nr\\.?|za|m-c";
// The words after it: the year's.
const char* const YearWords = "r\\.?|rok|roku";

constexpr auto PeriodPatternOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// How a spelling of a period writes its month and year. Each spelling's
// patterns hold two groups, the month and the year, in the order they stand.
struct TSpelling {
  QString Document;  // the whole of what is left of a document
  QString Title;     // in a title; empty: not read in titles
  bool YearFirst = false;
  bool AfterWord = false;  // in a document only after one of the words
};

QString Alternatives(const char* const (&forms)[12]) {
  QStringList all;
  for (const char* form : forms) all << QString::fromUtf8(form);
  // The longest first: "xii" before "xi" and "i".
  std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  return all.join(u'|');
}

const std::vector<TSpelling>& Spellings() {
  static const std::vector<TSpelling> spellings = [] {
    QStringList names;
    for (const char* month : MonthNames) names << QString::fromUtf8(month);
    const QString named = QStringLiteral("(%1)").arg(names.join(u'|'));
    const QString roman = QStringLiteral("(%1)").arg(Alternatives(RomanMonths));
    const QString titleWords =
        QStringLiteral("(?:%1|lp|lista\\s+płac|lista\\s+plac|listy\\s+płac|listy\\s+plac)").arg(ContributionsWords);
    // A month written as a number (Arabic or Roman) is a period of a
    // document only after one of the words: alone, "3/19" or "12/2019" may
    // as well be a statement's or a bill's number.
    return std::vector<TSpelling>{
        {QStringLiteral("(\\d{1,2})\\s*[./-]\\s*(\\d{4})"), QStringLiteral("(\\d{1,2})[./-](\\d{4})"), false, true},
        {QStringLiteral("(\\d{1,2})\\s+(\\d{4})"), QString(), false, true},
        {QStringLiteral("(\\d{1,2})[/-](\\d{2})"), QStringLiteral("(\\d{1,2})[/-](\\d{2})"), false, true},
        {QStringLiteral("(\\d{1,2})\\.(\\d{2})"), titleWords + QStringLiteral("[\\s:-]+(\\d{1,2})\\.(\\d{2})"), false,
         true},
        {QStringLiteral("(\\d{4})\\s*[./-]\\s*(\\d{1,2})"), QStringLiteral("(\\d{4})[./-](\\d{1,2})"), true, true},
        {roman + QStringLiteral("\\s*[./-]\\s*(\\d{4}|\\d{2})"), roman + QStringLiteral("[./-](\\d{4}|\\d{2})"), false,
         true},
        {roman + QStringLiteral("\\s+(\\d{4})"), QString(), false, true},
        {named + QStringLiteral("(?:\\.\\s*|\\s+)(\\d{4}|\\d{2})"),
         named + QStringLiteral("(?:\\.\\s*|\\s+)(\\d{4}|\\d{2})")},
    };
  }();
  return spellings;
}

// The number of the month written as a number, a Roman numeral or a name;
// 0 for none.
int MonthNumber(const QString& written) {
  static const QHash<QString, int> words = [] {
    QHash<QString, int> all;
    for (int month = 0; month < 12; ++month) {
      for (const QString& name : QString::fromUtf8(MonthNames[month]).split(u'|'))
        all.insert(name.toCaseFolded(), month + 1);
      all.insert(QString::fromLatin1(RomanMonths[month]), month + 1);
    }
    return all;
  }();
  bool number = false;
  const int value = written.toInt(&number);
  if (number) return value >= 1 && value <= 12 ? value : 0;
  return words.value(written.toCaseFolded(), 0);
}

// The month of a match of a spelling, or none: a month out of 1-12, a year
// of four digits out of 1900-2100; a year of two digits is of this century.
std::optional<TPayrollMonth> MonthOfMatch(const QRegularExpressionMatch& match, const TSpelling& spelling) {
  const QString monthText = match.captured(spelling.YearFirst ? 2 : 1);
  const QString yearText = match.captured(spelling.YearFirst ? 1 : 2);
  const int month = MonthNumber(monthText);
  int year = yearText.toInt();
  if (yearText.size() == 2) year += 2000;
  if (month == 0 || year < 1900 || year > 2100) return std::nullopt;
  return TPayrollMonth{year, month};
}

struct TCompiled {
  QRegularExpression Document;
  QRegularExpression Title;
};

// Each spelling's patterns: the document's whole, the title's standing as
// a word of its own, not a part of a date or a number.
const std::vector<TCompiled>& Compiled() {
  static const std::vector<TCompiled> compiled = [] {
    std::vector<TCompiled> all;
    for (const TSpelling& spelling : Spellings()) {
      TCompiled one;
      one.Document = QRegularExpression(QStringLiteral("^(?:%1)$").arg(spelling.Document), PeriodPatternOptions);
      if (!spelling.Title.isEmpty())
        one.Title = QRegularExpression(
            QStringLiteral("(?<![\\p{L}\\d])(?<!\\d[./-])(?:%1)(?![\\p{L}\\d])(?![./-]\\d)").arg(spelling.Title),
            PeriodPatternOptions);
      all.push_back(std::move(one));
    }
    return all;
  }();
  return compiled;
}

}  // namespace

std::optional<TDocumentPeriod> ReadDocumentPeriod(const QString& document) {
  static const QRegularExpression leadingWord(
      QStringLiteral("^(?:(%1)|(%2)|(%3))(?![\\p{L}\\d])[\\s:-]*").arg(ContributionsWords, SalariesWords, EitherWords),
      PeriodPatternOptions);
  static const QRegularExpression trailingWord(QStringLiteral("(?<=[\\d\\s])\\s*(?:%1)$").arg(YearWords),
                                               PeriodPatternOptions);
  QString rest = document.trimmed();
  TDocumentPeriod::TKind kind = TDocumentPeriod::Either;
  bool worded = false;
  for (QRegularExpressionMatch word = leadingWord.match(rest); word.hasMatch() && word.capturedLength() > 0;
       word = leadingWord.match(rest)) {
    if (kind == TDocumentPeriod::Either && word.capturedLength(1) > 0) kind = TDocumentPeriod::Contributions;
    if (kind == TDocumentPeriod::Either && word.capturedLength(2) > 0) kind = TDocumentPeriod::Salaries;
    worded = true;
    rest = rest.mid(word.capturedLength());
  }
  if (const QRegularExpressionMatch year = trailingWord.match(rest); year.hasMatch())
    rest = rest.left(year.capturedStart()).trimmed();
  else if (rest.endsWith(u'.') && rest.size() > 1 && rest.at(rest.size() - 2).isDigit())
    rest.chop(1);
  const std::vector<TSpelling>& spellings = Spellings();
  const std::vector<TCompiled>& compiled = Compiled();
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    if (spellings[i].AfterWord && !worded) continue;
    const QRegularExpressionMatch match = compiled[i].Document.match(rest);
    if (!match.hasMatch()) continue;
    if (const auto month = MonthOfMatch(match, spellings[i])) return TDocumentPeriod{*month, kind};
  }
  return std::nullopt;
}

std::vector<TPayrollMonth> PeriodsInText(const QString& text) {
  std::vector<std::pair<qsizetype, TPayrollMonth>> found;
  const std::vector<TSpelling>& spellings = Spellings();
  const std::vector<TCompiled>& compiled = Compiled();
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    if (spellings[i].Title.isEmpty()) continue;
    for (QRegularExpressionMatchIterator it = compiled[i].Title.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      if (const auto month = MonthOfMatch(match, spellings[i])) found.emplace_back(match.capturedStart(), *month);
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TPayrollMonth> months;
  for (const auto& [at, month] : found) months.push_back(month);
  return months;
}

}  // namespace Zkdataspace
