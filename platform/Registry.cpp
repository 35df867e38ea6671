/*
 * Answers registry look-ups from a list in memory, or reports every key as missing while no reader
 * is installed. Keys lie in one flat list under their full paths, so a look-up scans the list and
 * a parent is recognised by the text of the path. Setting a value first adds the key with its
 * parents.
 */
#include "platform/Registry.h"

namespace {

const QChar Separator = u'\\';

QString CleanKey(const QString& key)
{
  QString result = key;
  while (result.endsWith(Separator)) result.chop(1);
  while (result.startsWith(Separator)) result.remove(0, 1);
  return result;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The registry of a machine without one: no key opens.
class TEmptyRegistry : public TRegistryReader {
public:
  bool GetKeyNames(const QString&, QStringList&) const override { return false; }
  bool ReadString(const QString&, const QString&, QString&) const override { return false; }
};

const TEmptyRegistry Empty;
const TRegistryReader* Installed = nullptr;

}  // namespace

void TMemoryRegistry::AddKey(const QString& key)
{
  const QStringList parts = CleanKey(key).split(Separator, Qt::SkipEmptyParts);
  QString path;
  for (const QString& part : parts) {
    // The key "A\B\C" adds "A", then "A\B", then "A\B\C", skipping those already there, so parents
    // stand before their children.
    path = path.isEmpty() ? part : path + Separator + part;
    if (Find(path) == nullptr) FKeys.append({path, {}});
  }
}

void TMemoryRegistry::SetString(const QString& key, const QString& name, const QString& value)
{
  AddKey(key);
  auto& values = FKeys[IndexOf(key)].Values;
  for (auto& entry : values) {
    if (SameName(entry.first, name)) {
      entry.second = value;
      return;
    }
  }
  values.append({name, value});
}

qsizetype TMemoryRegistry::IndexOf(const QString& key) const
{
  const QString path = CleanKey(key);
  for (qsizetype i = 0; i < FKeys.size(); ++i)
    if (SameName(FKeys[i].Path, path)) return i;
  return -1;
}

const TMemoryRegistry::TKey* TMemoryRegistry::Find(const QString& key) const
{
  const qsizetype at = IndexOf(key);
  return at < 0 ? nullptr : &FKeys[at];
}

bool TMemoryRegistry::GetKeyNames(const QString& key, QStringList& names) const
{
  const TKey* parent = Find(key);
  if (parent == nullptr) return false;
  names.clear();
  // The closing separator keeps "Soft" from claiming "Software\App" as its own.
  const QString prefix = parent->Path + Separator;
  for (const TKey& entry : FKeys) {
    // Letter case is ignored because a child may have been added with its parent spelled
    // differently.
    if (entry.Path.size() <= prefix.size() || !entry.Path.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString name = entry.Path.mid(prefix.size());
    // A separator left in the remainder marks a deeper descendant, not a direct sub-key.
    if (!name.contains(Separator)) names.append(name);
  }
  return true;
}

bool TMemoryRegistry::ReadString(const QString& key, const QString& name, QString& value) const
{
  const TKey* found = Find(key);
  if (found == nullptr) return false;
  for (const auto& entry : found->Values) {
    if (SameName(entry.first, name)) {
      value = entry.second;
      return true;
    }
  }
  return false;
}

const TRegistryReader& LocalMachineRegistry() { return Installed != nullptr ? *Installed : Empty; }

// Only the pointer is kept, so the reader must outlive its installation.
void SetLocalMachineRegistry(const TRegistryReader* reader) { Installed = reader; }
