/*
 * Writes date-time values by a format text and reads typed dates back. The TDateTimeFormat
 * constructor splits the format once into pieces, each a field with its width or literal text;
 * AppendTo then decodes the value once and writes the pieces in order. FormatDateTime builds such
 * an object for a single use, and DateTimeToStr calls it for the date and, if needed, the time.
 * Reading goes another way: TryStrToDate takes only the order of day, month and year from the
 * format and ignores its separators and widths.
 */
#include "foundation/DateTimeText.h"

#include "foundation/Clock.h"
#include "foundation/FormatSettings.h"

#include <cmath>

namespace {

struct TFields {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// Length of the run of one letter, ignoring case, so "Dd" counts as 2. `from` must lie inside the
// format; the result is then at least 1, which keeps the constructor's loop moving.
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

// The number as PaddedNumber writes it, without a format text to read.
void AppendNumber(QString& text, int value, int width)
{
  if (value < 0) {
    text += width == 1 ? QString::number(value) : PaddedNumber(value, width);
    return;
  }
  // Digits are collected from the last to the first and written backwards; an int has at most 10,
  // so 12 places suffice. For value 5 and width 2, count is 1, one zero is padded and the text is
  // "05". A number longer than the width is not cut.
  char16_t digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int pad = count; pad < width; ++pad)
    text += u'0';
  while (count > 0)
    text += QChar(digits[--count]);
}

} // namespace

TDateTimeFormat::TDateTimeFormat(const QString& format)
{
  FTwelveHour = format.contains(QStringLiteral("ampm"), Qt::CaseInsensitive);
  // Each piece uses up at least one character of the format, so its length is an upper bound.
  FPieces.reserve(static_cast<std::size_t>(format.size()));
  bool afterHour = false;  // an "m" right after an hour is a minute
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i];
    const QChar lower = c.toLower();
    if (c == u'"' || c == u'\'') {
      const qsizetype end = format.indexOf(c, i + 1);
      // An unclosed quote takes the rest of the format as text; i then passes the end and the loop
      // stops.
      const qsizetype stop = end < 0 ? format.size() : end;
      AddText(QStringView(format).sliced(i + 1, stop - i - 1));
      i = stop + 1;
      continue;
    }
    // Tested ahead of the single letters, or the two m's of "ampm" would be read as month or
    // minute fields.
    if (StartsAt(format, i, u"ampm")) {
      FPieces.push_back({TField::AmPm, 1, QString()});
      i += 4;
      continue;
    }
    const qsizetype run = QStringLiteral("dmnyhsz").contains(lower) ? RunOf(format, i) : 1;
    // Longer runs add nothing: "ddd" is still a two-digit day, not a day name.
    const int width = run == 1 ? 1 : 2;
    bool hour = false;
    if (lower == u'd') {
      FPieces.push_back({TField::Day, width, QString()});
    } else if (lower == u'm' && !afterHour) {
      FPieces.push_back({TField::Month, width, QString()});
    } else if (lower == u'm' || lower == u'n') {
      FPieces.push_back({TField::Minute, width, QString()});
    } else if (lower == u'y') {
      // One or two y's give the two-digit year, three or more the four-digit one.
      FPieces.push_back(run <= 2 ? TPiece{TField::ShortYear, 2, QString()} : TPiece{TField::Year, 4, QString()});
    } else if (lower == u'h') {
      FPieces.push_back({TField::Hour, width, QString()});
      hour = true;
    } else if (lower == u's') {
      FPieces.push_back({TField::Second, width, QString()});
    } else if (lower == u'z') {
      FPieces.push_back({TField::Millisecond, run == 1 ? 1 : 3, QString()});
    } else {
      AddText(QStringView(&c, 1));
      // A separator between hour and minute keeps the minute reading.
      hour = afterHour && !c.isLetterOrNumber();
    }
    // In "hh:mm" the hour sets the flag, the colon keeps it and "mm" becomes minutes. Another
    // field clears it, so the "mm" of "hh:nn dd/mm" is the month. Quoted text and "ampm" skip this
    // line and leave the flag as it was.
    afterHour = hour;
    i += run;
  }
}

// Joins neighbouring literal characters into one piece. The characters are copied, so the view
// need not outlive the call.
void TDateTimeFormat::AddText(QStringView text)
{
  if (FPieces.empty() || FPieces.back().Field != TField::Text)
    FPieces.push_back({TField::Text, 0, QString()});
  FPieces.back().Text += text;
}

QString TDateTimeFormat::Text(TDateTime value) const
{
  QString text;
  AppendTo(text, value);
  return text;
}

void TDateTimeFormat::AppendTo(QString& text, TDateTime value) const
{
  TFields f;
  DecodeDate(value, f.Year, f.Month, f.Day);
  DecodeTime(value, f.Hour, f.Minute, f.Second, f.Millisecond);
  for (const TPiece& piece : FPieces) {
    switch (piece.Field) {
    case TField::Text: text += piece.Text; break;
    case TField::Day: AppendNumber(text, f.Day, piece.Width); break;
    case TField::Month: AppendNumber(text, f.Month, piece.Width); break;
    case TField::Minute: AppendNumber(text, f.Minute, piece.Width); break;
    case TField::Year: AppendNumber(text, f.Year, piece.Width); break;
    case TField::ShortYear: AppendNumber(text, f.Year % 100, piece.Width); break;
    case TField::Hour:
      // On the twelve-hour clock 0 and 12 both show as 12, and 13 shows as 1.
      AppendNumber(text, FTwelveHour ? (f.Hour % 12 == 0 ? 12 : f.Hour % 12) : f.Hour, piece.Width);
      break;
    case TField::Second: AppendNumber(text, f.Second, piece.Width); break;
    case TField::Millisecond: AppendNumber(text, f.Millisecond, piece.Width); break;
    case TField::AmPm: text += f.Hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"); break;
    }
  }
}

QString FormatDateTime(const QString& format, TDateTime value)
{
  return TDateTimeFormat(format).Text(value);
}

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings)
{
  QString text = FormatDateTime(settings.ShortDateFormat, value);
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  DecodeTime(value, hour, minute, second, millisecond);
  // The test uses the time rounded to milliseconds, so a fraction of less than half a millisecond
  // counts as midnight.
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
    // A letter anywhere rejects the text, so month names are not read; every other non-digit only
    // separates, even a minus sign.
    if (trimmed[i].isLetter()) return false;
    if (!trimmed[i].isDigit()) {
      ++i;
      continue;
    }
    qsizetype end = i;
    while (end < trimmed.size() && trimmed[end].isDigit())
      ++end;
    // Digits typed without separators, such as "20240115", are refused here rather than split.
    if (end - i > 4) return false;
    numbers.append(trimmed.mid(i, end - i).toInt());
    digits.append(static_cast<int>(end - i));
    i = end;
  }
  if (numbers.size() < 2 || numbers.size() > 3) return false;

  // The order of day, month and year in the format.
  QString order;
  // The first appearance of each letter fixes its place: "yyyy-mm-dd" gives "ymd". Letters the
  // format lacks are added below, so order always holds all three before the year may be dropped.
  for (const QChar c : settings.ShortDateFormat.toLower())
    if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c)) order += c;
  for (const QChar c : {u'd', u'm', u'y'})
    if (!order.contains(c)) order += c;
  // Now order is as long as numbers, which the indexing below relies on. With "ymd" and two
  // numbers it becomes "md".
  if (numbers.size() == 2) order.remove(u'y');

  const int currentYear = YearOf(Now());
  int year = currentYear, month = 0, day = 0;
  for (qsizetype i = 0; i < order.size(); ++i) {
    if (order[i] == u'd') day = numbers[i];
    if (order[i] == u'm') month = numbers[i];
    if (order[i] == u'y') {
      year = numbers[i];
      if (digits[i] <= 2) {
        // With a current year of 2024 the base is 1974 and its century 1900: 80 gives 1980, while
        // 30 gives 1930, below the base, and so becomes 2030. The window is 1974 to 2073.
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
