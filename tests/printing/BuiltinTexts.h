#pragma once
// The built-in Polish texts of the sections a printout reads, loaded from
// the language files into an in-memory lookup for the test's lifetime.
#include "foundation/TextLookup.h"

#include <QFile>
#include <QStringList>

class TBuiltinTextsScope {
public:
  TBuiltinTextsScope()
  {
    for (const char* file : {"pl_base.lng", "pl_messages.lng"}) {
      QFile lng(QStringLiteral(ZK_SOURCE_DIR "/resources/lang/") + QLatin1String(file));
      if (!lng.open(QIODevice::ReadOnly))
        continue;
      QByteArray section;
      for (QString line : QString::fromUtf8(lng.readAll()).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QChar(0xFEFF)))
          line.remove(0, 1);
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
          section = line.mid(1, line.size() - 2).toUtf8();
        } else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0 && !line.startsWith(QLatin1Char(';'))) {
          FTexts.SetText(section, line.left(eq).trimmed().toUtf8(), Value(line.mid(eq + 1)));
        }
      }
    }
    SetTextLookup(&FTexts);
  }
  ~TBuiltinTextsScope() { SetTextLookup(nullptr); }
  TBuiltinTextsScope(const TBuiltinTextsScope&) = delete;
  TBuiltinTextsScope& operator=(const TBuiltinTextsScope&) = delete;

private:
  // A single "#" starts a comment; "##" stands for "#".
  static QString Value(const QString& raw)
  {
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
      if (raw.at(i) == QLatin1Char('#')) {
        if (i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char('#')) {
          value += QLatin1Char('#');
          ++i;
          continue;
        }
        break;
      }
      value += raw.at(i);
    }
    return value.trimmed();
  }

  TMemoryTextLookup FTexts;
};
