#pragma once
// A VAT register, built on demand for showing and printing, never stored.
//
// TVatRegister (type 26) always owns its rows in a TVatRegisterRecordsList
// linked by the rows' property 497; there is no bare form. A row,
// TVatRegisterRecord (type 27), is one VAT line of a ledger entry with the
// entry's data and the totals of its VAT record. Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/BasicObjectList.h"
#include "datacore/TypedProperties.h"

#include <cstdint>
#include <vector>

namespace Zkdataspace {

class TVatRegisterRecord : public TBasicDataObject {
public:
  explicit TVatRegisterRecord(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TVarcharProperty SerialNo;           // 482: the entry's document number
  TDateProperty DateOfIssue;           // 483: sales: invoice date; purchases: reception date
  TDateProperty SecondDate;            // 484: sales: date of sale; purchases: VAT date
  TVarcharProperty CustomerName;       // 485
  TVarcharProperty CustomerAddress;    // 486
  TVarcharProperty CustomerNip;        // 487
  TDoubleProperty TaxRate;             // 488
  TCurrencyProperty NetValue;          // 489
  TCurrencyProperty TaxAmount;         // 490
  TCurrencyProperty GrossValue;        // 491
  TCurrencyProperty TotalNet;          // 492: of the entry's VAT record
  TCurrencyProperty TotalTax;          // 493
  TCurrencyProperty TotalGross;        // 494
  TUnsignedIntegerProperty SalesType;  // 495: purchase registers only
  TUnsignedIntegerProperty BookItemPos;  // 496: L.p. of the entry
  TUnsignedIntegerProperty VatRegisterId;  // 497: the owning register (link of its rows list)
};

// The rows of a register; no stored query. The rate operations collect the
// rates of the rows afresh on every call, so they always match the rows.
class TVatRegisterRecordsList : public TBasicObjectList {
public:
  explicit TVatRegisterRecordsList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);

  // The row at the index, counting every row; null outside the list.
  virtual TVatRegisterRecord* GetRecord(int index) const;
  // The index-th row not marked deleted; null when there are fewer.
  virtual TVatRegisterRecord* GetActiveRecord(int index) const;
  // Clears rates and fills it with the distinct rates (exact comparison) of
  // the rows not marked deleted, ascending.
  virtual void CollectRates(std::vector<double>& rates) const;
  // The collected rate at the index; 0 outside them.
  virtual double GetRate(int index) const;
  virtual int GetRateCount() const;
  // The distinct rates above 0 (the special rates are negative).
  virtual int GetPositiveRateCount() const;
};

class TVatRegister : public TBasicDataObject {
public:
  // The flag is taken for the factory's sake: a register always has its rows.
  explicit TVatRegister(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  TVatRegisterRecordsList* Records = nullptr;  // owned as sub-object
};

}  // namespace Zkdataspace
