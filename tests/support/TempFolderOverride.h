#pragma once
// Points the temporary folder (TMPDIR) elsewhere for the lifetime of the
// object, then restores what was set before.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

class TTempFolderOverride {
public:
  explicit TTempFolderOverride(const QString& path)
      : FHad(qEnvironmentVariableIsSet("TMPDIR")), FOld(qgetenv("TMPDIR"))
  {
    qputenv("TMPDIR", QFile::encodeName(path));
  }
  ~TTempFolderOverride()
  {
    if (FHad) qputenv("TMPDIR", FOld);
    else qunsetenv("TMPDIR");
  }
  TTempFolderOverride(const TTempFolderOverride&) = delete;
  TTempFolderOverride& operator=(const TTempFolderOverride&) = delete;

private:
  bool FHad;
  QByteArray FOld;
};
