/*
 * Builds one customers exchange on the first call and returns that same pointer afterwards, so
 * settings changed through it stay in force for later callers.
 */
#include "ledger/ZkDataExchange.h"

#include "ledger/ZkObjectTypes.h"

namespace Zkdataspace {

namespace {

// The store titles its customers query by the same number, CustomersCsvQuery in ZkDBStorage.cpp,
// so the two must change together.
constexpr std::uint32_t CustomersCsvListQuery = 24;
constexpr unsigned ExchangeCustomerNameColumn = 202;
constexpr unsigned CustomerAddressColumn = 203;
constexpr unsigned CustomerVatIdColumn = 204;

}  // namespace

Dataexchange::TCsvExchangeUtility* CustomersCsvExchange()
{
  static Dataexchange::TCsvExchangeUtility* const exchange = [] {
    auto* utility = new Dataexchange::TCsvExchangeUtility();
    Dataexchange::TCsvExchangeItem* customers = utility->AddItem(ZkType::Customer);
    customers->FQueryId = CustomersCsvListQuery;
    customers->FPossibleColumns.Add(ExchangeCustomerNameColumn).Add(CustomerAddressColumn).Add(CustomerVatIdColumn);
    customers->SelectAllColumns();
    customers->FImportAllowed = true;
    return utility;
  }();
  return exchange;
}

}  // namespace Zkdataspace
