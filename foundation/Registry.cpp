/*
 * Maps registry keys to sections of one INI file that is held in memory while a key is open.
 * Opening a key closes the previous one, rereads the file and remembers the section that later
 * reads and writes use. Writes change the memory copy and set a dirty flag; closing the key, or
 * each write when lazy writing is off, brings the changes to the file.
 */
#include "foundation/Registry.h"

#include "foundation/MyApplication.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Creates the folder and every missing folder above it, each 0700 (the user's
// own data: nobody else may look in); a folder whose mode cannot be set so
// is reported, never left open.
void ForcePrivateFolder(const QString& folder)
{
  // An existing folder keeps the mode it has; it also ends the recursion.
  if (QFileInfo(folder).isDir()) return;
  const QString parent = QFileInfo(folder).absolutePath();
  // The root folder is its own parent, which stops the recursion there. With only /a present, /a/b
  // is made before /a/b/c.
  if (parent != QFileInfo(folder).absoluteFilePath()) ForcePrivateFolder(parent);
  const QByteArray path = QFile::encodeName(folder);
  // EEXIST is accepted when a folder stands there after all, for example one that another process
  // made since the check above.
  if (::mkdir(path.constData(), 0700) != 0 && (errno != EEXIST || !QFileInfo(folder).isDir()))
    throw EFileError(QStringLiteral("Cannot create the folder \"%1\"").arg(folder));
  // The umask can take bits away from the mode given to mkdir, so the exact mode is set once more.
  if (::chmod(path.constData(), 0700) != 0)
    throw EFileError(QStringLiteral("Cannot make the folder \"%1\" private").arg(folder));
}

} // namespace

TRegistry::TRegistry(TRegistryRoot root, const QString& fileName) : FRoot(root), FFileName(fileName) {}

QString TRegistry::DefaultFileName()
{
  return MyApp()->DataDirectory() + QStringLiteral("registry.ini");
}

QString TRegistry::RootName(TRegistryRoot root)
{
  switch (root) {
  case TRegistryRoot::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
  case TRegistryRoot::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
  case TRegistryRoot::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
  case TRegistryRoot::Users: return QStringLiteral("HKEY_USERS");
  case TRegistryRoot::CurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
  }
  return QString();
}

QString TRegistry::SectionOf(const QString& path) const
{
  // Slash direction and slashes at either end make no difference: "/Software/X/" under CurrentUser
  // becomes "HKEY_CURRENT_USER\Software\X". An empty path names the root's own section.
  QString p = path;
  p.replace(QLatin1Char('/'), QLatin1Char('\\'));
  while (p.startsWith(QLatin1Char('\\'))) p.remove(0, 1);
  while (p.endsWith(QLatin1Char('\\'))) p.chop(1);
  return p.isEmpty() ? RootName(FRoot) : RootName(FRoot) + QLatin1Char('\\') + p;
}

void TRegistry::Reload()
{
  // Another registry object may have written the file since; start from it.
  FIni = TMemIniFile(FFileName);
}

bool TRegistry::KeyExists(const QString& path)
{
  Reload();
  return FIni.SectionExists(SectionOf(path));
}

bool TRegistry::OpenKey(const QString& path, bool canCreate)
{
  // Closing must come before Reload: it writes the previous key's pending changes, which rereading
  // the file would discard.
  CloseKey();
  Reload();
  const QString section = SectionOf(path);
  if (!FIni.SectionExists(section)) {
    // A key path with a line break could not be written as one section.
    if (!canCreate || section.contains(QLatin1Char('\n')) || section.contains(QLatin1Char('\r'))) return false;
    // A key without values is an empty section; writing a value makes it.
    FIni.WriteString(section, QStringLiteral("x"), QString());
    FIni.DeleteKey(section, QStringLiteral("x"));
    // A new key counts as a change even if no value follows, so closing it still writes the file.
    FDirty = true;
  }
  FSection = section;
  FCurrentPath = path;
  FOpen = true;
  FReadOnly = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& path)
{
  // The previous key is closed before the new one is looked up, so after a false result no key is
  // open.
  CloseKey();
  Reload();
  const QString section = SectionOf(path);
  if (!FIni.SectionExists(section)) return false;
  FSection = section;
  FCurrentPath = path;
  FOpen = true;
  FReadOnly = true;
  return true;
}

void TRegistry::Flush()
{
  if (!FDirty) return;
  // The flag is cleared last: when a step throws, the changes stay marked and a later flush tries
  // again.
  ForcePrivateFolder(QFileInfo(FFileName).absolutePath());
  FIni.UpdateFile();
  FDirty = false;
}

void TRegistry::CloseKey()
{
  Flush();
  FOpen = false;
  FReadOnly = false;
  FSection.clear();
  FCurrentPath.clear();
}

bool TRegistry::ValueExists(const QString& name) const
{
  return FOpen && FIni.ValueExists(FSection, name);
}

QString TRegistry::ReadString(const QString& name) const
{
  // With no key open ValueExists is false, so reading then throws the same exception as a missing
  // value.
  if (!ValueExists(name)) throw ERegistryException(QStringLiteral("Registry value \"%1\" does not exist").arg(name));
  return FIni.ReadString(FSection, name, QString());
}

qint32 TRegistry::ReadInteger(const QString& name) const
{
  qint32 value = 0;
  // The text comes through ReadString, so a missing value has already thrown here and only a
  // malformed one is left to report.
  if (!TMemIniFile::TryStrToInt(ReadString(name), value))
    throw ERegistryException(QStringLiteral("Registry value \"%1\" is not an integer").arg(name));
  return value;
}

bool TRegistry::ReadBool(const QString& name) const
{
  return ReadInteger(name) != 0;
}

void TRegistry::CheckWritable() const
{
  if (!FOpen || FReadOnly) throw ERegistryException(QStringLiteral("No registry key is open for writing"));
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
  CheckWritable();
  FIni.WriteString(FSection, name, value);
  FDirty = true;
  if (!FLazyWrite) Flush();
}

void TRegistry::WriteInteger(const QString& name, qint32 value)
{
  // Integers and booleans are stored as text through WriteString, which alone checks for an open
  // key, marks the change and flushes.
  WriteString(name, QString::number(value));
}

void TRegistry::WriteBool(const QString& name, bool value)
{
  WriteInteger(name, value ? 1 : 0);
}
