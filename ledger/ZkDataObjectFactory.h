#pragma once
// The ledger's object factory and its data-format signatures.
//
// TZkDataObjectFactory makes a ledger business object from its object type id
// (ZkObjectTypes.h) by a plain switch, and judges the ledger's data-format
// signatures: ten-character texts, one per format the program has written,
// oldest first. A signature's order is its place in that list (1 the oldest);
// any other text, the empty one included, has order 0. Stored data of a
// signature holds a column when the column's signature is not newer than it,
// so a column signed with an unknown or empty text exists in every format,
// while data of an unknown signature holds only such columns. "TMP" marks a
// column that is never stored.
//
// The start-up registers the one static factory (ZkDataObjectFactory) as the
// default of the data core's registry. Nothing here throws; an id the factory
// does not know gives null.
#include "datacore/DataObjectFactory.h"

#include <QByteArray>

#include <array>
#include <cstdint>

class TBasicDataObject;

namespace Zkdataspace {

// The data-format signatures, oldest first; the program writes the last.
inline constexpr std::array<const char*, 21> ZkDataSignatures = {
    "ZK100KRV12", "ZK110KRV13", "ZK120KRV13", "ZK130KRV13", "ZK200KRV14", "ZK210KRV15",
    "ZK300KRV16", "ZK310KRV16", "ZK400KRV17", "ZK410KRV17", "ZK420KRV17", "ZK500KRV18",
    "ZK510KRV18", "ZK600KRV19", "ZK610KRV19", "ZK620KRV19", "ZK630KRV19", "ZK640KRV19",
    "ZK650KRV19", "ZK660KRV19", "ZK670KRV19",
};
// The archive signatures that head a data file, oldest first; their order is
// the store's to judge.
inline constexpr std::array<const char*, 3> ZkArchiveSignatures = {
    "ZK100KRV12_BCK",
    "ZK110KRV13_BCK",
    "ZK120KRV13_BCK",
};

// The signature's place 1 .. 20 in ZkDataSignatures by exact, case-sensitive
// comparison of the whole text; 0 for any other text.
unsigned ZkSignatureOrder(const QByteArray& signature);

class TZkDataObjectFactory : public TDataObjectFactory {
public:
  // A new ledger object of the type id, without parent or link, owned by the
  // caller. A bare object is made without its owned sub-objects and item
  // lists (the store keeps every type in a container of its own); otherwise
  // they are made empty. Null for an id the ledger has no class for: the
  // VAT-7 classes (30, 31, 52 to 57 and 61) belong to the declarations.
  TBasicDataObject* CreateObject(std::uint16_t typeId, bool bare) const override;
  // False when the column's signature is "TMP"; otherwise whether the
  // column's order is not above the data's.
  bool IsSignatureNotOlder(const QByteArray& columnSignature, const QByteArray& dataSignature) const override;
  // True exactly for the ledger's data-format signatures.
  bool IsKnownSignature(const QByteArray& signature) const override;
};

// The one factory of the program, alive for the whole run.
TZkDataObjectFactory& ZkDataObjectFactory();

// Whether `signature` is one of this program's family that a later version
// wrote: a data-format signature ("ZK" + three-digit number + "KRV" +
// two-digit year) or an archive signature (the same + "_BCK") that is not
// in its list (ZkDataSignatures, ZkArchiveSignatures) and orders after the
// list's last by its number, then by its year. False for any other text.
bool IsLaterZkSignature(const QByteArray& signature);

}  // namespace Zkdataspace
