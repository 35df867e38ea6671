/*
 * Turns a Qt locale into the program's settings and keeps one process-wide copy, created from the
 * system locale on first use. FromLocale translates the formats first and then reads the date and
 * time separators out of the translated text. Setting and resetting assign into that same object,
 * so a reference from Current() shows later changes.
 */
#include "foundation/FormatSettings.h"

namespace {

TFormatSettings& CurrentSettings() {
  static TFormatSettings settings = TFormatSettings::System();
  return settings;
}

// Qt's format letters (M month, m minute, H/h hour, ap/AP, t zone, '...'
// quotes) turned into the program's letters.
QString FromQtFormat(const QString& format) {
  // One pass over the source, so an m made from M is not turned again into n: "dd.MM.yyyy" gives
  // "dd.mm.yyyy", and "HH:mm:ss t" gives "hh:nn:ss" once the trim drops the blank left before t.
  QString result;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == u'\'') {
      // Without a closing quote the literal runs to the end of the format.
      const qsizetype end = format.indexOf(u'\'', i + 1);
      const qsizetype stop = end < 0 ? format.size() : end;
      result += u'"' + format.mid(i + 1, stop - i - 1) + u'"';
      i = stop;
    } else if (c == u'M') {
      result += u'm';
    } else if (c == u'm') {
      result += u'n';
    } else if (c == u'H') {
      result += u'h';
    } else if (c == u'a' || c == u'A') {
      if (i + 1 < format.size() && (format[i + 1] == u'p' || format[i + 1] == u'P')) ++i;
      result += QStringLiteral("ampm");
    } else if (c == u't') {
      // Time-zone names have no place in the program's times.
    } else {
      result += c;
    }
  }
  return result.trimmed();
}

QChar FirstNonLetter(const QString& format, QChar fallback) {
  for (const QChar c : format)
    if (!c.isLetter() && c != u'"') return c;
  return fallback;
}

}  // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale) {
  TFormatSettings settings;
  const QString decimal = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  settings.DecimalSeparator = decimal.isEmpty() ? QChar(u'.') : decimal[0];
  settings.ThousandSeparator = group.isEmpty() ? QChar(u' ') : group[0];
  settings.ShortDateFormat = FromQtFormat(locale.dateFormat(QLocale::ShortFormat));
  settings.LongTimeFormat = FromQtFormat(locale.timeFormat(QLocale::LongFormat));
  settings.DateSeparator = FirstNonLetter(settings.ShortDateFormat, u'-');
  settings.TimeSeparator = FirstNonLetter(settings.LongTimeFormat, u':');
  return settings;
}

TFormatSettings TFormatSettings::System() { return FromLocale(QLocale::system()); }

const TFormatSettings& TFormatSettings::Current() { return CurrentSettings(); }

void TFormatSettings::SetCurrent(const TFormatSettings& settings) { CurrentSettings() = settings; }

void TFormatSettings::ResetCurrent() { CurrentSettings() = System(); }

// FPrevious is copied before the new settings overwrite the shared object; nested scopes must end
// in reverse order to restore correctly.
TScopedFormatSettings::TScopedFormatSettings(const TFormatSettings& settings) : FPrevious(TFormatSettings::Current()) {
  TFormatSettings::SetCurrent(settings);
}

TScopedFormatSettings::~TScopedFormatSettings() { TFormatSettings::SetCurrent(FPrevious); }
