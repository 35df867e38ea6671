#include "ledger/BookItem.h"

#include "foundation/Clock.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

TBookItem::TBookItem(TBasicDataObject* parent, std::uint16_t linkColumn, bool bare)
    : TBasicDataObject(ZkType::BookItem, parent, linkColumn, false, bare),
      BookMonthId(this, 0, 232),
      ItemPos(this, 0, 233),
      EventDate(this, Date(), 234),
      EventDescription(this, QString(), 235),
      DocumentSeqNo(this, QString(), 236),
      Amount(this, Currency(), 237),
      Account(this, BookAccount::Sales, 238),
      ResearchDescription(this, QString(), 239, "ZK400KRV17"),
      Remarks(this, QString(), 240),
      FreeColumn(this, Currency(), 241),
      CustomerId(this, 0, 242),
      UndefinedCustomer(this, false, 243),
      VatRecordId(this, 0, 244),
      SelectedPartnerOnly(this, false, 245),
      PartnerId(this, 0, 246),
      Investment(this, false, 247),
      StockTaking(this, false, 248, "ZK510KRV18"),
      StockTakingType(this, 0, 249, "ZK510KRV18") {
  if (!bare) {
    Customer = new TCustomer(this, 242);
    VatRecord = new TVatRecord(this, 244);
  }
}

TBookItemsList::TBookItemsList(TBasicDataObject* parent, std::uint16_t linkColumn)
    : TItemsListBase<TBookItem, 18, 20>(parent, linkColumn, 0) {}

}  // namespace Zkdataspace
