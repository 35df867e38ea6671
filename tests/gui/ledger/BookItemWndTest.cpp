// The ledger entry editor: loading and writing an entry, the click rules of
// its check boxes, the save checks with their error and warnings, Cancel
// giving the entry back, the read-only month, the customers' auto-save and
// the side actions reached through their hooks.
#include "gui/ledger/BookItemWnd.h"

#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/Mnemonics.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "foundation/NumberParsing.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/BookItemHooks.h"
#include "gui/ledger/CustomerFrame.h"
#include "gui/ledger/StockTakingTypeFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/StockTaking.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"
#include "ledger/ZkObjectTypes.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Zkdataspace::TBook;
using Zkdataspace::TBookItem;
using Zkdataspace::TBookMonth;
namespace Status = Zkdataspace::MonthStatus;
using TAction = std::function<void(TBookItemWnd&)>;

// Types the date into a date field as the user would.
void TypeDate(TTDateFrame& frame, TDateTime date)
{
  frame.SetDate(date);
  const QString text = frame.EDate->text();
  frame.EDate->clear();
  QTest::keyClicks(frame.EDate, text);
}

void TypeEventDate(TBookItemWnd& w, TDateTime date) { TypeDate(*w.EventDateFrame, date); }

class BookItemWndTest : public testing::Test {
protected:
  BookItemWndTest()
  {
    Book.Year = 2021;
    Book.VatTaxable = true;
    Book.Company->FullName = QStringLiteral("Piekarnia Jan Kos");
    March = Book.Months->FindMonth(3);
    March->Status = Status::Open;
    Entry = March->Items->AddNewItem();
    Entry->ItemPos = 4;
    Entry->EventDate = EncodeDate(2021, 3, 10);
    Entry->DocumentSeqNo = QStringLiteral("FV 12/2021");
    Entry->EventDescription = QStringLiteral("Zakup mąki");
    Entry->Account = 3u;
    Entry->Amount = Currency::FromRaw(1234500);
    Entry->Customer->Name = QStringLiteral("Młyn Zbożowy");
    Entry->Customer->VatId = QStringLiteral("5260250274");
    Entry->VatRecord->VatDate = EncodeDate(2021, 3, 10);
    Texts.Translate(&Window);
    Settings()->SetCustomersAutoSave(false);
  }
  ~BookItemWndTest() override
  {
    Settings()->SetCustomersAutoSave(true);
    LedgerHooks().EditEquipmentItem = nullptr;
    LedgerHooks().EditBookItemTemplate = nullptr;
    LedgerHooks().RunProportionalSettlement = nullptr;
  }
  // Shows the editor on the entry the way the entries frame does, the
  // scripted action working on it.
  bool Run(TAction action)
  {
    Runs.Actions.push_back([action](TBaseForm& form) { action(static_cast<TBookItemWnd&>(form)); });
    return RunBookItem(Window, *Entry);
  }
  bool LeftOpen() const { return !Runs.Calls.empty() && Runs.Calls.back().LeftOpen; }
  // Leaves the editor by `leave` after changes, answering Yes to the
  // question before they are dropped; the question is left out of the calls
  // (the discard tests look at it).
  void DropChanges(TBookItemWnd& w, const TAction& leave = [](TBookItemWnd& shown) { shown.BCancel->click(); })
  {
    Boxes.Answers.push_front(IDYES);
    const std::size_t before = Boxes.Calls.size();
    leave(w);
    if (Boxes.Calls.size() > before) Boxes.Calls.pop_back();
    else Boxes.Answers.pop_front();
  }
  QStringList BoxTexts() const
  {
    QStringList texts;
    for (const auto& call : Boxes.Calls) texts << call.Text;
    return texts;
  }
  QString Text(const char* key) const { return Texts.GetText("BOOKITEMWNDMESSAGES", key); }
  // The first month of a business begun on its 15th, opened, with a sale of
  // its 18th; the entry edited is the stock-taking of the 15th, not yet
  // ticked as one.
  void EnterFirstMonth(int monthNo)
  {
    TBookMonth* month = Book.Months->FindMonth(monthNo);
    month->Status = Status::Open;
    TBookItem* sale = month->Items->AddNewItem();
    sale->EventDate = EncodeDate(2021, monthNo, 18);
    sale->EventDescription = QStringLiteral("Sprzedaż towarów");
    sale->Amount = Currency(1200.00);
    Entry = month->Items->AddNewItem();
    Entry->EventDate = EncodeDate(2021, monthNo, 15);
    Entry->DocumentSeqNo = QStringLiteral("SP 1");
    Entry->EventDescription = QStringLiteral("Spis z natury na dzień rozpoczęcia działalności");
    Entry->Amount = Currency(30000.00);
    Entry->UndefinedCustomer = true;
  }
  // The kind the editor proposes on each date typed, and the reason it
  // gives (none: the line hidden).
  struct TProposal {
    TDateTime Date;
    int Kind;
    QString Reason;
  };
  static void ExpectProposals(TBookItemWnd& w, const std::vector<TProposal>& dates)
  {
    for (const TProposal& d : dates) {
      TypeEventDate(w, d.Date);
      SCOPED_TRACE(DateToScreenStr(d.Date).toStdString());
      EXPECT_EQ(w.StockTakingTypeFrame->GetSelectedId(), d.Kind);
      EXPECT_EQ(w.LStockTakingReason->isVisible(), !d.Reason.isEmpty());
      EXPECT_EQ(w.LStockTakingReason->text().replace(QChar(0xA0), u' '), d.Reason);
    }
  }

  WindowTest::TBuiltinTexts Texts;
  // The program's regional settings, as every window test pins them.
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TBook Book;
  TBookMonth* March = nullptr;
  TBookItem* Entry = nullptr;
  TBookItemWnd Window;
};

TEST_F(BookItemWndTest, SavesTheTypedValuesTrimmed)
{
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    EXPECT_EQ(w.EItemPos->text(), QStringLiteral("4"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wpis do księgi przychodów i rozchodów"));
    EXPECT_EQ(w.focusWidget(), w.EDocumentSeqno);
    w.EDocumentSeqno->setText(QStringLiteral("  FV 13/2021 "));
    w.EAmount->setText(QStringLiteral("12.345,67"));
    w.EFreeColumn->setText(QString());
    w.ERemarks->setText(QStringLiteral(" pilne "));
    w.CustomerFrame->EName->setText(QStringLiteral(" Młyn Nowy "));
    w.BSave->click();
  }));
  EXPECT_EQ(Entry->DocumentSeqNo.AsString(), QStringLiteral("FV 13/2021"));
  EXPECT_EQ(static_cast<Currency>(Entry->Amount), Currency::FromRaw(123456700));
  EXPECT_EQ(static_cast<Currency>(Entry->FreeColumn), Currency());
  EXPECT_EQ(Entry->Remarks.AsString(), QStringLiteral("pilne"));
  EXPECT_EQ(Entry->Customer->Name.AsString(), QStringLiteral("Młyn Nowy"));
  EXPECT_TRUE(Boxes.Calls.empty());
}

TEST_F(BookItemWndTest, AmountThatIsNoAmountStopsTheSaveStoresNothingAndNamesTheField)
{
  Entry->FreeColumn = Currency::FromRaw(50000);
  const struct {
    const char* Text;
    const char* Field;  // the amount field typed into
  } rows[] = {{"abc", "EAmount"}, {"1e3", "EAmount"}, {"12,345", "EFreeColumn"}, {"99 999 999 999", "EAmount"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    Boxes.Calls.clear();
    EXPECT_FALSE(Run([&row](TBookItemWnd& w) {
      auto* field = w.findChild<TMoneyEdit*>(QLatin1String(row.Field));
      ASSERT_NE(field, nullptr);
      w.EEventDescription->setText(QStringLiteral("Zakup żyta"));
      field->clear();
      QTest::keyClicks(field, QString::fromUtf8(row.Text));
      EXPECT_TRUE(field->property("invalid").toBool());
      if (std::string(row.Text) == "abc") WindowKit::SaveScreenshot(w, QStringLiteral("BookItemWnd-InvalidAmount"));
      w.BSave->click();
      // The editor stays open on the field, and the entry is as it was.
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(w.focusWidget(), field);
      EXPECT_EQ(w.Item()->EventDescription.AsString(), QStringLiteral("Zakup mąki"));
    }));
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONERROR, MB_ICONERROR);
    const QString field = QLatin1String(row.Field) == QLatin1String("EAmount") ? QStringLiteral("„Kwota”")
                                                                              : QStringLiteral("„kolumna 15”");
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(field)) << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(static_cast<Currency>(Entry->Amount), Currency::FromRaw(1234500));
    EXPECT_EQ(static_cast<Currency>(Entry->FreeColumn), Currency::FromRaw(50000));
    EXPECT_EQ(Entry->EventDescription.AsString(), QStringLiteral("Zakup mąki"));
  }

  // A template is not made from an amount that is no amount either.
  bool templated = false;
  LedgerHooks().EditBookItemTemplate = [&templated](TBaseForm&, Zkdataspace::TBookItemTemplate&) { templated = true; };
  Boxes.Calls.clear();
  EXPECT_FALSE(Run([](TBookItemWnd& w) {
    w.EAmount->setText(QStringLiteral("abc"));
    w.BSaveAsTemplate->click();
    w.BCancel->click();
  }));
  EXPECT_FALSE(templated);
  EXPECT_EQ(Boxes.Calls.size(), 1u);
}

TEST_F(BookItemWndTest, LongDescriptionIsCutInTheEditAsItIsTypedNotOnSave)
{
  // 300 Polish letters: the edit keeps what the entry will store, all of it.
  const QString typed = QString(300, QChar(u'ą'));
  EXPECT_TRUE(Run([&typed](TBookItemWnd& w) {
    w.EEventDescription->clear();
    w.EEventDescription->insert(typed);
    EXPECT_EQ(w.EEventDescription->text().size(), 127);
    w.ERemarks->setText(typed);
    EXPECT_EQ(w.ERemarks->text().size(), 127);
    w.BSave->click();
  }));
  EXPECT_EQ(Entry->EventDescription.AsString(), QString(127, QChar(u'ą')));
  EXPECT_EQ(Entry->Remarks.AsString(), QString(127, QChar(u'ą')));
}

TEST_F(BookItemWndTest, CancelOrEscapeGivesBackTheEntryItsCustomerAndVatRecord)
{
  auto* vatItem = Entry->VatRecord->Items->AddNewItem();
  vatItem->Net = Currency::FromRaw(1000000);
  const TAction leave[] = {
      [](TBookItemWnd& w) { w.BCancel->click(); },
      [](TBookItemWnd& w) { QTest::keyClick(&w, Qt::Key_Escape); },
  };
  for (const auto& way : leave) {
    EXPECT_FALSE(Run([this, &way](TBookItemWnd& w) {
      w.EEventDescription->setText(QStringLiteral("Coś innego"));
      w.CustomerFrame->EName->setText(QStringLiteral("Inny kontrahent"));
      w.CBSkipVatAccounting->click();
      // What the checks write stays in the entry until Cancel.
      w.EventDateFrame->SetDate(EncodeDate(2021, 5, 1));
      w.ControlsToObject(false);
      w.Item()->VatRecord->Items->Clear();
      DropChanges(w, way);
    }));
    EXPECT_FALSE(LeftOpen());
    EXPECT_EQ(Entry->EventDescription.AsString(), QStringLiteral("Zakup mąki"));
    EXPECT_EQ(static_cast<TDateTime>(Entry->EventDate), EncodeDate(2021, 3, 10));
    EXPECT_EQ(Entry->Customer->Name.AsString(), QStringLiteral("Młyn Zbożowy"));
    EXPECT_FALSE(static_cast<bool>(Entry->VatRecord->NoVatSettlement));
    ASSERT_EQ(Entry->VatRecord->Items->GetCount(), 1);
    EXPECT_EQ(static_cast<Currency>(Entry->VatRecord->Items->GetItem(0)->Net), Currency::FromRaw(1000000));
  }
}

TEST_F(BookItemWndTest, VatDatesFollowTheEventDateUnlessInvestment)
{
  Entry->VatRecord->VatDate = EncodeDate(2021, 3, 1);
  for (const bool investment : {false, true}) {
    SCOPED_TRACE(investment);
    Entry->Investment = investment;
    EXPECT_TRUE(Run([](TBookItemWnd& w) {
      TypeEventDate(w, EncodeDate(2021, 3, 12));
      w.BSave->click();
    }));
    EXPECT_EQ(static_cast<TDateTime>(Entry->EventDate), EncodeDate(2021, 3, 12));
    const TDateTime expected = investment ? EncodeDate(2021, 3, 1) : EncodeDate(2021, 3, 12);
    EXPECT_EQ(static_cast<TDateTime>(Entry->VatRecord->VatDate), expected);
    EXPECT_EQ(static_cast<TDateTime>(Entry->VatRecord->InvoiceDate), investment ? 0.0 : expected);
    EXPECT_EQ(static_cast<TDateTime>(Entry->VatRecord->ReceptionDate), investment ? 0.0 : expected);
    EXPECT_EQ(static_cast<TDateTime>(Entry->VatRecord->SaleDate), investment ? 0.0 : expected);
    Entry->VatRecord->VatDate = EncodeDate(2021, 3, 1);
    Entry->VatRecord->InvoiceDate = 0.0;
    Entry->VatRecord->ReceptionDate = 0.0;
    Entry->VatRecord->SaleDate = 0.0;
  }
}

TEST_F(BookItemWndTest, MissingNumberIsAskedForUnlessInvestmentWithoutVat)
{
  struct TCase {
    const char* Name;
    bool Investment;
    bool SkipVat;
    bool Asked;
  };
  const TCase cases[] = {
      {"Plain", false, false, true},
      {"InvestmentWithVat", true, false, true},
      {"VatSkippedOnly", false, true, true},
      {"InvestmentWithoutVat", true, true, false},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Boxes.Answers = {mrYes};
    Entry->Investment = row.Investment;
    Entry->VatRecord->NoVatSettlement = row.SkipVat;
    EXPECT_TRUE(Run([](TBookItemWnd& w) {
      w.EDocumentSeqno->clear();
      w.BSave->click();
    }));
    EXPECT_EQ(BoxTexts().contains(Text("DocumentSeqnoMissing")), row.Asked);
    EXPECT_EQ(Entry->DocumentSeqNo.AsString(), QString());
  }
}

TEST_F(BookItemWndTest, DateInAnotherMonthIsAskedNoKeepsTheEditorOpen)
{
  Boxes.Answers = {mrNo};
  EXPECT_FALSE(Run([](TBookItemWnd& w) {
    TypeEventDate(w, EncodeDate(2021, 4, 2));
    w.BSave->click();
  }));
  EXPECT_TRUE(LeftOpen());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, Text("DateOutsideMonth"));
  EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);

  // A text that is no date is refused, not saved as the old date.
  Boxes.Calls.clear();
  EXPECT_FALSE(Run([](TBookItemWnd& w) {
    w.EventDateFrame->EDate->clear();
    QTest::keyClicks(w.EventDateFrame->EDate, QStringLiteral("31.02"));
    w.BSave->click();
  }));
  EXPECT_TRUE(LeftOpen());
  EXPECT_EQ(BoxTexts(), QStringList{Text("EventDateInvalid")});

  // Yes saves another month of the book's year.
  Boxes.Calls.clear();
  Boxes.Answers = {mrYes};
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    TypeEventDate(w, EncodeDate(2021, 12, 31));
    w.BSave->click();
  }));
  EXPECT_EQ(BoxTexts(), QStringList{Text("DateOutsideMonth")});
  EXPECT_EQ(static_cast<TDateTime>(Entry->EventDate), EncodeDate(2021, 12, 31));
}

// An event date outside the book's year is refused, naming the field,
// whatever the user would answer to the month's warning; so are VAT dates
// outside the years of the tax periods. The VAT dates follow the event date
// as it is typed, so a refused event date is the only message.
TEST_F(BookItemWndTest, DatesOutsideTheYearOrTheTaxPeriodsAreRefused)
{
  using TFrameOf = TTDateFrame* TBookItemWnd::*;
  struct TCase {
    const char* Name;
    TFrameOf Field;
    TDateTime Date;
    const char* Refusal;  // null: saved after the month's warning
    const char* FieldName;
  };
  // The start of a refusal: the field, then what it holds.
  const auto refusalStart = [](const TCase& c) {
    return c.Date == 0 ? QStringLiteral("Pole „%1” nie zawiera daty").arg(QString::fromUtf8(c.FieldName))
                       : QStringLiteral("Pole „%1” zawiera datę %2").arg(QString::fromUtf8(c.FieldName),
                                                                        DateToScreenStr(c.Date));
  };
  const TCase cases[] = {
      {"EventIn1899", &TBookItemWnd::EventDateFrame, EncodeDate(1899, 1, 1), "EventDateOutsideYear", "Data zdarzenia"},
      {"EventIn2100", &TBookItemWnd::EventDateFrame, EncodeDate(2100, 1, 1), "EventDateOutsideYear", "Data zdarzenia"},
      {"EventOfTheYearBefore", &TBookItemWnd::EventDateFrame, EncodeDate(2020, 12, 31), "EventDateOutsideYear",
       "Data zdarzenia"},
      {"EventEmpty", &TBookItemWnd::EventDateFrame, 0, "EventDateMissing", "Data zdarzenia"},
      {"VatDateIn1999", &TBookItemWnd::VatDateFrame, EncodeDate(1999, 12, 31), "VatDateOutsidePeriods",
       "Data rozliczenia"},
      {"InvoiceIn2100", &TBookItemWnd::InvoiceDateFrame, EncodeDate(2100, 1, 1), "VatDateOutsidePeriods",
       "Data wystawienia faktury"},
      {"SaleIn1899", &TBookItemWnd::DateOfSaleFrame, EncodeDate(1899, 12, 31), "VatDateOutsidePeriods",
       "Data sprzedaży"},
      {"InvoiceOfTheYearBefore", &TBookItemWnd::InvoiceDateFrame, EncodeDate(2020, 12, 28), nullptr, nullptr},
      {"VatDateOnTheFirstDay", &TBookItemWnd::VatDateFrame, EncodeDate(2000, 1, 1), nullptr, nullptr},
      {"VatDateOnTheLastDay", &TBookItemWnd::VatDateFrame, EncodeDate(2099, 12, 31), nullptr, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Entry->EventDate = EncodeDate(2021, 3, 10);
    for (TDateProperty* date : {&Entry->VatRecord->VatDate, &Entry->VatRecord->InvoiceDate,
                                             &Entry->VatRecord->ReceptionDate, &Entry->VatRecord->SaleDate})
      *date = EncodeDate(2021, 3, 10);
    Boxes.Calls.clear();
    Boxes.Answers = {mrYes};
    QWidget* focused = nullptr;
    const bool saved = Run([&](TBookItemWnd& w) {
      TypeDate(*(w.*c.Field), c.Date);
      w.BSave->click();
      focused = w.focusWidget();
      if (w.isVisible()) DropChanges(w);
    });
    EXPECT_EQ(saved, c.Refusal == nullptr);
    if (c.Refusal == nullptr) {
      EXPECT_EQ(BoxTexts(), QStringList{});
      continue;
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u) << BoxTexts().join(u'|').toStdString();
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(refusalStart(c))) << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(focused != nullptr && (Window.*c.Field)->isAncestorOf(focused));
    // Cancel gave the entry back.
    EXPECT_EQ(static_cast<TDateTime>(Entry->EventDate), EncodeDate(2021, 3, 10));
  }
}

TEST_F(BookItemWndTest, ResearchDescriptionIsKeptOnlyForColumn16)
{
  Entry->Account = 9u;
  Entry->ResearchDescription = QStringLiteral("prototyp pieca");
  Entry->ItemPos = 0;
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    EXPECT_EQ(w.EItemPos->text(), QString());
    EXPECT_TRUE(w.EResearchAndDevelopmentDescription->isEnabled());
    w.BookAccountFrame->CBBookAccount->setCurrentIndex(0);
    w.BookAccountFrame->CBBookAccount->activated(0);
    EXPECT_FALSE(w.EResearchAndDevelopmentDescription->isEnabled());
    EXPECT_FALSE(w.BProportionalTaxSettlement->isEnabled());
    w.BSave->click();
  }));
  EXPECT_EQ(static_cast<std::uint32_t>(Entry->Account), 1u);
  EXPECT_EQ(Entry->ResearchDescription.AsString(), QString());
}

TEST_F(BookItemWndTest, StockTakingAndOnePartnerExcludeEachOther)
{
  Book.Company->Partnership = true;
  Entry->SelectedPartnerOnly = true;
  Entry->PartnerId = 7u;
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    EXPECT_TRUE(w.CBSelectedPartnerOnly->isVisible());
    EXPECT_TRUE(w.CBSelectedPartnerOnly->isChecked());
    EXPECT_FALSE(w.StockTakingTypeFrame->isEnabled());
    w.CBStockTaking->click();
    EXPECT_FALSE(w.CBSelectedPartnerOnly->isChecked());
    EXPECT_TRUE(w.StockTakingTypeFrame->isEnabled());
    w.StockTakingTypeFrame->SetSelectedId(3);
    w.BSave->click();
  }));
  EXPECT_TRUE(static_cast<bool>(Entry->StockTaking));
  EXPECT_EQ(static_cast<std::uint32_t>(Entry->StockTakingType), 3u);
  EXPECT_FALSE(static_cast<bool>(Entry->SelectedPartnerOnly));
  EXPECT_EQ(static_cast<std::uint32_t>(Entry->PartnerId), 0u);

  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    EXPECT_FALSE(w.CBSelectedPartnerOnly->isChecked());
    w.CBSelectedPartnerOnly->click();
    EXPECT_FALSE(w.CBStockTaking->isChecked());
    EXPECT_EQ(w.StockTakingTypeFrame->GetSelectedId(), 0);
    EXPECT_FALSE(w.StockTakingTypeFrame->isEnabled());
    w.BSave->click();
  }));
  EXPECT_FALSE(static_cast<bool>(Entry->StockTaking));
  EXPECT_EQ(static_cast<std::uint32_t>(Entry->StockTakingType), 0u);
  EXPECT_TRUE(static_cast<bool>(Entry->SelectedPartnerOnly));
}

TEST_F(BookItemWndTest, OnePartnerIsNoChoiceOutsideAPartnership)
{
  Entry->SelectedPartnerOnly = true;
  Entry->PartnerId = 7u;
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    EXPECT_FALSE(w.CBSelectedPartnerOnly->isVisible());
    w.BSave->click();
  }));
  EXPECT_FALSE(static_cast<bool>(Entry->SelectedPartnerOnly));
  EXPECT_EQ(static_cast<std::uint32_t>(Entry->PartnerId), 0u);
}

TEST_F(BookItemWndTest, StockTakingWithoutItsKindIsRefusedAndStaysOpen)
{
  EXPECT_FALSE(Run([this](TBookItemWnd& w) {
    w.CBStockTaking->click();
    // Ticking proposes a kind; without one (as a date that is no date
    // leaves it) the entry is refused.
    w.StockTakingTypeFrame->SetSelectedId(0);
    w.BSave->click();
    EXPECT_TRUE(w.isVisible());
    // The entry holds what was typed until the editor is cancelled.
    EXPECT_TRUE(static_cast<bool>(w.Item()->StockTaking));
    DropChanges(w);
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, Text("StockTakingTypeMissing"));
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_ICONERROR, MB_ICONERROR);
  EXPECT_FALSE(static_cast<bool>(Entry->StockTaking));
}

// Ticking "Spis z natury" proposes the kind the date calls for and every
// new date proposes again, until the user picks a kind; unticking clears it.
// The book is kept from March without an earlier record: the business
// began on 1 March 2021, with a sale that day, so a later day of March is
// during the year.
TEST_F(BookItemWndTest, StockTakingKindFollowsTheDateUntilChosen)
{
  Book.FirstMonth = 3;
  TBookItem* first = March->Items->AddNewItem();
  first->EventDate = EncodeDate(2021, 3, 1);
  first->EventDescription = QStringLiteral("Sprzedaż");
  // A kind left on an entry that is no stock-taking is nobody's choice.
  Entry->StockTakingType = Zkdataspace::StockTakingType::End;
  EXPECT_FALSE(Run([](TBookItemWnd& w) {
    const auto kind = [&w] { return w.StockTakingTypeFrame->GetSelectedId(); };
    w.CBStockTaking->click();
    EXPECT_EQ(kind(), 2);  // 10 March
    const struct {
      TDateTime Date;
      int Kind;
    } dates[] = {{EncodeDate(2021, 12, 31), 3}, {EncodeDate(2021, 6, 30), 2}, {EncodeDate(2021, 3, 1), 1},
                 {EncodeDate(2021, 1, 1), 1},   {EncodeDate(2021, 3, 2), 2}};
    for (const auto& d : dates) {
      TypeEventDate(w, d.Date);
      EXPECT_EQ(kind(), d.Kind) << DateToScreenStr(d.Date).toStdString();
    }
    w.CBStockTaking->click();
    EXPECT_EQ(kind(), 0);
    w.CBStockTaking->click();
    EXPECT_EQ(kind(), 2);
    // The user's choice stays whatever the date.
    QTest::keyClick(w.StockTakingTypeFrame->CBDictionary, Qt::Key_Up);
    EXPECT_EQ(kind(), 1);
    TypeEventDate(w, EncodeDate(2021, 12, 31));
    EXPECT_EQ(kind(), 1);
  }));
}

// Saving a stock-taking whose kind says the opposite of its date, or a
// second opening one in the book, asks with No the default; No keeps the
// editor on the kind, Yes saves.
TEST_F(BookItemWndTest, DoubtfulStockTakingKindIsAskedNoKeepsTheEditor)
{
  TBookMonth* january = Book.Months->FindMonth(1);
  TBookItem* opening = january->Items->AddNewItem();
  opening->EventDate = EncodeDate(2021, 1, 1);
  opening->EventDescription = QStringLiteral("Spis z natury na dzień 1.01.2021");
  opening->Amount = Currency(58000.00);
  opening->StockTaking = true;
  opening->StockTakingType = Zkdataspace::StockTakingType::Beginning;
  TBookMonth* december = Book.Months->FindMonth(12);
  december->Status = Status::Open;
  const struct {
    const char* Name;
    TBookMonth* Month;
    TDateTime Date;
    std::uint32_t Kind;
    const char* Question;
  } rows[] = {
      {"beginning on 31 December", december, EncodeDate(2021, 12, 31), Zkdataspace::StockTakingType::End,
       "Spis z natury z dnia 31.12.2021 ma rodzaj „na początek roku / działalności”, a jego data wskazuje na spis "
       "„na koniec roku / działalności”. W rocznym obliczeniu dochodu spis na początek roku zwiększa koszty, a spis "
       "na koniec roku je zmniejsza. Na pewno zapisać spis z rodzajem „na początek roku / działalności”?"},
      {"second beginning", March, EncodeDate(2021, 3, 10), Zkdataspace::StockTakingType::MidYear,
       "W księdze za 2021 r. jest już spis z natury „na początek roku / działalności”:\r\n\r\n01.01.2021 – Spis "
       "z natury na dzień 1.01.2021, wartość 58 000,00\r\n\r\nW rocznym obliczeniu dochodu wartości takich spisów zostaną "
       "zsumowane. Na pewno zapisać kolejny spis tego rodzaju?"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Entry = row.Month->Items->AddNewItem();
    Entry->EventDate = row.Date;
    Entry->DocumentSeqNo = QStringLiteral("SP 1");
    Entry->EventDescription = QStringLiteral("Spis z natury");
    Entry->Amount = Currency(64500.00);
    Entry->UndefinedCustomer = true;
    Entry->StockTaking = true;
    Entry->StockTakingType = Zkdataspace::StockTakingType::Beginning;
    Boxes.Answers = {IDNO};
    EXPECT_FALSE(Run([](TBookItemWnd& w) {
      w.BSave->click();
      EXPECT_EQ(w.focusWidget(), w.StockTakingTypeFrame->CBDictionary);
    }));
    EXPECT_TRUE(LeftOpen());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(QString(Boxes.Calls[0].Text).replace(QChar(0xA0), u' '), QString::fromUtf8(row.Question));
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);

    // The opening one in December is asked about twice: its date, and the
    // opening one of January.
    Boxes.Answers = {IDYES, IDYES};
    EXPECT_TRUE(Run([](TBookItemWnd& w) { w.BSave->click(); }));
    EXPECT_EQ(static_cast<std::uint32_t>(Entry->StockTakingType), Zkdataspace::StockTakingType::Beginning);
    // Changed to the kind the date calls for, it is saved without a word.
    Boxes.Calls.clear();
    EXPECT_TRUE(Run([&row](TBookItemWnd& w) {
      w.StockTakingTypeFrame->SetSelectedId(static_cast<std::int32_t>(row.Kind));
      w.BSave->click();
    }));
    EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls[0].Text.toStdString();
  }
}

// An end-of-year stock-taking dated before 31 December closes the year all
// the same (the summary, the return and the next year's opening take it): it
// is asked about when its kind or day is new, Return keeping it the year's
// end, the second button saving it during the year, Escape going back to the
// kind; one of 31.12, and one stored so and saved again, are not asked about.
TEST_F(BookItemWndTest, AnEndOfYearStockTakingBeforeTheLastDayIsAskedAboutOnce)
{
  TBookMonth* december = Book.Months->FindMonth(12);
  december->Status = Status::Open;
  constexpr std::uint32_t End = Zkdataspace::StockTakingType::End;
  constexpr std::uint32_t MidYear = Zkdataspace::StockTakingType::MidYear;
  const QString question = QStringLiteral(
      "Spis z natury z dnia 30.12.2021 ma rodzaj „na koniec roku / działalności”, choć nie jest sporządzony na "
      "ostatni dzień roku podatkowego (31.12.2021). Spis na koniec roku albo na dzień zakończenia działalności "
      "zamyka rok 2021: podsumowanie księgi, zeznanie i JPK_PKPIR odejmą go od kosztów tego roku, a księga 2022 "
      "zacznie się od niego jako od spisu na początek roku (art. 24 ust. 2 ustawy o podatku dochodowym od osób "
      "fizycznych). Jeśli to spis sporządzony w ciągu roku, zapisz go z rodzajem „w ciągu roku”: taki spis zamyka "
      "rok tylko w księdze, która nie ma żadnego spisu na koniec roku (wtedy podsumowanie, zeznanie i JPK_PKPIR "
      "odejmą od kosztów roku ostatni spis sporządzony w ciągu roku, a następna księga zacznie się od niego).");
  const struct {
    const char* Name;
    int Day;
    bool Stored;     // an entry stored as the end-of-year one of that day
    int Answer;      // 0: Return
    bool Asked;
    bool Saved;
    std::uint32_t Kind;  // as saved
  } rows[] = {
      {"ReturnKeepsTheYearsEnd", 30, false, 0, true, true, End},
      {"DuringTheYear", 30, false, IDNO, true, true, MidYear},
      {"EscapeGoesBackToTheKind", 30, false, IDCANCEL, true, false, End},
      {"StoredSoAndSavedAgain", 30, true, 0, false, true, End},
      {"TheLastDay", 31, false, 0, false, true, End},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Entry = december->Items->AddNewItem();
    Entry->EventDate = EncodeDate(2021, 12, row.Day);
    Entry->DocumentSeqNo = QStringLiteral("SN 1/2021");
    Entry->EventDescription = QStringLiteral("Spis z natury towarów");
    Entry->Amount = Currency(25000.00);
    Entry->UndefinedCustomer = true;
    Entry->StockTaking = true;
    Entry->StockTakingType = End;
    if (row.Stored) Entry->Id = 900;
    Boxes.PressReturn = row.Answer == 0;
    if (row.Answer != 0) Boxes.Answers = {row.Answer};
    const bool saved = Run([&row](TBookItemWnd& w) {
      w.BSave->click();
      if (!row.Saved) {
        EXPECT_EQ(w.focusWidget(), w.StockTakingTypeFrame->CBDictionary);
      }
    });
    Boxes.PressReturn = false;
    EXPECT_EQ(saved, row.Saved);
    ASSERT_EQ(Boxes.Calls.size(), row.Asked ? 1u : 0u);
    if (row.Asked) {
      EXPECT_EQ(QString(Boxes.Calls[0].Text).replace(QChar(0xA0), u' '), question);
      EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON1);
    }
    EXPECT_EQ(static_cast<std::uint32_t>(Entry->StockTakingType), row.Kind);
    december->Items->RemoveItem(Entry);
  }
}

// A business begun on 15 October 2021, its book kept from October: the
// first entry of October opens it, so its stock-taking is proposed the
// opening one and says why; after an entry of an earlier October day it is
// proposed during the year and says why. Kept during the year where it
// opens the business, it is asked about with No the default.
TEST_F(BookItemWndTest, OpeningStockTakingOfABusinessBegunMidMonth)
{
  Book.FirstMonth = 10;
  EnterFirstMonth(10);
  const QString opens = QStringLiteral(
      "Proponowany rodzaj „na początek roku / działalności”: żaden wpis z wcześniejszego dnia nie poprzedza tego "
      "spisu w pierwszym miesiącu (październik 2021) księgi prowadzonej od rozpoczęcia działalności.");
  const QString after = QStringLiteral(
      "Proponowany rodzaj „w ciągu roku”: w pierwszym miesiącu (październik 2021) księgi prowadzonej od rozpoczęcia "
      "działalności przed tym spisem jest wpis z dnia 18.10.2021 – Sprzedaż towarów.");
  const std::vector<TProposal> dates = {{EncodeDate(2021, 10, 1), 1, opens},
                                        {EncodeDate(2021, 10, 20), 2, after},
                                        {EncodeDate(2021, 11, 15), 2, QString()},
                                        {EncodeDate(2021, 10, 15), 1, opens}};
  Boxes.Answers = {IDNO};
  EXPECT_FALSE(Run([&dates](TBookItemWnd& w) {
    EXPECT_FALSE(w.LStockTakingReason->isVisible());
    w.CBStockTaking->click();
    ExpectProposals(w, dates);
    WindowKit::SaveScreenshot(w, QStringLiteral("BookItemWnd-OpeningStockTaking"));
    // Kept during the year, it is asked about; No goes back to the kind.
    QTest::keyClick(w.StockTakingTypeFrame->CBDictionary, Qt::Key_Down);
    EXPECT_EQ(w.StockTakingTypeFrame->GetSelectedId(), 2);
    EXPECT_TRUE(w.LStockTakingReason->isVisible());
    w.BSave->click();
    EXPECT_EQ(w.focusWidget(), w.StockTakingTypeFrame->CBDictionary);
    w.CBStockTaking->click();
    EXPECT_FALSE(w.LStockTakingReason->isVisible());
  }));
  EXPECT_TRUE(LeftOpen());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(QString(Boxes.Calls[0].Text).replace(QChar(0xA0), u' '),
            QStringLiteral("Żaden wpis z wcześniejszego dnia nie poprzedza spisu z natury z dnia 15.10.2021 w "
                           "pierwszym miesiącu (październik 2021) księgi prowadzonej od rozpoczęcia działalności, "
                           "jest to więc spis „na początek roku / działalności”. Zapisany jako spis „w ciągu roku” "
                           "nie będzie w rocznym obliczeniu dochodu ani w JPK_PKPIR spisem na początek działalności. "
                           "Na pewno zapisać spis z tym rodzajem?"));
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);

  // The proposal accepted, it is saved as the opening one without a word.
  Entry->StockTaking = false;
  Entry->StockTakingType = 0u;
  Boxes.Calls.clear();
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    w.CBStockTaking->click();
    w.BSave->click();
  }));
  EXPECT_TRUE(Boxes.Calls.empty());
  EXPECT_EQ(static_cast<std::uint32_t>(Entry->StockTakingType), Zkdataspace::StockTakingType::Beginning);
}

// A business begun on 15 January 2021, its book kept from January with no
// earlier record: its first entry, the stock-taking of 15.01, is proposed
// the opening one and says why, without claiming the book shows the start
// of the business (a book from January of a business going on looks the
// same); after the sale of 18.01 a later day is during the year. Kept
// during the year where it opens the book, it is asked about with No the
// default, as for a business begun in October.
TEST_F(BookItemWndTest, OpeningStockTakingOfABusinessBegunInJanuary)
{
  EnterFirstMonth(1);
  const QString opens = QStringLiteral(
      "Proponowany rodzaj „na początek roku / działalności”: żaden wpis z wcześniejszego dnia nie poprzedza tego "
      "spisu w pierwszym miesiącu księgi (styczeń 2021), a księga nie ma spisu tego rodzaju z innego dnia – jeśli tego "
      "dnia rozpoczęto działalność, jest to spis na początek działalności.");
  const QString after = QStringLiteral(
      "Proponowany rodzaj „w ciągu roku”: w pierwszym miesiącu księgi (styczeń 2021) przed tym spisem jest wpis z "
      "dnia 18.01.2021 – Sprzedaż towarów.");
  const std::vector<TProposal> dates = {
      {EncodeDate(2021, 1, 20), 2, after}, {EncodeDate(2021, 1, 1), 1, opens}, {EncodeDate(2021, 1, 15), 1, opens}};
  Boxes.Answers = {IDNO};
  EXPECT_FALSE(Run([&dates](TBookItemWnd& w) {
    w.CBStockTaking->click();
    EXPECT_EQ(w.StockTakingTypeFrame->GetSelectedId(), 1);
    ExpectProposals(w, dates);
    WindowKit::SaveScreenshot(w, QStringLiteral("BookItemWnd-OpeningStockTakingOfJanuary"));
    QTest::keyClick(w.StockTakingTypeFrame->CBDictionary, Qt::Key_Down);
    EXPECT_EQ(w.StockTakingTypeFrame->GetSelectedId(), 2);
    w.BSave->click();
    EXPECT_EQ(w.focusWidget(), w.StockTakingTypeFrame->CBDictionary);
  }));
  EXPECT_TRUE(LeftOpen());
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(QString(Boxes.Calls[0].Text).replace(QChar(0xA0), u' '),
            QStringLiteral("Żaden wpis z wcześniejszego dnia nie poprzedza spisu z natury z dnia 15.01.2021 w "
                           "pierwszym miesiącu księgi (styczeń 2021), a w księdze nie ma spisu „na początek roku / "
                           "działalności” z innego dnia: jeśli tego dnia rozpoczęto działalność, jest to spis na "
                           "początek działalności. Zapisany jako spis „w ciągu roku” nie będzie w rocznym obliczeniu "
                           "dochodu ani w JPK_PKPIR spisem na początek roku ani działalności. Na pewno zapisać spis z "
                           "tym rodzajem?"));
  EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);

  // The proposal accepted, it is saved as the opening one without a word.
  Entry->StockTaking = false;
  Entry->StockTakingType = 0u;
  Entry->EventDate = EncodeDate(2021, 1, 15);
  Boxes.Calls.clear();
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    w.CBStockTaking->click();
    w.BSave->click();
  }));
  EXPECT_TRUE(Boxes.Calls.empty()) << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(static_cast<bool>(Entry->StockTaking));
  EXPECT_EQ(static_cast<std::uint32_t>(Entry->StockTakingType), Zkdataspace::StockTakingType::Beginning);
}

// A business begun on 3 June 2021, its book kept from June, its opening
// stock-taking of 3.06 stored: a further line of that day is proposed the
// opening one, and its reason names the month the book keeps (the book does
// not know the day) and the line of the same day, which does not come
// before it.
TEST_F(BookItemWndTest, TheOpeningReasonNamesTheFirstMonthAndTheLineOfTheSameDay)
{
  Book.FirstMonth = 6;
  EnterFirstMonth(6);
  TBookItem* first = Book.Months->FindMonth(6)->Items->AddNewItem();
  first->EventDate = EncodeDate(2021, 6, 3);
  first->EventDescription = QStringLiteral("Spis z natury – towary");
  first->StockTaking = true;
  first->StockTakingType = Zkdataspace::StockTakingType::Beginning;
  first->Amount = Currency(20000.00);
  const QString reason = QStringLiteral(
      "Proponowany rodzaj „na początek roku / działalności”: żaden wpis z wcześniejszego dnia nie poprzedza tego "
      "spisu w pierwszym miesiącu (czerwiec 2021) księgi prowadzonej od rozpoczęcia działalności. Wpis z tego samego "
      "dnia („Spis z natury – towary”) go nie poprzedza.");
  EXPECT_FALSE(Run([this, &reason](TBookItemWnd& w) {
    w.CBStockTaking->click();
    ExpectProposals(w, {{EncodeDate(2021, 6, 3), 1, reason}});
    DropChanges(w);
  }));
}

TEST_F(BookItemWndTest, EntryOfAClosedMonthIsReadOnly)
{
  March->Status = Status::Closed;
  EXPECT_FALSE(Run([](TBookItemWnd& w) {
    EXPECT_TRUE(w.ReadOnly());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wpis do księgi przychodów i rozchodów [TYLKO ODCZYT]"));
    EXPECT_FALSE(w.BSave->isEnabled());
    EXPECT_FALSE(w.BSaveAsTemplate->isEnabled());
    EXPECT_FALSE(w.BAddToEquipment->isEnabled());
    w.EEventDescription->setText(QStringLiteral("zmiana"));
    EXPECT_FALSE(w.ControlsToObject(true));
    QTest::keyClick(w.EEventDescription, Qt::Key_Return);
  }));
  EXPECT_TRUE(LeftOpen());
  EXPECT_EQ(Entry->EventDescription.AsString(), QStringLiteral("Zakup mąki"));
}

TEST_F(BookItemWndTest, CustomerCountsAsIdentifiedByNipOrByNameAndAddress)
{
  struct TCase {
    const char* Name;
    const char* CustomerName;
    const char* Address;
    const char* Nip;
    bool Undefined;
    bool Warned;
  };
  const TCase cases[] = {
      {"NipOnly", "", "", "5260250274", false, false},
      {"NameAndAddress", "Jan Nowak", "ul. Lipowa 2", "", false, false},
      {"NameOnly", "Jan Nowak", "", "", false, true},
      {"NothingButUndefined", "", "", "", true, false},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Boxes.Answers = {mrNo};
    const bool saved = Run([&row](TBookItemWnd& w) {
      if (row.Undefined) w.CBUndefinedCustomer->click();
      EXPECT_EQ(w.CustomerFrame->isEnabled(), !row.Undefined);
      w.CustomerFrame->EName->setText(QString::fromUtf8(row.CustomerName));
      w.CustomerFrame->MAddress->setPlainText(QString::fromUtf8(row.Address));
      w.CustomerFrame->ENIP->setText(QString::fromUtf8(row.Nip));
      w.BSave->click();
    });
    EXPECT_EQ(saved, !row.Warned);
    EXPECT_EQ(BoxTexts().contains(Text("CustomerNotIdentified")), row.Warned);
  }
  // An undefined customer keeps no values.
  EXPECT_TRUE(static_cast<bool>(Entry->UndefinedCustomer));
  EXPECT_EQ(Entry->Customer->Name.AsString(), QString());
}

// A NIP typed into the customer's fields is checked at the save: a domestic
// one gone wrong is asked about; No keeps the editor open on the NIP, Yes
// saves it as typed. A valid NIP, one with "PL" and a foreign one pass.
TEST_F(BookItemWndTest, ASuspectNipIsAskedAboutAtTheSave)
{
  const struct {
    const char* Nip;
    bool Asked;
  } cases[] = {
      {"526-025-02-74", false}, {"123-456-32-19", true}, {"PL 526 025 02 74", false},
      {"PL1234563219", true},   {"DE123456789", false},
  };
  for (const auto& c : cases) {
    for (const int answer : {mrNo, mrYes}) {
      SCOPED_TRACE(std::string(c.Nip) + (answer == mrYes ? " yes" : " no"));
      Entry->Customer->VatId = QStringLiteral("5260250274");
      Boxes.Calls.clear();
      Boxes.Answers = {answer};
      bool focused = false;
      const bool saved = Run([this, &c, &focused](TBookItemWnd& w) {
        w.CustomerFrame->ENIP->setText(QString::fromUtf8(c.Nip));
        w.BSave->click();
        focused = w.focusWidget() == w.CustomerFrame->ENIP;
        if (w.isVisible()) DropChanges(w);
      });
      const QString question = VRT_LngStrW("BOOKITEMWNDMESSAGES", "SuspectNipPrompt", QString::fromUtf8(c.Nip));
      EXPECT_EQ(BoxTexts(), c.Asked ? QStringList{question} : QStringList());
      const bool kept = !c.Asked || answer == mrYes;
      EXPECT_EQ(saved, kept);
      EXPECT_EQ(Entry->Customer->VatId.AsString(), kept ? QString::fromUtf8(c.Nip) : QStringLiteral("5260250274"));
      if (!kept) {
        EXPECT_TRUE(focused);
      }
      if (!c.Asked) break;
    }
  }
}

// The stored customers of the program's store with the name.
std::vector<const Zkdataspace::TCustomer*> StoredCustomers(const QString& name)
{
  std::vector<const Zkdataspace::TCustomer*> found;
  const auto* container = Dbstorage::ZkDBStorage().FindContainer(Zkdataspace::ZkType::Customer);
  for (int i = 0; container != nullptr && i < container->GetCount(); ++i) {
    const auto* stored = dynamic_cast<const Zkdataspace::TCustomer*>(container->GetObject(i));
    if (stored != nullptr && stored->Name.AsString() == name) found.push_back(stored);
  }
  return found;
}

TEST_F(BookItemWndTest, IdentifiedCustomerIsAutoSavedKeepingWhatTheStoreKnows)
{
  // The copy goes to the program's store, as in the running program.
  Network::TZkDBServer programServer(Dbstorage::ZkDBStorage());
  Network::SetDirectServer(&programServer);
  Zkdataspace::TCustomer known;
  known.Name = QStringLiteral("Piekarnia Pod Kłosem");
  known.VatId = QStringLiteral("7740001454");
  known.Address = QStringLiteral("ul. Polna 1, Płock");
  const std::uint32_t dictionary = 1;
  known.Insert(nullptr, &dictionary);
  const auto enter = [this](const char* name, const char* address, const char* nip) {
    return Run([=](TBookItemWnd& w) {
      w.CustomerFrame->EName->setText(QString::fromUtf8(name));
      w.CustomerFrame->MAddress->setPlainText(QString::fromUtf8(address));
      w.CustomerFrame->ENIP->setText(QString::fromUtf8(nip));
      w.BSave->click();
    });
  };
  // Off in the settings: nothing is stored.
  EXPECT_TRUE(enter("Hurtownia Mąki Zenit", "", "5260250274"));
  EXPECT_TRUE(StoredCustomers(QStringLiteral("Hurtownia Mąki Zenit")).empty());

  Settings()->SetCustomersAutoSave(true);
  EXPECT_TRUE(enter("Hurtownia Mąki Zenit", "", "5260250274"));
  EXPECT_EQ(StoredCustomers(QStringLiteral("Hurtownia Mąki Zenit")).size(), 1u);
  // Not identified (name only): not stored even when accepted.
  Boxes.Answers = {mrYes};
  EXPECT_TRUE(enter("Jan Kowalczyk", "", ""));
  EXPECT_TRUE(StoredCustomers(QStringLiteral("Jan Kowalczyk")).empty());
  // Name and a new address of a stored customer, the move agreed to: it
  // keeps its NIP.
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(enter("Piekarnia Pod Kłosem", "ul. Lipowa 2, Płock", ""));
  const auto stored = StoredCustomers(QStringLiteral("Piekarnia Pod Kłosem"));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->VatId.AsString(), QStringLiteral("7740001454"));
  EXPECT_EQ(stored[0]->Address.AsString(), QStringLiteral("ul. Lipowa 2, Płock"));
  // The entry's own customer is not touched by the copy.
  EXPECT_EQ(Entry->Customer->VatId.AsString(), QString());
  Network::SetDirectServer(nullptr);
}

TEST_F(BookItemWndTest, EntryRenamesAStoredCustomerOnlyWhenTheUserAgrees)
{
  Network::TZkDBServer programServer(Dbstorage::ZkDBStorage());
  Network::SetDirectServer(&programServer);
  Zkdataspace::TCustomer known;
  known.Name = QStringLiteral("Piekarnia Pod Kłosem");
  known.VatId = QStringLiteral("9876543210");
  known.Address = QStringLiteral("ul. Polna 1, Płock");
  const std::uint32_t dictionary = 1;
  known.Insert(nullptr, &dictionary);
  Settings()->SetCustomersAutoSave(true);
  const auto enter = [this](const char* name, const char* address) {
    return Run([=](TBookItemWnd& w) {
      w.CustomerFrame->EName->setText(QString::fromUtf8(name));
      w.CustomerFrame->MAddress->setPlainText(QString::fromUtf8(address));
      w.CustomerFrame->ENIP->setText(QStringLiteral("987-654-32-10"));
      w.BSave->click();
    });
  };
  // The stored customers with the card's NIP: the card itself, the only one
  // this test may change.
  const auto sameNip = [] {
    const auto* container = Dbstorage::ZkDBStorage().FindContainer(Zkdataspace::ZkType::Customer);
    std::vector<const Zkdataspace::TCustomer*> found;
    for (int i = 0; container != nullptr && i < container->GetCount(); ++i)
      if (const auto* stored = dynamic_cast<const Zkdataspace::TCustomer*>(container->GetObject(i));
          stored != nullptr && stored->VatId.AsString().remove(u'-') == QStringLiteral("9876543210"))
        found.push_back(stored);
    return found.size();
  };
  const std::size_t cards = sameNip();
  const auto card = [&known]() -> const Zkdataspace::TCustomer& {
    const auto* container = Dbstorage::ZkDBStorage().FindContainer(Zkdataspace::ZkType::Customer);
    return *dynamic_cast<const Zkdataspace::TCustomer*>(container->FindById(known.Id));
  };

  // Three entries with the customer's NIP under other names: each asks, with
  // "Nie" as the default, and "Nie" leaves the card as it was while the
  // entries keep what was typed.
  for (const char* name : {"Kłos sp. j.", "Kłos", "Piekarnia Kłos"}) {
    SCOPED_TRACE(name);
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO};
    EXPECT_TRUE(enter(name, "ul. Nowa 3, Płock"));
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("Piekarnia Pod Kłosem")));
    EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8(name)));
    EXPECT_EQ(Entry->Customer->Name.AsString(), QString::fromUtf8(name));
    EXPECT_EQ(sameNip(), cards);
    EXPECT_EQ(card().Name.AsString(), QStringLiteral("Piekarnia Pod Kłosem"));
    EXPECT_EQ(card().Address.AsString(), QStringLiteral("ul. Polna 1, Płock"));
  }
  // The card's own name and address ask nothing.
  Boxes.Calls.clear();
  EXPECT_TRUE(enter("Piekarnia Pod Kłosem", "ul. Polna 1, Płock"));
  EXPECT_TRUE(Boxes.Calls.empty());
  // "Tak" renames the card.
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(enter("Piekarnia Kłos", "ul. Nowa 3, Płock"));
  EXPECT_EQ(sameNip(), cards);
  EXPECT_EQ(card().Name.AsString(), QStringLiteral("Piekarnia Kłos"));
  EXPECT_EQ(card().Address.AsString(), QStringLiteral("ul. Nowa 3, Płock"));
  Network::SetDirectServer(nullptr);
}

TEST_F(BookItemWndTest, EquipmentFromANewEntryStoresTheBookFirstAndCancelKeepsThatState)
{
  Company.Store().SaveObjectTree(&Book);
  TBookItem* added = March->Items->AddNewItem();
  added->Inserted = true;
  added->EventDate = EncodeDate(2021, 3, 20);
  added->DocumentSeqNo = QStringLiteral("FV 20/2021");
  added->Account = 6u;
  added->UndefinedCustomer = true;
  Entry = added;
  std::uint32_t itemEntryId = 0;
  LedgerHooks().EditEquipmentItem = [&itemEntryId](TBaseForm&, Zkdataspace::TEquipmentRecordItem& item) {
    itemEntryId = item.BookItemId;
    return true;
  };
  Boxes.Answers = {mrYes};
  EXPECT_FALSE(Run([this](TBookItemWnd& w) {
    w.EEventDescription->setText(QStringLiteral("Regał"));
    w.BAddToEquipment->click();
    w.EEventDescription->setText(QStringLiteral("Regał po zmianie"));
    DropChanges(w);
  }));
  EXPECT_EQ(BoxTexts(), QStringList{Text("StoreEntryFirstPrompt")});
  EXPECT_NE(static_cast<std::uint32_t>(added->Id), 0u);
  EXPECT_EQ(itemEntryId, static_cast<std::uint32_t>(added->Id));
  EXPECT_EQ(added->EventDescription.AsString(), QStringLiteral("Regał"));
  EXPECT_EQ(static_cast<std::int32_t>(added->ItemPos), 2);

  const auto* entries = Company.Store().FindContainer(Zkdataspace::ZkType::BookItem);
  const auto* storedEntry = entries != nullptr ? dynamic_cast<const TBookItem*>(entries->FindById(added->Id)) : nullptr;
  ASSERT_NE(storedEntry, nullptr);
  EXPECT_EQ(storedEntry->EventDescription.AsString(), QStringLiteral("Regał"));
  EXPECT_EQ(static_cast<std::uint32_t>(storedEntry->BookMonthId), static_cast<std::uint32_t>(March->Id));
  Zkdataspace::TEquipmentRecord record;
  record.Id = 1;
  record.Load(0);
  ASSERT_EQ(record.Items->GetCount(), 1);
  EXPECT_EQ(record.Items->GetItem(0)->Name.AsString(), QStringLiteral("Regał"));
}

// Stored first for the equipment, a new entry goes through the checks of
// Zapisz: without a description the question comes with No the default, and
// Return there stores neither the entry nor an equipment item.
TEST_F(BookItemWndTest, EquipmentFromANewEntryChecksItAsZapiszDoes)
{
  Company.Store().SaveObjectTree(&Book);
  TBookItem* added = March->Items->AddNewItem();
  added->Inserted = true;
  added->EventDate = EncodeDate(2021, 3, 20);
  added->DocumentSeqNo = QStringLiteral("FV 21/2021");
  added->Account = 6u;
  Entry = added;
  int edits = 0;
  LedgerHooks().EditEquipmentItem = [&edits](TBaseForm&, Zkdataspace::TEquipmentRecordItem&) {
    ++edits;
    return true;
  };
  Boxes.Answers = {mrYes};
  EXPECT_FALSE(Run([this](TBookItemWnd& w) {
    w.EEventDescription->clear();
    Boxes.PressReturn = true;
    w.BAddToEquipment->setFocus();
    QTest::keyClick(w.BAddToEquipment, Qt::Key_Return);
    Boxes.PressReturn = false;
    EXPECT_TRUE(w.isVisible());
    DropChanges(w);
  }));
  EXPECT_EQ(BoxTexts(), (QStringList{Text("StoreEntryFirstPrompt"), Text("EventDescriptionMissing")}));
  EXPECT_EQ(static_cast<std::uint32_t>(added->Id), 0u);
  EXPECT_EQ(edits, 0);
}

TEST_F(BookItemWndTest, EquipmentCancelledOrFromASaleAddsNothing)
{
  Company.Store().SaveObjectTree(&Book);
  int edits = 0;
  LedgerHooks().EditEquipmentItem = [&edits](TBaseForm&, Zkdataspace::TEquipmentRecordItem&) {
    ++edits;
    return false;
  };
  Boxes.Answers = {mrNo};
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    w.BookAccountFrame->SetBookAccount(1);
    w.BAddToEquipment->click();
    w.BookAccountFrame->SetBookAccount(3);
    w.BAddToEquipment->click();
    w.BSave->click();
  }));
  EXPECT_EQ(BoxTexts(), QStringList{Text("EquipmentFromSalesPrompt")});
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(Zkdataspace::EquipmentRecord().Items->GetCount(), 0);
}

TEST_F(BookItemWndTest, SideActionsNeedTheirHooks)
{
  EXPECT_FALSE(Run([](TBookItemWnd& w) {
    EXPECT_FALSE(w.BSaveAsTemplate->isEnabled());
    EXPECT_FALSE(w.BAddToEquipment->isEnabled());
    EXPECT_FALSE(w.BProportionalTaxSettlement->isEnabled());
    EXPECT_FALSE(w.CustomerFrame->SBName->isEnabled());
    w.BCancel->click();
  }));

  QString templateDescription;
  LedgerHooks().EditBookItemTemplate = [&templateDescription](TBaseForm&, Zkdataspace::TBookItemTemplate& itemTemplate) {
    templateDescription = itemTemplate.Template->EventDescription.AsString();
  };
  LedgerHooks().RunProportionalSettlement = [](TBaseForm&, TBookItem& item) {
    item.Amount = Currency::FromRaw(500000);
    item.VatRecord->NoVatSettlement = true;
    return true;
  };
  Settings()->SetBookItemPurchaseAccount(4);
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    w.EEventDescription->setText(QStringLiteral("Zakup pieca"));
    w.BSaveAsTemplate->click();
    ASSERT_TRUE(w.BProportionalTaxSettlement->isEnabled());
    w.BProportionalTaxSettlement->click();
    EXPECT_EQ(SafeStrToCurr(w.EAmount->text()), Currency::FromRaw(500000));
    EXPECT_TRUE(w.CBSkipVatAccounting->isChecked());
    // Still a cost column: the account stays.
    EXPECT_EQ(w.BookAccountFrame->GetBookAccount(), 3u);
    w.BSave->click();
  }));
  Settings()->SetBookItemPurchaseAccount(6);
  EXPECT_EQ(templateDescription, QStringLiteral("Zakup pieca"));
  EXPECT_EQ(static_cast<Currency>(Entry->Amount), Currency::FromRaw(500000));
}

// The editor's captions each have their own Alt letter, "Zapisz" keeps its
// first letter and Alt+Z saves, the first time and when the editor is reused.
TEST_F(BookItemWndTest, EveryAltLetterIsItsOwnAndAltZSaves)
{
  InstallMnemonicAssigner();
  int templates = 0;
  LedgerHooks().EditBookItemTemplate = [&templates](TBaseForm&, Zkdataspace::TBookItemTemplate&) { ++templates; };
  for (const bool partnership : {false, true}) {
    Book.Company->Partnership = partnership;
    EXPECT_TRUE(Run([](TBookItemWnd& w) {
      w.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
      // A crowded window may leave a caption without one; none may share.
      WindowKit::ExpectOwnAltLetters(w);
      EXPECT_EQ(w.BSave->text(), QStringLiteral("&Zapisz"));
      QSignalSpy saved(w.BSave, &QPushButton::clicked);
      QTest::keyClick(&w, Qt::Key_Z, Qt::AltModifier);
      EXPECT_TRUE(saved.count() == 1 || saved.wait(1000));
    })) << partnership;
  }
  EXPECT_EQ(templates, 0);
  RemoveMnemonicAssigner();
}

TEST_F(BookItemWndTest, PictureKeysAndKeyboard)
{
  Book.Company->Partnership = true;
  Window.SetItem(Entry);
  Window.LoadItem(true);
  WindowKit::ShowForTest(Window);
  WindowKit::SaveScreenshot(Window);
  WindowKit::ExpectNoCutText(Window);
  WindowKit::ExpectFitsSmallScreen(Window);
  WindowTest::ExpectKeysNameComponents(Window, "BOOKITEMWND");
  EXPECT_EQ(Window.StockTakingTypeFrame->CBDictionary->itemText(2), QStringLiteral("na koniec roku / działalności"));
  EXPECT_EQ(Window.BookAccountFrame->CBBookAccount->itemText(6), QStringLiteral("działaność bad.-rozw. (16)"));
  // Tab walks the entry's fields top down.
  Window.EDocumentSeqno->setFocus();
  EXPECT_EQ(Window.EDocumentSeqno->nextInFocusChain(), Window.EEventDescription);
  Window.hide();

  // Enter saves, Escape cancels.
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    w.EEventDescription->setText(QStringLiteral("Zakup drożdży"));
    QTest::keyClick(w.EEventDescription, Qt::Key_Return);
  }));
  EXPECT_EQ(Entry->EventDescription.AsString(), QStringLiteral("Zakup drożdży"));
  EXPECT_FALSE(Run([this](TBookItemWnd& w) {
    w.EEventDescription->setText(QStringLiteral("inaczej"));
    DropChanges(w, [](TBookItemWnd& shown) { QTest::keyClick(shown.EEventDescription, Qt::Key_Escape); });
  }));
  EXPECT_EQ(Entry->EventDescription.AsString(), QStringLiteral("Zakup drożdży"));
}

}  // namespace

namespace {

// A VAT line the declarations cannot show is saved with a notice naming it
// (no refusal); a line they place, or one of an entry that settles no VAT,
// is saved without a word.
TEST_F(BookItemWndTest, ALineInNoFieldOfTheDeclarationsIsSavedWithANotice)
{
  namespace Q = Zkdataspace::VatQualification;
  const struct {
    const char* Name;
    std::uint32_t Qualification;
    double Rate;
    bool SkipVat;
    const char* Notice;  // what the notice says of the line; none: no notice
  } rows[] = {
      {"NotSubjectDomestic", Q::Domestic, -2, false,
       "FV 12/2021 z 10.03.2021, netto 1 000,00 zł, VAT 0,00 zł – nie trafia do żadnego pola: stawka „n.p.” przy "
       "sprzedaży krajowej"},
      {"NotSubjectAbroad", Q::Abroad, -2, false, nullptr},
      {"IntraSupplyAt23", Q::IntraCommunitySupply, 23, false,
       "FV 12/2021 z 10.03.2021, netto 1 000,00 zł, VAT 230,00 zł – podatek nie trafia do żadnego pola: „WDT” ze "
       "stawką 23%, a formularz wykazuje w polu dostawy wewnątrzwspólnotowej tylko wartość netto; dostawę "
       "wewnątrzwspólnotową, dla której nie spełniono warunków stawki 0%, wykazuje się jako dostawę towarów na "
       "terytorium kraju, ze stawką właściwą dla tych towarów (art. 42 ust. 12 ustawy o podatku od towarów i usług)"},
      {"ExportAt23", Q::Export, 23, false,
       "FV 12/2021 z 10.03.2021, netto 1 000,00 zł, VAT 230,00 zł – podatek nie trafia do żadnego pola: „eksport "
       "towarów” ze stawką 23%, a formularz wykazuje tylko wartość netto tej sprzedaży"},
      {"ExemptDomestic", Q::Domestic, -1, false, nullptr},
      {"BasicRate", Q::Domestic, 23, false, nullptr},
      {"NotSubjectDomesticNotSettled", Q::Domestic, -2, true, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Boxes.Calls.clear();
    Runs.Calls.clear();
    Zkdataspace::TVatRecord& record = *Entry->VatRecord;
    record.Items->Clear();
    record.Qualification = row.Qualification;
    record.InvoiceDate = EncodeDate(2021, 3, 10);
    record.NoVatSettlement = row.SkipVat;
    Zkdataspace::TVatItem* line = record.Items->AddNewItem();
    line->Rate.SetValue(row.Rate);
    line->Net = Currency(1000.0);
    line->Vat = Currency(row.Rate > 0 ? 230.0 : 0.0);
    line->Gross = static_cast<Currency>(line->Net) + static_cast<Currency>(line->Vat);
    EXPECT_TRUE(Run([](TBookItemWnd& w) { w.BSave->click(); }));
    EXPECT_FALSE(LeftOpen());
    if (row.Notice == nullptr) {
      EXPECT_TRUE(Boxes.Calls.empty()) << BoxTexts().join(u'|').toStdString();
      continue;
    }
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_EQ(Boxes.Calls[0].Flags, MB_ICONINFORMATION | MB_OK);
    const QString notice = QString(Boxes.Calls[0].Text).replace(QChar(0xA0), u' ');
    EXPECT_TRUE(notice.startsWith(QStringLiteral("Wpis zostaje zapisany"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QString::fromUtf8(row.Notice))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("„sprzedaż poza krajem”"))) << notice.toStdString();
  }
}

}  // namespace
