/*
 * Holds the rows of a VAT register and works out which tax rates occur in them. A register creates
 * its list of rows when it is constructed. The three rate getters go through CollectRates, which
 * scans the rows anew on each call, so a rate's index holds only as long as the rows do not
 * change.
 */
#include "ledger/VatRegister.h"

#include "datacore/DateTimeProperties.h"
#include "ledger/ZkObjectTypes.h"

#include <algorithm>
#include <cstddef>

namespace Zkdataspace {

TVatRegisterRecord::TVatRegisterRecord(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::VatRegisterRecord, parent, linkColumn, false, bare),
      SerialNo(this, QString(), 482),
      DateOfIssue(this, ZeroDate, 483),
      SecondDate(this, ZeroDate, 484),
      CustomerName(this, QString(), 485),
      CustomerAddress(this, QString(), 486),
      CustomerNip(this, QString(), 487),
      TaxRate(this, 0.0, 488),
      NetValue(this, Currency(), 489),
      TaxAmount(this, Currency(), 490),
      GrossValue(this, Currency(), 491),
      TotalNet(this, Currency(), 492),
      TotalTax(this, Currency(), 493),
      TotalGross(this, Currency(), 494),
      SalesType(this, 0, 495),
      BookItemPos(this, 0, 496),
      VatRegisterId(this, 0, 497) {}

TVatRegisterRecordsList::TVatRegisterRecordsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TBasicObjectList(ZkType::VatRegisterRecord, parent, linkColumn, 0) {}

TVatRegisterRecord* TVatRegisterRecordsList::GetRecord(int index) const {
  return dynamic_cast<TVatRegisterRecord*>(GetItem(index));
}

TVatRegisterRecord* TVatRegisterRecordsList::GetActiveRecord(int index) const {
  return dynamic_cast<TVatRegisterRecord*>(GetActiveItem(index));
}

void TVatRegisterRecordsList::CollectRates(std::vector<double>& rates) const {
  rates.clear();
  for (int i = 0; i < GetCount(); ++i) {
    const TVatRegisterRecord* row = GetRecord(i);
    if (row == nullptr || row->Deleted) {
      continue;
    }
    const double rate = row->TaxRate;
    if (std::find(rates.begin(), rates.end(), rate) == rates.end()) {
      rates.push_back(rate);
    }
  }
  // Sorting makes the index used by GetRate independent of the order of the rows, with negative
  // rates first: rows at 23, -1, 8 and 23 give -1, 8, 23, so GetRate(0) is -1 and
  // GetPositiveRateCount is 2.
  std::sort(rates.begin(), rates.end());
}

double TVatRegisterRecordsList::GetRate(int index) const {
  std::vector<double> rates;
  CollectRates(rates);
  // An index out of range gives 0.0, which is also a valid rate; GetRateCount tells the two apart.
  return index >= 0 && static_cast<std::size_t>(index) < rates.size() ? rates[static_cast<std::size_t>(index)] : 0.0;
}

int TVatRegisterRecordsList::GetRateCount() const {
  std::vector<double> rates;
  CollectRates(rates);
  return static_cast<int>(rates.size());
}

int TVatRegisterRecordsList::GetPositiveRateCount() const {
  std::vector<double> rates;
  CollectRates(rates);
  return static_cast<int>(std::count_if(rates.begin(), rates.end(), [](double rate) { return rate > 0.0; }));
}

// Records is created whatever the third argument says, unlike the Items of a TVatRecord; 497 is
// the column the rows declare for VatRegisterId.
TVatRegister::TVatRegister(TBasicDataObject* parent, std::uint16_t linkColumn, bool)
    : TBasicDataObject(ZkType::VatRegister, parent, linkColumn, false),
      Records(new TVatRegisterRecordsList(this, 497)) {}

}  // namespace Zkdataspace
