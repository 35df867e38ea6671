// The new VAT register dialog: the kinds' default transaction kinds chosen
// by keyboard, "Utwórz" following the ticks, the books of the period's
// year ticked at every showing and when the year turns, not when the month
// changes, and a period year that is no year refused.
#include "tests/gui/records/VatRegisterTestSupport.h"

#include "gui/ledger/BooksFrame.h"
#include "tests/support/PeriodYearChecks.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

using namespace VatRegisterTest;

class NewVatRegisterWndTest : public TRegisterFixture {};

TEST_F(NewVatRegisterWndTest, KindsTickTheirDefaultsAndCreateNeedsATickedKindAndBook)
{
  TNewVatRegisterWnd& dialog = *NewVatRegisterWnd();
  Choose(false, 3, 2019, 1);
  Runs.Actions.push_back([&](TBaseForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Nowy rejestr VAT"));
    WindowTest::ExpectKeysNameComponents(form, "NEWVATREGISTERWND");
    WindowKit::ExpectNoCutText(form);
    WindowKit::ExpectFitsSmallScreen(form);
    WindowKit::SaveScreenshot(form);
    EXPECT_EQ(dialog.GetTransactionMask(), TNewVatRegisterWnd::SalesDefaults);
    EXPECT_EQ(dialog.GetTransactionMask(), 767u);
    EXPECT_EQ(dialog.GetBookCount(), 1);
    EXPECT_EQ(dialog.GetBookId(0), BookId);
    EXPECT_EQ(dialog.GetBookId(1), 0u);
    EXPECT_TRUE(dialog.BCreate->isEnabled());

    // "zakupy" by keyboard.
    dialog.CBType->setFocus();
    QTest::keyClick(dialog.CBType, Qt::Key_Down);
    EXPECT_EQ(dialog.GetKind(), 2);
    EXPECT_EQ(dialog.GetTransactionMask(), 1904u);
    EXPECT_FALSE(dialog.CBSprzedazKraj->isChecked());
    EXPECT_TRUE(dialog.CBNabyciePozostale->isChecked());
    EXPECT_TRUE(dialog.CBWNT->isChecked());
    QTest::keyClick(dialog.CBType, Qt::Key_Up);
    EXPECT_EQ(dialog.GetTransactionMask(), 767u);

    // No transaction kind: nothing to create, whatever the books.
    for (QCheckBox* box : dialog.GBTransactions->findChildren<QCheckBox*>()) box->setChecked(false);
    EXPECT_EQ(dialog.GetTransactionMask(), 0u);
    EXPECT_FALSE(dialog.BCreate->isEnabled());
    dialog.CBEksport->setChecked(true);
    EXPECT_EQ(dialog.GetTransactionMask(), 8u);
    EXPECT_TRUE(dialog.BCreate->isEnabled());
    QTest::keyClick(&form, Qt::Key_Return);
  });
  EXPECT_EQ(RunModal(dialog), mrOk);
  dialog.ApplyKindDefaults();
}

TEST_F(NewVatRegisterWndTest, BooksOfThePeriodsYearAreTickedAtShowingAndWhenTheYearTurns)
{
  TNewVatRegisterWnd& dialog = *NewVatRegisterWnd();
  Choose(false, 3, 2017, 1);
  // No book of 2017: nothing ticked, nothing to create until the user ticks.
  Runs.Actions.push_back([&](TBaseForm& form) {
    EXPECT_EQ(dialog.GetBookCount(), 0);
    EXPECT_FALSE(dialog.BCreate->isEnabled());
    dialog.BooksFrame->CheckBook(BookId);
    dialog.BooksFrame->OnMultiCheck(dialog.BooksFrame);
    EXPECT_EQ(dialog.GetBookId(0), BookId);
    EXPECT_TRUE(dialog.BCreate->isEnabled());
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  EXPECT_EQ(RunModal(dialog), mrCancel);

  // The next showing forgets the hand-made choice.
  Runs.Actions.push_back([&](TBaseForm& form) {
    EXPECT_EQ(dialog.GetBookCount(), 0);
    // Stepping the year to 2018 ticks that year's book.
    dialog.TaxationPeriodFrame->UDYearM->setValue(2017);
    dialog.TaxationPeriodFrame->UDYearM->stepBy(1);
    ASSERT_EQ(dialog.GetBookCount(), 1);
    const std::uint32_t earlier = dialog.GetBookId(0);
    EXPECT_NE(earlier, BookId);
    dialog.TaxationPeriodFrame->UDYearM->stepBy(1);
    ASSERT_EQ(dialog.GetBookCount(), 1);
    EXPECT_EQ(dialog.GetBookId(0), BookId);
    // A ticked book of another year stays ticked when only the month changes.
    dialog.BooksFrame->CheckBook(earlier);
    const int ticked = dialog.GetBookCount();
    dialog.TaxationPeriodFrame->CBMonth->setCurrentIndex(6);
    EXPECT_EQ(dialog.GetBookCount(), ticked);
    EXPECT_EQ(dialog.GetPeriodStart(), EncodeDate(2019, 7, 1));
    EXPECT_EQ(dialog.GetPeriodEnd(), EncodeDate(2019, 7, 31));
    form.reject();
  });
  EXPECT_EQ(RunModal(dialog), mrCancel);
}

// A year typed that is no year of a book, in either kind's box, is refused
// by "Utwórz" and by Enter, naming it, with no register made; the box of the
// kind not chosen is not asked. A year typed goes on with its books.
TEST_F(NewVatRegisterWndTest, AWrongYearIsRefusedNamingItAndNoRegisterIsMade)
{
  TNewVatRegisterWnd& dialog = *NewVatRegisterWnd();
  Choose(false, 3, 2019, 1);
  Runs.Actions.push_back([&](TBaseForm& form) {
    TTaxationPeriodFrame& period = *dialog.TaxationPeriodFrame;
    PeriodYearChecks::ExpectWrongYearsRefused(form, *period.UDYearM, *dialog.BCreate, Boxes);
    WindowKit::SaveScreenshot(form, QStringLiteral("NewVatRegisterWnd-WrongYear"));
    period.RBQuarter->click();
    period.CBQuarter->setCurrentIndex(0);
    PeriodYearChecks::ExpectWrongYearsRefused(form, *period.UDYearQ, *dialog.BCreate, Boxes);
    PeriodYearChecks::Type(*period.UDYearQ, QStringLiteral("2018"));
    ASSERT_EQ(dialog.GetBookCount(), 1);
    EXPECT_NE(dialog.GetBookId(0), BookId);
    QTest::keyClick(period.UDYearQ, Qt::Key_Return);
  });
  EXPECT_EQ(RunModal(dialog), mrOk);
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_TRUE(dialog.IsQuarterly());
  EXPECT_EQ(dialog.GetYear(), 2018);
  EXPECT_EQ(dialog.GetPeriodStart(), EncodeDate(2018, 1, 1));
  dialog.TaxationPeriodFrame->RBMonth->click();
  dialog.TaxationPeriodFrame->UDYearM->setValue(2019);
}

}  // namespace
