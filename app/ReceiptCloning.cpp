#include "app/ReceiptCloning.h"

#include "foundation/Clock.h"
#include "foundation/DateTime.h"
#include "ledger/BasicDocument.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/InternalReceipt.h"

namespace ClientCalls {

namespace {

// A new copy of a document without its number and its booking, issued today.
void CloneDocument(Zkdataspace::TBasicDocument& receipt, const Zkdataspace::TBasicDocument& source)
{
  receipt.AssignAsNew(&source, false);
  if (receipt.DocumentData == nullptr) return;
  receipt.DocumentData->SeqNo = QString();
  receipt.DocumentData->IssueDate = Date();
  receipt.DocumentData->BookItem = 0u;
}

}  // namespace

bool InitNewInternalReceipt(Zkdataspace::TInternalReceipt&)
{
  return true;
}

bool CloneInternalReceipt(Zkdataspace::TInternalReceipt& receipt, const Zkdataspace::TInternalReceipt& source)
{
  CloneDocument(receipt, source);
  if (receipt.ReceiptData != nullptr) receipt.ReceiptData->TransactionDate = Date();
  return true;
}

bool InitNewCostUpdateReceipt(Zkdataspace::TCostUpdateReceipt& receipt, int month, int year)
{
  if (month == 0 || year == 0) return true;
  TDateTime firstDay = 0;
  if (!TryEncodeDate(year, month, 1, firstDay)) return false;
  const TDateTime nextMonth = month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
  if (receipt.DocumentData != nullptr) receipt.DocumentData->IssueDate = nextMonth - 1;
  if (receipt.ReceiptData != nullptr) {
    receipt.ReceiptData->UpdateMonth = static_cast<std::uint32_t>(month);
    receipt.ReceiptData->UpdateYear = static_cast<std::uint32_t>(year);
  }
  return true;
}

bool CloneCostUpdateReceipt(Zkdataspace::TCostUpdateReceipt& receipt, const Zkdataspace::TCostUpdateReceipt& source)
{
  // The copy updates the costs of the same month and year as its source:
  // the period is the one thing of a receipt the user copies it for, and
  // today's may be one no book is kept for.
  CloneDocument(receipt, source);
  return true;
}

}  // namespace ClientCalls
