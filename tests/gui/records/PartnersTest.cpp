// The partners of a partnership: the partner editor, the partners page of
// the book properties, and the partner picker of the entry editor, with the
// windows the records' installer puts in.
#include "gui/records/PartnerWnd.h"
#include "gui/records/PartnersFrame.h"
#include "gui/records/PartnersListFrame.h"
#include "gui/records/RecordsWindows.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/AnnualBookReportWnd.h"
#include "gui/ledger/AnnualReportParamsWnd.h"
#include "gui/ledger/AnnualReportRun.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/BookPropertiesWnd.h"
#include "gui/ledger/StockTakingTypeFrame.h"
#include "app/CompanyFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Partner.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Zkdataspace::TPartner;

class PartnersTest : public testing::Test {
protected:
  PartnersTest()
  {
    InstallRecordsWindows();
    Texts.Translate(PartnerWnd());
    Book.Year = 2024;
    Book.Company->Partnership = true;
    AddPartner("Jan", "Kos", 0.5);
    AddPartner("Ewa", "Kos", 0.5);
    Settings()->SetCustomersAutoSave(false);
  }
  ~PartnersTest() override { Settings()->SetCustomersAutoSave(true); }

  TPartner* AddPartner(const char* first, const char* last, double share)
  {
    TPartner* partner = Book.Company->Partners->AddNewItem();
    partner->FirstName = QString::fromUtf8(first);
    partner->LastName = QString::fromUtf8(last);
    partner->Share.SetValue(share);
    return partner;
  }
  TPartner* Partner(int index) const { return Book.Company->Partners->GetItem(index); }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  Zkdataspace::TBook Book;
};

TEST_F(PartnersTest, EditorKeepsFourDecimalsOfAPercentAndRefusesAWord)
{
  TPartner& partner = *Partner(0);
  const struct {
    const char* Name;
    const char* Typed;
    double Stored;
    const char* Shown;
  } rows[] = {
      {"SixDecimals", "33,333333", 0.333333, "33,3333"},
      {"Empty", "", 0.0, "0"},
      {"DecimalPoint", "12.5", 0.125, "12,5"},
      {"Whole", " 100 ", 1.0, "100"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Runs.Actions.push_back([&row](TBaseForm& form) {
      auto& w = static_cast<TPartnerWnd&>(form);
      w.EFirstName->setText(QStringLiteral("  Janina "));
      w.EShare->setText(QString::fromUtf8(row.Typed));
      w.BSave->click();
    });
    ASSERT_TRUE(RunPartnerWnd(*PartnerWnd(), partner));
    EXPECT_DOUBLE_EQ(static_cast<double>(partner.Share), row.Stored);
    EXPECT_EQ(partner.FirstName.AsString(), QStringLiteral("Janina"));
    PartnerWnd()->SetPartner(&partner);
    PartnerWnd()->ObjectToControls();
    EXPECT_EQ(PartnerWnd()->EShare->text(), QString::fromUtf8(row.Shown));
  }

  // A share that is no number is named and refused; the partner keeps its
  // values and the editor stays open until it is cancelled.
  partner.Share.SetValue(0.25);
  Runs.Actions.push_back([this](TBaseForm& form) {
    auto& w = static_cast<TPartnerWnd&>(form);
    w.ELastName->setText(QStringLiteral("Zmieniony"));
    w.EShare->setText(QStringLiteral("25%x"));
    EXPECT_TRUE(w.EShare->property("invalid").toBool());
    WindowKit::ShowForTest(w);
    w.BSave->click();
    EXPECT_TRUE(w.isVisible());
    WindowKit::SaveScreenshot(w);
    WindowKit::ExpectNoCutText(w);
    WindowKit::ExpectFitsSmallScreen(w);
    WindowTest::ExpectKeysNameComponents(w, "PARTNERWND");
    // Escape drops what was typed only after the question.
    Boxes.Answers.push_back(IDYES);
    QTest::keyClick(&w, Qt::Key_Escape);
  });
  EXPECT_FALSE(RunPartnerWnd(*PartnerWnd(), partner));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("Udział w spółce (%)"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(partner.LastName.AsString(), QStringLiteral("Kos"));
  EXPECT_DOUBLE_EQ(static_cast<double>(partner.Share), 0.25);
}

TEST_F(PartnersTest, EditorTakesSharesUpToTheWholeCompanyOnly)
{
  TPartner& partner = *Partner(0);
  const struct {
    const char* Name;
    const char* Typed;
    bool Taken;
    double Stored;
  } rows[] = {
      {"Whole", "100", true, 1.0},
      {"Third", "33,3333", true, 0.333333},
      {"Empty", "", true, 0.0},
      {"JustAboveWhole", "100,0001", false, 0.25},
      {"HalfAgain", "150", false, 0.25},
      {"Negative", "-5", false, 0.25},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    partner.Share.SetValue(0.25);
    Boxes.Calls.clear();
    Runs.Actions.push_back([this, &row](TBaseForm& form) {
      auto& w = static_cast<TPartnerWnd&>(form);
      w.EShare->setText(QString::fromUtf8(row.Typed));
      w.BSave->click();
      // A refused share keeps the editor open, marked, until it is cancelled.
      EXPECT_EQ(w.EShare->property("invalid").toBool(), !row.Taken);
      if (!row.Taken) {
        Boxes.Answers.push_back(IDYES);  // drops the refused share
        w.BCancel->click();
      }
    });
    EXPECT_EQ(RunPartnerWnd(*PartnerWnd(), partner), row.Taken);
    EXPECT_DOUBLE_EQ(static_cast<double>(partner.Share), row.Stored);
    if (row.Taken) {
      EXPECT_TRUE(Boxes.Calls.empty());
    } else {
      ASSERT_EQ(Boxes.Calls.size(), 2u);
      EXPECT_EQ(Boxes.Calls[1].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
      EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("„Udział w spółce (%)” jest poza dopuszczalnym zakresem (od 0,0000 do 100,0000)")))
          << Boxes.Calls[0].Text.toStdString();
    }
  }
}

TEST_F(PartnersTest, EditorAsksBeforeKeepingAPeselThatCannotBeOne)
{
  TPartner& partner = *Partner(0);
  const struct {
    const char* Name;
    const char* Pesel;
    bool Asked;
  } rows[] = {{"Valid", "44051401359", false}, {"Letters", "Wysoka", true}, {"WrongCheckDigit", "44051401358", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    // "Nie" keeps the editor open; Anuluj then drops the typing after its question.
    Boxes.Answers = {IDNO, IDYES};
    Runs.Actions.push_back([&row](TBaseForm& form) {
      auto& w = static_cast<TPartnerWnd&>(form);
      w.EPesel->setText(QString::fromUtf8(row.Pesel));
      w.BSave->click();
      if (w.isVisible()) w.BCancel->click();
    });
    EXPECT_EQ(RunPartnerWnd(*PartnerWnd(), partner), !row.Asked);
    if (!row.Asked) {
      EXPECT_TRUE(Boxes.Calls.empty());
      EXPECT_EQ(partner.Pesel.AsString(), QString::fromUtf8(row.Pesel));
      continue;
    }
    ASSERT_EQ(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Boxes.Calls[0].Text, QStringLiteral("„%1” nie jest prawidłowym numerem PESEL (11 cyfr z poprawną cyfrą "
                                                  "kontrolną). Zapisać wspólnika mimo to?")
                                       .arg(QString::fromUtf8(row.Pesel)));
    EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(Boxes.Calls[0].Flags), IDNO);
    EXPECT_EQ(partner.Pesel.AsString(), QStringLiteral("44051401359"));
  }
}

TEST_F(PartnersTest, EditorAsksBeforeKeepingANipThatCannotBeAPolishOne)
{
  TPartner& partner = *Partner(0);
  const auto typeNip = [this](const char* nip) {
    Runs.Actions.push_back([nip](TBaseForm& form) {
      auto& w = static_cast<TPartnerWnd&>(form);
      w.EVatid->setText(QString::fromUtf8(nip));
      w.BSave->click();
      if (w.isVisible()) w.BCancel->click();
    });
  };
  // "Nie" keeps the editor open and the partner as it was (then Anuluj
  // drops the typed number after its own question).
  Boxes.Answers = {IDNO, IDYES};
  typeNip("123-456-32-19");
  EXPECT_FALSE(RunPartnerWnd(*PartnerWnd(), partner));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QString::fromUtf8("„123-456-32-19” nie jest prawidłowym numerem NIP")));
  EXPECT_EQ(partner.VatId.AsString(), QString());
  // "Tak" keeps the typed number.
  Boxes.Answers = {IDYES};
  typeNip("123-456-32-19");
  EXPECT_TRUE(RunPartnerWnd(*PartnerWnd(), partner));
  EXPECT_EQ(partner.VatId.AsString(), QStringLiteral("123-456-32-19"));
  // A valid NIP, with or without PL, and a foreign one are not asked about.
  Boxes.Calls.clear();
  for (const char* nip : {"PL 526-000-12-46", "5260001246", "DE123456789", ""}) {
    typeNip(nip);
    EXPECT_TRUE(RunPartnerWnd(*PartnerWnd(), partner)) << nip;
  }
  EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(PartnersTest, PropertiesSayWhenTheSharesDoNotMakeTheWholeCompany)
{
  Company.Store().SaveObjectTree(&Book);
  TBookPropertiesWnd window;
  Texts.Translate(&window);
  const struct {
    const char* Name;
    std::vector<double> Shares;
    const char* Total;  // null: nothing asked
  } rows[] = {
      {"Halves", {0.5, 0.5}, nullptr},
      {"SixtyForty", {0.6, 0.4}, nullptr},
      {"ThirdsTypedToFourDecimals", {0.333333, 0.333333, 0.333333}, nullptr},
      {"OnePartnerSoFar", {0.6}, "60"},
      {"TwoWholes", {1.0, 1.0}, "200"},
      {"ThirdsShort", {0.3333, 0.3333, 0.3333}, "99,99"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    for (int i = 0; i < Book.Company->Partners->GetCount(); ++i) Partner(i)->Deleted = true;
    for (double share : row.Shares) AddPartner("Jan", "Kos", share);
    for (const int answer : {IDNO, IDYES}) {
      Boxes.Calls.clear();
      Boxes.Answers = {answer};
      window.LoadBook(&Book);
      WindowKit::ShowForTest(window);
      window.BOK->click();
      if (row.Total == nullptr) {
        EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls.front().Text.toStdString();
        EXPECT_EQ(window.result(), mrOk);
        break;
      }
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(
          QString::fromUtf8("Udziały wspólników w spółce wynoszą razem %1%, a nie 100%.").arg(QString::fromUtf8(row.Total))))
          << Boxes.Calls[0].Text.toStdString();
      if (answer == IDNO) {
        // The user stays with the partners page to add the missing ones.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.PGC->currentWidget(), window.TSPartners);
        window.BCancel->click();
      } else {
        EXPECT_EQ(window.result(), mrOk);
      }
    }
  }
  // A company that is no partnership is not asked about its partners.
  Book.Company->Partnership = false;
  Boxes.Calls.clear();
  window.LoadBook(&Book);
  window.BOK->click();
  EXPECT_TRUE(Boxes.Calls.empty());
}

// The book keeps one share of each partner for the whole year: new shares
// typed in July split the closed months again and rewrite advances worked
// out, so OK asks first, naming those months. The 2018 partnership of Jan
// and Ewa Kos, 50 % each on the scale: sales of 10,000 in January (closed)
// and 4,000 in March. By hand (18 % less 556.02, whole złoty): at 50 % each
// owes 344 for January and 360 for March; at 70/30 Jan owes 704 and 504,
// Ewa nothing and 200; February owes nothing either way. Nie, and Enter on
// the question, keep the shares of before on the partners page; Tak stores
// the new ones.
TEST_F(PartnersTest, PropertiesAskBeforeNewSharesSplitASettledYearAgain)
{
  LedgerTest::UseLedgerFactory();
  Book.Year = 2018;
  YearBook::AddEntry(Book, 1, 10, YearBook::Account::Sales, 10000);
  Book.Months->FindMonth(1)->Status = Zkdataspace::MonthStatus::Closed;
  YearBook::AddEntry(Book, 3, 10, YearBook::Account::Sales, 4000);
  Company.Store().SaveObjectTree(&Book);
  TBookPropertiesWnd window;
  Texts.Translate(&window);
  const QString question = QString::fromUtf8(
      "Księga roku 2018 przechowuje jeden udział każdego wspólnika na cały rok: nowe udziały podzielą na nowo "
      "przychody, koszty i dochody wszystkich miesięcy tego roku, także miesięcy już zamkniętych. Zmienią się "
      "obliczone już zaliczki wspólników na podatek dochodowy za: styczeń, marzec 2018.\r\n\r\nZmienić udziały "
      "mimo to? Nie – zostaną dotychczasowe udziały.");
  const struct {
    const char* Name;
    bool Enter;  // Enter on the question; else the answer
    int Answer;
    double First, Second;  // the shares kept
  } rows[] = {{"Nie", false, IDNO, 0.5, 0.5}, {"Enter", true, 0, 0.5, 0.5}, {"Tak", false, IDYES, 0.7, 0.3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    window.LoadBook(&Book);
    WindowKit::ShowForTest(window);
    auto* frame = dynamic_cast<TPartnersFrame*>(window.PartnersFrame);
    ASSERT_NE(frame, nullptr);
    TSmartListItems* items = frame->ListView()->Items();
    ASSERT_EQ(items->Count(), 2);
    for (const auto& [index, share] : {std::pair{0, "70"}, std::pair{1, "30"}}) {
      Runs.Actions.push_back([share](TBaseForm& form) {
        auto& w = static_cast<TPartnerWnd&>(form);
        w.EShare->setText(QString::fromLatin1(share));
        w.BSave->click();
      });
      frame->ItemClicked(items->Items(index));
    }
    EXPECT_EQ(items->Items(0)->Values(2).AsString(), QStringLiteral("70"));
    window.CBSaveCompanyData->setChecked(false);
    window.PGC->setCurrentWidget(window.TSBook);
    Boxes.Calls.clear();
    Boxes.PressReturn = row.Enter;
    Boxes.Answers.clear();
    if (!row.Enter) Boxes.Answers = {row.Answer};
    window.BOK->click();
    Boxes.PressReturn = false;
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Text, question);
    EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_DOUBLE_EQ(static_cast<double>(Partner(0)->Share), row.First);
    EXPECT_DOUBLE_EQ(static_cast<double>(Partner(1)->Share), row.Second);
    if (row.First == 0.5) {
      // The dialog stays on the partners page, its rows showing the shares.
      EXPECT_TRUE(window.isVisible());
      EXPECT_EQ(window.PGC->currentWidget(), window.TSPartners);
      EXPECT_EQ(items->Items(0)->Values(2).AsString(), QStringLiteral("50"));
      EXPECT_EQ(items->Items(1)->Values(2).AsString(), QStringLiteral("50"));
      WindowKit::SaveScreenshot(window, QStringLiteral("BookPropertiesWndSharesKept"));
      // OK again: the shares of before, nothing to ask.
      Boxes.Calls.clear();
      window.BOK->click();
      EXPECT_TRUE(Boxes.Calls.empty());
    }
    EXPECT_EQ(window.result(), mrOk);
    Book.Company->Partners->GetItem(0)->Share.SetValue(0.5);
    Book.Company->Partners->GetItem(1)->Share.SetValue(0.5);
  }
}

TEST_F(PartnersTest, NewPartnerStartsWithoutABirthDate)
{
  Company.Store().SaveObjectTree(&Book);
  TBookPropertiesWnd window;
  Texts.Translate(&window);
  window.LoadBook(&Book);
  auto* frame = dynamic_cast<TPartnersFrame*>(window.PartnersFrame);
  ASSERT_NE(frame, nullptr);
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = static_cast<TPartnerWnd&>(form);
    EXPECT_EQ(w.BirthDateFrame->EDate->text(), QString());
    w.ELastName->setText(QStringLiteral("Lis"));
    w.BSave->click();
  });
  frame->BAdd->click();
  ASSERT_EQ(Book.Company->Partners->GetCount(), 3);
  EXPECT_TRUE(Partner(2)->BirthDate == 0.0);
  window.BCancel->click();
}

TEST_F(PartnersTest, PropertiesPageAddsEditsAndDeletesPartnersAndCancelGivesThemBack)
{
  Company.Store().SaveObjectTree(&Book);
  TBookPropertiesWnd window;
  Texts.Translate(&window);
  window.LoadBook(&Book);
  auto* frame = dynamic_cast<TPartnersFrame*>(window.PartnersFrame);
  ASSERT_NE(frame, nullptr);
  const int page = window.PGC->indexOf(window.TSPartners);
  EXPECT_TRUE(window.PGC->isTabVisible(page));
  TSmartListItems* rows = frame->ListView()->Items();
  ASSERT_EQ(rows->Count(), 2);
  EXPECT_EQ(rows->Items(0)->Values(1).AsString(), QStringLiteral("Jan Kos"));
  EXPECT_EQ(rows->Items(0)->Values(2).AsString(), QStringLiteral("50"));
  EXPECT_FALSE(frame->BUp->isVisibleTo(frame));

  // "Dodaj": cancelled adds nothing, saved adds the partner.
  Runs.Actions.push_back([this](TBaseForm& form) {
    static_cast<TPartnerWnd&>(form).ELastName->setText(QStringLiteral("Nikt"));
    Boxes.Answers.push_back(IDYES);  // "Na pewno odrzucić zmiany?"
    static_cast<TPartnerWnd&>(form).BCancel->click();
  });
  frame->BAdd->click();
  EXPECT_EQ(rows->Count(), 2);
  Boxes.Calls.clear();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = static_cast<TPartnerWnd&>(form);
    w.EFirstName->setText(QStringLiteral("Adam"));
    w.ELastName->setText(QStringLiteral("Lis"));
    w.EShare->setText(QStringLiteral("33,333333"));
    w.BSave->click();
  });
  frame->BAdd->click();
  ASSERT_EQ(rows->Count(), 3);
  EXPECT_EQ(rows->Items(2)->Values(1).AsString(), QStringLiteral("Adam Lis"));
  EXPECT_EQ(rows->Items(2)->Values(2).AsString(), QStringLiteral("33,3333"));

  // A click on a row edits it; its row shows the change.
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = static_cast<TPartnerWnd&>(form);
    EXPECT_EQ(w.ELastName->text(), QStringLiteral("Kos"));
    w.EFirstName->setText(QStringLiteral("Janusz"));
    w.BSave->click();
  });
  frame->ItemClicked(rows->Items(0));
  EXPECT_EQ(rows->Items(0)->Values(1).AsString(), QStringLiteral("Janusz Kos"));

  // Deleting the ticked rows asks first; "Nie" keeps them.
  rows->Items(1)->SetChecked(true);
  frame->UpdateButtons();
  Boxes.Answers = {IDNO, IDYES};
  frame->BDelete->click();
  EXPECT_EQ(rows->Count(), 3);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QString::fromUtf8("Na pewno usunąć wybranego wspólnika")));
  frame->BDelete->click();
  EXPECT_EQ(rows->Count(), 2);

  WindowKit::ShowForTest(window);
  window.PGC->setCurrentIndex(page);
  WindowKit::SaveScreenshot(window, QStringLiteral("BookPropertiesWnd-PartnersFrame"));
  WindowKit::ExpectNoCutText(window);

  // Anuluj asks before it drops the partners' changes; on Tak the company
  // is as it was before the dialog.
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  window.BCancel->click();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, QString::fromUtf8("Na pewno odrzucić zmiany?"));
  ASSERT_EQ(Book.Company->Partners->GetCount(), 2);
  EXPECT_EQ(Partner(0)->FirstName.AsString(), QStringLiteral("Jan"));
  EXPECT_TRUE(Partner(1)->IsNotDeleted());
  EXPECT_EQ(Partner(1)->FirstName.AsString(), QStringLiteral("Ewa"));
}

TEST_F(PartnersTest, EntryEditorPicksAPartnerOfAPartnershipOnly)
{
  AddPartner("Stary", "Wspólnik", 0.0)->Deleted = true;
  Zkdataspace::TBookMonth* march = Book.Months->FindMonth(3);
  march->Status = Zkdataspace::MonthStatus::Open;
  Zkdataspace::TBookItem* entry = march->Items->AddNewItem();
  entry->ItemPos = 1;
  entry->EventDate = EncodeDate(2024, 3, 4);
  entry->DocumentSeqNo = QStringLiteral("FV 1/2024");
  entry->EventDescription = QStringLiteral("Mąka");
  entry->Account = 1u;
  entry->Amount = Currency(100.0);
  entry->UndefinedCustomer = true;
  Company.Store().SaveObjectTree(&Book);
  const std::uint32_t ewa = Partner(1)->Id;
  ASSERT_NE(ewa, 0u);
  TBookItemWnd window;
  Texts.Translate(&window);

  Runs.Actions.push_back([ewa](TBaseForm& form) {
    auto& w = static_cast<TBookItemWnd&>(form);
    ASSERT_NE(w.PartnersFrame, nullptr);
    auto* combo = w.PartnersFrame->findChild<QComboBox*>(QStringLiteral("CBPartners"));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(w.PartnersFrame->isVisible());
    w.CBSelectedPartnerOnly->click();
    EXPECT_TRUE(w.PartnersFrame->isVisible());
    ASSERT_EQ(combo->count(), 2) << "the deleted partner is not offered";
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Ewa Kos"));
    combo->setCurrentIndex(1);
    EXPECT_EQ(w.PartnersFrame->GetPartnerId(), ewa);
    WindowKit::SaveScreenshot(w, QStringLiteral("BookItemWnd-partner"));
    WindowKit::ExpectNoCutText(w);
    w.BSave->click();
  });
  ASSERT_TRUE(RunBookItem(window, *entry)) << (Boxes.Calls.empty() ? std::string() : Boxes.Calls[0].Text.toStdString());
  EXPECT_TRUE(static_cast<bool>(entry->SelectedPartnerOnly));
  EXPECT_EQ(static_cast<std::uint32_t>(entry->PartnerId), ewa);

  // Opened again the partner is chosen; the stock-taking box clears it.
  Runs.Actions.push_back([ewa](TBaseForm& form) {
    auto& w = static_cast<TBookItemWnd&>(form);
    EXPECT_EQ(w.PartnersFrame->GetPartnerId(), ewa);
    w.CBStockTaking->click();
    EXPECT_EQ(w.PartnersFrame->GetPartnerId(), 0u);
    EXPECT_FALSE(w.PartnersFrame->isVisible());
    w.StockTakingTypeFrame->SetSelectedId(3);
    w.BSave->click();
  });
  ASSERT_TRUE(RunBookItem(window, *entry));
  EXPECT_EQ(static_cast<std::uint32_t>(entry->PartnerId), 0u);
  EXPECT_FALSE(static_cast<bool>(entry->SelectedPartnerOnly));

  // A company that is no partnership offers nobody, not even its owner.
  TPartnersListFrame picker;
  picker.Partners = Book.Company->Partners;
  Book.Company->Partnership = false;
  picker.Fill();
  EXPECT_EQ(picker.CBPartners->count(), 0);
  EXPECT_EQ(picker.GetPartnerId(), 0u);
  picker.OfferOwner = true;
  picker.Fill();
  ASSERT_EQ(picker.CBPartners->count(), 1);
  EXPECT_EQ(picker.CBPartners->currentText(), QString::fromUtf8("Właściciel firmy"));
  EXPECT_EQ(picker.GetPartnerId(), 0u);
  picker.SetPartnerId(ewa);
  EXPECT_EQ(picker.CBPartners->currentIndex(), 0);
}

// The annual report's dialog comes back after each run: the partner chosen
// stays chosen with the options, so ticking the contributions for a second
// run reports the same partner, never the first one of the list. A refill
// that no longer lists the partner chosen falls back to the first one.
TEST_F(PartnersTest, AnnualReportDialogKeepsThePartnerAcrossRuns)
{
  Book.Year = 2018;
  Company.Store().SaveObjectTree(&Book);
  const std::uint32_t jan = Partner(0)->Id;
  const std::uint32_t ewa = Partner(1)->Id;
  TAnnualReportParamsWnd params;
  TAnnualBookReportWnd report;
  Texts.Translate(&params);
  // No month of the book is closed: each run is told so and the dialog
  // comes back, as after a report.
  std::vector<std::uint32_t> shown;
  const auto partnerShown = [&shown](TAnnualReportParamsWnd& w) {
    auto* combo = w.PartnersFrame->findChild<QComboBox*>(QStringLiteral("CBPartners"));
    shown.push_back(combo != nullptr ? w.GetSelectedPartnerId() : 0u);
    return combo;
  };
  Runs.Actions.push_back([&](TBaseForm& form) {
    auto& w = static_cast<TAnnualReportParamsWnd&>(form);
    w.RBSelectedPartner->click();
    QComboBox* combo = partnerShown(w);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    QTest::keyClick(w.BOK, Qt::Key_Return);
  });
  Runs.Actions.push_back([&](TBaseForm& form) {
    auto& w = static_cast<TAnnualReportParamsWnd&>(form);
    partnerShown(w);
    EXPECT_TRUE(w.RBSelectedPartner->isChecked());
    w.CBShowContributions->setChecked(true);
    WindowKit::SaveScreenshot(w, QStringLiteral("AnnualReportParamsWnd-partnerKept"));
    QTest::keyClick(w.BOK, Qt::Key_Return);
  });
  Runs.Actions.push_back([&](TBaseForm& form) {
    auto& w = static_cast<TAnnualReportParamsWnd&>(form);
    partnerShown(w);
    EXPECT_TRUE(w.CBShowContributions->isChecked());
    w.BCancel->click();
  });
  RunAnnualReport(params, report, &Book);
  EXPECT_EQ(shown, (std::vector<std::uint32_t>{jan, ewa, ewa}));
  EXPECT_EQ(report.FPartnerId, ewa);
  EXPECT_EQ(report.FPartnerName, QStringLiteral("Ewa Kos"));
  EXPECT_TRUE(report.FShowContributions);

  // Ewa left the partnership: the list shown again offers Jan alone.
  Partner(1)->Deleted = true;
  params.LoadPartners();
  EXPECT_EQ(params.GetSelectedPartnerId(), jan);
}

}  // namespace
