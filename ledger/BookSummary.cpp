#include "ledger/BookSummary.h"

#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TBookSummary::TBookSummary(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::BookSummary, parent, linkColumn, false, bare),
      Year(this, 0, 1142),
      Revenue(this, Currency(), 1143),
      OpeningStock(this, Currency(), 1144),
      GoodsPurchase(this, Currency(), 1145),
      SideCosts(this, Currency(), 1146),
      ClosingStock(this, Currency(), 1147),
      OtherExpenses(this, Currency(), 1148),
      WagesInKind(this, Currency(), 1149),
      TotalCosts(this, Currency(), 1150),
      Income(this, Currency(), 1151) {}

}  // namespace Zkdataspace
