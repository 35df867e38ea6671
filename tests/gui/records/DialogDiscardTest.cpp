// The record windows' dialogs that take typing (periods, years, print
// options, settlements, markings) leave it as every editor does: unchanged,
// Escape, the cancel button and the close box close at once; after a change
// each asks "Na pewno odrzucić zmiany?" with No the default, No keeps the
// dialog with the change, Yes closes it; OK never asks.
#include "tests/gui/records/VatRegisterTestSupport.h"

#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BooksFrame.h"
#include "gui/records/EmployeeContributionYearWnd.h"
#include "gui/records/FirstDepreciationYearWnd.h"
#include "gui/records/FixedAssetPrintSettingsWnd.h"
#include "gui/records/FixedAssetsRecordWnd.h"
#include "gui/records/ProportionalTaxSettlementWnd.h"
#include "gui/records/RecalculateDepreciationWnd.h"
#include "gui/records/VatMarkingsWnd.h"
#include "gui/records/VatWindows.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "tests/support/DiscardWalk.h"

#include <QRadioButton>

#include <memory>

namespace {

// Walks a table of record dialogs through the shared discard check, one row per dialog or per kind
// of change. The constructor creates and translates the windows and prepares a book entry. Each
// row's opening function then puts its dialog into a known starting state, and the helper makes
// the change and tries the ways out. Message boxes go through the fixture's Boxes, which the
// helper is given with every row.
class DialogDiscardTest : public VatRegisterTest::TRegisterFixture {
protected:
  DialogDiscardTest()
  {
    // Must come first: the list below already asks for two of the shared windows.
    CreateVatWindows();
    for (TBaseForm* window : std::initializer_list<TBaseForm*>{
             &FirstYear, &NextYear, &Recalculate, &PayrollYear, &CardPrint, &RecordPrint,
             ProportionalTaxSettlementWnd(), SpecialVatQualificationsWnd()})
      Texts.Translate(window);
    Book.Year = 2021;
    Book.VatTaxable = true;
    // The settlement dialog needs an entry to work on, so one is added to March 2021 with an
    // amount of 1000.
    Entry = Book.Months->FindMonth(3)->Items->AddNewItem();
    Entry->Amount = Currency(1000);
  }
  // These two windows are reached through functions and are not members, so destroying the fixture
  // would not close them. They are hidden while Book and Entry still exist.
  ~DialogDiscardTest() override
  {
    ProportionalTaxSettlementWnd()->hide();
    SpecialVatQualificationsWnd()->hide();
  }

  TFirstDepreciationYearWnd FirstYear;
  TNextDepreciationYearWnd NextYear;
  TRecalculateDepreciationWnd Recalculate;
  TEmployeeContributionYearWnd PayrollYear;
  TFixedAssetPrintSettingsWnd CardPrint;
  TFixedAssetsRecordPrintSettingsWnd RecordPrint;
  Zkdataspace::TBook Book;
  // Points into Book's March items, so it is valid only as long as Book keeps that item.
  Zkdataspace::TBookItem* Entry = nullptr;
};

TEST_F(DialogDiscardTest, EveryDialogAsksBeforeDroppingWhatWasTyped)
{
  // A row gives the trace name, the opening function, the control to change, the value to type and
  // the button names, then optionally its own change and a way to read the result. Trailing fields
  // left out keep the defaults of TDialogCase.
  const DiscardWalk::TDialogCase cases[] = {
      {"NewVatRegisterWnd",
       [this]() -> TBaseForm& {
         Choose(false, 3, 2019, 1);
         return *NewVatRegisterWnd();
       },
       "UDYearM", "2018", "BCancel", "BCreate"},
      {"NewVatRegisterWnd, books",
       [this]() -> TBaseForm& {
         Choose(false, 3, 2019, 1);
         return *NewVatRegisterWnd();
       },
       "BooksFrame", "", "BCancel", "BCreate",
       [](TBaseForm&) {
         TBooksFrame& books = *NewVatRegisterWnd()->BooksFrame;
         TSmartListItem* row = books.ListView()->Items()->Items(0);
         // Flipping the tick makes a change whichever state the row starts in. The list must hold
         // at least one book.
         row->SetChecked(!row->Checked());
         // The tick is set from code, so the handler is called by hand to make sure the change is
         // handled.
         books.OnMultiCheck(&books);
       },
       [](TBaseForm&) {
         QString ticks;
         TSmartListItems& rows = *NewVatRegisterWnd()->BooksFrame->ListView()->Items();
         // One character per row, so three books with only the first ticked read "x--", and a
         // change in any row alters the text.
         for (int i = 0; i < rows.Count(); ++i) ticks += rows.Items(i)->Checked() ? u'x' : u'-';
         return ticks;
       }},
      {"FirstDepreciationYearWnd",
       [this]() -> TBaseForm& {
         // The typed 2022 lies between 2020 and 2024 and differs from 2021, so it counts as a
         // change. The other SetYears rows choose their typed year the same way.
         FirstYear.SetYears(2020, 2024, 2021);
         return FirstYear;
       },
       "UDYear", "2022", "BCancel", "BOK"},
      {"NextDepreciationYearWnd",
       [this]() -> TBaseForm& {
         NextYear.SetYears(2022, 2026, 2022);
         return NextYear;
       },
       "UDYear", "2024"},
      {"RecalculateDepreciationWnd",
       [this]() -> TBaseForm& {
         Recalculate.SetMonths({{2017, 11}, {2017, 12}, {2018, 1}}, {2017, 11});
         return Recalculate;
       },
       "CBMonth", "", "BCancel", "BNext"},
      {"EmployeeContributionYearWnd",
       [this]() -> TBaseForm& {
         PayrollYear.SetYears(2014, 2019, 2018);
         return PayrollYear;
       },
       "UDYear", "2016", "BCancel", "BOK"},
      {"FixedAssetPrintSettingsWnd",
       [this]() -> TBaseForm& {
         CardPrint.SetYears(2019, 2021, 2020);
         return CardPrint;
       },
       "UDYear", "2021", "BCancel", "BNext"},
      {"FixedAssetsRecordPrintSettingsWnd",
       [this]() -> TBaseForm& {
         // The dialog keeps the choice between uses.
         RecordPrint.RBAll->setChecked(true);
         return RecordPrint;
       },
       "RBSelected", "", "BCancel", "BNext"},
      {"ProportionalTaxSettlementWnd",
       [this]() -> TBaseForm& {
         TProportionalTaxSettlementWnd& w = *ProportionalTaxSettlementWnd();
         w.SetBookItem(Entry);
         w.Init();
         return w;
       },
       "RBVatNone", "", "Button2"},
      {"SpecialVatQualifications_v17Wnd",
       []() -> TBaseForm& {
         TSpecialVatQualifications_v17Wnd& w = *SpecialVatQualificationsWnd();
         w.SetMarkings(48);
         return w;
       },
       "CBKrajArt129", "", "BCancel", "BOK"},
  };
  // A fatal assertion inside the helper returns only from the helper, so the remaining dialogs are
  // still walked.
  for (const DiscardWalk::TDialogCase& c : cases) DiscardWalk::ExpectAsksBeforeDropping(Boxes, c);
}

}  // namespace
