#include "platform/KeptFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace Platform {

namespace {

TKeptFilesProvider& Provider()
{
  static TKeptFilesProvider provider;
  return provider;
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

}  // namespace

TKeptFilesProvider SetKeptFilesProvider(TKeptFilesProvider provider)
{
  return std::exchange(Provider(), std::move(provider));
}

bool IsKeptFile(const QString& path)
{
  if (!Provider() || path.trimmed().isEmpty()) return false;
  const QString candidate = Resolved(path.trimmed());
  static const QRegularExpression aside(QStringLiteral("^_bck\\d*$"));
  for (const QString& entry : Provider()()) {
    if (entry.isEmpty()) continue;
    if (entry.endsWith(u'/')) {
      const QString folder = Resolved(entry.chopped(1));
      if (candidate.startsWith(folder + u'/')) return true;
      continue;
    }
    const QString file = Resolved(entry);
    if (candidate == file) return true;
    if (candidate.startsWith(file) && aside.match(QStringView(candidate).sliced(file.size())).hasMatch()) return true;
  }
  return false;
}

}  // namespace Platform
