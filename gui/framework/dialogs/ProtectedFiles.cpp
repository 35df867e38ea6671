#include "gui/framework/dialogs/ProtectedFiles.h"

#include "gui/framework/windows/FrameworkHooks.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const THook<QStringList()>& Provider()
{
  return FrameworkHooks().ProtectedFiles;
}

// The path with its links resolved as far as the file system has it: the
// file itself when it exists, else its folder.
QString Resolved(const QString& path)
{
  const QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
  if (info.exists()) return info.canonicalFilePath();
  const QString folder = info.absoluteDir().canonicalPath();
  return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

} // namespace

bool IsProtectedFile(const QString& path)
{
  if (!Provider() || path.trimmed().isEmpty()) return false;
  const QString candidate = Resolved(path.trimmed());
  for (const QString& entry : Provider()()) {
    if (entry.isEmpty()) continue;
    if (entry.endsWith(u'/')) {
      const QString folder = Resolved(entry.chopped(1));
      if (candidate.startsWith(folder + u'/')) return true;
      continue;
    }
    const QString file = Resolved(entry);
    if (candidate == file) return true;
    static const QRegularExpression aside(QStringLiteral("^_bck\\d*$"));
    if (candidate.startsWith(file) && aside.match(QStringView(candidate).sliced(file.size())).hasMatch()) return true;
  }
  return false;
}
