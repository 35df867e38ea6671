// The import command of the entries frame, driven by a converter double:
// the loop back to the import window after "nothing found" and after a
// cancelled review, the entries dropped when unticked, which lists reach the
// month in each booking mode, the save, and an error that appends nothing.
#include "gui/siblingimport/RyImportCommand.h"

#include "foundation/DateTime.h"
#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/framework/grid/SmartListView.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookWnd.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "platform/Exception.h"
#include "siblingimport/RyToZkConverter.h"
#include "gui/siblingimport/ImportedBookItemsFrame.h"
#include "gui/siblingimport/ImportedBookItemsWnd.h"
#include "gui/siblingimport/RyConversionWnd.h"
#include "ledger/Customer.h"
#include "platform/RyStorage.h"
#include "siblingimport/RyDataObjectFactory.h"
#include "siblingimport/RyStorageBackend.h"
#include "siblingimport/model/RyCustomers.h"
#include "siblingimport/model/RyInvoiceRows.h"
#include "siblingimport/model/RyProducts.h"
#include "siblingimport/model/RySaleDocuments.h"
#include "tests/siblingimport/RyCompanyFixture.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Zkdataspace::TBook;
using Zkdataspace::TBookItem;
using Zkdataspace::TBookItemsList;

// What the double converts in each round, and what it was told.
struct TConversions {
  std::vector<std::vector<double>> Rounds;  // the amounts of the entries of each round
  std::vector<std::vector<TDateTime>> Dates;  // their dates, where given (else the period's last day)
  bool Fail = false;
  int Unreadable = 0;  // documents each round could not read
  int Made = 0;
  std::vector<bool> BookIntoVat;
};

// Makes one entry per amount of its round, kept out of the ledger unless
// each document is booked on its own, as the real converter does; sums all
// of them into one entry.
class TConverterDouble : public TRyToZkConverter {
public:
  explicit TConverterDouble(TConversions& conversions) : FConversions(conversions) {}

  void Convert() override
  {
    const std::size_t round = FConversions.BookIntoVat.size();
    FConversions.BookIntoVat.push_back(BookIntoVat);
    if (FConversions.Fail) throw Exception(QStringLiteral("Nie można odczytać bazy danych."));
    BookItems->Clear();
    for (int i = 0; i < FConversions.Unreadable; ++i) {
      ++Report.Read;
      const QString number = QStringLiteral("FV %1").arg(i + 1);
      Report.LeftOut.push_back({number, TRyLeftOut::Unreadable, QStringLiteral("nieczytelny"), number});
    }
    if (round >= FConversions.Rounds.size()) return;
    int number = 0;
    const std::vector<TDateTime> dates = round < FConversions.Dates.size() ? FConversions.Dates[round] : std::vector<TDateTime>{};
    for (double amount : FConversions.Rounds[round]) {
      TBookItem* entry = BookItems->AddNewItem();
      entry->DocumentSeqNo = QStringLiteral("FV %1").arg(++number);
      entry->Customer->Name = QStringLiteral("Odbiorca %1").arg(number);
      entry->EventDate = static_cast<std::size_t>(number) <= dates.size() ? dates[static_cast<std::size_t>(number - 1)] : DateTo;
      entry->Amount = Currency(amount);
      entry->Account = GeneralSalesAccount;
      entry->Investment = !(BookIntoPkpir && PkpirBookingMethod == RyPkpirEachDocument);
    }
  }
  void SummarizeBookItems() override
  {
    if (BookItems == nullptr || SummaryBookItems == nullptr) return;
    Currency sum;
    for (int i = 0; i < BookItems->GetCount(); ++i) {
      const auto* entry = static_cast<const TBookItem*>(BookItems->GetItem(i));
      if (entry->IsNotDeleted()) sum = sum + static_cast<Currency>(entry->Amount);
    }
    if (sum == Currency()) return;
    TBookItem* entry = SummaryBookItems->AddNewItem();
    entry->DocumentSeqNo = QStringLiteral("Sprzedaż");
    entry->UndefinedCustomer = true;
    entry->EventDate = DateTo;
    entry->Amount = sum;
  }

private:
  TConversions& FConversions;
};

class RyImportCommandTest : public testing::Test {
protected:
  RyImportCommandTest()
  {
    TBook book;
    book.Year = 2024;
    book.VatTaxable = true;
    book.Months->FindMonth(3)->Status = Zkdataspace::MonthStatus::Open;
    Company.Store().SaveObjectTree(&book);
    Settings()->SetRyDirectory(SiblingFolder.path());
    BookItemsFrameHooks().Clear();
    Texts.Translate(&Window);
    Texts.Translate(&Conversion);
    Texts.Translate(&Review);
    Window.FObjectId = book.Id;
    Window.SetMode(1);
    WindowKit::ShowForTest(Window);
    Window.BookMonthsFrame->CBMonths->setCurrentIndex(2);
    Window.BookMonthsFrame->CBMonths->activated(2);
  }
  ~RyImportCommandTest() override
  {
    Settings()->SetRyDirectory(QString());
    Settings()->SetRyDocumentKinds(0);
  }

  void SetVatPayer(bool value) { Frame().Book()->VatTaxable = value; }
  TBookItemsFrame& Frame() { return *Window.BookItemsFrame; }
  void Import()
  {
    ImportBookItems(Frame(), Conversion, Review, [this] { ++Conversions.Made; return std::make_unique<TConverterDouble>(Conversions); });
  }
  // The import window answers with invoices to both books, each document
  // on its own (method 1) or as one summary (method 2).
  void ChooseInWindow(int method, bool vat = true)
  {
    Runs.Actions.push_back([method, vat](TBaseForm& form) {
      auto& window = static_cast<TRyConversionWnd&>(form);
      window.CBVat->setChecked(true);
      window.CBBookIntoPkpir->setChecked(true);
      window.CBPkpirBookingMethod->setCurrentIndex(method - 1);
      window.CBBookIntoVat->setChecked(vat);
      window.UpdateControls();
      QTest::mouseClick(window.BNext, Qt::LeftButton);
    });
  }
  // The review window: the rows to tick, then "Importuj" and Yes.
  void TickAndImport(std::vector<int> rows)
  {
    Boxes.Answers.push_back(IDYES);
    Runs.Actions.push_back([rows](TBaseForm& form) {
      auto& window = static_cast<TImportedBookItemsWnd&>(form);
      TSmartListItems* items = window.ImportedBookItemsFrame->ListView()->Items();
      for (int row : rows) items->Items(row)->SetChecked(true);
      window.UpdateButtons();
      QTest::mouseClick(window.BImport, Qt::LeftButton);
    });
  }
  QStringList MonthNumbers()
  {
    QStringList numbers;
    TBookItemsList* items = Frame().Items();
    for (int i = 0; i < items->GetCount(); ++i)
      numbers << static_cast<QString>(static_cast<TBookItem*>(items->GetItem(i))->DocumentSeqNo);
    return numbers;
  }
  QStringList MonthAmounts()
  {
    QStringList amounts;
    TBookItemsList* items = Frame().Items();
    for (int i = 0; i < items->GetCount(); ++i)
      amounts << QString::number(static_cast<Currency>(static_cast<TBookItem*>(items->GetItem(i))->Amount).ToDouble());
    return amounts;
  }
  // The question about documents already in the book, when it was asked.
  const TestSupport::TMessageBoxCall* BookedQuestion() const
  {
    for (const TestSupport::TMessageBoxCall& call : Boxes.Calls)
      if (call.Text.startsWith(QString::fromUtf8("Te zaznaczone dokumenty już są w księdze:"))) return &call;
    return nullptr;
  }
  QStringList RunWindows()
  {
    QStringList names;
    for (const TestSupport::TModalRunCall& call : Runs.Calls) names << call.Window;
    return names;
  }

  TScopedFormatSettings Polish{PolishSettings()};
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  QTemporaryDir SiblingFolder;
  TConversions Conversions;
  TRyConversionWnd Conversion;
  TImportedBookItemsWnd Review;
  TBookWnd Window;
};

TEST_F(RyImportCommandTest, NothingFoundGoesBackToTheImportWindowUntilCancelled)
{
  Conversions.Rounds = {{}};
  ChooseInWindow(1);
  const int saves = Company.Saves;
  Import();
  EXPECT_EQ(RunWindows(), (QStringList{"RyConversionWnd", "RyConversionWnd"}));
  // Nothing found, then, as the window shown again is cancelled, the
  // question of the choices made before.
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[0].Text, QString::fromUtf8("Nie znaleziono dokumentów spełniających wskazane kryteria importu."));
  EXPECT_EQ(Boxes.Calls[1].Text, Texts.GetText("EDITORMESSAGES", "DiscardPrompt"));
  EXPECT_EQ(Conversions.Made, 1);
  EXPECT_TRUE(MonthNumbers().isEmpty());
  EXPECT_EQ(Company.Saves, saves);
  // The choices stay for the second showing; the month does not. The
  // kinds of the import are in the settings for the next run.
  EXPECT_TRUE(Conversion.CBVat->isChecked());
  EXPECT_EQ(Conversion.FMonth, nullptr);
  EXPECT_EQ(Settings()->RyDocumentKinds(), RyDocumentKindBit(1));
}

// Greyed while the month is not open, the book window's import button says
// why in its tooltip.
TEST_F(RyImportCommandTest, TheImportButtonSaysWhyItIsGreyed)
{
  BookItemsFrameHooks().ImportItems = [](TBookItemsFrame&) {};
  Frame().UpdateButtons();
  EXPECT_TRUE(Frame().BRyImport->isEnabled());
  EXPECT_TRUE(Frame().BRyImport->toolTip().isEmpty());
  Window.BookMonthsFrame->CBMonths->setCurrentIndex(3);
  Window.BookMonthsFrame->CBMonths->activated(3);
  EXPECT_FALSE(Frame().BRyImport->isEnabled());
  EXPECT_EQ(Frame().BRyImport->toolTip(), Frame().NotOpenNotice());
  EXPECT_TRUE(Frame().BRyImport->toolTip().contains(QString::fromUtf8("nie jest jeszcze otwarty")))
      << Frame().BRyImport->toolTip().toStdString();
  BookItemsFrameHooks().Clear();
}

// Shown again after nothing was found, the window keeps the month the user
// chose, not the book's month it opened with.
TEST_F(RyImportCommandTest, TheMonthChosenStaysWhenTheWindowComesBack)
{
  Conversions.Rounds = {{}};
  int chosen = -1;
  int shownAgain = -1;
  Runs.Actions.push_back([&chosen](TBaseForm& form) {
    auto& window = static_cast<TRyConversionWnd&>(form);
    window.CBMonth->setFocus();
    QTest::keyClick(window.CBMonth, window.CBMonth->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
    chosen = window.CBMonth->currentIndex();
    window.CBVat->setChecked(true);
    window.CBBookIntoPkpir->setChecked(true);
    window.UpdateControls();
    QTest::mouseClick(window.BNext, Qt::LeftButton);
  });
  Runs.Actions.push_back([&shownAgain](TBaseForm& form) {
    shownAgain = static_cast<TRyConversionWnd&>(form).CBMonth->currentIndex();
    form.reject();
  });
  Boxes.Answers = {IDOK, IDYES};
  Import();
  EXPECT_EQ(RunWindows(), (QStringList{"RyConversionWnd", "RyConversionWnd"}));
  EXPECT_NE(chosen, -1);
  EXPECT_EQ(shownAgain, chosen);
}

TEST_F(RyImportCommandTest, DocumentsThatCouldNotBeReadAreReportedBeforeAnythingElse)
{
  Conversions.Rounds = {{}};
  Conversions.Unreadable = 2;
  ChooseInWindow(1);
  Import();
  ASSERT_EQ(Boxes.Calls.size(), 3u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("pominięte – 2"))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QString::fromUtf8("• FV 2: nieczytelny."))) << Boxes.Calls[0].Text.toStdString();
  EXPECT_EQ(Boxes.Calls[1].Text, QString::fromUtf8("Nie znaleziono dokumentów spełniających wskazane kryteria importu."));
  EXPECT_EQ(Boxes.Calls[2].Text, Texts.GetText("EDITORMESSAGES", "DiscardPrompt"));
}

TEST_F(RyImportCommandTest, ACancelledReviewGoesBackAndTheTickedEntriesAreAppended)
{
  Conversions.Rounds = {{100, 200}, {100, 200, 300}};
  ChooseInWindow(1);
  Runs.Actions.push_back([](TBaseForm& form) { QTest::mouseClick(static_cast<TImportedBookItemsWnd&>(form).BCancel, Qt::LeftButton); });
  ChooseInWindow(1);
  TickAndImport({0, 2});
  const int saves = Company.Saves;
  Import();
  EXPECT_EQ(RunWindows(),
            (QStringList{"RyConversionWnd", "ImportedBookItemsWnd", "RyConversionWnd", "ImportedBookItemsWnd"}));
  EXPECT_EQ(Conversions.Made, 2);
  EXPECT_EQ(MonthNumbers(), (QStringList{"FV 1", "FV 3"}));
  EXPECT_EQ(Frame().ListView()->Items()->Count(), 2);
  EXPECT_GT(Company.Saves, saves);
  // The review window keeps nothing of the freed list.
  EXPECT_EQ(Review.ImportedBookItemsFrame->ListView()->Items()->Count(), 0);
}

TEST_F(RyImportCommandTest, WhatReachesTheMonthInEachBookingMode)
{
  struct TCase {
    const char* Name;
    bool VatPayer;
    bool Vat;
    int Method;
    QStringList Month;
  } cases[] = {
      {"EachDocument", true, true, 1, {"FV 1", "FV 2"}},
      {"SummaryAlone", true, false, 2, {QString::fromUtf8("Sprzedaż")}},
      // VAT needs every document, the ledger the summary.
      {"SummaryWithVat", true, true, 2, {"FV 1", "FV 2", QString::fromUtf8("Sprzedaż")}},
      // A book without VAT records ignores "Księguj do VAT:".
      {"SummaryVatIgnored", false, true, 2, {QString::fromUtf8("Sprzedaż")}},
  };
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    Frame().Items()->Clear();
    SetVatPayer(row.VatPayer);
    Conversions.Rounds = {{100, 250}};
    Conversions.BookIntoVat.clear();
    const bool vat = row.Vat;
    const int method = row.Method;
    // FormShow clears the VAT box of a book without VAT; the user cannot
    // tick it there, but a choice left from before must not count either.
    Runs.Actions.push_back([method, vat](TBaseForm& form) {
      auto& window = static_cast<TRyConversionWnd&>(form);
      window.CBVat->setChecked(true);
      window.CBPkpirBookingMethod->setCurrentIndex(method - 1);
      window.CBBookIntoVat->setChecked(vat);
      window.UpdateControls();
      QTest::mouseClick(window.BNext, Qt::LeftButton);
    });
    TickAndImport({0, 1});
    Import();
    EXPECT_EQ(MonthNumbers(), row.Month);
    ASSERT_EQ(Conversions.BookIntoVat.size(), 1u);
    EXPECT_EQ(Conversions.BookIntoVat[0], row.VatPayer && row.Vat);
  }
}

TEST_F(RyImportCommandTest, ASummaryOfNothingAppendsNothingButSaves)
{
  Conversions.Rounds = {{100, 250}};
  ChooseInWindow(2, false);
  // Confirmed with no row ticked.
  Runs.Actions.push_back([](TBaseForm& form) { form.SetModalResult(mrOk); });
  const int saves = Company.Saves;
  Import();
  EXPECT_TRUE(MonthNumbers().isEmpty());
  EXPECT_GT(Company.Saves, saves);
}

TEST_F(RyImportCommandTest, AConversionErrorEndsTheCommandBeforeAnythingIsAppended)
{
  Conversions.Fail = true;
  ChooseInWindow(1);
  const int saves = Company.Saves;
  EXPECT_THROW(Import(), Exception);
  EXPECT_EQ(RunWindows(), (QStringList{"RyConversionWnd"}));
  EXPECT_TRUE(MonthNumbers().isEmpty());
  EXPECT_EQ(Company.Saves, saves);
}

// A month imported again: the documents already in the book are named by
// number and customer before anything is booked; No, the default, leaves
// them out and books the rest; Yes books them all again.
TEST_F(RyImportCommandTest, AMonthImportedAgainAsksAboutTheDocumentsTheBookHolds)
{
  Conversions.Rounds = {{100, 200}, {100, 200, 300}, {100, 200, 300}, {100}};
  ChooseInWindow(1);
  TickAndImport({0, 1});
  Import();
  EXPECT_EQ(BookedQuestion(), nullptr) << "nothing there yet";
  EXPECT_EQ(MonthNumbers(), (QStringList{"FV 1", "FV 2"}));

  // Enter takes No.
  Boxes.Calls.clear();
  Boxes.PressReturn = true;
  ChooseInWindow(1);
  TickAndImport({0, 1, 2});
  Import();
  const TestSupport::TMessageBoxCall* question = BookedQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(question->Flags), IDNO);
  EXPECT_EQ(question->Flags & MB_ICONMASK, MB_ICONQUESTION);
  for (const char* named : {"FV 1 – Odbiorca 1", "FV 2 – Odbiorca 2", "(liczba dokumentów: 1)"})
    EXPECT_TRUE(question->Text.contains(QString::fromUtf8(named))) << named << "\n" << question->Text.toStdString();
  EXPECT_FALSE(question->Text.contains(QStringLiteral("FV 3")));
  EXPECT_EQ(MonthNumbers(), (QStringList{"FV 1", "FV 2", "FV 3"}));
  EXPECT_EQ(MonthAmounts(), (QStringList{"100", "200", "300"}));

  Boxes.Calls.clear();
  ChooseInWindow(1);
  TickAndImport({0, 1, 2});
  Boxes.Answers.push_back(IDYES);
  Import();
  ASSERT_NE(BookedQuestion(), nullptr);
  EXPECT_EQ(MonthNumbers(), (QStringList{"FV 1", "FV 2", "FV 3", "FV 1", "FV 2", "FV 3"}));

  // Only documents already there: No books nothing, and the question says so.
  Boxes.Calls.clear();
  ChooseInWindow(1);
  TickAndImport({0});
  Import();
  question = BookedQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->Text.contains(QString::fromUtf8("nic nie zostanie zaimportowane"))) << question->Text.toStdString();
  EXPECT_EQ(MonthNumbers().size(), 6);
}

// In the summary mode the question concerns what goes into the book: the
// documents when the VAT records take them one by one (the summary then sums
// the new ones), else the summary entry itself.
TEST_F(RyImportCommandTest, InTheSummaryModeTheQuestionConcernsWhatGoesIn)
{
  const QString sales = QString::fromUtf8("Sprzedaż");
  const struct {
    const char* Name;
    bool Vat;
    QString Named;
    QStringList Month;
    QStringList Amounts;
  } cases[] = {
      {"SummaryAlone", false, sales + QString::fromUtf8(" – kontrahent nieokreślony"), {sales}, {"350"}},
      {"SummaryWithVat", true, QString::fromUtf8("FV 2 – Odbiorca 2"), {"FV 1", "FV 2", sales, "FV 3", sales},
       {"100", "250", "350", "400", "400"}},
  };
  Boxes.PressReturn = true;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    Frame().Items()->Clear();
    Boxes.Calls.clear();
    Conversions.Rounds = {{100, 250}, {100, 250, 400}};
    Conversions.BookIntoVat.clear();
    ChooseInWindow(2, row.Vat);
    TickAndImport({0, 1});
    ChooseInWindow(2, row.Vat);
    TickAndImport({0, 1, 2});
    Import();
    EXPECT_EQ(BookedQuestion(), nullptr);
    Import();
    const TestSupport::TMessageBoxCall* question = BookedQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->Text.contains(row.Named)) << question->Text.toStdString();
    EXPECT_EQ(MonthNumbers(), row.Month);
    EXPECT_EQ(MonthAmounts(), row.Amounts);
  }
}

// The documents come in the sibling's order; the month is kept in date
// order, so entries that break it bring the offer to sort it.
TEST_F(RyImportCommandTest, ImportedEntriesOutOfDateOrderBringTheSortOffer)
{
  Conversions.Rounds = {{100, 200}};
  Conversions.Dates = {{EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 4)}};
  ChooseInWindow(1);
  TickAndImport({0, 1});
  Boxes.Answers.push_back(IDYES);
  Import();
  ASSERT_FALSE(Boxes.Calls.empty());
  EXPECT_TRUE(Boxes.Calls.back().Text.contains(QString::fromUtf8("nie zachowuje kolejności dat")))
      << Boxes.Calls.back().Text.toStdString();
  EXPECT_EQ(MonthNumbers(), (QStringList{"FV 2", "FV 1"}));
}

// The same month of a sibling company's data file imported twice through
// the real converter: the question, No imports nothing, Yes imports; the
// entries in date order after the sort offer.
TEST_F(RyImportCommandTest, TheSameSiblingMonthImportedTwice)
{
  SiblingTest::TRyCompanyFixture company;
  {
    const Rydataspace::TRyFactoryScope sibling;
    const struct {
      const char* Number;
      int Day;
      const char* Customer;
      double Net;
    } documents[] = {{"FV/2/2024", 5, "Hurtownia Ząbek", 100.00}, {"FV/1/2024", 4, "Sklep Pod Lipą", 50.00}};
    for (const auto& made : documents) {
      auto document = SiblingTest::TRyCompanyFixture::NewDocument(1, QString::fromUtf8(made.Number),
                                                                   EncodeDate(2024, 3, made.Day));
      auto* invoice = dynamic_cast<Rydataspace::TRegularInvoice*>(document.get());
      ASSERT_NE(invoice, nullptr);
      invoice->GetDocumentData()->Currency = 1u;
      invoice->GetSaleData()->SaleDate = EncodeDate(2024, 3, made.Day);
      invoice->GetInvoiceData()->Property1858 = EncodeDate(2024, 3, made.Day);  // the VAT date
      // Whole documents, as the sibling program keeps them: both parties
      // named with their addresses, each row with its unit.
      invoice->GetFirstParty()->Name = QStringLiteral("Piekarnia Kłos");
      invoice->GetFirstParty()->Address = QStringLiteral("ul. Młyńska 2, 00-002 Warszawa");
      invoice->GetSecondParty()->Name = QString::fromUtf8(made.Customer);
      invoice->GetSecondParty()->Address = QStringLiteral("ul. Polna 1, 00-001 Warszawa");
      auto* row = dynamic_cast<Rydataspace::TRegInvoiceRecord*>(invoice->GetRecords()->AddNewItem());
      ASSERT_NE(row, nullptr);
      row->GetProduct()->Name = QStringLiteral("Usługa");
      row->GetProduct()->Property464 = QStringLiteral("szt.");
      row->GetProduct()->VatRate.SetValue(23);
      row->GetProduct()->PriceBasis = 1U;
      row->GetProduct()->NetPrice = Currency(made.Net);
      row->GetProduct()->RecalculatePrices();
      row->SetQuantity(1);
      company.Store(*document);
    }
  }
  company.Write();
  Settings()->SetRyDirectory(company.Folder());
  SetRyStorageBackend(std::make_unique<Rydataspace::TRyDBStorageBackend>(Rydataspace::RyDataObjectFactory()));
  struct TFreeLib {
    ~TFreeLib() { FreeRyStorageLib(); }
  } freeLib;
  const auto importMonth = [this] { ImportBookItems(Frame(), Conversion, Review); };

  // Enter answers every question with its default.
  Boxes.PressReturn = true;
  ChooseInWindow(1);
  TickAndImport({0, 1});
  importMonth();
  EXPECT_EQ(BookedQuestion(), nullptr);
  EXPECT_EQ(MonthNumbers(), (QStringList{"FV/1/2024", "FV/2/2024"}));
  EXPECT_EQ(MonthAmounts(), (QStringList{"50", "100"}));
  const Currency sales = Frame().Items()->SumSales();

  // Again: No, the default, books nothing.
  Boxes.Calls.clear();
  ChooseInWindow(1);
  TickAndImport({0, 1});
  importMonth();
  const TestSupport::TMessageBoxCall* question = BookedQuestion();
  ASSERT_NE(question, nullptr);
  for (const char* named : {"faktura VAT FV/1/2024 – Sklep Pod Lipą", "faktura VAT FV/2/2024 – Hurtownia Ząbek",
                            "nic nie zostanie zaimportowane"})
    EXPECT_TRUE(question->Text.contains(QString::fromUtf8(named))) << named << "\n" << question->Text.toStdString();
  EXPECT_EQ(MonthNumbers().size(), 2);
  EXPECT_EQ(Frame().Items()->SumSales(), sales);

  // Yes books them again.
  Boxes.Calls.clear();
  ChooseInWindow(1);
  TickAndImport({0, 1});
  Boxes.Answers.push_back(IDYES);
  importMonth();
  ASSERT_NE(BookedQuestion(), nullptr);
  // Appended after the 5th, the 4th breaks the date order: the offer to
  // sort comes, and Enter takes it.
  EXPECT_TRUE(Boxes.Calls.back().Text.contains(QString::fromUtf8("nie zachowuje kolejności dat")))
      << Boxes.Calls.back().Text.toStdString();
  EXPECT_EQ(MonthNumbers(), (QStringList{"FV/1/2024", "FV/1/2024", "FV/2/2024", "FV/2/2024"}));
  EXPECT_EQ(Frame().Items()->SumSales(), sales + sales);
  WindowKit::SaveScreenshot(Window, QStringLiteral("RyImportCommand-twice"));
}

}  // namespace
