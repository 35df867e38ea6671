#pragma once
// The application identity: who the program is and where its files are.
//
// TMyApplicationBase holds the values of the program's version information
// (generated into the build from the project version, since an ELF file has
// no version block), the folders, and the fixed names a derived class sets.
// Folders: Directory is the program's own folder (what ships with it: the
// translation and support libraries, the help file, the hint pages), with a
// trailing "/"; DataDirectory is the per-user data root for everything the
// program writes (company folders, the multi-company index, single-company
// data): "Korvane Zorbika/" under the user's data folder
// (~/.local/share, or $XDG_DATA_HOME), with a trailing "/". It is only named
// here; whoever writes into it creates it (0700).
//
// TMyApplication sets the program's title, data-format signatures, file names
// and single-instance name. MyApp returns the one object, made on first use
// and kept until the process ends. Nothing here throws.
#include <QByteArray>
#include <QString>

class TMyApplicationBase {
public:
  // `programFile` is the path of the program file; empty means the running
  // program's own.
  explicit TMyApplicationBase(const QString& programFile = QString());
  virtual ~TMyApplicationBase() = default;
  TMyApplicationBase(const TMyApplicationBase&) = delete;
  TMyApplicationBase& operator=(const TMyApplicationBase&) = delete;

  const QString& Title() const { return FTitle; }
  const QString& ProductVersion() const { return FProductVersion; }
  const QString& FileVersion() const { return FFileVersion; }
  const QString& ProductName() const { return FProductName; }
  const QString& VersionSuffix() const { return FVersionSuffix; }
  const QString& PublisherEmail() const { return FPublisherEmail; }
  const QString& PublisherWebSite() const { return FPublisherWebsite; }
  const QString& IniFile() const { return FIniFile; }
  const QString& DataFile() const { return FDataFile; }
  const QString& VersionSign() const { return FVersionSign; }
  const QString& ArchiveVersionSign() const { return FArchiveVersionSign; }
  const QString& HelpFile() const { return FHelpFile; }
  const QString& Copyright() const { return FCopyright; }
  const QString& Mutex() const { return FMutex; }

  QString Directory() const { return GetDirectory(); }
  QString HintsDirectory() const { return GetHintsDirectory(); }
  QString ShortName() const { return GetShortName(); }
  QString DataDirectory() const { return GetDataDirectory(); }

  // Points the data root elsewhere (tests, never the user's own folder);
  // an empty path returns to the user's data folder.
  void SetDataDirectory(const QString& folder);

protected:
  virtual void InitializeValues();
  virtual QString GetDirectory() const;
  virtual QString GetHintsDirectory() const;
  virtual QString GetShortName() const;
  virtual QString GetDataDirectory() const;

  QString FTitle;
  QString FProductVersion;
  QString FFileVersion;
  QString FProductName;
  QString FVersionSuffix;
  QString FPublisherEmail;
  QString FPublisherWebsite;
  QString FIniFile;
  QString FDataFile;
  QString FVersionSign;
  QString FArchiveVersionSign;
  QString FHelpFile;
  QString FCopyright;
  QString FMutex;

private:
  QString FProgramFile;
  QString FDataDirectoryOverride;
};

class TMyApplication : public TMyApplicationBase {
public:
  explicit TMyApplication(const QString& programFile = QString());

  const QByteArray& LegacyDataFile() const { return FLegacyDataFile; }

private:
  QByteArray FLegacyDataFile;
};

// The program's identity, created on the first call.
TMyApplication* MyApp();
