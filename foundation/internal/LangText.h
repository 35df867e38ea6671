#pragma once
// The texts that the foundation's windows and message boxes set in code: the
// active language's text of a key through the translation client, with "%s"
// filled by the arguments in order (at most nine). Empty while the
// translation library is not loaded.
#include <QString>
#include <QStringList>

QString LangText(const char* section, const char* key, const QStringList& args = {});
