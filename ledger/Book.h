#pragma once
// One year's ledger book.
//
// TBook (type 21) owns its twelve months in a TBookMonthsList linked by the
// months' property 282, and the company data of the year in a TCompany linked
// at 305; both are made with the book unless it is made bare (then null).
// Books are top-level objects of the store; windows list them in a
// TBooksList, which has no owner. Nothing here throws.
#include "datacore/BasicDataObject.h"
#include "datacore/ItemsListBase.h"
#include "datacore/TypedProperties.h"

#include <cstdint>

namespace Zkdataspace {

class TBookMonthsList;
class TCompany;

class TBook : public TBasicDataObject {
public:
  explicit TBook(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0, bool bare = false);

  // Makes this book a new copy of the source's settings, company data and
  // carried-in values with no entries: twelve new months, and twelve new
  // contribution months for the company and for every partner.
  virtual void InitFromTemplate(const TBook& source);

  TIntegerProperty Year;                       // 302: tax year
  TIntegerProperty FirstMonth;                 // 303: the month the ledger is kept from, 1-12
  TBooleanProperty VatTaxable;                 // 304: VAT records are kept with the ledger
  TUnsignedIntegerProperty CompanyId;          // 305: the owned company data
  // Values carried in from a record kept before the first month (314).
  TCurrencyProperty CarriedSales;              // 306: ledger column 7
  TCurrencyProperty CarriedOtherRevenues;      // 307: column 8
  TCurrencyProperty CarriedGoodsPurchase;      // 308: column 10
  TCurrencyProperty CarriedSideCosts;          // 309: column 11
  TCurrencyProperty CarriedWages;              // 310: column 12
  TCurrencyProperty CarriedOtherExpenses;      // 311: column 13
  TCurrencyProperty CarriedResearchCosts;      // 312: column 16
  TUnsignedIntegerProperty StartingItemPos;    // 313: L.p. of the first entry of a continued record
  TBooleanProperty ContinuesRecord;            // 314
  TVarcharProperty Property315;                // stored, never read
  TTextProperty Property316;                   // stored, never read

  TBookMonthsList* Months = nullptr;  // owned as sub-object; null when bare
  TCompany* Company = nullptr;        // owned as sub-object; null when bare
};

class TBooksList : public TItemsListBase<TBook, 21, 26> {
public:
  explicit TBooksList(TBasicDataObject* parent = nullptr, std::uint16_t linkColumn = 0);
};

}  // namespace Zkdataspace
