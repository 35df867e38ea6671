/*
 * Reads the months that hold VAT lines from the store once and answers from that list whether a
 * period comes before the first of them.
 */
#include "declarations/VatLinesStart.h"

#include "datacore/NetworkExceptions.h"
#include "datacore/SelectRequest.h"
#include "datacore/ServerInterfaces.h"
#include "foundation/StorageTexts.h"
#include "ledger/VatLineMonthsQuery.h"

#include <utility>

namespace Zkdataspace {

TVatLinesStart::TVatLinesStart(std::vector<TDateTime> months) : FMonths(std::move(months)) {}

TVatLinesStart TVatLinesStart::Read() {
  TSelectRequest request;
  request.QueryId = VatLineMonthsQueryId;
  Network::DirectServer().DirectSelect(&request);
  // With a single column, Values holds one cell per row, so each cell is one month.
  if (request.Symbols.size() != 1) {
    Network::RaiseInvalidResponse(QStringLiteral("VAT line months"));
  }
  std::vector<TDateTime> months;
  months.reserve(static_cast<std::size_t>(request.Values.size()));
  for (const QByteArray& cell : request.Values) {
    months.push_back(DbStrToDate(QString::fromLatin1(cell)));
  }
  return TVatLinesStart(std::move(months));
}

bool TVatLinesStart::HoldsLineUpTo(TDateTime last) const {
  // Looking at the front alone is enough because the months are ascending, an order the
  // constructor takes as given. For 2018-03-31 the comparison is with 2018-03-01.
  return !FMonths.empty() && FMonths.front() <= FirstDayOfMonth(DateOf(last));
}

std::optional<TDateTime> TVatLinesStart::FirstMonth() const {
  if (FMonths.empty()) {
    return std::nullopt;
  }
  return FMonths.front();
}

}  // namespace Zkdataspace
