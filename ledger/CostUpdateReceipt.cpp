/*
 * Sets up cost-update receipts and their data, giving each property its starting value and column
 * number.
 */
#include "ledger/CostUpdateReceipt.h"

#include "foundation/Clock.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

// The period defaults to the month and year of Date(), the amount to a default Currency.
TCostUpdateReceiptData::TCostUpdateReceiptData(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::CostUpdateReceiptData, parent, linkColumn, false, bare),
      UpdateMonth(this, static_cast<std::uint32_t>(MonthOf(Date())), 1072),
      UpdateYear(this, static_cast<std::uint32_t>(YearOf(Date())), 1073),
      Amount(this, Currency(), 1074),
      Invoice(this, QString(), 1075),
      PaymentReceipt(this, QString(), 1076) {}

TCostUpdateReceipt::TCostUpdateReceipt(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDocument(parent, linkColumn, bare), ReceiptDataId(this, 0, 1092) {
  // The data is linked at 1092, the column ReceiptDataId also uses, so change both together.
  if (!bare) {
    ReceiptData = new TCostUpdateReceiptData(this, 1092);
  }
  // The base constructor is passed no type, so it is set once that has run.
  TypeId = ZkType::CostUpdateReceipt;
}

}  // namespace Zkdataspace
