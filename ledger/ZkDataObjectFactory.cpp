#include "ledger/ZkDataObjectFactory.h"

#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

unsigned ZkSignatureOrder(const QByteArray& signature) {
  for (std::size_t i = 0; i < ZkDataSignatures.size(); ++i) {
    if (signature == ZkDataSignatures[i]) {
      return static_cast<unsigned>(i + 1);
    }
  }
  return 0;
}

TBasicDataObject* TZkDataObjectFactory::CreateObject(std::uint16_t typeId, bool bare) const {
  switch (typeId) {
    default:
      return nullptr;
  }
}

bool TZkDataObjectFactory::IsSignatureNotOlder(const QByteArray& columnSignature,
                                               const QByteArray& dataSignature) const {
  if (columnSignature == "TMP") {
    return false;
  }
  return ZkSignatureOrder(columnSignature) <= ZkSignatureOrder(dataSignature);
}

bool TZkDataObjectFactory::IsKnownSignature(const QByteArray& signature) const {
  return ZkSignatureOrder(signature) != 0;
}

TZkDataObjectFactory& ZkDataObjectFactory() {
  static TZkDataObjectFactory factory;
  return factory;
}

}  // namespace Zkdataspace
