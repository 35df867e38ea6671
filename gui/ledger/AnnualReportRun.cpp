#include "gui/ledger/AnnualReportRun.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/ledger/AnnualBookReportWnd.h"
#include "gui/ledger/AnnualReportParamsWnd.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/Partner.h"

namespace {

// The chosen partner of the company: its id, full name and share; the whole
// business (0, empty, 0) when none is chosen or the company lacks it.
void SetPartner(TAnnualBookReportWnd& report, const TAnnualReportParamsWnd& params, const Zkdataspace::TBook* book)
{
  report.FPartnerId = 0;
  report.FPartnerName.clear();
  report.FPartnerShare = 0;
  if (!params.IsPartnerSelected() || book == nullptr || book->Company == nullptr ||
      book->Company->Partners == nullptr)
    return;
  const std::uint32_t id = params.GetSelectedPartnerId();
  const Zkdataspace::TPartnersList& partners = *book->Company->Partners;
  for (int i = 0; i < partners.GetCount(); ++i) {
    const Zkdataspace::TPartner* partner = partners.GetItem(i);
    if (id == 0 || static_cast<std::uint32_t>(partner->Id) != id) continue;
    report.FPartnerId = id;
    report.FPartnerName = partner->GetFullName();
    report.FPartnerShare = partner->Share;
    return;
  }
}

void ShowReport(TAnnualBookReportWnd& report)
{
  {
    TWaitCursor wait;
    report.ExecuteQuery();
    report.ShowQueryResult();
  }
  // No closed month: said instead of an empty table; the parameters come
  // back, where the option can be unticked.
  if (report.FoundNoClosedMonth()) {
    NotifyMsg(VRT_LngStrW("ANNUALBOOKREPORTMESSAGES", "NoClosedMonth"));
    return;
  }
  RunModal(report);
}

}  // namespace

void RunAnnualReport(TAnnualReportParamsWnd& params, TAnnualBookReportWnd& report, Zkdataspace::TBook* book)
{
  params.FBook = book;
  if (book == nullptr) params.Prepare();
  for (;;) {
    if (book != nullptr) params.Prepare();
    if (RunModal(params) != mrOk) return;
    const Zkdataspace::TBook* first = book != nullptr ? book : params.GetCheckedBook(0);
    if (first == nullptr) return;
    SetPartner(report, params, first);
    report.FShowContributions = params.GetShowContributions();
    report.FIncludeStockTakings = params.GetIncludeStockTakings();
    report.FClosedMonthsOnly = params.GetClosedMonthsOnly();
    report.FYear = static_cast<std::uint32_t>(static_cast<std::int32_t>(first->Year));
    if (book != nullptr) {
      report.FBookId = book->Id;
    } else {
      report.ClearBooks();
      for (int i = 0; i < params.GetCheckedBookCount(); ++i) report.AddBook(params.GetCheckedBookId(i));
    }
    ShowReport(report);
  }
}
