/*
 * Ranks a signature by an exact search of the table and compares two ranks to tell whether a
 * stamped property exists in data of a version.
 */
#include "siblingimport/RySignatures.h"

namespace Rydataspace {

unsigned RySignatureOrdinal(const QByteArray& signature) {
  for (const TRySignature& known : RyDataSignatures) {
    if (signature == known.Text) {
      return known.Ordinal;
    }
  }
  return 0;
}

bool IsKnownRySignature(const QByteArray& signature) { return RySignatureOrdinal(signature) != 0; }

bool IsRySignatureNotOlder(const QByteArray& stamp, const QByteArray& dataVersion) {
  if (stamp == "TMP") {
    return false;
  }
  if (dataVersion.isEmpty()) {
    return true;
  }
  // RY194KRV12 and RY240KRV12 both rank 11, so each admits the other.
  return RySignatureOrdinal(stamp) <= RySignatureOrdinal(dataVersion);
}

}  // namespace Rydataspace
