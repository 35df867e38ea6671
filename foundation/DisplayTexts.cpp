/*
 * Turns numbers, amounts, booleans, dates and month sets into texts for the user, drawing on the
 * regional settings or the active language's texts. Currency amounts go through FloatToDisplayStr,
 * so separators and the plus sign are decided in one place. Dates take two routes:
 * DateToDisplayStr uses the small formatter here with the language's format, while DateToScreenStr
 * hands the regional format to FormatDateTime.
 */
#include "foundation/DisplayTexts.h"

#include "foundation/DateTimeText.h"
#include "foundation/FormatSettings.h"
#include "foundation/TextLookup.h"
#include "foundation/internal/FloatFormat.h"

#include <QStringList>

namespace {

const QByteArray NumbersSection = "NUMBERS";

// First character of a language text; an empty text stands for a space.
QChar LanguageCharacter(const char* key) {
  const QString text = TextLookup().GetText(NumbersSection, key);
  return text.isEmpty() ? QChar(u' ') : text[0];
}

// A run of one letter in a date format: "d", "dd", "yyyy" and so on.
qsizetype RunLength(const QString& format, qsizetype from) {
  qsizetype end = from;
  while (end < format.size() && format[end] == format[from]) ++end;
  return end - from;
}

QString Padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QChar(u'0')); }

// Unlike FormatDateTime, this knows only lower-case d, m and y and has no quoting; other
// characters are copied. The first of them becomes the separator that replaces each "/", so
// "dd-mm/yyyy" shows 5 March 2024 as "05-03-2024".
QString FormatDate(const QString& format, int year, int month, int day) {
  QChar separator = u'/';
  for (const QChar c : format)
    if (c != u'd' && c != u'm' && c != u'y') {
      separator = c;
      break;
    }
  QString result;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    const qsizetype run = c == u'd' || c == u'm' || c == u'y' ? RunLength(format, i) : 1;
    if (c == u'd')
      result += run == 1 ? QString::number(day) : Padded(day, 2);
    else if (c == u'm')
      result += run == 1 ? QString::number(month) : Padded(month, 2);
    else if (c == u'y')
      result += run <= 2 ? Padded(year % 100, 2) : Padded(year, 4);
    else
      result += c == u'/' ? separator : c;
    i += run;
  }
  return result;
}

}  // namespace

QByteArray FloatToDisplayStr(double value, int decimals, bool regional, bool plus, const TFormatSettings& settings) {
  QChar decimalSeparator, thousandSeparator;
  if (regional) {
    decimalSeparator = settings.DecimalSeparator;
    thousandSeparator = settings.ThousandSeparator;
  } else {
    decimalSeparator = LanguageCharacter("DecimalSeparator");
    thousandSeparator = LanguageCharacter("ThousandSeparator");
  }
  QString text = decimals < 0 ? FloatFormat::General(value, decimalSeparator)
                              : FloatFormat::Fixed(value, decimals, decimalSeparator, thousandSeparator);
  // The sign depends on the value, not on the rounded text, so 0.001 at two decimals still gets
  // its "+".
  if (plus && value > 0) text.prepend(u'+');
  // A separator outside ASCII, such as a no-break space, takes several bytes, so the byte count
  // may exceed the number of characters shown.
  return text.toUtf8();
}

QByteArray CurrToDisplayStr(Currency value, int decimals, bool regional, bool plus, const TFormatSettings& settings) {
  return FloatToDisplayStr(value.ToDouble(), decimals, regional, plus, settings);
}

QString MoneyText(Currency value) { return QString::fromUtf8(CurrToDisplayStr(value, 2, true, false)); }

QString BoolToDisplayStr(bool value) {
  const QString text = TextLookup().GetText(NumbersSection, value ? "Yes" : "No");
  if (!text.isEmpty()) return text;
  // The words of the built-in language, for a language file that lacks them.
  return value ? QStringLiteral("TAK") : QStringLiteral("NIE");
}

// Stops at the first character that is not "0" and drops it only if it is no digit: "1,50" becomes
// "1,5" and "2,00" becomes "2". A whole number would lose real zeros, "100" turning into "1".
QByteArray TrimTrailingZeros(const QString& text) {
  QString result = text;
  while (!result.isEmpty()) {
    const QChar last = result.back();
    if (last == u'0') {
      result.chop(1);
    } else {
      if (last < u'0' || last > u'9') result.chop(1);
      break;
    }
  }
  return result.isEmpty() ? QByteArray("0") : result.toUtf8();
}

QString DateToDisplayStr(TDateTime date, bool monthAndYear, const TFormatSettings& settings) {
  // Only exactly 0 is empty; a bare time such as 0.25 still shows as the day 1899-12-30.
  if (date == 0) return QString();
  int year, month, day;
  DecodeDate(date, year, month, day);
  // Month numbers start at 1 and the list items at 0.
  if (monthAndYear) return TextLookup().GetListItem("Numbers", "Months", month - 1) + u' ' + QString::number(year);
  QString format = TextLookup().GetText("Numbers", "DateFormat");
  // A language without a date format shows the regional short date.
  if (format.isEmpty()) format = settings.ShortDateFormat;
  return FormatDate(format, year, month, day);
}

QString DateToScreenStr(TDateTime date, const TFormatSettings& settings) {
  if (date == 0) return QString();
  return FormatDateTime(settings.ShortDateFormat, date);
}

QString MonthRangesText(const std::vector<int>& months) {
  // Indexed by month number, with slot 0 unused. Marking months here removes repeats and makes the
  // input order irrelevant.
  bool taken[13] = {};
  for (const int month : months) {
    if (month >= 1 && month <= 12) taken[month] = true;
  }
  const auto name = [](int month) { return TextLookup().GetListItem("NUMBERS", "Months", month - 1); };
  QStringList runs;
  for (int first = 1; first <= 12; ++first) {
    if (!taken[first]) continue;
    // The run grows while the next month is taken; the test against 12 comes first and keeps the
    // index inside the array. Runs do not wrap over the year's end: {12, 1, 2} gives January to
    // February, then December.
    int last = first;
    while (last < 12 && taken[last + 1]) ++last;
    runs << (last == first ? name(first) : name(first) + QChar(0x2013) + name(last));
    // Continues after the run, so its months are not listed again.
    first = last;
  }
  return runs.join(QStringLiteral(", "));
}
