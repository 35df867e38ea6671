/*
 * Builds the invalid-answer exception from a text looked up when it is thrown.
 */
#include "datacore/NetworkExceptions.h"

#include "foundation/TextLookup.h"

namespace Network {

void RaiseInvalidResponse(const QString& detail) {
  Q_UNUSED(detail);
  throw EInvalidResponse(TextLookup().GetText("NETWORK", "InvalidResponse"));
}

}  // namespace Network
