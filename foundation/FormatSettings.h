#pragma once
// The user's regional settings for numbers, dates and times, as one injectable
// value object.
//
// Parsers and formatters take the settings they use as an argument; callers
// that pass none get TFormatSettings::Current() at the moment of the call, so
// a change of the current settings applies at once. The current settings start
// as the system locale's; tests replace them (Polish separators, say) through
// SetCurrent or, better, a TScopedFormatSettings that restores what was there.
//
// Date and time formats use the program's letters: d day, m month (minute
// right after h), n minute, y year, h hour, s second, z millisecond, and
// "ampm" for a twelve-hour clock; any other character is copied as it stands.
#include <QChar>
#include <QLocale>
#include <QString>

struct TFormatSettings {
  QChar DecimalSeparator = u'.';
  QChar ThousandSeparator = u',';
  QChar DateSeparator = u'-';
  QChar TimeSeparator = u':';
  QString ShortDateFormat = QStringLiteral("yyyy-mm-dd");
  QString LongTimeFormat = QStringLiteral("hh:nn:ss");

  // The settings a Qt locale describes, with its formats translated to the
  // program's letters. A locale without grouping gets a blank separator.
  static TFormatSettings FromLocale(const QLocale& locale);
  static TFormatSettings System();

  // The process-wide settings every call reads; never fails.
  static const TFormatSettings& Current();
  static void SetCurrent(const TFormatSettings& settings);
  // Back to the system locale.
  static void ResetCurrent();
};

// Installs settings for its lifetime and then restores the earlier ones.
class TScopedFormatSettings {
public:
  explicit TScopedFormatSettings(const TFormatSettings& settings);
  ~TScopedFormatSettings();
  TScopedFormatSettings(const TScopedFormatSettings&) = delete;
  TScopedFormatSettings& operator=(const TScopedFormatSettings&) = delete;

private:
  TFormatSettings FPrevious;
};
