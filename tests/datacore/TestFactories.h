#pragma once
// Stand-ins for the two data models' object factories, with the signature
// rules of their data formats and a few business classes each.
//
// The ledger's rule: "TMP" is never older; otherwise each signature has its
// position in the ordered list (1 for the oldest, 0 for a text not in it) and a
// column exists in data whose position is not below the column's.
// The sibling's rule: "TMP" never; an empty data version always; otherwise the
// ordinals compare, and two signatures may share an ordinal.
#include "datacore/BasicDataObject.h"
#include "datacore/DataObjectFactory.h"
#include "tests/datacore/TestProperties.h"

#include <QByteArrayList>

#include <cstdint>

// A ledger customer: type 16, three properties, the last one stored since the
// middle format.
class TLedgerTestCustomer : public TBasicDataObject {
public:
  explicit TLedgerTestCustomer(bool referential = false)
      : TBasicDataObject(16, nullptr, 0, referential),
        Number(this, 0, 202),
        Name(this, QString(), 203),
        Since(this, 7, 204, "ZK400KRV17") {}

  TTestIntegerProperty Number;
  TTestVarcharProperty Name;
  TTestIntegerProperty Since;
};

// The sibling program's customer: the same type number 16, with a column id
// the ledger declares with another kind.
class TSiblingTestCustomer : public TBasicDataObject {
public:
  explicit TSiblingTestCustomer(bool referential = false)
      : TBasicDataObject(16, nullptr, 0, referential), Name(this, 0, 203, "RY191KRV11") {}

  TTestIntegerProperty Name;
};

class TLedgerTestFactory : public TDataObjectFactory {
public:
  inline static const QByteArrayList Signatures = {"ZK100KRV12", "ZK400KRV17", "ZK630KRV19"};

  TBasicDataObject* CreateObject(std::uint16_t typeId, bool referential) const override {
    ++CreateObjectCalls;
    return typeId == 16 ? new TLedgerTestCustomer(referential) : nullptr;
  }
  bool IsSignatureNotOlder(const QByteArray& columnSignature, const QByteArray& dataSignature) const override {
    if (columnSignature == "TMP") {
      return false;
    }
    return Signatures.indexOf(dataSignature) + 1 >= Signatures.indexOf(columnSignature) + 1;
  }
  bool IsKnownSignature(const QByteArray& signature) const override { return Signatures.contains(signature); }

  mutable int CreateObjectCalls = 0;
};

class TSiblingTestFactory : public TDataObjectFactory {
public:
  struct TOrdinal {
    const char* Signature;
    unsigned Ordinal;
  };
  // List order is not the order of ordinals.
  inline static const TOrdinal Ordinals[] = {
      {"RY190KRV10", 1}, {"RY191KRV11", 3}, {"RY194KRV12", 11}, {"RY200KRV12", 7}, {"RY240KRV12", 11},
  };

  TBasicDataObject* CreateObject(std::uint16_t typeId, bool referential) const override {
    return typeId == 16 ? new TSiblingTestCustomer(referential) : nullptr;
  }
  bool IsSignatureNotOlder(const QByteArray& columnSignature, const QByteArray& dataSignature) const override {
    if (columnSignature == "TMP") {
      return false;
    }
    if (dataSignature.isEmpty()) {
      return true;
    }
    return OrdinalOf(columnSignature) <= OrdinalOf(dataSignature);
  }
  bool IsKnownSignature(const QByteArray& signature) const override { return OrdinalOf(signature) != 0; }

private:
  static unsigned OrdinalOf(const QByteArray& signature) {
    for (const TOrdinal& entry : Ordinals) {
      if (signature == entry.Signature) {
        return entry.Ordinal;
      }
    }
    return 0;
  }
};

// The factories the tests install in the program's registry; the ledger's is
// the default unless a test switches it.
TLedgerTestFactory& LedgerTestFactory();
TSiblingTestFactory& SiblingTestFactory();
// Registers both (the ledger's first) and makes the ledger's the default.
void InstallTestFactories();
