/*
 * Supplies the program's identity texts and works out its folders. The base constructor fixes the
 * program file and takes the version texts from build-time macros, then the derived constructor
 * sets title, file names and signatures. The folder getters compute their paths afresh on each
 * call from these fields, so a changed data folder takes effect at once.
 */
#include "foundation/MyApplication.h"

#include "ZkVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString WithSlash(const QString& folder)
{
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString RunningProgramFile()
{
  // Qt knows the program's path only once an application object exists; before that, the /proc
  // link to the running executable is resolved instead.
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

TMyApplicationBase::TMyApplicationBase(const QString& programFile)
    : FProgramFile(programFile.isEmpty() ? RunningProgramFile() : programFile)
{
  // A virtual call in a constructor runs this class's version, so an override in a derived class
  // is not reached from here.
  InitializeValues();
}

void TMyApplicationBase::InitializeValues()
{
  FFileVersion = QStringLiteral(ZK_FILE_VERSION);
  FProductName = QStringLiteral(ZK_PRODUCT_NAME);
  FProductVersion = QStringLiteral(ZK_PRODUCT_VERSION);
  FCopyright = QStringLiteral(ZK_LEGAL_COPYRIGHT);
}

QString TMyApplicationBase::GetDirectory() const
{
  return WithSlash(QFileInfo(FProgramFile).absolutePath());
}

QString TMyApplicationBase::GetHintsDirectory() const
{
  return GetDirectory() + QStringLiteral("Hints/");
}

QString TMyApplicationBase::GetShortName() const
{
  return FTitle + QLatin1Char(' ') + FProductVersion + FVersionSuffix;
}

QString TMyApplicationBase::GetDataDirectory() const
{
  if (!FDataDirectoryOverride.isEmpty()) return WithSlash(FDataDirectoryOverride);
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // Qt returns an empty path when it finds no writable location; without this fallback the data
  // root would start at "/".
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  return WithSlash(base) + WithSlash(FTitle);
}

void TMyApplicationBase::SetDataDirectory(const QString& folder)
{
  FDataDirectoryOverride = folder;
}

TMyApplication::TMyApplication(const QString& programFile) : TMyApplicationBase(programFile)
{
  FTitle = QStringLiteral("Korvane Zorbika");
  FVersionSuffix = QString();
  FVersionSign = QStringLiteral("ZK630KRV19");
  FArchiveVersionSign = QStringLiteral("ZK120KRV13_BCK");
  FPublisherEmail = QStringLiteral("kontakt@korvane.pl");
  FPublisherWebsite = QStringLiteral("https://www.korvane.pl");
  FIniFile = QStringLiteral("zk.ini");
  FDataFile = QStringLiteral("zk.dat");
  FLegacyDataFile = QByteArrayLiteral("legacy.dat");
  FHelpFile = QStringLiteral("zk.chm");
  FMutex = QStringLiteral("zazuzuvivoduri");
}

TMyApplication* MyApp()
{
  static TMyApplication app;
  return &app;
}
