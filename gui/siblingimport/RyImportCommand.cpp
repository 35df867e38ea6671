#include "gui/siblingimport/RyImportCommand.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include "app/AppSaving.h"
#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/ledger/BookItemsFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "siblingimport/RyBookedDocuments.h"
#include "siblingimport/RyToZkConverter.h"
#include "gui/siblingimport/ImportedBookItemsWnd.h"
#include "gui/siblingimport/RyConversionWnd.h"

#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Zkdataspace::TBookItem;
using Zkdataspace::TBookItemsList;

const QByteArray ImportMessages = "RYCONVERSIONWNDMESSAGES";

QString MessageText(const char* key) { return VRT_LngStrW(ImportMessages, key); }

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

// Says which entries of the list the book holds already and asks whether
// to import them again, No being the default; after No they are dropped
// from the list. Nothing is asked when none is there.
void LeaveOutBooked(const TBookItemsFrame& frame, TBookItemsList& entries)
{
  const Zkdataspace::TBook* book = frame.Book();
  if (book == nullptr) return;
  const std::vector<TBookItem*> booked = FindBookedDocuments(*book, entries);
  if (booked.empty()) return;
  constexpr std::size_t Shown = 12;
  QStringList lines;
  for (std::size_t i = 0; i < booked.size() && i < Shown; ++i) {
    const TBookItem& entry = *booked[i];
    QString customer = entry.UndefinedCustomer || entry.Customer == nullptr
                           ? QString()
                           : entry.Customer->Name.AsString().trimmed();
    if (customer.isEmpty()) customer = MessageText("AlreadyBookedNoCustomer");
    const QString document =
        RyDocumentName(static_cast<std::uint32_t>(entry.Tag), entry.DocumentSeqNo.AsString().trimmed());
    lines << LngTextWithArgs(ImportMessages, "AlreadyBookedLine", {document, customer});
  }
  if (booked.size() > Shown)
    lines << LngTextWithArgs(ImportMessages, "AlreadyBookedMore", {QString::number(booked.size())});
  const int others = entries.GetActiveCount() - static_cast<int>(booked.size());
  const QString onNo = others > 0 ? LngTextWithArgs(ImportMessages, "AlreadyBookedNoKeepsNew", {QString::number(others)})
                                  : MessageText("AlreadyBookedNoImportsNothing");
  const QString prompt = LngTextWithArgs(ImportMessages, "AlreadyBookedPrompt", {lines.join(u'\n'), onNo});
  if (MsgBox(prompt, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) return;
  for (TBookItem* entry : booked) entries.DeleteItem(entry);
}

// The document kinds of an import go into the settings, so that the next
// import window, after a restart too, starts with them ticked.
void RememberKinds(std::uint32_t kinds)
{
  if (Settings()->RyDocumentKinds() == kinds) return;
  Settings()->SetRyDocumentKinds(kinds);
  SaveChangedSettings();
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
  // Nothing found or nothing taken brings the window back as the user left it.
  const auto shown = [&] {
    conversionWnd.FMonth = frame.Month();
    if (RunModal(conversionWnd) != mrOk) return false;
    RememberKinds(conversionWnd.GetDocumentKinds());
    return true;
  };
  ShowUntilAccepted(conversionWnd, shown, [&] {
    std::unique_ptr<TRyToZkConverter> converter =
        makeConverter ? makeConverter() : std::make_unique<TRyToZkConverter>();
    FillSettings(*converter, conversionWnd, frame);
    TBookItemsList items;
    converter->BookItems = &items;
    {
      TWaitCursor wait;
      converter->Convert();
    }
    // Every document of the period is accounted for: those left out are
    // named with their reason, those booked as they stand with what to check.
    if (const QString problems = converter->ProblemsText(); !problems.isEmpty()) WarnMsg(problems);
    if (items.GetActiveCount() == 0) {
      NotifyMsg(MessageText("NothingFound"));
      return false;
    }
    std::vector<TBookItem*> unticked;
    if (!Review(importedItemsWnd, items, unticked)) return false;

    for (TBookItem* entry : unticked) items.DeleteItem(entry);
    const bool summary = converter->BookIntoPkpir && converter->PkpirBookingMethod == RyPkpirSummary;
    const bool documents =
        converter->BookIntoVat || (converter->BookIntoPkpir && converter->PkpirBookingMethod == RyPkpirEachDocument);
    TBookItemsList summaryItems;
    if (summary) converter->SummaryBookItems = &summaryItems;
    // What is already in the book is asked about as it would go in: the
    // documents when they go in one by one (a summary then sums those that
    // go), else the summary entries.
    if (documents) {
      LeaveOutBooked(frame, items);
      if (summary) converter->SummarizeBookItems();
    } else if (summary) {
      converter->SummarizeBookItems();
      LeaveOutBooked(frame, summaryItems);
    }
    TBookItemsList& month = *frame.Items();
    const int before = month.GetCount();
    {
      TWaitCursor wait;
      if (documents) month.AppendCopiesOf(items);
      if (summary) month.AppendCopiesOf(summaryItems);
      frame.RefreshRows();
      frame.SaveBook();
    }
    // The book is kept in date order, whatever order the documents came in.
    std::vector<TBookItem*> appended;
    for (int i = before; i < month.GetCount(); ++i) appended.push_back(month.GetItem(i));
    frame.OfferDateSort(appended);
    return true;
  });
}
