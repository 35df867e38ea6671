#include "platform/ModuleChecks.h"

#include "platform/Exception.h"
#include "platform/TempFile.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

namespace Platform {

bool HasGuiApplication()
{
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

bool HasFonts()
{
  return HasGuiApplication() && !QFontDatabase::families().isEmpty();
}

bool HasWritableTempFolder()
{
  try {
    QFile::remove(CreateTempFile(QStringLiteral("zk_probe_")));
    return true;
  } catch (const EFileError&) {
    return false;
  }
}

} // namespace Platform
