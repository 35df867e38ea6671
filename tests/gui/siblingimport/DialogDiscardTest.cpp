// The import's windows that take typing (the conversion's choices, the
// entries ticked for import, the sibling program's folder) leave it as every
// editor does: unchanged, Escape, "Anuluj" and the close box close at once;
// after a change each asks "Na pewno odrzucić zmiany?" with No the default,
// No keeps the window with the change, Yes closes it; OK never asks.
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/siblingimport/ImportedBookItemsFrame.h"
#include "gui/siblingimport/ImportedBookItemsWnd.h"
#include "gui/siblingimport/RyConversionWnd.h"
#include "gui/siblingimport/RySettingsWnd.h"
#include "gui/siblingimport/SettingsPageRy.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/DiscardWalk.h"

namespace {

class DialogDiscardTest : public testing::Test {
protected:
  DialogDiscardTest()
  {
    Settings()->SetRyDirectory(QString());
    Book.Year = 2024;
    Book.VatTaxable = true;
    for (const char* number : {"FV 1/2024", "FV 2/2024"})
      Items.AddNewItem()->DocumentSeqNo = QString::fromLatin1(number);
    Entries.FItems = &Items;
    Folder.SetPage(new TSettingsPageRy());
    for (TBaseForm* window : std::initializer_list<TBaseForm*>{&Conversion, &Entries, &Folder}) Texts.Translate(window);
  }
  ~DialogDiscardTest() override { Settings()->SetRyDirectory(QString()); }

  // The ticks of the entries, one letter a row.
  QString Ticks() const
  {
    QString ticks;
    TSmartListItems& rows = *Entries.ImportedBookItemsFrame->ListView()->Items();
    for (int i = 0; i < rows.Count(); ++i) ticks += rows.Items(i)->Checked() ? u'x' : u'-';
    return ticks;
  }

  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  Zkdataspace::TBook Book;
  Zkdataspace::TBookItemsList Items;
  TRyConversionWnd Conversion;
  TImportedBookItemsWnd Entries;
  TRySettingsWnd Folder;
};

TEST_F(DialogDiscardTest, EveryWindowAsksBeforeDroppingWhatWasTyped)
{
  const DiscardWalk::TDialogCase cases[] = {
      // As the import command shows it: its companies read, the month of the
      // book the import goes to.
      {"RyConversionWnd",
       [this]() -> TBaseForm& {
         Conversion.ReloadCompanies();
         Conversion.FMonth = Book.Months->FindMonth(3);
         return Conversion;
       },
       "CBMonth"},
      {"ImportedBookItemsWnd",
       [this]() -> TBaseForm& {
         Entries.LoadItems();
         return Entries;
       },
       "ImportedBookItemsFrame", "", "BCancel", nullptr,
       [this](TBaseForm&) {
         TSmartListItem* row = Entries.ImportedBookItemsFrame->ListView()->Items()->Items(1);
         row->SetChecked(true);
         Entries.ImportedBookItemsFrame->DoValueChanged(row, TImportedBookItemsFrame::ColCheck);
       },
       [this](TBaseForm&) { return Ticks(); }},
      {"RySettingsWnd", [this]() -> TBaseForm& { return Folder; }, "ERyDirectory", "/home/ksiegowa/Tarvin Lumirex",
       "BCancel", "BOK"},
  };
  for (const DiscardWalk::TDialogCase& c : cases) DiscardWalk::ExpectAsksBeforeDropping(Boxes, c);
  EXPECT_EQ(Settings()->RyDirectory(), QStringLiteral("/home/ksiegowa/Tarvin Lumirex")) << "saved on OK";
}

}  // namespace
