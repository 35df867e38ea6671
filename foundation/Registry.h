#pragma once
// TRegistry: the per-user stand-in for the system registry that settings
// objects can be written to. A root key and a key path name one section of an
// INI file of the user's own (by default "registry.ini" in the program's data
// folder, see TMyApplicationBase::DataDirectory), read and written through
// TMemIniFile; the section is "<root>\<path>", e.g.
// "HKEY_CURRENT_USER\Software\Korvane". Key and value names ignore letter case.
//
// The file's folder, and every folder above it that has to be made, is
// created 0700; a mode that cannot be set so is an EFileError.
//
// Changes stay in memory until CloseKey writes the file (or at once, after
// every write, when LazyWrite is off); a registry object destroyed with
// unwritten changes drops them.
//
// Throws ERegistryException for a value that is missing or of another kind,
// and for a write while no key is open; EFileError when the file cannot be
// read or written.
#include "foundation/IniFile.h"
#include "platform/Exception.h"

#include <QString>

enum class TRegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

class ERegistryException : public Exception {
public:
  using Exception::Exception;
};

class TRegistry {
public:
  explicit TRegistry(TRegistryRoot root = TRegistryRoot::CurrentUser, const QString& fileName = DefaultFileName());
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  // The file behind the registry of the current user.
  static QString DefaultFileName();
  static QString RootName(TRegistryRoot root);

  TRegistryRoot RootKey() const { return FRoot; }
  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool value) { FLazyWrite = value; }
  const QString& CurrentPath() const { return FCurrentPath; }

  bool KeyExists(const QString& path);
  // Opens the key for reading and writing; creates it when `canCreate` is set.
  // False when the key does not exist and may not be created.
  bool OpenKey(const QString& path, bool canCreate);
  // Opens an existing key for reading only.
  bool OpenKeyReadOnly(const QString& path);
  // Writes pending changes and closes the key.
  void CloseKey();

  bool ValueExists(const QString& name) const;
  QString ReadString(const QString& name) const;
  qint32 ReadInteger(const QString& name) const;
  bool ReadBool(const QString& name) const;
  void WriteString(const QString& name, const QString& value);
  void WriteInteger(const QString& name, qint32 value);
  void WriteBool(const QString& name, bool value);

private:
  QString SectionOf(const QString& path) const;
  void Reload();
  void CheckWritable() const;
  void Flush();

  TRegistryRoot FRoot;
  QString FFileName;
  TMemIniFile FIni;
  QString FCurrentPath;
  QString FSection;
  bool FOpen = false;
  bool FReadOnly = false;
  bool FDirty = false;
  bool FLazyWrite = true;
};
