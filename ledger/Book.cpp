/*
 * Builds a year's ledger book with its months and company data, and fills a new book from an
 * existing one. InitFromTemplate copies the source first, then renews the months and the
 * contribution months in that copy, passing over sub-objects that are null.
 */
#include "ledger/Book.h"

#include "foundation/Clock.h"
#include "ledger/BookMonth.h"
#include "ledger/Contributions.h"
#include "ledger/ItemLists.h"
#include "ledger/Partner.h"
#include "ledger/Company.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TBook::TBook(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::Book, parent, linkColumn, false, bare),
      Year(this, YearOf(Date()), 302),
      FirstMonth(this, 1, 303),
      VatTaxable(this, true, 304),
      CompanyId(this, 0, 305),
      CarriedSales(this, Currency(), 306),
      CarriedOtherRevenues(this, Currency(), 307),
      CarriedGoodsPurchase(this, Currency(), 308),
      CarriedSideCosts(this, Currency(), 309),
      CarriedWages(this, Currency(), 310),
      CarriedOtherExpenses(this, Currency(), 311),
      CarriedResearchCosts(this, Currency(), 312, "ZK400KRV17"),
      StartingItemPos(this, 1, 313),
      ContinuesRecord(this, false, 314),
      Property315(this, QString(), 315),
      Property316(this, QString(), 316) {
  // The two links run opposite ways: 282 is a property of the months, 305 the book's own
  // CompanyId.
  if (!bare) {
    Months = new TBookMonthsList(this, 282);
    Company = new TCompany(this, 305);
  }
}

void TBook::InitFromTemplate(const TBook& source) {
  // Must come first: it brings in the source's months and company data, which the steps below work
  // on.
  AssignAsNew(&source, false);
  if (Months != nullptr) {
    // The copied months were never stored: they go at once, so the new book
    // holds exactly its twelve fresh months.
    DiscardInsertedItems(*Months);
    Months->ResetMonths();
  }
  // A book without company data is finished here, its own months already reset.
  if (Company == nullptr) {
    return;
  }
  if (Company->Contributions != nullptr && Company->Contributions->Months != nullptr) {
    Company->Contributions->Months->CreateMonths();
  }
  // Partners hold contributions of their own, so the company's new months do not serve them.
  if (Company->Partners != nullptr) {
    for (TPartner* partner : ActiveItems<TPartner>(*Company->Partners)) {
      if (partner->Contributions != nullptr && partner->Contributions->Months != nullptr) {
        partner->Contributions->Months->CreateMonths();
      }
    }
  }
}

TBooksList::TBooksList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TBook, 21, 26>(parent, linkColumn, 0) {}

}  // namespace Zkdataspace
