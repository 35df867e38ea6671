/*
 * Owns the installed printouts; replacing them hands the old ones to the caller.
 */
#include "gui/ledger/BookPrintouts.h"

#include <utility>

namespace {

std::unique_ptr<TBookPrintouts>& Installed()
{
  // Made at the first call, so it exists however early an installer runs.
  static std::unique_ptr<TBookPrintouts> printouts;
  return printouts;
}

}  // namespace

std::unique_ptr<TBookPrintouts> SetBookPrintouts(std::unique_ptr<TBookPrintouts> printouts)
{
  return std::exchange(Installed(), std::move(printouts));
}

TBookPrintouts* BookPrintouts() { return Installed().get(); }
