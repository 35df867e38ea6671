#include "platform/ModuleChecks.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryFile>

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
  // The temporary path is empty when the configured folder does not exist.
  const QString folder = QDir::tempPath();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
  QTemporaryFile probe(folder + QStringLiteral("/zk_probe_XXXXXX"));
  return probe.open();
}

} // namespace Platform
