#pragma once
// Dates and times in the regional formats of TFormatSettings, which carry
// their own separators. Format letters: d day, m month, n minute (an m right
// after an hour is one too), y year, h hour, s second, z millisecond, "ampm"
// for a twelve-hour clock; text in double or single quotes and every other
// character are copied as they stand. Never raises: a value outside the
// calendar shows its date fields as 0.
#include "foundation/DateTime.h"
#include "foundation/FormatSettings.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

QString FormatDateTime(const QString& format, TDateTime value);

// A format read once, for a writer that formats many values with it:
// Text(value) is FormatDateTime(format, value).
class TDateTimeFormat {
public:
  explicit TDateTimeFormat(const QString& format);
  QString Text(TDateTime value) const;
  // Appends Text(value) to the text.
  void AppendTo(QString& text, TDateTime value) const;

private:
  enum class TField : std::uint8_t { Text, Day, Month, Minute, Year, ShortYear, Hour, Second, Millisecond, AmPm };
  struct TPiece {
    TField Field;
    int Width;     // of a number: 1 as it is, more: padded with zeros
    QString Text;  // of TField::Text
  };
  void AddText(QStringView text);

  std::vector<TPiece> FPieces;
  bool FTwelveHour = false;
};

// The short date followed by a space and the long time of the regional
// settings, by default the current ones; the time is left out when it is
// exactly midnight.
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings = TFormatSettings::Current());

// Reads a date typed in the short date format of the regional settings (by
// default the current ones): day, month and year
// in the format's order, separated by any characters that are neither letters
// nor digits; a missing year is the current one, and a year of one or two
// digits falls within fifty years of the current one. False, with `date`
// unchanged, for text that is no date of the calendar.
bool TryStrToDate(const QString& text, TDateTime& date, const TFormatSettings& settings = TFormatSettings::Current());
