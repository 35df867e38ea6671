// The VAT lines frame: a computed line computed again as it is typed, a
// typed VAT kept, the two row buttons with their roundings and reserved rates, the
// lines "Jak do księgi" and "Dodaj" make for each qualification, and cells
// that hold no number being refused instead of read as 0.
#include "tests/gui/records/VatTestSupport.h"
#include "tests/support/GridTyping.h"

#include <QPushButton>
#include <QTest>

namespace {

using namespace VatTest;
using Zkdataspace::TVatItem;

class VatItemsFrameTest : public TVatFixture {
protected:
  VatItemsFrameTest()
  {
    Frame.resize(480, 200);
    WindowKit::ShowForTest(Frame);
    Frame.SetObjectList(Entry->VatRecord->Items);
    Frame.RefreshRows();
  }
  TSmartListItems& Rows() { return *Frame.ListView()->Items(); }
  TVatItem* Line(int n) { return Entry->VatRecord->Items->GetItem(n); }

  TVatItemsFrame Frame;
};

// A new line is the program's: its net or rate typed computes it at once,
// the typed cell keeping its text. A VAT typed makes it the user's: the
// net typed then leaves the VAT as typed, until a row button computes the
// line again.
TEST_F(VatItemsFrameTest, TypingAComputedLineComputesItAndATypedVatStays)
{
  Frame.BAdd->click();
  ASSERT_EQ(Rows().Count(), 1);
  TSmartListItem* row = Rows().Items(0);
  Type(row, TVatItemsFrame::ColumnNet, QStringLiteral("100"));
  EXPECT_EQ(RowTexts(row), (QStringList{"100", "23", "23,00", "123,00"}));
  Type(row, TVatItemsFrame::ColumnRate, QStringLiteral("8"));
  EXPECT_EQ(RowTexts(row), (QStringList{"100", "8", "8,00", "108,00"}));
  EXPECT_EQ(static_cast<Currency>(Line(0)->Gross), Currency(108));
  EXPECT_TRUE(Line(0)->IsComputed());
  Type(row, TVatItemsFrame::ColumnVat, QStringLiteral("9,00"));
  EXPECT_FALSE(Line(0)->IsComputed());
  Type(row, TVatItemsFrame::ColumnNet, QStringLiteral("200"));
  Type(row, TVatItemsFrame::ColumnRate, QStringLiteral("23"));
  EXPECT_EQ(RowTexts(row), (QStringList{"200", "23", "9,00", "108,00"}));
  EXPECT_EQ(static_cast<Currency>(Line(0)->Vat), Currency(9));
  Press(Frame, row, 0);
  EXPECT_EQ(RowTexts(row), (QStringList{"200,00", "23", "46,00", "246,00"}));
  EXPECT_TRUE(Line(0)->IsComputed());
  // A text that is no number yet computes nothing.
  Type(row, TVatItemsFrame::ColumnRate, QStringLiteral("z"));
  EXPECT_EQ(static_cast<Currency>(Line(0)->Vat), Currency(46));
  Type(row, TVatItemsFrame::ColumnRate, QStringLiteral("zw"));
  EXPECT_EQ(RowTexts(row), (QStringList{"200,00", "zw", "0,00", "200,00"}));
  WindowKit::SaveScreenshot(Frame, QStringLiteral("VatItemsFrame"));
  // The keyboard presses the buttons from the cell being edited.
  Frame.BAdd->click();
  TSmartListItem* second = Rows().Items(1);
  QWidget* editor = second->Cells(TVatItemsFrame::ColumnNet)->Control();
  ASSERT_NE(editor, nullptr) << "a new line opens its first cell";
  QTest::keyClicks(editor, QStringLiteral("50"));
  QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(RowTexts(second), (QStringList{"50,00", "23", "11,50", "61,50"}));
  // The gross typed computes the line from it.
  Type(second, TVatItemsFrame::ColumnGross, QStringLiteral("123"));
  EXPECT_EQ(RowTexts(second), (QStringList{"100,00", "23", "23,00", "123"}));
  QTest::keyClick(second->Cells(TVatItemsFrame::ColumnNet)->Control(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(RowTexts(second), (QStringList{"100,00", "23", "23,00", "123,00"}));
}

TEST_F(VatItemsFrameTest, RowButtonsComputeAsTheTableSays)
{
  const struct {
    const char* Name;
    int Button;  // 0 net, 1 gross
    const char* Rate;
    const char* Amount;  // typed into the net or the gross cell
    QStringList Shown;
  } cases[] = {
      {"gross 100 at 23", 1, "23", "100", {"81,30", "23", "18,70", "100,00"}},
      // The VAT inside the gross, gross × rate / (100 + rate) rounded once,
      // the net the rest: 0,9349..., 0,5740..., 0,7407...
      {"gross 5 at 23", 1, "23", "5", {"4,07", "23", "0,93", "5,00"}},
      {"gross 3,07 at 23", 1, "23", "3,07", {"2,50", "23", "0,57", "3,07"}},
      {"gross 10 at 8", 1, "8", "10", {"9,26", "8", "0,74", "10,00"}},
      {"negative gross", 1, "23", "-100", {"-81,30", "23", "-18,70", "-100,00"}},
      {"negative net", 0, "23", "-100", {"-100,00", "23", "-23,00", "-123,00"}},
      {"zero gross", 1, "23", "0", {"0,00", "23", "0,00", "0,00"}},
      {"exempt", 0, "zw", "100", {"100,00", "zw.", "0,00", "100,00"}},
      {"not applicable", 0, "n.p.", "100", {"100,00", "n.p.", "0,00", "100,00"}},
      {"undefined", 0, "-", "100", {"100,00", "-", "0,00", "100,00"}},
      {"minus dropped", 0, "-8", "100", {"100,00", "8", "8,00", "108,00"}},
      {"percent sign", 0, "8%", "100", {"100,00", "8", "8,00", "108,00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Frame.BAdd->click();
    TSmartListItem* row = LastRow(Frame);
    Type(row, TVatItemsFrame::ColumnRate, QString::fromUtf8(c.Rate));
    Type(row, c.Button == 0 ? TVatItemsFrame::ColumnNet : TVatItemsFrame::ColumnGross, QString::fromUtf8(c.Amount));
    Press(Frame, row, c.Button);
    EXPECT_EQ(RowTexts(row), c.Shown);
  }
  EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(VatItemsFrameTest, AsInBookAndAddFollowTheQualification)
{
  const struct {
    const char* Name;
    std::uint32_t Qualification;
    QStringList AsInBook;
    const char* AddedRate;
  } cases[] = {
      {"domestic sale", 1, {"1 000,00", "23", "230,00", "1 230,00"}, "23"},
      {"sale abroad", 2, {"1 000,00", "n.p.", "0,00", "1 000,00"}, "n.p."},
      {"intra-community supply", 4, {"1 000,00", "0", "0,00", "1 000,00"}, "0"},
      {"other", 2048, {"1 000,00", "-", "0,00", "1 000,00"}, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Entry->VatRecord->Qualification = c.Qualification;
    // A stored line and a new one stand before.
    TVatItem* stored = Entry->VatRecord->Items->AddNewItem();
    stored->Id = 77;
    Frame.BAdd->click();
    Frame.RefreshRows();
    ASSERT_EQ(Rows().Count(), 2);
    Frame.BAsInBook->click();
    ASSERT_EQ(Rows().Count(), 1);
    EXPECT_EQ(RowTexts(Rows().Items(0)), c.AsInBook);
    EXPECT_TRUE(stored->Deleted);
    EXPECT_EQ(Entry->VatRecord->Items->GetCount(), 2) << "the stored line stays marked, the new one is gone";
    Frame.BAdd->click();
    EXPECT_EQ(RowTexts(LastRow(Frame)), (QStringList{"0,00", QString::fromUtf8(c.AddedRate), "0,00", "0,00"}));
    Entry->VatRecord->Items->Clear();
    Frame.RefreshRows();
  }
  Frame.ShowAsInBook = false;
  Frame.RefreshRows();
  EXPECT_FALSE(Frame.BAsInBook->isVisible());
}

TEST_F(VatItemsFrameTest, OnBeforeAddRunsFirstAndTheLinesCannotMove)
{
  Frame.OnBeforeAdd = [this](TObjectsFrame*) { Entry->Amount = Currency(50); };
  Frame.BAsInBook->click();
  EXPECT_EQ(RowTexts(Rows().Items(0)), (QStringList{"50,00", "23", "11,50", "61,50"}));
  EXPECT_FALSE(Frame.ListView()->AllowUp);
  EXPECT_FALSE(Frame.ListView()->AllowDown);
}

TEST_F(VatItemsFrameTest, ACellThatIsNoNumberIsRefusedNeverReadAsZero)
{
  Frame.BAsInBook->click();
  Frame.BAdd->click();
  TSmartListItem* second = Rows().Items(1);
  Type(second, TVatItemsFrame::ColumnNet, QStringLiteral("200"));
  Type(second, TVatItemsFrame::ColumnGross, QStringLiteral("24O,00"));  // a letter O
  EXPECT_TRUE(second->Cells(TVatItemsFrame::ColumnGross)->Invalid());
  EXPECT_FALSE(second->Cells(TVatItemsFrame::ColumnNet)->Invalid());

  // Stored without the check, the refused cell keeps the line's value (the
  // gross computed from the net typed).
  EXPECT_TRUE(Frame.StoreRows(false));
  EXPECT_EQ(static_cast<Currency>(Line(1)->Net), Currency(200));
  EXPECT_EQ(static_cast<Currency>(Line(1)->Gross), Currency(246));

  // With the check the message names the line.
  Type(Rows().Items(0), TVatItemsFrame::ColumnNet, QStringLiteral("900"));
  EXPECT_FALSE(Frame.StoreRows(true));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("Pole „Brutto, pozycja VAT nr 2” nie zawiera prawidłowej kwoty: „24O,00”. "
                           "Wpisz kwotę cyframi, np. 12 345,67."));

  // The gross button refuses to compute from it; a rate that is no rate too.
  Press(Frame, second, 1);
  EXPECT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(static_cast<Currency>(Line(1)->Vat), Currency(46));
  Type(second, TVatItemsFrame::ColumnRate, QStringLiteral("23a"));
  Press(Frame, second, 0);
  ASSERT_EQ(Boxes.Calls.size(), 3u);
  EXPECT_EQ(Boxes.Calls[2].Text, QStringLiteral("Pole „%, pozycja VAT nr 2” nie zawiera prawidłowej liczby: „23a”."));

  Type(second, TVatItemsFrame::ColumnRate, QStringLiteral("23"));
  Type(second, TVatItemsFrame::ColumnGross, QStringLiteral("246,00"));
  EXPECT_FALSE(second->Cells(TVatItemsFrame::ColumnGross)->Invalid());
  EXPECT_TRUE(Frame.StoreRows(true));
  EXPECT_EQ(static_cast<Currency>(Line(1)->Gross), Currency(246));
  EXPECT_EQ(static_cast<Currency>(Line(0)->Net), Currency(900));
}

}  // namespace

namespace {

// An amount typed with the keyboard keeps its text while typed and shows as
// money once its cell is left, in each amount column; the line follows what
// was typed as before.
TEST_F(VatItemsFrameTest, ATypedAmountShowsAsMoneyOnceLeft)
{
  const struct {
    int Column;
    const char* Typed;
    QStringList Left;
  } cases[] = {
      {TVatItemsFrame::ColumnNet, "13300", {"13 300,00", "23", "3 059,00", "16 359,00"}},
      {TVatItemsFrame::ColumnVat, "2300", {"0,00", "23", "2 300,00", "0,00"}},
      {TVatItemsFrame::ColumnGross, "1230", {"1 000,00", "23", "230,00", "1 230,00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    Frame.BAdd->click();
    TSmartListItem* row = LastRow(Frame);
    ASSERT_NE(row, nullptr);
    TestSupport::TypeIntoCell(row, c.Column, QString::fromUtf8(c.Typed), Qt::Key_Tab);
    QStringList shown;
    for (const QString& text : RowTexts(row)) shown << Plain(text);
    EXPECT_EQ(shown, c.Left);
  }
}

}  // namespace

namespace {

// A percentage past the whole net (an amount typed into the rate) is no
// rate: refused as typed, the line keeping its rate; 100 % still a number.
TEST_F(VatItemsFrameTest, ARatePastAHundredPercentIsRefused)
{
  Frame.BAdd->click();
  TSmartListItem* row = LastRow(Frame);
  ASSERT_NE(row, nullptr);
  Type(row, TVatItemsFrame::ColumnNet, QStringLiteral("100"));
  Type(row, TVatItemsFrame::ColumnRate, QStringLiteral("3000"));
  EXPECT_TRUE(row->Cells(TVatItemsFrame::ColumnRate)->Invalid());
  EXPECT_DOUBLE_EQ(static_cast<double>(Line(0)->Rate), 23.0);
  EXPECT_EQ(static_cast<Currency>(Line(0)->Vat), Currency(23));
  EXPECT_FALSE(Frame.StoreRows(true));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("poza dopuszczalnym zakresem (od 0,00 do 100,00)"))) << Boxes.Calls[0].Text.toStdString();
  Type(row, TVatItemsFrame::ColumnRate, QStringLiteral("100"));
  EXPECT_FALSE(row->Cells(TVatItemsFrame::ColumnRate)->Invalid());
}

}  // namespace
