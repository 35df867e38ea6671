#include "ledger/ZkDBStorage.h"

#include "datacore/BasicDataObject.h"
#include "foundation/Clock.h"
#include "foundation/TextLookup.h"
#include "ledger/BookItem.h"
#include "ledger/DepreciationEntries.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkDataObjectFactory.h"
#include "ledger/ZkObjectTypes.h"
#include "ledger/ZkPredefinedQueries.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace Dbstorage {

namespace {

// The archive signature since which the employees' and payroll blocks, and
// then the cost-update receipts' blocks, are stored.
constexpr char PayrollArchive[] = "ZK110KRV13_BCK";
constexpr char CostUpdateArchive[] = "ZK120KRV13_BCK";

// One container of the store. The order of this table is the order of the
// blocks in the data file and may never change.
struct TContainerEntry {
  std::uint16_t TypeId;
  const char* FileName;
  const char* StoredSince;   // empty: every archive holds the block
  std::uint32_t OwnerLink;   // the property the owner's item list links by; 0: none
};

using namespace Zkdataspace::ZkType;

constexpr TContainerEntry Containers[] = {
    {Customer, "Data\\customers.dat", "", 0},
    {CustomersDirItem, "Data\\customersdir.dat", "", 0},
    {BookItem, "Data\\bookitems.dat", "", 232},
    {VatItem, "Data\\vatitems.dat", "", 262},
    {BookMonth, "Data\\bookmonths.dat", "", 282},
    {Book, "Data\\books.dat", "", 0},
    {Company, "Data\\companies.dat", "", 0},
    {Partner, "Data\\partners.dat", "", 402},
    {MemoDictItem, "Data\\remarks.dat", "", 0},
    {EquipmentRecordItem, "Data\\equipmentrecorditems.dat", "", 450},
    {EquipmentRecord, "Data\\equipmentrecords.dat", "", 0},
    {BasicDocumentData, "Data\\basicdocumentdata.dat", "", 0},
    {BasicDocument, "Data\\basicdocuments.dat", "", 0},
    {InternalReceiptData, "Data\\internalreceiptdata.dat", "", 0},
    {InternalReceipt, "Data\\internalreceipts.dat", "", 0},
    {BookItemTemplate, "Data\\bookitemtemplates.dat", "", 0},
    {ContributionMonth, "Data\\contributionmonths.dat", "", 767},
    {Contributions, "Data\\contributions.dat", "", 0},
    {FixedAssetsRecord, "Data\\fixedassetsrecords.dat", "", 0},
    {FixedAsset, "Data\\fixedassets.dat", "", 840},
    {DepreciationYear, "Data\\depreciationyears.dat", "", 853},
    {DepreciationMonth, "Data\\depreciationmonths.dat", "", 875},
    {VatRecord, "Data\\vatrecords.dat", "", 0},
    {Employee, "Data\\employees.dat", PayrollArchive, 930},
    {Salary, "Data\\salaries.dat", PayrollArchive, 0},
    {EmployeeContributionMonth, "Data\\employeecontributionmonths.dat", PayrollArchive, 990},
    {EmployeeContributionYear, "Data\\employeecontributionyears.dat", PayrollArchive, 1003},
    {Payroll, "Data\\payrolls.dat", PayrollArchive, 0},
    {IncidentalSalaryItem, "Data\\incidentalsalaryitems.dat", PayrollArchive, 1058},
    {CostUpdateReceiptData, "Data\\costupdatereceiptdata.dat", CostUpdateArchive, 0},
    {CostUpdateReceipt, "Data\\costupdatereceipt.dat", CostUpdateArchive, 0},
};
static_assert(std::size(Containers) == 31);

// The customers are recorded in their dictionary (directory entries, type
// 17); the server reports the customer's name as their index column.
constexpr std::uint32_t CustomerNameColumn = 202;

// The query titled for the customers CSV exchange.
constexpr std::uint32_t CustomersCsvQuery = 24;

// The title keys of the properties that have one, by property id.
struct TColumnTitle {
  std::uint32_t PropertyId;
  const char* Key;
};

constexpr TColumnTitle ColumnTitles[] = {
    {202, "CUSTOMER_NAME"},
    {203, "CUSTOMER_ADDRESS"},
    {204, "CUSTOMER_VATID"},
    {233, "BOOKITEM_ITEM_POS"},
    {234, "BOOKITEM_EVENT_DATE"},
    {235, "BOOKITEM_EVENT_DESCRIPTION"},
    {236, "BOOKITEM_DOCUMENT_SEQ_NO"},
    {237, "BOOKITEM_AMOUNT"},
    {238, "BOOKITEM_ACCOUNT"},
    {240, "BOOKITEM_REMARKS"},
    {241, "BOOKITEM_FREE_COLUMN"},
    {242, "BOOKITEM_CUSTOMER"},
    {243, "BOOKITEM_UNDEFINED_CUSTOMER"},
    {245, "BOOKITEM_SELECTED_PARTNER_ONLY"},
    {246, "BOOKITEM_PARTNER"},
    {247, "BOOKITEM_INVESTMENT"},
    {248, "BOOKITEM_STOCK_TAKING"},
    {249, "BOOKITEM_STOCK_TAKING_TYPE"},
    {286, "BOOKMONTH_SALES"},
    {287, "BOOKMONTH_OTHER_REVENUES"},
    {288, "BOOKMONTH_TOTAL_REVENUES"},
    {289, "BOOKMONTH_TOTAL_COSTS"},
    {290, "BOOKMONTH_INCOME"},
    {291, "BOOKMONTH_RETIREMENT"},
    {292, "BOOKMONTH_TAXATION_BASIS"},
    {293, "BOOKMONTH_TAX"},
    {294, "BOOKMONTH_HEALTH"},
    {295, "BOOKMONTH_TAX_DUE"},
    {296, "BOOKMONTH_INSTALLMENT"},
    {302, "BOOK_YEAR"},
    {303, "BOOK_FIRST_MONTH"},
    {304, "BOOK_VAT_TAXABLE"},
    {305, "BOOK_COMPANY"},
    {317, "BOOK_SALES"},
    {318, "BOOK_OTHER_REVENUES"},
    {319, "BOOK_TOTAL_REVENUES"},
    {320, "BOOK_TOTAL_COSTS"},
    {321, "BOOK_INCOME"},
    {322, "BOOK_MONTH"},
    {482, "VATREGISTERRECORD_SERIAL_NO"},
    {483, "VATREGISTERRECORD_DATE_OF_ISSUE"},
    {485, "VATREGISTERRECORD_CUSTOMER_NAME"},
    {486, "VATREGISTERRECORD_CUSTOMER_ADDRESS"},
    {487, "VATREGISTERRECORD_CUSTOMER_NIP"},
    {488, "VATREGISTERRECORD_TAX_RATE"},
    {489, "VATREGISTERRECORD_NET_VALUE"},
    {490, "VATREGISTERRECORD_TAX_AMOUNT"},
    {491, "VATREGISTERRECORD_GROSS_VALUE"},
    {492, "VATREGISTERRECORD_TOTAL_NET"},
    {493, "VATREGISTERRECORD_TOTAL_TAX"},
    {494, "VATREGISTERRECORD_TOTAL_GROSS"},
    {495, "VATREGISTERRECORD_SALES_TYPE"},
    {496, "VATREGISTERRECORD_BOOK_ITEM_POS"},
    {498, "VATREGISTERRECORD_DATE_OF_SALE"},
    {499, "VATREGISTERRECORD_VAT_DATE"},
    {500, "VATREGISTERRECORD_RECEPTION_DATE"},
    {501, "VATREGISTERRECORD_SALES_TYPE_VALUE"},
    {662, "BASICDOCUMENTDATA_DOCUMENT_TYPE"},
    {663, "BASICDOCUMENTDATA_SEQ_NO"},
    {664, "BASICDOCUMENTDATA_ISSUE_DATE"},
    {665, "BASICDOCUMENTDATA_BOOK_ITEM"},
    {666, "BASICDOCUMENTDATA_REMARKS"},
    {702, "INTERNALRECEIPTDATA_AMOUNT"},
    {703, "INTERNALRECEIPTDATA_TITLE"},
    {704, "INTERNALRECEIPTDATA_TRANSACTION_DATE"},
    {742, "BOOKITEMTEMPLATE_NAME"},
    {743, "BOOKITEMTEMPLATE_TEMPLATE"},
    {893, "VATRECORD_VAT_DATE"},
    {895, "VATRECORD_VAT_QUALIFICATION"},
    {897, "VATRECORD_VAT_SALES_TYPE"},
    {1072, "COSTUPDATERECEIPTDATA_UPDATE_MONTH"},
    {1074, "COSTUPDATERECEIPTDATA_AMOUNT"},
    {1075, "COSTUPDATERECEIPTDATA_INVOICE"},
    {1076, "COSTUPDATERECEIPTDATA_PAYMENT_RECEIPT"},
};
static_assert(std::size(ColumnTitles) == 74);

}  // namespace

TZkDBStorage::TZkDBStorage() {
  TGlobalContainer::TIndexColumns customerColumns;
  customerColumns.Include(CustomerNameColumn);
  for (const TContainerEntry& entry : Containers) {
    const bool customers = entry.TypeId == Customer;
    TGlobalContainer* container =
        RegisterContainer(entry.TypeId, QByteArray(entry.StoredSince), QByteArray(entry.FileName), customers,
                          customers ? CustomersDirItem : 0, customers ? &customerColumns : nullptr);
    if (entry.OwnerLink != 0) {
      container->AddIndex(entry.OwnerLink);
    }
  }
}

void TZkDBStorage::LoadFromStream(QIODevice* stream) {
  FMigrationPending = false;
  // Every object read is first made with its defaults, and the date
  // defaults read the clock: a data file of a few hundred thousand objects
  // would ask the system for the local time that many times. One reading
  // serves the whole load; the values read from the file replace it anyway.
  const TPinnedClock oneMoment(Now());
  TDBStorageCore::LoadFromStream(stream);
}

void TZkDBStorage::AfterContainerLoaded(TGlobalContainer* container) {
  if (container->GetTypeId() != VatRecord) {
    return;
  }
  // An empty or unknown block signature counts as older than every format.
  if (Zkdataspace::ZkDataObjectFactory().IsSignatureNotOlder(VatDatesDataSignature,
                                                             container->GetContainerInformation().Signature)) {
    return;
  }
  FMigrationPending = true;
  for (int i = 0; i < container->GetCount(); ++i) {
    if (auto* record = dynamic_cast<Zkdataspace::TVatRecord*>(container->GetObject(i))) {
      record->ReceptionDate = static_cast<TDateTime>(record->InvoiceDate);
      record->SaleDate = 0.0;
    }
  }
}

void TZkDBStorage::AfterLoad(const TArchiveInformation& /*information*/) {
  RestoreSingleRecords();
  if (!FMigrationPending) {
    return;
  }
  FMigrationPending = false;
  const TGlobalContainer* entries = FindContainer(BookItem);
  TGlobalContainer* records = FindContainer(VatRecord);
  if (entries == nullptr || records == nullptr) {
    return;
  }
  // The sale date of an old record is the event date of the entry it belongs
  // to; a record no entry names keeps the empty date.
  for (int i = 0; i < entries->GetCount(); ++i) {
    const auto* entry = dynamic_cast<const Zkdataspace::TBookItem*>(entries->GetObject(i));
    if (entry == nullptr) {
      continue;
    }
    if (auto* record = dynamic_cast<Zkdataspace::TVatRecord*>(records->FindById(entry->VatRecordId))) {
      record->SaleDate = static_cast<TDateTime>(entry->EventDate);
    }
  }
}

void TZkDBStorage::RestoreSingleRecords() {
  // A company begun with an empty database once went on with the ids of the
  // company open before it, so its single records were stored past id 1,
  // where nothing looks for them (and nothing refers to them). The record
  // comes back under id 1 with its default values, as a new file gets it.
  for (const std::uint16_t type : {EquipmentRecord, FixedAssetsRecord, Payroll}) {
    RestoreDefaultObject(type, 1);
  }
}

void TZkDBStorage::DeleteObject(std::uint32_t typeId, std::uint32_t id) { DeleteObjects(typeId, {id}); }

void TZkDBStorage::DeleteObjects(std::uint32_t typeId, const std::vector<std::uint32_t>& ids) {
  Zkdataspace::TEntriesLeaving leaving(*this);
  DeleteObjects(typeId, ids, leaving);
}

void TZkDBStorage::DeleteObjects(std::uint32_t typeId, const std::vector<std::uint32_t>& ids,
                                 Zkdataspace::TEntriesLeaving& leaving) {
  // Every road an entry leaves the store by passes here: deleted from its
  // month's list, its month emptied, its book deleted, a failed store taken
  // back. Its month and book are still stored while it is noted.
  try {
    for (const std::uint32_t id : ids) {
      const std::unique_ptr<TBasicDataObject> tree = StoredTree(typeId, id);
      if (tree == nullptr) continue;
      leaving.NoteTree(*tree);
      RemoveStoredTree(tree.get());
    }
  } catch (...) {
    try {
      leaving.Decide();
    } catch (...) {
      // The error that broke off the removal is the one to report.
    }
    throw;
  }
  leaving.Decide();
}

void TZkDBStorage::ExecuteQuery(TSelectRequest& record) { Zkdataspace::ExecutePredefinedQuery(*this, record); }

QString TZkDBStorage::GetName(std::uint32_t /*number*/) { return {}; }

QString TZkDBStorage::GetQueryTitle(std::uint32_t queryId) {
  if (queryId == CustomersCsvQuery) {
    return TextLookup().GetText("QUERYALIASES", "QRY_CUSTOMERS_CSVLIST");
  }
  return {};
}

const char* TZkDBStorage::ColumnTitleKey(std::uint32_t propertyId) {
  const auto* found = std::lower_bound(std::begin(ColumnTitles), std::end(ColumnTitles), propertyId,
                                       [](const TColumnTitle& title, std::uint32_t id) { return title.PropertyId < id; });
  return found != std::end(ColumnTitles) && found->PropertyId == propertyId ? found->Key : nullptr;
}

QString TZkDBStorage::GetColumnTitle(std::uint32_t propertyId) {
  const char* key = ColumnTitleKey(propertyId);
  return key != nullptr ? TextLookup().GetText("DBALIASES", key) : QString();
}

unsigned TZkDBStorage::ArchiveSignatureOrder(const QByteArray& signature) {
  const auto& known = Zkdataspace::ZkArchiveSignatures;
  for (std::size_t i = 0; i < known.size(); ++i) {
    if (signature == known[i]) {
      return static_cast<unsigned>(i + 1);
    }
  }
  return 0;
}

bool TZkDBStorage::IsValidArchiveSignature(const QByteArray& signature) {
  return ArchiveSignatureOrder(signature) != 0;
}

bool TZkDBStorage::IsSignatureNotOlder(const QByteArray& storedSince, const QByteArray& archiveSignature) {
  if (storedSince == "TMP") {
    return false;
  }
  return ArchiveSignatureOrder(storedSince) <= ArchiveSignatureOrder(archiveSignature);
}

bool TZkDBStorage::IsLaterSignature(const QByteArray& signature) {
  return Zkdataspace::IsLaterZkSignature(signature);
}

TZkDBStorage& ZkDBStorage() {
  // Never destroyed: objects of other subsystems may still reach the store
  // while the process ends.
  static TZkDBStorage* const storage = new TZkDBStorage();
  return *storage;
}

void AfterDatabaseLoaded() {}

}  // namespace Dbstorage
