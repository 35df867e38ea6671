// The data file as the store loads it: unpacked when it is a zip archive,
// then every block; then saved again when it loaded.
#include "tests/fuzz/FuzzTarget.h"

#include "datacore/DataObjectFactory.h"
#include "foundation/ZipStreams.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkDataObjectFactory.h"

#include <QBuffer>

#include <exception>

ZK_FUZZ_TARGET(DataFile)
{
  static const bool factory = [] {
    RegisterDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
    return SetDefaultDataObjectFactory(&Zkdataspace::ZkDataObjectFactory());
  }();
  (void)factory;
  Dbstorage::TZkDBStorage store;
  store.SetDataSignature(Zkdataspace::ZkDataSignatures.back());
  store.SetArchiveSignature(Dbstorage::TZkDBStorage::CurrentArchiveSignature);
  QByteArray data = input;
  QBuffer stream(&data);
  stream.open(QIODevice::ReadWrite);
  try {
    if (IsZipStream(&stream)) UnzipStreamInPlace(&stream);
    store.LoadFromStream(&stream);
    QBuffer saved;
    saved.open(QIODevice::ReadWrite);
    store.SaveToStream(&saved, false);
  } catch (const std::exception&) {
  }
}
