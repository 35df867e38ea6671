#pragma once
// Read-only access to the system registry of the machine (the local-machine
// root), where installed programs record their uninstall entries and their
// folders. Keys are paths of names joined by "\", compared without regard
// to letter case. This platform has no such registry: until a reader is
// installed every key counts as missing. TMemoryRegistry holds keys and
// text values in memory, in the order they were added.
#include <QList>
#include <QString>
#include <QStringList>

class TRegistryReader {
public:
  virtual ~TRegistryReader() = default;
  // The names of the key's sub-keys in the registry's order; false when the
  // key cannot be opened.
  virtual bool GetKeyNames(const QString& key, QStringList& names) const = 0;
  // The text value of the key; false when the key cannot be opened or has
  // no such value.
  virtual bool ReadString(const QString& key, const QString& name, QString& value) const = 0;
};

class TMemoryRegistry : public TRegistryReader {
public:
  // Adds the key (and its parents) when missing and sets the value.
  void SetString(const QString& key, const QString& name, const QString& value);
  // Adds the key (and its parents) when missing.
  void AddKey(const QString& key);

  bool GetKeyNames(const QString& key, QStringList& names) const override;
  bool ReadString(const QString& key, const QString& name, QString& value) const override;

private:
  struct TKey {
    QString Path;
    QList<QPair<QString, QString>> Values;
  };
  // The key's place in FKeys; -1 when missing.
  qsizetype IndexOf(const QString& key) const;
  const TKey* Find(const QString& key) const;

  QList<TKey> FKeys;
};

// The local-machine registry; the empty one until another is installed.
const TRegistryReader& LocalMachineRegistry();
// Installs a reader (not owned); null goes back to the empty registry.
void SetLocalMachineRegistry(const TRegistryReader* reader);
