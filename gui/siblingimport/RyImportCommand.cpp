#include "gui/siblingimport/RyImportCommand.h"

#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/ledger/BookItemsFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "siblingimport/RyToZkConverter.h"
#include "gui/siblingimport/ImportedBookItemsWnd.h"
#include "gui/siblingimport/RyConversionWnd.h"

#include <vector>

namespace {

using Zkdataspace::TBookItem;
using Zkdataspace::TBookItemsList;

// The user's choices, as the converter takes them. VAT is booked only for a
// book that keeps VAT records.
void FillSettings(TRyToZkConverter& converter, const TRyConversionWnd& window, const TBookItemsFrame& frame)
{
  const Zkdataspace::TBook* book = frame.Book();
  converter.DocumentKinds = window.GetDocumentKinds();
  converter.DateFrom = window.GetDateFrom();
  converter.DateTo = window.GetDateTo();
  converter.GeneralSalesAccount = window.GetGeneralSalesAccount();
  converter.DomesticVatQualification = window.GetDomesticVatQualification();
  converter.ICVatQualification = window.GetICVatQualification();
  converter.ExportVatQualification = window.GetExportVatQualification();
  converter.InternalAccount = window.GetInternalAccount();
  converter.InternalVatQualification = window.GetInternalVatQualification();
  converter.RRAccount = window.GetRRAccount();
  converter.RRVatQualification = window.GetRRVatQualification();
  converter.Directory = window.GetCompanyDirectory();
  converter.BookIntoVat = book != nullptr && static_cast<bool>(book->VatTaxable) && window.GetBookIntoVat();
  converter.VatBookingMethod = window.GetVatBookingMethod();
  converter.BookIntoPkpir = window.GetBookIntoPkpir();
  converter.PkpirBookingMethod = window.GetPkpirBookingMethod();
}

// Shows the review window for the list; the entries the user did not tick
// when it closed with OK, none otherwise. The window never keeps the list
// after this.
bool Review(TImportedBookItemsWnd& window, TBookItemsList& items, std::vector<TBookItem*>& unticked)
{
  struct TRelease {
    TImportedBookItemsWnd& Window;
    ~TRelease()
    {
      Window.FItems = nullptr;
      Window.LoadItems();
    }
  } release{window};
  window.FItems = &items;
  window.LoadItems();
  if (RunModal(window) != mrOk) return false;
  for (int i = 0; i < items.GetCount(); ++i) {
    auto* entry = static_cast<TBookItem*>(items.GetItem(i));
    if (!window.IsItemChecked(entry)) unticked.push_back(entry);
  }
  return true;
}

}  // namespace

void ImportBookItems(TBookItemsFrame& frame, TRyConversionWnd& conversionWnd, TImportedBookItemsWnd& importedItemsWnd,
                     const TRyConverterMaker& makeConverter)
{
  if (frame.Items() == nullptr) return;
  // The window keeps no month of a book that may be closed after this.
  struct TRelease {
    TRyConversionWnd& Window;
    ~TRelease() { Window.FMonth = nullptr; }
  } release{conversionWnd};
  conversionWnd.ReloadCompanies();
  for (;;) {
    conversionWnd.FMonth = frame.Month();
    if (RunModal(conversionWnd) != mrOk) return;

    std::unique_ptr<TRyToZkConverter> converter =
        makeConverter ? makeConverter() : std::make_unique<TRyToZkConverter>();
    FillSettings(*converter, conversionWnd, frame);
    TBookItemsList items;
    converter->BookItems = &items;
    {
      TWaitCursor wait;
      converter->Convert();
    }
    // Documents that could not be read or booked are never dropped silently.
    if (const QString problems = converter->ProblemsText(); !problems.isEmpty()) WarnMsg(problems);
    if (items.GetActiveCount() == 0) {
      NotifyMsg(VRT_LngStrW("RYCONVERSIONWNDMESSAGES", "NothingFound"));
      continue;
    }
    std::vector<TBookItem*> unticked;
    if (!Review(importedItemsWnd, items, unticked)) continue;

    TWaitCursor wait;
    for (TBookItem* entry : unticked) items.DeleteItem(entry);
    const bool summary = converter->BookIntoPkpir && converter->PkpirBookingMethod == RyPkpirSummary;
    TBookItemsList summaryItems;
    if (summary) {
      converter->SummaryBookItems = &summaryItems;
      converter->SummarizeBookItems();
    }
    if (converter->BookIntoVat || (converter->BookIntoPkpir && converter->PkpirBookingMethod == RyPkpirEachDocument))
      frame.Items()->AppendCopiesOf(items);
    if (summary) frame.Items()->AppendCopiesOf(summaryItems);
    frame.RefreshRows();
    frame.SaveBook();
    return;
  }
}
