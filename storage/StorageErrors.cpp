/*
 * Builds each exception's message at construction, with the code or signature also kept as a
 * field, so a handler need not parse the text.
 */
#include "storage/StorageErrors.h"

#include "storage/IndexLimits.h"

namespace Dbstorage {

EStorageError::EStorageError(std::uint32_t code) : Exception(QString::number(code)), FCode(code) {}

ELaterFormat::ELaterFormat(const QByteArray& signature)
  : Exception(QStringLiteral("Written by a later version of the program, data format %1")
                  .arg(QString::fromLatin1(signature))),
    FSignature(signature)
{
}

EMaxIndexSizeExceeded::EMaxIndexSizeExceeded()
    : Exception(QStringLiteral("Max index size (%1) exceeded.").arg(MaxIndexKey)) {}

void CheckIndexKey(std::uint32_t key) {
  // The limit itself passes: 52428800 is accepted, 52428801 throws.
  if (key > MaxIndexKey) {
    throw EMaxIndexSizeExceeded();
  }
}

}  // namespace Dbstorage
