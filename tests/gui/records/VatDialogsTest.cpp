// The proportional settlement of a purchase (the amounts shown while the
// user chooses, the checks of "Rozlicz", the entry rewritten or left alone)
// and the special VAT markings dialog, both reached through the ledger's
// hooks as the entry editor reaches them.
#include "tests/gui/records/VatTestSupport.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/ledger/LedgerHooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <vector>

namespace {

using namespace VatTest;
using TSettlementAction = std::function<void(TProportionalTaxSettlementWnd&)>;
using TMarksAction = std::function<void(TSpecialVatQualifications_v17Wnd&)>;

// Drives the proportional settlement window through the ledger's hook and compares the amounts it
// shows with what it leaves in the entry. Settle queues an action for the modal window and then
// runs the hook, so the action's checks happen while the window is open and the entry's checks
// after it has closed. The tests share the fixture's entry, book and scripted message boxes, and
// the action itself must close the window by a button.
class ProportionalTaxSettlementWndTest : public TVatFixture {
protected:
  // Runs the settlement on the entry as the entry editor does; true: OK.
  bool Settle(TSettlementAction action)
  {
    Runs.Actions.push_back([action](TBaseForm& form) { action(static_cast<TProportionalTaxSettlementWnd&>(form)); });
    return LedgerHooks().RunProportionalSettlement(Parent, *Entry);
  }
  // Adds a source line computed from its net value.
  static void AddLine(TProportionalTaxSettlementWnd& w, const char* net, const char* rate)
  {
    // The new line is the last row, so it is fetched after the click on BAdd; net and rate are
    // typed before the press that finishes the line.
    w.VatItemsFrame->BAdd->click();
    TSmartListItem* row = LastRow(*w.VatItemsFrame);
    Type(row, TVatItemsFrame::ColumnNet, QString::fromUtf8(net));
    Type(row, TVatItemsFrame::ColumnRate, QString::fromUtf8(rate));
    Press(*w.VatItemsFrame, row, 0);
  }
  // The order matters to the tests that compare or index it: deductible net, deductible VAT, VAT
  // not deducted, the base for the book, and the amount booked.
  static QStringList Shown(const TProportionalTaxSettlementWnd& w)
  {
    QStringList texts;
    for (const QLabel* label : {w.LAccountedVatNetAmountValue, w.LAccountedVatTaxAmountValue,
                                w.LUnaccountedVatTaxAmount, w.LBookBaseAmountValue, w.LAccountedBookAmountValue})
      texts << Plain(label->text());
    return texts;
  }
  // Types key by key after clearing, so the field reacts as it does to a user. This overload would
  // hide the fixture's own Type for grid cells, which the using declaration brings back.
  static void Type(TNumberEdit* edit, const char* text)
  {
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }
  using TVatFixture::Type;
  // The entry's lines not marked deleted: net, rate, VAT, gross.
  std::vector<QStringList> EntryLines() const
  {
    std::vector<QStringList> lines;
    const auto* items = Entry->VatRecord->Items;
    // Plain numbers with a decimal point and no trailing zeros: 75,90 reads as 75.9 and 500,00 as
    // 500.
    const auto money = [](Currency value) { return QString::number(value.ToDouble()); };
    for (int i = 0; i < items->GetCount(); ++i) {
      const Zkdataspace::TVatItem* line = items->GetItem(i);
      // Lines marked deleted stay in the list, so an empty result means no live line, not
      // necessarily an empty list.
      if (line->Deleted) continue;
      lines.push_back({money(line->Net), QString::number(static_cast<double>(line->Rate)), money(line->Vat),
                       money(line->Gross)});
    }
    return lines;
  }

  TBaseForm Parent;
};

TEST_F(ProportionalTaxSettlementWndTest, HalfTheVatDeductedAndTheRestRaisingCosts)
{
  EXPECT_TRUE(Settle([](TProportionalTaxSettlementWnd& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Proporcjonalne rozliczenie zakupu"));
    WindowTest::ExpectKeysNameComponents(w, "PROPORTIONALTAXSETTLEMENTWND");
    EXPECT_TRUE(w.RBVatFull->isChecked());
    EXPECT_TRUE(w.CBUnsettledVatToBook->isChecked());
    EXPECT_EQ(w.EVatSettledFraction->text(), QStringLiteral("100"));
    EXPECT_FALSE(w.EVatSettledFraction->isEnabled());
    AddLine(w, "1000", "23");
    EXPECT_EQ(Shown(w), (QStringList{"1 000,00", "230,00", "0,00", "1 000,00", "1 000,00"}));
    w.RBVatFractional->click();
    EXPECT_TRUE(w.EVatSettledFraction->isEnabled());
    Type(w.EVatSettledFraction, "50");
    // Half of 1 000,00 and of its 230,00 VAT is 500,00 and 115,00. The other 115,00 of VAT raises
    // the cost to 1 115,00.
    EXPECT_EQ(Shown(w), (QStringList{"500,00", "115,00", "115,00", "1 115,00", "1 115,00"}));
    WindowKit::SaveScreenshot(w);
    WindowKit::ExpectNoCutText(w);
    WindowKit::ExpectFitsSmallScreen(w);
    w.Button1->click();
  }));
  EXPECT_EQ(static_cast<Currency>(Entry->Amount), Currency(1115));
  EXPECT_FALSE(Entry->VatRecord->NoVatSettlement);
  // The VAT line holds only the deducted half, 500 + 115 = 615, while the entry's amount is the
  // whole cost of 1115.
  EXPECT_EQ(EntryLines(), (std::vector<QStringList>{{"500", "23", "115", "615"}}));
}

TEST_F(ProportionalTaxSettlementWndTest, TwoRatesShareTheTotalsAndTheLastRateTakesTheRest)
{
  // Kept outside the action because the window has closed by the time its amounts are compared
  // with the entry.
  QStringList shown;
  EXPECT_TRUE(Settle([&shown](TProportionalTaxSettlementWnd& w) {
    AddLine(w, "1000", "23");
    AddLine(w, "333,33", "8");
    w.RBVatFractional->click();
    Type(w.EVatSettledFraction, "33");
    // The totals are 33 % of net 1 333,33 and of VAT 230,00 + 26,67, rounded to 440,00 and 84,70.
    shown = Shown(w);
    w.Button1->click();
  }));
  const std::vector<QStringList> lines = EntryLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0][1], QStringLiteral("23"));
  EXPECT_EQ(lines[1][1], QStringLiteral("8"));
  // Each share of the 23 % line, the 8 % line the rest of the totals shown.
  EXPECT_EQ(lines[0], (QStringList{"330", "23", "75.9", "405.9"}));
  // 440,00 - 330,00 = 110,00 net and 84,70 - 75,90 = 8,80 VAT, so the lines add up to the totals
  // without a stray grosz.
  EXPECT_EQ(lines[1], (QStringList{"110", "8", "8.8", "118.8"}));
  const auto* items = Entry->VatRecord->Items;
  EXPECT_EQ(Plain(QString::fromUtf8(CurrToDisplayStr(items->SumNet(), 2, true, false))), shown[0]);
  EXPECT_EQ(Plain(QString::fromUtf8(CurrToDisplayStr(items->SumVat(), 2, true, false))), shown[1]);
}

TEST_F(ProportionalTaxSettlementWndTest, RozliczRefusesWhatCannotBeSettled)
{
  // Named by the caption of the radio that chooses it.
  const QString outOfRange = QStringLiteral("Wartość w polu „Proporcjonalne (%)” jest poza dopuszczalnym zakresem");
  const Currency amount = Entry->Amount;
  // Messages are read by position: each refused click on Button1 adds one box and leaves the
  // window open, so the steps below depend on their order.
  EXPECT_FALSE(Settle([&](TProportionalTaxSettlementWnd& w) {
    w.Button1->click();
    EXPECT_EQ(BoxTexts().value(0), QStringLiteral("Należy wprowadzić wartości do rozliczenia."));
    AddLine(w, "1000", "23");
    // A percentage is within 0 to 100 at the field: one outside is marked
    // as it is typed, never counts in the amounts shown (no VAT-NETTO of
    // 1 500,00 for a net 1 000,00) and is refused by name where it is used.
    w.RBVatFractional->click();
    const struct {
      const char* Typed;
      bool Valid;
    } percents[] = {{"0", true}, {"100", true}, {"100,01", false}, {"150", false}, {"-1", false}, {"37,5", true}};
    // The percentages are typed one after another into the same field, so it must also become
    // valid again after a refused value, as 37,5 does after -1.
    for (const auto& percent : percents) {
      SCOPED_TRACE(percent.Typed);
      Type(w.EVatSettledFraction, percent.Typed);
      EXPECT_EQ(w.EVatSettledFraction->IsValid(), percent.Valid);
      EXPECT_FALSE(Shown(w).join(u'|').contains(QStringLiteral("1 500,00")));
    }
    Type(w.EVatSettledFraction, "150");
    w.Button1->click();
    EXPECT_TRUE(BoxTexts().value(1).contains(outOfRange)) << BoxTexts().value(1).toStdString();
    EXPECT_EQ(w.focusWidget(), w.EVatSettledFraction);
    w.RBBookFractional->click();
    Type(w.EBookSettledFraction, "-1");
    // Full VAT deduction takes the 150 still standing in the VAT field out of use, so the next
    // refusal can only concern the book's percentage.
    w.RBVatFull->click();
    w.Button1->click();
    EXPECT_TRUE(BoxTexts().value(2).contains(outOfRange)) << BoxTexts().value(2).toStdString();
    EXPECT_EQ(w.focusWidget(), w.EBookSettledFraction);
    // Text that is no number keeps the amounts shown and is refused by name.
    Type(w.EBookSettledFraction, "50");
    // The snapshot is taken with a valid 50; the letter typed after it makes the text "50O", which
    // must not disturb the amounts.
    const QStringList before = Shown(w);
    QTest::keyClicks(w.EBookSettledFraction, QStringLiteral("O"));
    EXPECT_EQ(Shown(w), before);
    w.Button1->click();
    EXPECT_TRUE(BoxTexts().value(3).contains(QStringLiteral("„50O”"))) << BoxTexts().value(3).toStdString();
    EXPECT_TRUE(w.isVisible());
    // Cancel drops what was typed after the question.
    Boxes.Answers = {IDYES};
    w.Button2->click();
    EXPECT_FALSE(w.isVisible());
  }));
  EXPECT_EQ(static_cast<Currency>(Entry->Amount), amount) << "Cancel leaves the entry";
  EXPECT_TRUE(EntryLines().empty());
  // Four refusals and the question asked on Cancel.
  ASSERT_EQ(Boxes.Calls.size(), 5u);
  EXPECT_EQ(Boxes.Calls[4].Text, VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt"));
}

TEST_F(ProportionalTaxSettlementWndTest, ABookWithoutVatSettlesNoVatAndBooksItAll)
{
  // Set before the window opens, which then starts with no VAT deducted and with the choice of
  // another VAT share disabled.
  Book.VatTaxable = false;
  Entry->VatRecord->Items->AddNewItem()->Id = 5;  // a stored line goes
  EXPECT_TRUE(Settle([](TProportionalTaxSettlementWnd& w) {
    EXPECT_TRUE(w.RBVatNone->isChecked());
    EXPECT_TRUE(w.CBUnsettledVatToBook->isChecked());
    for (QRadioButton* radio : {w.RBVatFull, w.RBVatNone, w.RBVatFractional, w.RBVatAmount})
      EXPECT_FALSE(radio->isEnabled());
    AddLine(w, "1000", "23");
    // None of the 230,00 VAT is deducted, so all of it joins the cost: 1 000,00 + 230,00 = 1
    // 230,00.
    EXPECT_EQ(Shown(w), (QStringList{"0,00", "0,00", "230,00", "1 230,00", "1 230,00"}));
    w.Button1->click();
  }));
  EXPECT_EQ(static_cast<Currency>(Entry->Amount), Currency(1230));
  EXPECT_TRUE(Entry->VatRecord->NoVatSettlement);
  // Neither the line stored before nor the one typed in the window remains as a live VAT line.
  EXPECT_TRUE(EntryLines().empty());
}

// Runs the markings dialog the same way: the action is queued first, then the hook opens the
// window and reports whether it was accepted. The marks go in by reference, so the caller's
// variable shows what was stored.
class SpecialVatQualificationsWndTest : public TVatFixture {
protected:
  // Edits the marks through the ledger's hook as the editors do.
  bool Edit(std::uint32_t& marks, TMarksAction action)
  {
    Runs.Actions.push_back([action](TBaseForm& form) { action(static_cast<TSpecialVatQualifications_v17Wnd&>(form)); });
    return LedgerHooks().EditSpecialVatMarks(Parent, marks);
  }
  TBaseForm Parent;
};

TEST_F(SpecialVatQualificationsWndTest, MarkingsGoRoundAndTheLowestBitOfAGroupWins)
{
  TSpecialVatQualifications_v17Frame frame;
  EXPECT_EQ(frame.GetMarkings(), Zkdataspace::VatSpecialQualification::Initial);
  // The cases run in order on one frame, and a group for which no bit is given keeps its earlier
  // choice. After 2057, the value 64 + 128 selects 64 as the lower bit, clears 1, and leaves 8
  // from the case before. Zero then changes nothing, which gives 8 + 64 again.
  const struct {
    const char* Name;
    std::uint16_t Set;
    std::uint32_t Got;
  } cases[] = {{"default", 48, 48}, {"check, pkt 5 and art. 89b", 1 + 8 + 2048, 2057},
               {"two of the other group, pkt 5 kept", 64 + 128, 8 + 64}, {"all clear", 0, 8 + 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    frame.SetMarkings(c.Set);
    EXPECT_EQ(frame.GetMarkings(), c.Got);
  }
  EXPECT_TRUE(frame.RBZwrotKasyArt111->isChecked());
}

TEST_F(SpecialVatQualificationsWndTest, OkStoresTheMarksAndCancelKeepsThem)
{
  std::uint32_t marks = 48;
  EXPECT_TRUE(Edit(marks, [](TSpecialVatQualifications_v17Wnd& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Szczegółowe przypisania do rozliczenia VAT"));
    WindowTest::ExpectKeysNameComponents(w, "SPECIALVATQUALIFICATIONS_V17WND");
    EXPECT_TRUE(w.SpecialVatQualifications_v17Frame->RBSpisZNaturyArt14->isChecked());
    WindowKit::SaveScreenshot(w);
    WindowKit::ExpectNoCutText(w);
    WindowKit::ExpectFitsSmallScreen(w);
    w.SpecialVatQualifications_v17Frame->CBKrajArt129->click();
    w.SpecialVatQualifications_v17Frame->RBKorektaArt89BUst4->click();
    w.BOK->click();
  }));
  // From 48 = 16 + 32, the check box adds 1 and the radio button replaces 32 with 4096, while 16
  // in the other group stays.
  EXPECT_EQ(marks, 1u + 16u + 4096u);
  EXPECT_FALSE(Edit(marks, [](TSpecialVatQualifications_v17Wnd& w) {
    w.SpecialVatQualifications_v17Frame->CBZagranicaArt100->click();
    w.BCancel->click();
  }));
  // The box clicked before Cancel must not reach the caller's marks, which still hold the value
  // from the accepted run.
  EXPECT_EQ(marks, 1u + 16u + 4096u);
}

}  // namespace
