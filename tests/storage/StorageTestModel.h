#pragma once
// A small data model and store for the store's tests, shaped like the
// ledger's:
//   book (21) -- company (22), a plain sub-object linked by the book's 305
//             -- months (20), a list linked by the months' 282
//   month     -- entries (18), a list linked by the entries' 232
//   entry     -- customer (16), referential, linked by the entry's 242
//             -- VAT record (43), linked by the entry's 244
//   VAT record -- VAT items (19), a list linked by the items' 262
//   book, company -- notes (41), a list linked by the notes' 840 with the
//             owner's type number in 841 (one note container for two owners)
// Customers have a dictionary (17, entry property 222) and a duplicate test
// (same VAT id, else same name). TVersionedKinds holds one property of every kind
// and one that exists only since "ZK500KRV18".
//
// TStorageTestFactory makes these types (bare when asked) and orders the
// data-format signatures "ZK100KRV12" < "ZK400KRV17" < "ZK500KRV18" <
// "ZK630KRV19"; TTestStorage registers their containers with the ledger's
// archive signatures "ZK100KRV12_BCK" < "ZK110KRV13_BCK" < "ZK120KRV13_BCK".
#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/SelectRequest.h"
#include "datacore/TypedProperties.h"
#include "storage/DBStorageCore.h"
#include "tests/datacore/TestObjects.h"

#include <QByteArrayList>

#include <cstdint>
#include <vector>

namespace StorageTest {

enum TTypes : std::uint16_t {
  CustomerType = 16,
  CustomerDirType = 17,
  EntryType = 18,
  VatItemType = 19,
  MonthType = 20,
  BookType = 21,
  CompanyType = 22,
  AllKindsType = TAllKinds::TypeNumber,
  NoteType = 41,
  VatRecordType = 43,
  MemoryOnlyType = 60,  // a container without file name: never saved or loaded
};

inline const QByteArray CurrentData = "ZK630KRV19";
inline const QByteArray CurrentArchive = "ZK120KRV13_BCK";

class TCustomer : public TBasicDataObject {
public:
  TCustomer(TBasicDataObject* parent = nullptr, std::uint32_t link = 0, bool referential = false)
      : TBasicDataObject(CustomerType, parent, link, referential), Name(this, {}, 202), VatId(this, {}, 204) {}
  bool IsDuplicateOf(const TBasicDataObject* other) const override;

  TVarcharProperty Name;
  TVarcharProperty VatId;
};

class TCustomerDirItem : public TBasicDataObject {
public:
  TCustomerDirItem() : TBasicDataObject(CustomerDirType, nullptr, 0, false), CustomerId(this, 0, 222) {}
  TUnsignedIntegerProperty CustomerId;
};

class TVatItem : public TBasicDataObject {
public:
  TVatItem() : TBasicDataObject(VatItemType, nullptr, 0, false), RecordId(this, 0, 262), Net(this, {}, 263) {}
  TUnsignedIntegerProperty RecordId;
  TCurrencyProperty Net;
};

class TVatRecord : public TBasicDataObject {
public:
  TVatRecord(TBasicDataObject* parent, std::uint32_t link, bool bare)
      : TBasicDataObject(VatRecordType, parent, link, false, bare),
        Rate(this, 23.0, 892),
        Items(bare ? nullptr : new TBasicObjectList(VatItemType, this, 262, 0)) {}
  TDoubleProperty Rate;
  TBasicObjectList* Items;
};

class TEntry : public TBasicDataObject {
public:
  explicit TEntry(bool bare = false)
      : TBasicDataObject(EntryType, nullptr, 0, false, bare),
        MonthId(this, 0, 232),
        Description(this, {}, 235),
        Amount(this, {}, 237),
        CustomerId(this, 0, 242),
        VatRecordId(this, 0, 244),
        Customer(bare ? nullptr : new TCustomer(this, 242, true)),
        VatRecord(bare ? nullptr : new TVatRecord(this, 244, false)) {}
  TUnsignedIntegerProperty MonthId;
  TVarcharProperty Description;
  TCurrencyProperty Amount;
  TUnsignedIntegerProperty CustomerId;
  TUnsignedIntegerProperty VatRecordId;
  TCustomer* Customer;
  TVatRecord* VatRecord;
};

class TMonth : public TBasicDataObject {
public:
  explicit TMonth(bool bare = false)
      : TBasicDataObject(MonthType, nullptr, 0, false, bare),
        BookId(this, 0, 282),
        Number(this, 1, 283),
        Entries(bare ? nullptr : new TBasicObjectList(EntryType, this, 232, 0)) {}
  TUnsignedIntegerProperty BookId;
  TByteProperty Number;
  TBasicObjectList* Entries;
};

class TNote : public TBasicDataObject {
public:
  TNote() : TBasicDataObject(NoteType, nullptr, 0, false), OwnerId(this, 0, 840), OwnerType(this, 0, 841),
            Text(this, {}, 842) {}
  TUnsignedIntegerProperty OwnerId;
  TUnsignedIntegerProperty OwnerType;
  TTextProperty Text;
};

class TCompany : public TBasicDataObject {
public:
  TCompany(TBasicDataObject* parent = nullptr, std::uint32_t link = 0, bool bare = false)
      : TBasicDataObject(CompanyType, parent, link, false, bare),
        Name(this, {}, 332),
        Notes(bare ? nullptr : new TBasicObjectList(NoteType, this, 840, 841)) {}
  TVarcharProperty Name;
  TBasicObjectList* Notes;
};

class TBook : public TBasicDataObject {
public:
  explicit TBook(bool bare = false)
      : TBasicDataObject(BookType, nullptr, 0, false, bare),
        Year(this, 2019, 302),
        CompanyId(this, 0, 305),
        Company(bare ? nullptr : new TCompany(this, 305)),
        Months(bare ? nullptr : new TBasicObjectList(MonthType, this, 282, 0)),
        Notes(bare ? nullptr : new TBasicObjectList(NoteType, this, 840, 841)) {}
  TWordProperty Year;
  TUnsignedIntegerProperty CompanyId;
  TCompany* Company;
  TBasicObjectList* Months;
  TBasicObjectList* Notes;
};

class TScratch : public TBasicDataObject {
public:
  TScratch() : TBasicDataObject(MemoryOnlyType, nullptr, 0, false), Value(this, 0, 901) {}
  TUnsignedIntegerProperty Value;
};

// One property of every kind (the data core's test object), then one stored
// only since "ZK500KRV18" and one more after it.
class TVersionedKinds : public TAllKinds {
public:
  explicit TVersionedKinds(bool bare = false)
      : TAllKinds(bare), Newer(this, 77, 515, "ZK500KRV18"), Last(this, 0, 516) {}

  TIntegerProperty Newer;
  TIntegerProperty Last;
};

class TStorageTestFactory : public TDataObjectFactory {
public:
  inline static const QByteArrayList Signatures = {"ZK100KRV12", "ZK400KRV17", "ZK500KRV18", "ZK630KRV19"};

  TBasicDataObject* CreateObject(std::uint16_t typeId, bool bare) const override;
  bool IsSignatureNotOlder(const QByteArray& columnSignature, const QByteArray& dataSignature) const override;
  bool IsKnownSignature(const QByteArray& signature) const override { return Signatures.contains(signature); }
};

// Registers the factory once and makes it the default.
void InstallStorageTestFactory();

class TTestStorage : public Dbstorage::TDBStorageCore {
public:
  inline static const QByteArrayList ArchiveSignatures = {"ZK100KRV12_BCK", "ZK110KRV13_BCK", "ZK120KRV13_BCK"};

  TTestStorage();

  void ExecuteQuery(TSelectRequest& record) override;
  bool IsValidArchiveSignature(const QByteArray& signature) override;
  bool IsSignatureNotOlder(const QByteArray& storedSince, const QByteArray& archiveSignature) override;
  void AfterContainerLoaded(Dbstorage::TGlobalContainer* container) override;
  void AfterLoad(const Dbstorage::TArchiveInformation& information) override;

  // What the hooks saw during the last load.
  std::vector<std::uint32_t> LoadedTypes;
  QByteArray LoadedArchive;
};

// The ids the container holds, in container order.
std::vector<std::uint32_t> IdsOf(const Dbstorage::TGlobalContainer* container);

}  // namespace StorageTest
