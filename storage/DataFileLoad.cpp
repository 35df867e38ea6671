#include "storage/DataFileLoad.h"

#include "datacore/StorageExceptions.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace Dbstorage {

Platform::TAtomicFile::TNames CopyNames(const QString& path)
{
  return [path](int number) {
    return path + QStringLiteral("_bck") + (number <= 1 ? QString() : QString::number(number));
  };
}

QString CopyAside(const QString& path)
{
  try {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {};
    return Platform::TAtomicFile::WriteNew(CopyNames(path), bytes);
  } catch (const std::exception&) {
    return {};
  }
}

QString RepeatedIdsText(const std::vector<TDBStorageCore::TRepeatedIds>& repeated)
{
  QStringList types;
  for (const TDBStorageCore::TRepeatedIds& type : repeated) {
    QStringList ids;
    for (const std::uint32_t id : type.Ids) ids << QString::number(id);
    types << QString::number(type.TypeId) + QStringLiteral(": ") + ids.join(QStringLiteral(", "));
  }
  return types.join(QStringLiteral("; "));
}

TDataFileLoad LoadDataFile(TDBStorageCore& store, const QString& path)
{
  TDataFileLoad result;
  if (!QFileInfo::exists(path)) return result;
  try {
    store.LoadFromFile(path);
    result.State = store.GetRepeatedIds().empty() ? TDataFileState::Loaded : TDataFileState::RepeatedIds;
  } catch (const ECorruptedStorage&) {
    result.State = TDataFileState::Damaged;
    result.MessageKey = "ErrorInvalidDataFile";
    result.MessageArgs = {path};
  } catch (const Exception& error) {
    result.State = TDataFileState::Unreadable;
    result.MessageKey = "ErrorInaccessibleDataFile";
    result.MessageArgs = {path, error.Message()};
  }
  if (result.State == TDataFileState::RepeatedIds) {
    result.Repeated = store.GetRepeatedIds();
    result.MessageKey = "WarningRepeatedIds";
    result.MessageArgs = {path, RepeatedIdsText(result.Repeated)};
  }
  if (result.State != TDataFileState::Loaded) {
    result.CopyPath = CopyAside(path);
    result.CopiedAside = !result.CopyPath.isEmpty();
  }
  return result;
}

}  // namespace Dbstorage
