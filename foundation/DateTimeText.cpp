#include "foundation/DateTimeText.h"

#include "foundation/Clock.h"
#include "foundation/FormatSettings.h"

#include <cmath>

namespace {

struct TFields {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

qsizetype RunOf(const QString& format, qsizetype from)
{
  const QChar letter = format[from].toLower();
  qsizetype end = from;
  while (end < format.size() && format[end].toLower() == letter)
    ++end;
  return end - from;
}

QString PaddedNumber(int value, int width)
{
  return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

bool StartsAt(const QString& format, qsizetype at, QStringView word)
{
  return QStringView(format).sliced(at).startsWith(word, Qt::CaseInsensitive);
}

} // namespace

QString FormatDateTime(const QString& format, TDateTime value)
{
  TFields f;
  DecodeDate(value, f.Year, f.Month, f.Day);
  DecodeTime(value, f.Hour, f.Minute, f.Second, f.Millisecond);
  const bool twelveHour = format.contains(QStringLiteral("ampm"), Qt::CaseInsensitive);

  QString result;
  bool afterHour = false;  // an "m" right after an hour is a minute
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    const QChar lower = c.toLower();
    if (c == u'"' || c == u'\'') {
      const qsizetype end = format.indexOf(c, i + 1);
      const qsizetype stop = end < 0 ? format.size() : end;
      result += QStringView(format).sliced(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (StartsAt(format, i, u"ampm")) {
      result += f.Hour < 12 ? QStringLiteral("am") : QStringLiteral("pm");
      i += 4;
      continue;
    }
    const qsizetype run = QStringLiteral("dmnyhsz").contains(lower) ? RunOf(format, i) : 1;
    bool hour = false;
    if (lower == u'd') {
      result += run == 1 ? QString::number(f.Day) : PaddedNumber(f.Day, 2);
    } else if (lower == u'm' && !afterHour) {
      result += run == 1 ? QString::number(f.Month) : PaddedNumber(f.Month, 2);
    } else if (lower == u'm' || lower == u'n') {
      result += run == 1 ? QString::number(f.Minute) : PaddedNumber(f.Minute, 2);
    } else if (lower == u'y') {
      result += run <= 2 ? PaddedNumber(f.Year % 100, 2) : PaddedNumber(f.Year, 4);
    } else if (lower == u'h') {
      int shown = f.Hour;
      if (twelveHour)
        shown = f.Hour % 12 == 0 ? 12 : f.Hour % 12;
      result += run == 1 ? QString::number(shown) : PaddedNumber(shown, 2);
      hour = true;
    } else if (lower == u's') {
      result += run == 1 ? QString::number(f.Second) : PaddedNumber(f.Second, 2);
    } else if (lower == u'z') {
      result += run == 1 ? QString::number(f.Millisecond) : PaddedNumber(f.Millisecond, 3);
    } else {
      result += c;
      // A separator between hour and minute keeps the minute reading.
      hour = afterHour && !c.isLetterOrNumber();
    }
    afterHour = hour;
    i += run;
  }
  return result;
}

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings)
{
  QString text = FormatDateTime(settings.ShortDateFormat, value);
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeTime(value, hour, minute, second, millisecond);
  if (hour != 0 || minute != 0 || second != 0 || millisecond != 0)
    text += u' ' + FormatDateTime(settings.LongTimeFormat, value);
  return text;
}

bool TryStrToDate(const QString& text, TDateTime& date, const TFormatSettings& settings)
{
  QList<int> numbers;
  QList<int> digits;
  const QString trimmed = text.trimmed();
  for (qsizetype i = 0; i < trimmed.size();) {
    if (trimmed[i].isLetter()) return false;
    if (!trimmed[i].isDigit()) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < trimmed.size() && trimmed[end].isDigit())
      ++end;
    if (end - i > 4) return false;
    numbers.append(trimmed.mid(i, end - i).toInt());
    digits.append(static_cast<int>(end - i));
    i = end;
  }
  if (numbers.size() < 2 || numbers.size() > 3) return false;

  // The order of day, month and year in the format.
  QString order;
  for (const QChar c : settings.ShortDateFormat.toLower())
    if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c)) order += c;
  for (const QChar c : {u'd', u'm', u'y'})
    if (!order.contains(c)) order += c;
  if (numbers.size() == 2) order.remove(u'y');

  const int currentYear = YearOf(Now());
  int year = currentYear, month = 0, day = 0;
  for (qsizetype i = 0; i < order.size(); ++i) {
    if (order[i] == u'd') day = numbers[i];
    if (order[i] == u'm') month = numbers[i];
    if (order[i] == u'y') {
      year = numbers[i];
      if (digits[i] <= 2) {
        const int centuryBase = currentYear - 50;
        year += centuryBase / 100 * 100;
        if (year < centuryBase) year += 100;
      }
    }
  }
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result)) return false;
  date = result;
  return true;
}
