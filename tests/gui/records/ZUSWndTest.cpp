// The contributions and taxation rules of a book ("ZUS i PIT"): the
// company's own set or each partner's, kept across switches, stored by OK
// and given back by every other way out.
#include "gui/records/ZUSWnd.h"
#include "app/ContributionMonthsFrame.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/records/PartnersListFrame.h"
#include "gui/records/RecordsWindows.h"
#include "ledger/AnnualBookReportQuery.h"
#include "ledger/Book.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/Partner.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

using Zkdataspace::TContributions;

constexpr int ZusSocialColumn = 1;
constexpr int ZusHealthColumn = 2;

class ZUSWndTest : public testing::Test {
protected:
  ZUSWndTest()
  {
    InstallRecordsWindows();
    Texts.Translate(ZUSWnd());
    Book.Year = 2024;
  }
  void AddPartners()
  {
    Book.Company->Partnership = true;
    for (const char* last : {"Kos", "Lis"}) {
      Zkdataspace::TPartner* partner = Book.Company->Partners->AddNewItem();
      partner->FirstName = QStringLiteral("Jan");
      partner->LastName = QString::fromUtf8(last);
    }
    Company.Store().SaveObjectTree(&Book);
  }
  TContributions& PartnerSet(int index) const { return *Book.Company->Partners->GetItem(index)->Contributions; }
  static Currency Social(const TContributions& set, int month)
  {
    return set.Months->FindMonth(static_cast<std::uint32_t>(month))->SocialContributions;
  }
  static void TypeSocial(TZUSWnd& w, int month, const char* text)
  {
    w.ContributionMonthsFrame->ListView()->Items()->Items(month - 1)->SetValues(ZusSocialColumn, QString::fromUtf8(text));
  }
  // Edits the book in the window; `act` ends the run.
  bool Edit(std::function<void(TZUSWnd&)> act)
  {
    Runs.Actions.push_back([act](TBaseForm& form) { act(static_cast<TZUSWnd&>(form)); });
    return RunZUSWnd(*ZUSWnd(), Book);
  }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  Zkdataspace::TBook Book;
};

TEST_F(ZUSWndTest, SoleProprietorEditsTheCompanysOwnRules)
{
  TContributions& own = *Book.Company->Contributions;
  EXPECT_TRUE(Edit([](TZUSWnd& w) {
    EXPECT_FALSE(w.PartnersListFrame->CBPartners->isEnabled());
    EXPECT_EQ(w.PartnersListFrame->CBPartners->currentText(), QString::fromUtf8("Właściciel firmy"));
    EXPECT_EQ(w.PartnersListFrame->GetPartnerId(), 0u);
    EXPECT_TRUE(w.RBProgressive->isChecked());
    EXPECT_TRUE(w.CBExemptedIncome->isChecked());
    EXPECT_FALSE(w.ELoss->isEnabled());
    TypeSocial(w, 2, "1 316,97");
    // "liniowo" leaves the tax-free box ticked but disabled.
    w.RBFlat->click();
    EXPECT_FALSE(w.CBExemptedIncome->isEnabled());
    EXPECT_TRUE(w.CBExemptedIncome->isChecked());
    w.CBIncludeLoss->click();
    EXPECT_TRUE(w.ELoss->isEnabled());
    w.ELoss->setText(QStringLiteral("1 234,56"));
    WindowKit::ShowForTest(w);
    WindowKit::SaveScreenshot(w);
    WindowKit::ExpectNoCutText(w);
    WindowKit::ExpectFitsSmallScreen(w);
    WindowTest::ExpectKeysNameComponents(w, "ZUSWND");
    QTest::keyClick(w.BOK, Qt::Key_Return);
  }));
  // The flat rate takes no tax-free amount; the tick is kept for the scale.
  EXPECT_EQ(static_cast<std::uint32_t>(own.TaxationForm), Zkdataspace::IncomeTaxForm::FlatRate);
  EXPECT_TRUE(static_cast<bool>(own.ApplyTaxFreeAmount));
  EXPECT_TRUE(static_cast<bool>(own.DeductLoss));
  EXPECT_EQ(static_cast<Currency>(own.LossAmount), Currency::FromRaw(12345600));
  EXPECT_EQ(Social(own, 2), Currency::FromRaw(13169700));

  // A loss that is no amount is named and refused; an empty one is none.
  // Back on the scale at a later opening, the tax-free box is ticked as the
  // user left it before "liniowo".
  EXPECT_TRUE(Edit([this](TZUSWnd& w) {
    EXPECT_TRUE(w.RBFlat->isChecked());
    EXPECT_FALSE(w.CBExemptedIncome->isEnabled());
    w.RBProgressive->click();
    EXPECT_TRUE(w.CBExemptedIncome->isEnabled());
    EXPECT_TRUE(w.CBExemptedIncome->isChecked());
    w.RBFlat->click();
    w.ELoss->setText(QStringLiteral("12,3a"));
    w.BOK->click();
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    // The loss is an amount like any other: its refusal shows how to type one.
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("Wpisz kwotę cyframi, np. 12 345,67")))
        << Boxes.Calls[0].Text.toStdString();
    w.ELoss->clear();
    w.BOK->click();
  }));
  EXPECT_EQ(static_cast<Currency>(own.LossAmount), Currency());
}

TEST_F(ZUSWndTest, PartnershipWithoutPartnersHasNothingToEdit)
{
  Book.Company->Partnership = true;
  Book.Company->Contributions->LossAmount = Currency(5.0);
  EXPECT_TRUE(Edit([](TZUSWnd& w) {
    EXPECT_EQ(w.PartnersListFrame->CBPartners->count(), 0);
    EXPECT_EQ(w.ContributionMonthsFrame->GetItemCount(), 0);
    for (QWidget* control : std::initializer_list<QWidget*>{w.ContributionMonthsFrame, w.LTaxMode, w.RBProgressive, w.RBFlat,
                                                            w.CBExemptedIncome, w.CBIncludeLoss, w.ELoss})
      EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    w.BOK->click();
  }));
  EXPECT_EQ(static_cast<Currency>(Book.Company->Contributions->LossAmount), Currency(5.0));
}

TEST_F(ZUSWndTest, EachPartnersValuesAreKeptAcrossSwitchesAndGivenBackButByOK)
{
  AddPartners();
  const auto typeForBoth = [](TZUSWnd& w) {
    QComboBox* partners = w.PartnersListFrame->CBPartners;
    ASSERT_TRUE(partners->isEnabled());
    ASSERT_EQ(partners->count(), 2);
    TypeSocial(w, 1, "100,00");
    w.CBIncludeLoss->click();
    w.ELoss->setText(QStringLiteral("50"));
    partners->setCurrentIndex(1);
    emit partners->activated(1);
    EXPECT_FALSE(w.CBIncludeLoss->isChecked());
    TypeSocial(w, 1, "200,00");
    partners->setCurrentIndex(0);
    emit partners->activated(0);
    EXPECT_TRUE(w.CBIncludeLoss->isChecked());
    EXPECT_EQ(w.ELoss->text(), QStringLiteral("50,00"));
  };
  // Every way out but OK gives both partners back.
  const std::function<void(TZUSWnd&)> ways[] = {
      [](TZUSWnd& w) { w.BCancel->click(); },
      [](TZUSWnd& w) { QTest::keyClick(&w, Qt::Key_Escape); },
      [](TZUSWnd& w) { w.close(); },
  };
  for (const auto& leave : ways) {
    // Leaving asks first (the typing is dropped on Tak).
    Boxes.Answers = {IDYES};
    EXPECT_FALSE(Edit([&](TZUSWnd& w) {
      typeForBoth(w);
      leave(w);
      EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_TRUE(Boxes.Answers.empty());
    EXPECT_EQ(Social(PartnerSet(0), 1), Currency());
    EXPECT_EQ(Social(PartnerSet(1), 1), Currency());
    EXPECT_FALSE(static_cast<bool>(PartnerSet(0).DeductLoss));
  }
  EXPECT_TRUE(Edit([&](TZUSWnd& w) {
    typeForBoth(w);
    w.BOK->click();
  }));
  EXPECT_EQ(Social(PartnerSet(0), 1), Currency(100.0));
  EXPECT_EQ(Social(PartnerSet(1), 1), Currency(200.0));
  EXPECT_TRUE(static_cast<bool>(PartnerSet(0).DeductLoss));
  EXPECT_EQ(static_cast<Currency>(PartnerSet(0).LossAmount), Currency(50.0));
  EXPECT_FALSE(static_cast<bool>(PartnerSet(1).DeductLoss));
}

TEST_F(ZUSWndTest, NegativeContributionIsKeptOnlyWhenTheUserSaysSo)
{
  AddPartners();
  const auto typeNegativeHealthForLis = [](TZUSWnd& w) {
    QComboBox* partners = w.PartnersListFrame->CBPartners;
    partners->setCurrentIndex(1);
    emit partners->activated(1);
    w.ContributionMonthsFrame->ListView()->Items()->Items(1)->SetValues(ZusHealthColumn, QStringLiteral("-50,00"));
    partners->setCurrentIndex(0);
    emit partners->activated(0);
  };
  // "Nie" (the default: Enter keeps the books as they were) leaves the
  // window open on the partner whose month is negative.
  // Anuluj then drops the typing after its own question (Tak).
  Boxes.Answers = {IDNO, IDYES};
  EXPECT_FALSE(Edit([&](TZUSWnd& w) {
    typeNegativeHealthForLis(w);
    w.BOK->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PartnersListFrame->CBPartners->currentText(), QStringLiteral("Jan Lis"));
    w.BCancel->click();
    EXPECT_FALSE(w.isVisible());
  }));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QString::fromUtf8("Za miesiąc luty (Jan Lis) wpisano ujemną składkę")))
      << Boxes.Calls[0].Text.toStdString();
  const auto health = [this](int month) {
    return static_cast<Currency>(PartnerSet(1).Months->FindMonth(static_cast<std::uint32_t>(month))->HealthContribution);
  };
  EXPECT_EQ(health(2), Currency());
  // "Tak" keeps it.
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(Edit([&](TZUSWnd& w) {
    typeNegativeHealthForLis(w);
    w.BOK->click();
  }));
  EXPECT_EQ(health(2), Currency(-50.0));
  EXPECT_EQ(Boxes.Calls.size(), 3u);
}

// Amounts typed into the month cells by keyboard: Escape (in the cell
// typed into too), "Anuluj" and the close box ask "Na pewno odrzucić
// zmiany?" with Nie the default, Nie keeping the window and every amount,
// Tak giving the company back. Nothing typed (a partner only looked at): no
// question.
TEST_F(ZUSWndTest, LeavingAfterTypingAsksEvenFromTheCellTypedInto)
{
  AddPartners();
  enum class TWay { Escape, Anuluj, CloseBox };
  const auto leave = [](TZUSWnd& w, TWay way) {
    QWidget* focused = QApplication::focusWidget();
    switch (way) {
    case TWay::Escape:
      QTest::keyClick(focused != nullptr && focused->window() == &w ? focused : w.ContributionMonthsFrame->ListView(),
                      Qt::Key_Escape);
      break;
    case TWay::Anuluj: w.BCancel->click(); break;
    case TWay::CloseBox: w.close(); break;
    }
  };
  const auto choose = [](TZUSWnd& w, int index) {
    w.PartnersListFrame->CBPartners->setCurrentIndex(index);
    emit w.PartnersListFrame->CBPartners->activated(index);
  };
  const QString question = QString::fromUtf8("Na pewno odrzucić zmiany?");
  for (const TWay way : {TWay::Escape, TWay::Anuluj, TWay::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(way));
    // Both partners looked at, nothing typed: it closes without a word.
    Boxes.Calls.clear();
    EXPECT_FALSE(Edit([&](TZUSWnd& w) {
      WindowKit::ShowForTest(w);
      w.activateWindow();
      choose(w, 1);
      choose(w, 0);
      TSmartListCell* cell = w.ContributionMonthsFrame->ListView()->Items()->Items(1)->Cells(ZusSocialColumn);
      cell->SetFocus();
      leave(w, way);
      EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_TRUE(Boxes.Calls.empty());

    // Typed for the first partner, then the second shown.
    EXPECT_FALSE(Edit([&](TZUSWnd& w) {
      WindowKit::ShowForTest(w);
      w.activateWindow();
      TSmartListCell* cell = w.ContributionMonthsFrame->ListView()->Items()->Items(1)->Cells(ZusSocialColumn);
      cell->SetFocus();
      QWidget* editor = cell->Control();
      ASSERT_NE(editor, nullptr);
      QTest::keyClicks(editor, QStringLiteral("1316,97"));
      choose(w, 1);
      TSmartListCell* other = w.ContributionMonthsFrame->ListView()->Items()->Items(2)->Cells(ZusSocialColumn);
      other->SetFocus();
      QTest::keyClicks(other->Control(), QStringLiteral("200"));
      Boxes.Answers = {IDNO};
      leave(w, way);
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      EXPECT_EQ(Boxes.Calls[0].Text, question);
      EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(w.ContributionMonthsFrame->ListView()->Items()->Items(2)->Values(ZusSocialColumn).AsString(),
                QStringLiteral("200"));
      if (way == TWay::Escape) WindowKit::SaveScreenshot(w, QStringLiteral("ZUSWnd-typed"));
      // Back at the first partner the typing is there too.
      choose(w, 0);
      EXPECT_EQ(w.ContributionMonthsFrame->ListView()->Items()->Items(1)->Values(ZusSocialColumn).AsString(),
                QStringLiteral("1 316,97"));
      Boxes.Answers = {IDYES};
      leave(w, way);
      EXPECT_FALSE(w.isVisible());
    }));
    EXPECT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Social(PartnerSet(0), 2), Currency());
    EXPECT_EQ(Social(PartnerSet(1), 3), Currency());
  }
}

// What OK keeps is what the year's settlement deducts: the contributions
// typed for the months reach the months' sums to date.
TEST_F(ZUSWndTest, ContributionsKeptByOkAreWhatTheMonthsDeduct)
{
  for (std::uint32_t month = 1; month <= 3; ++month)
    Book.Months->FindMonth(month)->Status = Zkdataspace::MonthStatus::Open;
  Boxes.PressReturn = true;
  EXPECT_TRUE(Edit([](TZUSWnd& w) {
    WindowKit::ShowForTest(w);
    w.activateWindow();
    for (const auto& [row, text] : {std::pair{0, "1316,97"}, std::pair{1, "1 316,97"}, std::pair{2, "1400"}}) {
      TSmartListCell* cell = w.ContributionMonthsFrame->ListView()->Items()->Items(row)->Cells(ZusSocialColumn);
      cell->SetFocus();
      QTest::keyClicks(cell->Control(), QString::fromUtf8(text));
    }
    w.BOK->click();
  }));
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(Book.Months->FindMonth(2)->GetSocialContributions(), Currency::FromRaw(13169700));
  EXPECT_EQ(Book.Months->FindMonth(3)->GetSocialContributionsToDate(), Currency::FromRaw(40339400));
}

// The book keeps one set of rules for the whole year. A 2019 book on the
// scale, January's sales of 12,000.00 closed: its advance 1,604 (2,160.00 -
// 556.02). "liniowo" would make it 2,280, back on the scale without the
// tax-free amount 2,160: OK asks first, naming January, and No (Enter too)
// gives the window the rules of before and keeps it; the window is then
// left unchanged. Paid contributions typed for January ask too (11,000.00:
// 1,424), and No puts January's cell back.
TEST_F(ZUSWndTest, ARuleChangeOfASettledYearAsksFirstAndNoKeepsTheRulesOfBefore)
{
  Book.Year = 2019;
  YearBook::AddEntry(Book, 1, 10, YearBook::Account::Sales, 12000);
  Book.Months->FindMonth(1)->Status = Zkdataspace::MonthStatus::Closed;
  Company.Store().SaveObjectTree(&Book);
  TContributions& own = *Book.Company->Contributions;
  const auto januaryAdvance = [this] {
    Book.Months->SetClosedMonthsOnly(false);
    Book.Months->SyncAllPartnerValues(true);
    return Book.Months->FindMonth(1)->GetInstallment();
  };
  const QString rules = QString::fromUtf8(
      "Sposób obliczenia podatku, kwota wolna od podatku i strata z lat poprzednich obowiązują w księdze roku 2019 "
      "przez cały rok: nowe ustawienia rozliczą na nowo wszystkie miesiące tego roku, także miesiące już zamknięte. "
      "Zmienią się obliczone już zaliczki na podatek dochodowy za: styczeń 2019.\r\n\r\nZmienić ustawienia mimo to? "
      "Nie – zostaną dotychczasowe ustawienia.");
  const QString amounts = QString::fromUtf8(
      "Zmienione składki ZUS lub zaliczki wpisane ręcznie liczą się w rozliczeniu miesięcy księgi roku 2019 już "
      "zamkniętych. Zmienią się obliczone już zaliczki na podatek dochodowy za: styczeń 2019.\r\n\r\nZmienić "
      "ustawienia mimo to? Nie – zostaną dotychczasowe ustawienia.");
  enum class TStep { Flat, Scale, TaxFree, JanuaryContribution };
  const struct {
    const char* Name;
    TStep Step;
    bool Enter;  // Enter on the question; else the answer
    int Answer;
    const QString& Question;
    bool Scale, TaxFree;  // the rules kept
    double Advance;       // January's advance then
  } rows[] = {
      {"FlatNie", TStep::Flat, false, IDNO, rules, true, true, 1604},
      {"FlatEnter", TStep::Flat, true, 0, rules, true, true, 1604},
      // "liniowo" takes no tax-free amount but keeps the tick.
      {"FlatTak", TStep::Flat, false, IDYES, rules, false, true, 2280},
      // Back on the scale the tax-free box comes back as it was: ticked.
      {"ScaleTak", TStep::Scale, false, IDYES, rules, true, true, 1604},
      {"TaxFreeOffTak", TStep::TaxFree, false, IDYES, rules, true, false, 2160},
      {"TaxFreeOnTak", TStep::TaxFree, false, IDYES, rules, true, true, 1604},
      {"JanuaryContributionNie", TStep::JanuaryContribution, false, IDNO, amounts, true, true, 1604},
  };
  EXPECT_EQ(januaryAdvance(), Currency(1604.0));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Boxes.PressReturn = row.Enter;
    Boxes.Answers.clear();
    if (!row.Enter) Boxes.Answers = {row.Answer};
    const bool kept = row.Answer != IDYES;
    const bool stored = Edit([&](TZUSWnd& w) {
      switch (row.Step) {
        case TStep::Flat: w.RBFlat->click(); break;
        case TStep::Scale:
          w.RBProgressive->click();
          EXPECT_TRUE(w.CBExemptedIncome->isChecked());
          break;
        case TStep::TaxFree: w.CBExemptedIncome->click(); break;
        case TStep::JanuaryContribution: TypeSocial(w, 1, "1 000,00"); break;
      }
      w.BOK->click();
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      EXPECT_EQ(Boxes.Calls[0].Text, row.Question);
      EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
      if (!kept) return;
      // The window stays, showing the rules of before: left, it asks nothing.
      EXPECT_TRUE(w.isVisible());
      EXPECT_TRUE(w.RBProgressive->isChecked());
      EXPECT_TRUE(w.CBExemptedIncome->isChecked());
      EXPECT_EQ(w.ContributionMonthsFrame->ListView()->Items()->Items(0)->Values(ZusSocialColumn).AsString(),
                QStringLiteral("0,00"));
      WindowKit::SaveScreenshot(w, QStringLiteral("ZUSWndRulesKept"));
      Boxes.Calls.clear();
      w.BCancel->click();
      EXPECT_TRUE(Boxes.Calls.empty());
    });
    Boxes.PressReturn = false;
    EXPECT_EQ(stored, !kept);
    EXPECT_EQ(static_cast<std::uint32_t>(own.TaxationForm) == Zkdataspace::IncomeTaxForm::ProgressiveScale, row.Scale);
    EXPECT_EQ(static_cast<bool>(own.ApplyTaxFreeAmount), row.TaxFree);
    EXPECT_EQ(Social(own, 1), Currency());
    EXPECT_EQ(januaryAdvance(), Currency(row.Advance));
  }
}

// The advance of a month kept before the book in an earlier record is typed
// into its own cell, reached by a click, by Tab from the month's health
// cell, or by the arrows and F2 from a cell that takes no input; a key typed
// after a click on a cell that takes no input ("auto") goes into no cell.
// A 2019 book from April continuing an earlier record: January to March
// take an advance, April on show "auto". What OK keeps is each month's
// advance in whole złoty (1 234,6 is 1 235, 455,5 is 456), the one the
// year's settlement and the annual report take for those months; no other
// cell changed.
TEST_F(ZUSWndTest, AnAdvanceTypedStaysInItsCellAndNoOtherCellTakesKeys)
{
  Book.Year = 2019;
  Book.FirstMonth = 4;
  Book.ContinuesRecord = true;
  for (std::uint32_t month = 1; month <= 3; ++month)
    Book.Months->FindMonth(month)->Status = Zkdataspace::MonthStatus::NotApplicable;
  Company.Store().SaveObjectTree(&Book);
  constexpr int AdvanceColumn = 3;
  enum class TWay { Click, Tab, ArrowsAndF2 };
  const struct {
    const char* Name;
    TWay Way;
    int Month;
    const char* Typed;
    double Kept;
  } rows[] = {
      {"Click", TWay::Click, 1, "1234,6", 1235},
      {"TabFromHealth", TWay::Tab, 2, "800", 800},
      {"ArrowsAndF2", TWay::ArrowsAndF2, 3, "455,5", 456},
  };
  EXPECT_TRUE(Edit([&](TZUSWnd& w) {
    WindowKit::ShowForTest(w);
    QApplication::setActiveWindow(&w);
    TSmartListView* list = w.ContributionMonthsFrame->ListView();
    const auto click = [list](int month, int column) {
      const QRect rect = list->visualRect(list->model()->index(month - 1, column));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    const auto text = [list](int month, int column) {
      return list->Items()->Items(month - 1)->Values(column).AsString();
    };
    const auto cellTexts = [&] {
      QStringList texts;
      for (int month = 1; month <= 12; ++month)
        for (int column = ZusSocialColumn; column <= AdvanceColumn; ++column) texts << text(month, column);
      return texts;
    };
    // Keys typed after a click on a cell that takes no input (April's and
    // December's "auto", January's month number) go into no cell, F2 there
    // opens none.
    const QStringList before = cellTexts();
    for (const auto& [month, column] : {std::pair{4, AdvanceColumn}, std::pair{1, 0}, std::pair{12, AdvanceColumn}}) {
      click(month, column);
      EXPECT_EQ(QApplication::focusWidget(), list);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    }
    EXPECT_EQ(cellTexts(), before);
    EXPECT_EQ(text(4, AdvanceColumn), QStringLiteral("auto"));
    for (const auto& row : rows) {
      SCOPED_TRACE(row.Name);
      switch (row.Way) {
      case TWay::Click: click(row.Month, AdvanceColumn); break;
      case TWay::Tab:
        click(row.Month, ZusHealthColumn);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
      case TWay::ArrowsAndF2:
        click(row.Month, 0);
        EXPECT_EQ(QApplication::focusWidget(), list);
        for (int step = 0; step < AdvanceColumn; ++step) QTest::keyClick(list, Qt::Key_Right);
        QTest::keyClick(list, Qt::Key_F2);
        break;
      }
      QWidget* editor = list->Items()->Items(row.Month - 1)->Cells(AdvanceColumn)->Control();
      ASSERT_NE(editor, nullptr);
      ASSERT_EQ(QApplication::focusWidget(), editor);
      auto* edit = qobject_cast<QLineEdit*>(editor);
      ASSERT_NE(edit, nullptr);
      edit->selectAll();
      QTest::keyClicks(editor, QString::fromUtf8(row.Typed));
      EXPECT_EQ(text(row.Month, AdvanceColumn), QString::fromUtf8(row.Typed));
    }
    WindowKit::SaveScreenshot(w, QStringLiteral("ZUSWnd-advances"));
    w.BOK->click();
  }));
  TContributions& own = *Book.Company->Contributions;
  Book.Months->SetClosedMonthsOnly(false);
  Book.Months->SyncAllPartnerValues(true);
  const Zkdataspace::TBookMonthSettlement report;
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    const Zkdataspace::TContributionMonth& kept = *own.Months->FindMonth(static_cast<std::uint32_t>(month));
    EXPECT_EQ(static_cast<Currency>(kept.SocialContributions), Currency());
    EXPECT_EQ(static_cast<Currency>(kept.HealthContribution), Currency());
    const Currency typed = month <= 3 ? Currency(rows[month - 1].Kept) : Currency();
    EXPECT_EQ(static_cast<Currency>(kept.ManualAdvance), typed);
    EXPECT_EQ(report.GetInstallment(*Book.Months->FindMonth(static_cast<std::uint32_t>(month)), nullptr), typed);
  }
}

}  // namespace
