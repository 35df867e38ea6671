#include "foundation/internal/LangText.h"

#include "foundation/TextLookup.h"

QString LangText(const char* section, const char* key, const QStringList& args)
{
  const QString format = TextLookup().GetText(QByteArray(section), QByteArray(key));
  QString text;
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size()) {
      if (format[i + 1] == u'%') {
        text += u'%';
        ++i;
        continue;
      }
      if (format[i + 1] == u's') {
        if (next < args.size()) text += args[next];
        ++next;
        ++i;
        continue;
      }
    }
    text += format[i];
  }
  return text;
}
