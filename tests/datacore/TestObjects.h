#pragma once
// A small object model for the tests of typed properties and the business
// object base, shaped like the ledger's: an entry with a customer and a VAT
// record as plain sub-objects (linked through the entry's properties 242 and
// 243) and the VAT record's list of VAT items (linked by the items' 262).
//
// TTestObjectFactory makes these types and judges signatures as the ledger's
// stand-in factory does ("ZK100KRV12" < "ZK400KRV17" < "ZK630KRV19").
#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/TypedProperties.h"
#include "tests/datacore/TestFactories.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

// One property of every kind, in the order of their type codes.
class TAllKinds : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 40;

  explicit TAllKinds(bool bare = false)
      : TBasicDataObject(TypeNumber, nullptr, 0, false, bare),
        Flag(this, true, 501),
        Integer(this, -7, 502),
        Unsigned(this, 7, 503),
        Double(this, 1.5, 504),
        Money(this, Currency::FromRaw(123400), 505),
        Varchar(this, QStringLiteral("ab"), 506),
        Stamp(this, 43739.75, 507),
        Date(this, 43739.75, 508),
        Time(this, 43739.75, 509),
        Text(this, QStringLiteral("notes"), 510),
        Blob(this, nullptr, 511),
        Byte(this, 200, 513),
        Word(this, 60000, 514) {}

  TBooleanProperty Flag;
  TIntegerProperty Integer;
  TUnsignedIntegerProperty Unsigned;
  TDoubleProperty Double;
  TCurrencyProperty Money;
  TVarcharProperty Varchar;
  TDateTimeProperty Stamp;
  TDateProperty Date;
  TTimeProperty Time;
  TTextProperty Text;
  TBlobProperty Blob;
  TByteProperty Byte;
  TWordProperty Word;
};

class TTestCustomer : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 16;

  TTestCustomer(TBasicDataObject* parent, std::uint32_t linkColumn, bool referential)
      : TBasicDataObject(TypeNumber, parent, linkColumn, referential),
        Name(this, QString(), 202),
        TaxId(this, QString(), 203) {}

  TVarcharProperty Name;
  TVarcharProperty TaxId;
};

class TTestVatItem : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 19;

  TTestVatItem() : TBasicDataObject(TypeNumber, nullptr, 0, false), RecordId(this, 0, 262), Net(this, {}, 263) {}

  TUnsignedIntegerProperty RecordId;
  TCurrencyProperty Net;
};

class TTestVatRecord : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 20;

  TTestVatRecord(TBasicDataObject* parent, std::uint32_t linkColumn, bool bare)
      : TBasicDataObject(TypeNumber, parent, linkColumn, false, bare),
        Period(this, QStringLiteral("2019-10"), 271),
        Items(bare ? nullptr : new TBasicObjectList(TTestVatItem::TypeNumber, this, 262, 0)) {}

  TTestVatItem* AddItem(Currency net) {
    auto* item = new TTestVatItem();
    Items->AddItem(item);
    item->Net = net;
    return item;
  }

  TVarcharProperty Period;
  TBasicObjectList* Items;  // a sub-object: owned through SubObjects
};

// A ledger entry: its customer (referential when asked) and its VAT record,
// both made unless the entry is bare.
class TTestEntry : public TBasicDataObject {
public:
  static constexpr std::uint16_t TypeNumber = 18;

  explicit TTestEntry(bool bare = false, bool referentialCustomer = false)
      : TBasicDataObject(TypeNumber, nullptr, 0, false, bare),
        Number(this, 0, 231),
        Description(this, QString(), 236),
        CustomerId(this, 0, 242),
        VatRecordId(this, 0, 243),
        Amount(this, {}, 238),
        Customer(bare ? nullptr : new TTestCustomer(this, 242, referentialCustomer)),
        VatRecord(bare ? nullptr : new TTestVatRecord(this, 243, false)) {}

  TUnsignedIntegerProperty Number;
  TVarcharProperty Description;
  TUnsignedIntegerProperty CustomerId;
  TUnsignedIntegerProperty VatRecordId;
  TCurrencyProperty Amount;
  TTestCustomer* Customer;
  TTestVatRecord* VatRecord;
};

class TTestObjectFactory : public TLedgerTestFactory {
public:
  TBasicDataObject* CreateObject(std::uint16_t typeId, bool bare) const override {
    switch (typeId) {
      case TAllKinds::TypeNumber:
        return new TAllKinds(bare);
      case TTestEntry::TypeNumber:
        return new TTestEntry(bare);
      case TTestVatItem::TypeNumber:
        return new TTestVatItem();
      default:
        return nullptr;
    }
  }
};

// Installs the test factory as the program's default.
inline void InstallTestObjectFactory() {
  static TTestObjectFactory factory;
  RegisterDataObjectFactory(&factory);
  SetDefaultDataObjectFactory(&factory);
}

// The bytes a property writes.
inline QByteArray Written(const TObjectProperty& property) {
  QByteArray bytes;
  QBuffer stream(&bytes);
  stream.open(QIODevice::WriteOnly);
  property.WriteToStream(&stream);
  return bytes;
}

// Reads the property from the bytes under the signature; returns how many
// bytes it took.
inline qint64 ReadInto(TObjectProperty& property, const QByteArray& bytes,
                       const QByteArray& signature = "ZK630KRV19") {
  QByteArray data = bytes;
  QBuffer stream(&data);
  stream.open(QIODevice::ReadOnly);
  property.ReadFromStream(&stream, signature);
  return stream.pos();
}
