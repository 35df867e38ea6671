/*
 * Turns type numbers into new ledger objects and ranks format signatures by their place in the
 * known lists. The rank decides whether data of a given format holds a column, and whether a
 * signature is known at all. A signature that is not listed can still be taken apart into number
 * and year, which separates a later format of the same family from foreign text. Apart from the
 * one shared factory, the code keeps no state.
 */
#include "ledger/ZkDataObjectFactory.h"

#include "ledger/BasicDocument.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/BookMonth.h"
#include "ledger/BookSummary.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/Customer.h"
#include "ledger/Declaration.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/Employee.h"
#include "ledger/EmployeeContributions.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/InternalReceipt.h"
#include "ledger/Partner.h"
#include "ledger/Payroll.h"
#include "ledger/StockTaking.h"
#include "ledger/VatRecord.h"
#include "ledger/VatRegister.h"
#include "ledger/ZkObjectTypes.h"

#include <utility>

namespace Zkdataspace {

// Places count from 1, which leaves 0 for unlisted text. Comparisons rely on the list running from
// oldest to newest, so a new signature belongs at its end.
unsigned ZkSignatureOrder(const QByteArray& signature) {
  for (std::size_t i = 0; i < ZkDataSignatures.size(); ++i) {
    if (signature == ZkDataSignatures[i]) {
      return static_cast<unsigned>(i + 1);
    }
  }
  return 0;
}

// Each call allocates a new object and hands its ownership to the caller, who must also expect
// null for a number without a case. A new type needs its case here before it can be made by
// number.
TBasicDataObject* TZkDataObjectFactory::CreateObject(std::uint16_t typeId, bool bare) const {
  using namespace ZkType;
  switch (typeId) {
    case Customer: return new TCustomer(nullptr, 0, bare);
    case CustomersDirItem: return new TCustomersDirItem(nullptr, 0, bare);
    case BookItem: return new TBookItem(nullptr, 0, bare);
    case VatItem: return new TVatItem(nullptr, 0, bare);
    case BookMonth: return new TBookMonth(nullptr, 0, bare);
    case Book: return new TBook(nullptr, 0, bare);
    case Company: return new TCompany(nullptr, 0, bare);
    case Partner: return new TPartner(nullptr, 0, bare);
    case EquipmentRecordItem: return new TEquipmentRecordItem(nullptr, 0, bare);
    case ZkType::EquipmentRecord: return new TEquipmentRecord(nullptr, 0, bare);
    case VatRegister: return new TVatRegister(nullptr, 0, bare);
    case VatRegisterRecord: return new TVatRegisterRecord(nullptr, 0, bare);
    case DeclarationData: return new TDeclarationData(nullptr, 0, bare);
    case Declaration: return new TDeclaration(nullptr, 0, bare);
    case BasicDocumentData: return new TBasicDocumentData(nullptr, 0, bare);
    case BasicDocument: return new TBasicDocument(nullptr, 0, bare);
    case InternalReceiptData: return new TInternalReceiptData(nullptr, 0, bare);
    case InternalReceipt: return new TInternalReceipt(nullptr, 0, bare);
    case BookItemTemplate: return new TBookItemTemplate(nullptr, 0, bare);
    case ContributionMonth: return new TContributionMonth(nullptr, 0, bare);
    case Contributions: return new TContributions(nullptr, 0, bare);
    case FixedAssetsRecord: return new TFixedAssetsRecord(nullptr, 0, bare);
    case FixedAsset: return new TFixedAsset(nullptr, 0, bare);
    case DepreciationYear: return new TDepreciationYear(nullptr, 0, bare);
    case DepreciationMonth: return new TDepreciationMonth(nullptr, 0, bare);
    case VatRecord: return new TVatRecord(nullptr, 0, bare);
    case Employee: return new TEmployee(nullptr, 0, bare);
    case Salary: return new TSalary(nullptr, 0, bare);
    case EmployeeContributionMonth: return new TEmployeeContributionMonth(nullptr, 0, bare);
    case EmployeeContributionYear: return new TEmployeeContributionYear(nullptr, 0, bare);
    case Payroll: return new TPayroll(nullptr, 0, bare);
    case IncidentalSalaryItem: return new TIncidentalSalaryItem(nullptr, 0, bare);
    case CostUpdateReceiptData: return new TCostUpdateReceiptData(nullptr, 0, bare);
    case CostUpdateReceipt: return new TCostUpdateReceipt(nullptr, 0, bare);
    case StockTakingInfoItem: return new TStockTakingInfoItem(nullptr, 0, bare);
    case StockTakingTable: return new TStockTakingTable(nullptr, 0, bare);
    case BookSummary: return new TBookSummary(nullptr, 0, bare);
    // The VAT-7 data and declarations (30, 31, 52 to 57, 61) and every other
    // number.
    default: return nullptr;
  }
}

// Compares places in the list: a column at place 3 is absent from data at place 2 and present from
// place 3 on. Data with an unlisted signature has place 0, so it lacks every column whose
// signature is listed.
bool TZkDataObjectFactory::IsSignatureNotOlder(const QByteArray& columnSignature,
                                               const QByteArray& dataSignature) const {
  // Most columns carry no signature: they exist in every format. Answering
  // them at once spares two searches of the list for every property of every
  // object a load reads.
  if (columnSignature.isEmpty()) {
    return true;
  }
  // Unlisted text has place 0 and would pass the comparison below, so this test must come before
  // it.
  if (columnSignature == "TMP") {
    return false;
  }
  return ZkSignatureOrder(columnSignature) <= ZkSignatureOrder(dataSignature);
}

// A later format is unknown here too; IsLaterZkSignature tells it from foreign text.
bool TZkDataObjectFactory::IsKnownSignature(const QByteArray& signature) const {
  return ZkSignatureOrder(signature) != 0;
}

namespace {

// The number and year of a signature of the family, {-1, -1} for another
// text. The list's signatures rise by number and year alike.
std::pair<int, int> FamilyPlace(const QByteArray& signature, const QByteArray& suffix) {
  // The length is "ZK", three digits, "KRV" and two digits. ZK500KRV18 gives {500, 18}; with the
  // suffix _BCK, ZK120KRV13_BCK gives {120, 13}.
  constexpr qsizetype Length = 10;
  const auto digits = [&](qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
      const char c = signature[i];
      if (c < '0' || c > '9') return -1;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  // The size is tested first, so the digit reads at 2 to 4 and 8 to 9 stay inside the text.
  if (signature.size() != Length + suffix.size() || !signature.startsWith("ZK") || signature.mid(5, 3) != "KRV" ||
      !signature.endsWith(suffix))
    return {-1, -1};
  const int number = digits(2, 3);
  const int year = digits(8, 2);
  if (number < 0 || year < 0) return {-1, -1};
  return {number, year};
}

// Expects a list that is not empty and ends with its newest signature, since only that last entry
// is compared. The pair compares number before year: {120, 14} is later than {120, 13}, and {130,
// 12} is later than both.
template <std::size_t N>
bool LaterThanList(const QByteArray& signature, const std::array<const char*, N>& list, const QByteArray& suffix) {
  for (const char* known : list)
    if (signature == known) return false;
  const std::pair<int, int> place = FamilyPlace(signature, suffix);
  return place.first >= 0 && place > FamilyPlace(QByteArray(list.back()), suffix);
}

}  // namespace

// The suffix is part of the required length, so a text can fit the data form or the archive form,
// not both.
bool IsLaterZkSignature(const QByteArray& signature) {
  return LaterThanList(signature, ZkDataSignatures, QByteArray()) ||
         LaterThanList(signature, ZkArchiveSignatures, QByteArrayLiteral("_BCK"));
}

// Made at the first call and destroyed at normal program exit, unlike the store, so code running
// during shutdown must not count on it.
TZkDataObjectFactory& ZkDataObjectFactory() {
  static TZkDataObjectFactory factory;
  return factory;
}

}  // namespace Zkdataspace
