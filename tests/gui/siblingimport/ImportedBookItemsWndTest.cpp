// The review of converted entries: one read-only row per entry with its
// display names and the sums of its VAT lines, "Importuj" only while a row
// is ticked and only after confirmation, and sorting by a column header.
#include "gui/siblingimport/ImportedBookItemsWnd.h"

#include "foundation/DateTime.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/grid/SmartListView.h"
#include "ledger/BookItem.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "gui/siblingimport/ImportedBookItemsFrame.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Frame = TImportedBookItemsFrame;
using Zkdataspace::TBookItem;
namespace VQ = Zkdataspace::VatQualification;
namespace BA = Zkdataspace::BookAccount;

// One entry as the tests spell it. Amount and Net are independent: "FV 1/2024" has an amount of
// 2500 but Net 0, so it gets no VAT line at all.
struct TEntry {
  const char* Number;
  // 0 means undated: the date cell is then empty and the entry sorts first.
  TDateTime Date;
  const char* Customer;
  std::uint32_t Account;
  std::uint32_t Qualification;
  double Amount;
  double Net;  // one VAT line at 23% when not 0
};

// Each test starts with the window already shown on three unticked entries. Tests read the rows
// back as display texts and drive the frame through Tick and ClickHeader.
class ImportedBookItemsWndTest : public testing::Test {
protected:
  // The entries stand in neither ascending nor descending order by amount (100, 2500, 40) or by
  // date, so a sort on either column visibly moves rows. FItems has to be set before LoadItems,
  // which builds the rows from it.
  ImportedBookItemsWndTest()
  {
    Add({"FV 2/2024", EncodeDate(2024, 3, 12), "Hurtownia Bukiet", BA::Sales, VQ::Domestic, 100, 100});
    Add({"FV 1/2024", 0, "Kwiaciarnia Róża", BA::Sales, VQ::OtherAcquisitions, 2500, 0});
    Add({"WEW 1", EncodeDate(2024, 3, 2), "", BA::OtherExpenses, VQ::ImportOfServices, 40, 40});
    Texts.Translate(&Window);
    Window.FItems = &Items;
    Window.LoadItems();
    WindowKit::ShowForTest(Window);
  }

  // Fills only the list, not the window: a test that adds an entry later has to call LoadItems
  // again to see its row.
  void Add(const TEntry& values)
  {
    TBookItem* entry = Items.AddNewItem();
    entry->DocumentSeqNo = QString::fromUtf8(values.Number);
    entry->EventDate = values.Date;
    entry->Customer->Name = QString::fromUtf8(values.Customer);
    entry->EventDescription = QStringLiteral("Sprzedaż kwiatów");
    entry->Account = values.Account;
    entry->VatRecord->Qualification = values.Qualification;
    entry->Amount = Currency(values.Amount);
    if (values.Net != 0) {
      Zkdataspace::TVatItem* line = entry->VatRecord->Items->AddNewItem();
      line->Net = Currency(values.Net);
      line->Rate.SetValue(23.0);
      // Net 40 gives VAT 9.20 and gross 49.20, the sums the columns are checked against.
      line->Vat = Currency(values.Net * 0.23);
      line->Gross = Currency(values.Net * 1.23);
    }
  }
  Frame& ItemsFrame() { return *Window.ImportedBookItemsFrame; }
  TSmartListItems& Rows() { return *ItemsFrame().ListView()->Items(); }
  // Texts of one column from the top row down, so after a header click they show the sorted order.
  QStringList Column(int column)
  {
    QStringList texts;
    for (int i = 0; i < Rows().Count(); ++i) texts << Rows().Items(i)->GetValues(column).AsString();
    return texts;
  }
  // The row is the position on screen, not the index in Items; the two differ once the list is
  // sorted. The frame is told of the change explicitly, because the tick is set from code and not
  // by the user.
  void Tick(int row, bool value)
  {
    Rows().Items(row)->SetChecked(value);
    ItemsFrame().DoValueChanged(Rows().Items(row), Frame::ColCheck);
  }
  void ClickHeader(int column) { ItemsFrame().ColumnClick(ItemsFrame().ListView()->Columns()->Columns(column)); }

  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  Zkdataspace::TBookItemsList Items;
  // Declared after Items, so it is destroyed first and its pointer to the list stays valid for its
  // whole life.
  TImportedBookItemsWnd Window;
};

TEST_F(ImportedBookItemsWndTest, ShowsEveryEntryUntickedWithDisplayNamesAndVatSums)
{
  // A bill: into the book, outside the VAT register.
  Add({"R/1/2024", EncodeDate(2024, 3, 5), "", BA::Sales, VQ::Domestic, 50, 0});
  // The entry still carries the Domestic qualification; this flag alone is what empties its
  // qualification cell.
  Items.GetItem(3)->VatRecord->NoVatSettlement = true;
  // Loading again replaces the rows: the count is 4, not 3 + 4.
  Window.LoadItems();
  ASSERT_EQ(Rows().Count(), 4);
  EXPECT_EQ(Column(Frame::ColDocument), (QStringList{"FV 2/2024", "FV 1/2024", "WEW 1", "R/1/2024"}));
  // The zero date shows nothing; an entry without VAT lines shows zeros.
  EXPECT_EQ(Column(Frame::ColEventDate), (QStringList{"12.03.2024", "", "02.03.2024", "05.03.2024"}));
  EXPECT_EQ(Column(Frame::ColQualification).at(1), QString::fromUtf8("nabycie pozostałe"));
  // A document kept out of the VAT register names no way of settling it.
  EXPECT_EQ(Column(Frame::ColQualification).at(3), QString());
  EXPECT_EQ(Column(Frame::ColAccount).at(2), Texts.GetText("DBALIASES", "BOOKACCOUNT_OTHER_EXPENSES"));
  // The thousands are parted by a no-break space; a plain space here would fail the comparison.
  EXPECT_EQ(Column(Frame::ColAmount).at(1), QString::fromUtf8("2\u00A0500,00"));
  EXPECT_EQ(Column(Frame::ColNet), (QStringList{"100,00", "0,00", "40,00", "0,00"}));
  EXPECT_EQ(Column(Frame::ColVat), (QStringList{"23,00", "0,00", "9,20", "0,00"}));
  EXPECT_EQ(Column(Frame::ColGross), (QStringList{"123,00", "0,00", "49,20", "0,00"}));
  EXPECT_EQ(Window.GetCheckedCount(), 0);
  EXPECT_FALSE(Window.BImport->isEnabled());
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowKit::SaveScreenshot(Window);
  WindowTest::ExpectKeysNameComponents(Window, "IMPORTEDBOOKITEMSWND");
}

TEST_F(ImportedBookItemsWndTest, ImportIsPossibleOnlyWithATickAndAfterConfirmation)
{
  Tick(1, true);
  EXPECT_TRUE(Window.BImport->isEnabled());
  Tick(1, false);
  EXPECT_FALSE(Window.BImport->isEnabled());

  Tick(2, true);
  Boxes.Answers = {IDNO};
  // Clears the result, so the mrOk expected below can come only from the confirmed click.
  Window.setResult(mrNone);
  QTest::mouseClick(Window.BImport, Qt::LeftButton);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QString::fromUtf8("Na pewno zaimportować wybrane rekordy?"));
  EXPECT_TRUE(Window.isVisible());
  EXPECT_TRUE(Window.IsItemChecked(Items.GetItem(2)));
  EXPECT_FALSE(Window.IsItemChecked(Items.GetItem(0)));

  // The row isn't ticked again: this click works because answering No kept both the tick and the
  // window.
  Boxes.Answers = {IDYES};
  QTest::mouseClick(Window.BImport, Qt::LeftButton);
  EXPECT_EQ(Window.result(), mrOk);
  EXPECT_TRUE(Window.IsItemChecked(Items.GetItem(2)));
}

TEST_F(ImportedBookItemsWndTest, HeaderClicksSortAscendingThenDescending)
{
  // The tick column doesn't sort: the entries stay in the order they were added.
  ClickHeader(Frame::ColCheck);
  EXPECT_EQ(Column(Frame::ColDocument), (QStringList{"FV 2/2024", "FV 1/2024", "WEW 1"}));

  ClickHeader(Frame::ColAmount);
  EXPECT_EQ(Column(Frame::ColDocument), (QStringList{"WEW 1", "FV 2/2024", "FV 1/2024"}));
  ClickHeader(Frame::ColAmount);
  EXPECT_EQ(Column(Frame::ColDocument), (QStringList{"FV 1/2024", "FV 2/2024", "WEW 1"}));

  // The undated entry comes before every dated one.
  ClickHeader(Frame::ColEventDate);
  EXPECT_EQ(Column(Frame::ColDocument), (QStringList{"FV 1/2024", "WEW 1", "FV 2/2024"}));

  // By the qualification's display name, not by its code.
  ClickHeader(Frame::ColQualification);
  EXPECT_EQ(Column(Frame::ColQualification), (QStringList{QString::fromUtf8("import usług"),
                                                           QString::fromUtf8("nabycie pozostałe"),
                                                           QString::fromUtf8("sprzedaż krajowa")}));

  // A row keeps its tick, and its entry, when it moves.
  Tick(0, true);
  // The second click reverses the order, so the ticked "WEW 1" goes from the top row to the
  // bottom. The tick is looked up by entry, and a count of 1 shows that none was left behind at
  // the top.
  ClickHeader(Frame::ColQualification);
  EXPECT_TRUE(Window.IsItemChecked(Items.GetItem(2)));
  EXPECT_EQ(Window.GetCheckedCount(), 1);
}

}  // namespace
