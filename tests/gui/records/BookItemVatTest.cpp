// The VAT group of the entry editor and the VAT page of the template
// editor with the VAT windows installed: a purchase typed with two VAT lines
// reaching the data file, Cancel giving every VAT value back, Save refusing
// a line's cell that holds no number, the enabling rules, the markings and
// the proportional settlement's effect on the editor's controls.
#include "tests/gui/records/VatTestSupport.h"

#include "foundation/DateTime.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/Mnemonics.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/CustomerFrame.h"
#include "gui/ledger/BookItemTemplateWnd.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/BookItemsFrame.h"
#include "gui/ledger/BookItemsFrameHooks.h"
#include "gui/ledger/BookMonthsFrame.h"
#include "gui/ledger/BookWnd.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/ledger/VatRecordFrames.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/Customer.h"
#include "ledger/ZkDBServer.h"
#include "ledger/ZkDBStorage.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace VatTest;
using Zkdataspace::TBookItem;
using Zkdataspace::TVatItem;
namespace Q = Zkdataspace::VatQualification;
using TEditorAction = std::function<void(TBookItemWnd&)>;

class BookItemVatTest : public TVatFixture {
protected:
  BookItemVatTest()
  {
    Texts.Translate(&Editor);
    Entry->EventDate = EncodeDate(2021, 3, 10);
    Entry->DocumentSeqNo = QStringLiteral("FV 7/03");
    Entry->EventDescription = QStringLiteral("Zakup mąki");
    Entry->Customer->VatId = QStringLiteral("5260250274");
    Entry->VatRecord->Qualification = Q::OtherAcquisitions;
  }
  // Shows the editor on the entry as the entries frame does; the actions
  // queued before are those of the dialogs it opens.
  bool Run(TEditorAction action)
  {
    Runs.Actions.push_front([action](TBaseForm& form) { action(static_cast<TBookItemWnd&>(form)); });
    return RunBookItem(Editor, *Entry);
  }
  static TVatItemsFrame& Lines(TBookItemWnd& w) { return *static_cast<TVatItemsFrame*>(w.VatItemsFrame); }
  // Adds a line by "Dodaj" and computes it from the typed net value.
  static void AddLine(TBookItemWnd& w, const char* net, const char* rate)
  {
    Lines(w).BAdd->click();
    TSmartListItem* row = LastRow(Lines(w));
    Type(row, TVatItemsFrame::ColumnNet, QString::fromUtf8(net));
    Type(row, TVatItemsFrame::ColumnRate, QString::fromUtf8(rate));
    Press(Lines(w), row, 0);
  }
  static TVatItem* StoredLine(Zkdataspace::TVatItemsList& items, double rate)
  {
    for (int i = 0; i < items.GetCount(); ++i)
      if (!items.GetItem(i)->Deleted && static_cast<double>(items.GetItem(i)->Rate) == rate) return items.GetItem(i);
    return nullptr;
  }

  TBookItemWnd Editor;
};

TEST_F(BookItemVatTest, APurchaseTypedWithTwoLinesReachesTheDataFile)
{
  Zkdataspace::TBook stored;
  stored.Year = 2021;
  stored.VatTaxable = true;
  stored.Months->FindMonth(3)->Status = Zkdataspace::MonthStatus::Open;
  Company.Store().SaveObjectTree(&stored);
  BookItemsFrameHooks().EditItem = [this](TBookItem& item, QWidget*) { return RunBookItem(Editor, item); };
  TBookWnd book;
  Texts.Translate(&book);
  book.FObjectId = stored.Id;
  book.SetMode(1);
  WindowKit::ShowForTest(book);
  book.BookMonthsFrame->CBMonths->setCurrentIndex(2);
  book.BookMonthsFrame->CBMonths->activated(2);

  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = static_cast<TBookItemWnd&>(form);
    ASSERT_NE(w.VatItemsFrame, nullptr);
    EXPECT_TRUE(w.GBVat->isVisible());
    QTest::keyClicks(w.EDocumentSeqno, QStringLiteral("FV 21/03/2021"));
    QTest::keyClicks(w.EEventDescription, QStringLiteral("Zakup towaru"));
    w.EAmount->clear();
    QTest::keyClicks(w.EAmount, QStringLiteral("1500"));
    QTest::keyClicks(w.CustomerFrame->ENIP, QStringLiteral("5260250274"));
    // "nabycie pozostałe", chosen by keyboard; the related sales follow.
    w.VatQualificationFrame->List()->setFocus();
    while (w.VatQualificationFrame->GetQualification() != Q::OtherAcquisitions)
      QTest::keyClick(w.VatQualificationFrame->List(), Qt::Key_Down);
    EXPECT_TRUE(w.VatSalesTypeFrame->isEnabled());
    EXPECT_FALSE(w.DateOfSaleFrame->isEnabled());
    QTest::keyClick(w.VatSalesTypeFrame->List(), Qt::Key_Down);
    w.InvoiceDateFrame->EDate->selectAll();
    QTest::keyClicks(w.InvoiceDateFrame->EDate, QStringLiteral("08-03-2021"));
    AddLine(w, "1000", "23");
    AddLine(w, "500", "8");
    WindowKit::SaveScreenshot(w, QStringLiteral("BookItemWnd-Vat"));
    WindowKit::ExpectNoCutText(w);
    WindowKit::ExpectFitsSmallScreen(w);
    w.BSave->click();
  });
  book.BookItemsFrame->AAddPurchase->trigger();
  ASSERT_FALSE(Runs.Calls.empty());
  EXPECT_EQ(Runs.Calls.back().Result, mrOk);
  ASSERT_GE(Company.Saves, 1);

  Dbstorage::TZkDBStorage reloaded;
  QBuffer file;
  file.setData(Company.LastSaved);
  file.open(QIODevice::ReadOnly);
  reloaded.LoadFromStream(&file);
  Network::TZkDBServer server(reloaded);
  Network::SetDirectServer(&server);
  Zkdataspace::TBook again;
  again.Id = stored.Id;
  again.Load(0);
  Zkdataspace::TBookItemsList& entries = *again.Months->FindMonth(3)->Items;
  ASSERT_EQ(entries.GetCount(), 1);
  const TBookItem& entry = *entries.GetItem(0);
  EXPECT_EQ(entry.DocumentSeqNo.AsString(), QStringLiteral("FV 21/03/2021"));
  EXPECT_EQ(static_cast<Currency>(entry.Amount), Currency(1500));
  const Zkdataspace::TVatRecord& vat = *entry.VatRecord;
  EXPECT_EQ(static_cast<std::uint32_t>(vat.Qualification), Q::OtherAcquisitions);
  EXPECT_EQ(static_cast<std::uint32_t>(vat.SalesType), 2u);
  EXPECT_EQ(static_cast<TDateTime>(vat.InvoiceDate), EncodeDate(2021, 3, 8));
  EXPECT_EQ(static_cast<TDateTime>(vat.VatDate), static_cast<TDateTime>(entry.EventDate));
  EXPECT_EQ(vat.Items->GetActiveCount(), 2);
  const TVatItem* at23 = StoredLine(*vat.Items, 23);
  const TVatItem* at8 = StoredLine(*vat.Items, 8);
  ASSERT_TRUE(at23 != nullptr && at8 != nullptr);
  EXPECT_EQ(static_cast<Currency>(at23->Gross), Currency(1230));
  EXPECT_EQ(static_cast<Currency>(at8->Vat), Currency(40));
  EXPECT_EQ(static_cast<Currency>(at8->Gross), Currency(540));
  BookItemsFrameHooks().EditItem = nullptr;
}

TEST_F(BookItemVatTest, CancelGivesBackEveryVatValue)
{
  TVatItem* line = Entry->VatRecord->Items->AddNewItem();
  line->Id = 31;
  line->Net = Currency(100);
  line->Vat = Currency(23);
  line->Gross = Currency(123);
  Entry->VatRecord->SpecialQualifications = 48u;
  EXPECT_FALSE(Run([this](TBookItemWnd& w) {
    ASSERT_EQ(Lines(w).ListView()->Items()->Count(), 1);
    EXPECT_EQ(RowTexts(Lines(w).ListView()->Items()->Items(0)), (QStringList{"100,00", "23", "23,00", "123,00"}));
    Lines(w).BAsInBook->click();
    AddLine(w, "7", "8");
    w.VatQualificationFrame->SetQualification(Q::Domestic);
    w.CBSkipVatAccounting->click();
    Boxes.Answers = {IDYES};
    w.BCancel->click();
  }));
  const auto& items = *Entry->VatRecord->Items;
  ASSERT_EQ(items.GetCount(), 1);
  EXPECT_FALSE(items.GetItem(0)->Deleted);
  EXPECT_EQ(static_cast<Currency>(items.GetItem(0)->Gross), Currency(123));
  EXPECT_EQ(static_cast<std::uint32_t>(Entry->VatRecord->Qualification), Q::OtherAcquisitions);
  EXPECT_FALSE(Entry->VatRecord->NoVatSettlement);
  // The editor shows the entry again from scratch next time.
  EXPECT_FALSE(Run([](TBookItemWnd& w) {
    EXPECT_EQ(Lines(w).ListView()->Items()->Count(), 1);
    w.BCancel->click();
  }));
}

// An entry of a closed month is shown, never changed: keys driven into
// every control of the editor change nothing shown, the texts stay
// readable, no VAT line command and no side command is enabled, and
// leaving asks nothing.
TEST_F(BookItemVatTest, AClosedMonthsEntryTakesNoTypingAndOffersNoLineCommand)
{
  March->Status = Zkdataspace::MonthStatus::Closed;
  Entry->Remarks = QStringLiteral("faktura korygowana");
  TVatItem* line = Entry->VatRecord->Items->AddNewItem();
  line->Net = Currency(1000);
  line->Rate.SetValue(23.0);
  line->Vat = Currency(230);
  line->Gross = Currency(1230);
  // What the editor shows: texts, choices, marks and the VAT lines.
  const auto shown = [](TBookItemWnd& w) {
    QStringList values;
    for (const QWidget* child : w.findChildren<QWidget*>()) {
      const QString name = child->objectName() + QLatin1Char('=');
      if (const auto* edit = qobject_cast<const QLineEdit*>(child)) values << name + edit->text();
      else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(child)) values << name + memo->toPlainText();
      else if (const auto* combo = qobject_cast<const QComboBox*>(child)) values << name + combo->currentText();
      else if (const auto* box = qobject_cast<const QCheckBox*>(child)) values << name + QString::number(box->isChecked());
    }
    TSmartListItems* rows = Lines(w).ListView()->Items();
    for (int i = 0; i < rows->Count(); ++i) values << RowTexts(rows->Items(i)).join(u'|');
    return values;
  };
  EXPECT_FALSE(Run([&](TBookItemWnd& w) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("[TYLKO ODCZYT]")));
    ASSERT_EQ(Lines(w).ListView()->Items()->Count(), 1);
    const QStringList before = shown(w);
    int driven = 0;
    for (QWidget* child : w.findChildren<QWidget*>()) {
      if (child == w.BCancel || !child->isVisibleTo(&w) || child->focusPolicy() == Qt::NoFocus) continue;
      child->setFocus();
      QTest::keyClicks(child, QStringLiteral("7x"));
      for (const int key : {Qt::Key_Space, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(child, static_cast<Qt::Key>(key));
      QTest::keyClick(child, Qt::Key_N, Qt::ControlModifier);
      QTest::keyClick(child, Qt::Key_V, Qt::ControlModifier);
      ++driven;
    }
    EXPECT_GT(driven, 20);
    EXPECT_EQ(shown(w), before);
    EXPECT_TRUE(w.isVisible());
    // Nothing but "Anuluj" can be pressed; the texts stay enabled to read.
    for (const QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
      if (!button->isVisibleTo(&w) || button == w.BCancel) continue;
      EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
    for (const QComboBox* combo : w.findChildren<QComboBox*>())
      EXPECT_FALSE(combo->isEnabled()) << combo->objectName().toStdString();
    for (const QLineEdit* edit : w.findChildren<QLineEdit*>()) {
      if (!edit->isEnabled()) continue;
      EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
    }
    EXPECT_TRUE(w.CustomerFrame->MAddress->isReadOnly());
    EXPECT_TRUE(w.EDocumentSeqno->isEnabled());
    EXPECT_FALSE(Lines(w).ListView()->isEnabled());
    EXPECT_FALSE(Lines(w).BAdd->isEnabled());
    EXPECT_FALSE(Lines(w).BAsInBook->isEnabled());
    WindowKit::SaveScreenshot(w, QStringLiteral("BookItemWnd-ReadOnly"));
    w.BCancel->click();
  }));
  EXPECT_TRUE(Boxes.Calls.empty());
  ASSERT_EQ(Entry->VatRecord->Items->GetActiveCount(), 1);
  EXPECT_EQ(static_cast<Currency>(Entry->VatRecord->Items->GetItem(0)->Gross), Currency(1230));

  // The same editor on an open month's entry takes typing again.
  March->Status = Zkdataspace::MonthStatus::Open;
  Boxes.Answers = {IDYES};
  EXPECT_FALSE(Run([](TBookItemWnd& w) {
    EXPECT_FALSE(w.EAmount->isReadOnly());
    EXPECT_TRUE(w.BookAccountFrame->isEnabled());
    EXPECT_TRUE(w.CBInvestment->isEnabled());
    EXPECT_TRUE(w.EventDateFrame->BChange->isEnabled());
    EXPECT_TRUE(Lines(w).BAdd->isEnabled());
    EXPECT_TRUE(Lines(w).ListView()->isEnabled());
    w.EAmount->setFocus();
    QTest::keyClicks(w.EAmount, QStringLiteral("5"));
    EXPECT_TRUE(w.EAmount->text().endsWith(u'5'));
    w.BCancel->click();
  }));
}

TEST_F(BookItemVatTest, SaveRefusesALineCellThatIsNoNumberAndNamesTheLine)
{
  EXPECT_TRUE(Run([this](TBookItemWnd& w) {
    AddLine(w, "1000", "23");
    AddLine(w, "200", "8");
    Type(Lines(w).ListView()->Items()->Items(1), TVatItemsFrame::ColumnVat, QStringLiteral("16,OO"));
    w.BSave->click();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(Boxes.Calls.size(), 1u);
    EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QStringLiteral("Pole „VAT, pozycja VAT nr 2”")))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_EQ(static_cast<Currency>(Entry->VatRecord->Items->GetItem(1)->Vat), Currency(16));
    Type(Lines(w).ListView()->Items()->Items(1), TVatItemsFrame::ColumnVat, QStringLiteral("15,50"));
    // 15,50 is off 200,00 at 8 %: saved as typed, its gross made net + VAT.
    Boxes.Answers = {IDNO, IDYES};
    w.BSave->click();
  }));
  EXPECT_EQ(static_cast<Currency>(Entry->VatRecord->Items->GetItem(1)->Vat), Currency(15.5));
  EXPECT_EQ(static_cast<Currency>(Entry->VatRecord->Items->GetItem(1)->Gross), Currency(215.5));
}

// A typed VAT left standing after the rate changed: the save names the
// line with what its net and its gross give. Oblicz (the default) computes
// it from the net, the value it follows; Zostaw VAT saves it as typed;
// Wróć goes back to the line.
TEST_F(BookItemVatTest, SaveAsksAboutATypedVatThatIsOffItsRate)
{
  struct TCase {
    const char* Name;
    std::vector<int> Answers;
    bool Saved;
    double Vat;
    double Gross;
  };
  const TCase cases[] = {
      {"BackToTheLine", {IDCANCEL}, false, 23, 123},
      {"KeepTheVat", {IDNO}, true, 23, 123},
      {"ComputeIt", {IDYES}, true, 8, 108},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Entry->VatRecord->Items->Clear();
    Boxes.Calls.clear();
    Boxes.Answers.assign(c.Answers.begin(), c.Answers.end());
    const bool saved = Run([&](TBookItemWnd& w) {
      w.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
      AddLine(w, "100", "23");
      Type(LastRow(Lines(w)), TVatItemsFrame::ColumnVat, QStringLiteral("23"));
      Type(LastRow(Lines(w)), TVatItemsFrame::ColumnRate, QStringLiteral("8"));
      EXPECT_EQ(RowTexts(LastRow(Lines(w))), (QStringList{"100,00", "8", "23", "123,00"}));
      w.BSave->click();
      if (!c.Saved) {
        EXPECT_TRUE(w.isVisible());
        // Back at the line asked about.
        EXPECT_TRUE(LastRow(Lines(w))->Cells(TVatItemsFrame::ColumnNet)->GetFocused());
        WindowKit::SaveScreenshot(w, QStringLiteral("BookItemWnd-VatLineQuestion"));
        // Leaving drops the line typed, after its own question.
        Boxes.Answers = {IDYES};
        w.BCancel->click();
      }
    });
    EXPECT_EQ(saved, c.Saved);
    ASSERT_EQ(Boxes.Calls.size(), c.Saved ? 1u : 2u);
    EXPECT_EQ(Flat(Boxes.Calls[0].Text).section(u'\n', 0, 0),
              QString::fromUtf8("W wierszu VAT nr 1 (stawka 8%) kwota VAT 23,00 nie wynika ze stawki ani od "
                                "wartości netto, ani od wartości brutto: od netto 100,00 stawka daje VAT 8,00, "
                                "od brutto 123,00 daje VAT 9,11."));
    EXPECT_TRUE(Plain(Boxes.Calls[0].Text).contains(
        QString::fromUtf8("Oblicz – oblicz wiersz od wartości netto: netto 100,00, VAT 8,00, brutto 108,00.")));
    EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{"Oblicz", "Zostaw VAT", QString::fromUtf8("Wróć")}));
    EXPECT_EQ(Boxes.Calls[0].Flags & MB_DEFMASK, MB_DEFBUTTON1);
    if (!c.Saved) continue;
    const TVatItem& line = *Entry->VatRecord->Items->GetItem(0);
    EXPECT_DOUBLE_EQ(static_cast<double>(line.Rate), 8.0);
    EXPECT_EQ(static_cast<Currency>(line.Net), Currency(100));
    EXPECT_EQ(static_cast<Currency>(line.Vat), Currency(c.Vat));
    EXPECT_EQ(static_cast<Currency>(line.Gross), Currency(c.Gross));
    if (c.Answers[0] != IDNO) continue;
    // The VAT kept stays kept: saved again it is not asked about, until its
    // rate is typed again.
    Boxes.Calls.clear();
    EXPECT_TRUE(Run([](TBookItemWnd& w) { w.BSave->click(); }));
    EXPECT_EQ(BoxTexts(), QStringList{});
    Boxes.Answers = {IDNO};
    EXPECT_TRUE(Run([](TBookItemWnd& w) {
      Type(LastRow(Lines(w)), TVatItemsFrame::ColumnRate, QStringLiteral("8%"));
      w.BSave->click();
    }));
    EXPECT_EQ(Boxes.Calls.size(), 1u);
  }

  // Lines that are right ask nothing: computed from the net or the gross
  // value (gross 5,00 at 23 % splits into 4,07 and 0,93, a grosz off
  // 4,07 x 23 %), a rate without VAT with none, or the VAT skipped for the
  // entry whatever its lines hold.
  struct TQuiet {
    const char* Name;
    const char* Rate;
    const char* Vat;  // typed over the computed VAT; null keeps it
    bool SkipVat;
  };
  const TQuiet quiet[] = {
      {"ComputedFromNet", "8", nullptr, false},
      {"ExemptWithoutVat", "zw", "0,00", false},
      {"VatSkipped", "zw", "23,00", true},
  };
  for (const TQuiet& q : quiet) {
    SCOPED_TRACE(q.Name);
    Entry->VatRecord->Items->Clear();
    Entry->VatRecord->NoVatSettlement = false;
    Boxes.Calls.clear();
    EXPECT_TRUE(Run([&](TBookItemWnd& w) {
      AddLine(w, "100", q.Rate);
      if (q.Vat != nullptr) Type(LastRow(Lines(w)), TVatItemsFrame::ColumnVat, QString::fromUtf8(q.Vat));
      Lines(w).BAdd->click();
      TSmartListItem* row = LastRow(Lines(w));
      Type(row, TVatItemsFrame::ColumnRate, QStringLiteral("23"));
      Type(row, TVatItemsFrame::ColumnGross, QStringLiteral("5"));
      // 5 × 23 / 123 = 0,9349...; 23 % of the net 4,07 is 0,94, a grosz off.
      EXPECT_EQ(RowTexts(row), (QStringList{"4,07", "23", "0,93", "5"}));
      if (q.SkipVat) w.CBSkipVatAccounting->click();
      w.BSave->click();
    }));
    EXPECT_EQ(BoxTexts(), QStringList{});
  }
}

// A VAT that the rate cannot bear is never saved: the line is named and
// Oblicz, the default, computes it; Wróć goes back. Nothing keeps the VAT.
TEST_F(BookItemVatTest, AVatOnARateWithoutTaxIsRefusedAndComputedByDefault)
{
  for (const char* rate : {"zw", "np", "-", "0"}) {
    SCOPED_TRACE(rate);
    Entry->VatRecord->Items->Clear();
    Boxes.Calls.clear();
    Boxes.Answers = {IDCANCEL};
    Boxes.PressReturn = true;
    EXPECT_TRUE(Run([&](TBookItemWnd& w) {
      AddLine(w, "100", "23");
      Type(LastRow(Lines(w)), TVatItemsFrame::ColumnVat, QStringLiteral("23"));
      Type(LastRow(Lines(w)), TVatItemsFrame::ColumnRate, QString::fromUtf8(rate));
      w.BSave->click();
      EXPECT_TRUE(w.isVisible());
      w.BSave->click();
    }));
    ASSERT_GE(Boxes.Calls.size(), 2u);
    for (int i : {0, 1}) {
      EXPECT_TRUE(Plain(Boxes.Calls[i].Text).startsWith(QStringLiteral("W wierszu VAT nr 1 stawka ")));
      EXPECT_TRUE(Plain(Boxes.Calls[i].Text).contains(QStringLiteral("nie daje podatku, a kwota VAT wynosi 23,00")));
      EXPECT_EQ(Boxes.Calls[i].Buttons, (QStringList{"Oblicz", QString::fromUtf8("Wróć")}));
    }
    const TVatItem& line = *Entry->VatRecord->Items->GetItem(0);
    EXPECT_EQ(static_cast<Currency>(line.Vat), Currency());
    EXPECT_EQ(static_cast<Currency>(line.Gross), Currency(100));
  }
  Boxes.PressReturn = false;
}

// A VAT below what the rate gives is asked about as one above it is.
TEST_F(BookItemVatTest, SaveAsksAboutALineWhoseVatIsBelowItsRate)
{
  Boxes.Answers = {IDYES};
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    AddLine(w, "100", "23");
    Type(LastRow(Lines(w)), TVatItemsFrame::ColumnVat, QStringLiteral("20,00"));
    w.BSave->click();
  }));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Plain(Boxes.Calls[0].Text).startsWith(QStringLiteral("W wierszu VAT nr 1 (stawka 23%) kwota VAT 20,00")));
  const TVatItem& line = *Entry->VatRecord->Items->GetItem(0);
  EXPECT_EQ(static_cast<Currency>(line.Vat), Currency(23));
  EXPECT_EQ(static_cast<Currency>(line.Gross), Currency(123));
}

// "N" computes VAT 23,01 and gross 123,04 from 100,03; the VAT typed over
// it (23,00) follows neither. Zostaw VAT keeps it, and the gross left
// behind is asked about next: Popraw saves it as net + VAT, Wróć goes back
// to the line.
TEST_F(BookItemVatTest, AGrossLeftBehindByAKeptVatIsAskedAboutAtTheSave)
{
  for (const int answer : {IDCANCEL, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "Popraw" : "Wróć");
    Entry->VatRecord->Items->Clear();
    Boxes.Calls.clear();
    Boxes.Answers = {IDNO, answer};
    const bool saved = Run([&](TBookItemWnd& w) {
      w.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
      AddLine(w, "100,03", "23");
      EXPECT_EQ(RowTexts(LastRow(Lines(w))), (QStringList{"100,03", "23", "23,01", "123,04"}));
      Type(LastRow(Lines(w)), TVatItemsFrame::ColumnVat, QStringLiteral("23"));
      w.BSave->click();
      if (answer == IDCANCEL) {
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(LastRow(Lines(w))->Cells(TVatItemsFrame::ColumnNet)->GetFocused());
        Boxes.Answers = {IDYES};
        w.BCancel->click();
      }
    });
    EXPECT_EQ(saved, answer == IDYES);
    ASSERT_GE(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Flat(Boxes.Calls[1].Text),
              QString::fromUtf8("W wierszu VAT nr 1 wartość brutto 123,04 nie jest sumą wartości netto 100,03 i "
                                "kwoty VAT 23,00.\n\nPopraw – zostaw kwotę VAT tak, jak ją wpisano, a brutto "
                                "zapisz jako netto + VAT: netto 100,03, VAT 23,00, brutto 123,03.\nWróć – wróć do "
                                "tego wiersza."));
    EXPECT_EQ(Boxes.Calls[1].Buttons, (QStringList{"Popraw", QString::fromUtf8("Wróć")}));
    if (!saved) {
      EXPECT_EQ(Entry->VatRecord->Items->GetActiveCount(), 0);
      continue;
    }
    const TVatItem& line = *Entry->VatRecord->Items->GetItem(0);
    EXPECT_EQ(static_cast<Currency>(line.Net), Currency(100.03));
    EXPECT_EQ(static_cast<Currency>(line.Vat), Currency(23));
    EXPECT_EQ(static_cast<Currency>(line.Gross), Currency(123.03));
  }
}

TEST_F(BookItemVatTest, TheGroupFollowsSkipQualificationAndYear)
{
  EXPECT_FALSE(Run([this](TBookItemWnd& w) {
    EXPECT_TRUE(w.BSpecialVatQualifications->isEnabled());
    EXPECT_TRUE(w.ReceptionDateFrame->isEnabled());
    w.VatQualificationFrame->List()->setCurrentIndex(0);
    w.VatQualificationFrame->List()->activated(0);
    EXPECT_FALSE(w.ReceptionDateFrame->isEnabled());
    EXPECT_FALSE(w.VatSalesTypeFrame->isEnabled());
    EXPECT_TRUE(w.DateOfSaleFrame->isEnabled());
    w.CBSkipVatAccounting->click();
    for (QWidget* control : std::initializer_list<QWidget*>{w.VatQualificationFrame, w.VatDateFrame,
                                                           w.InvoiceDateFrame, w.DateOfSaleFrame,
                                                           w.BSpecialVatQualifications, w.VatItemsFrame})
      EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    w.BCancel->click();
  }));
  Book.Year = 2016;
  EXPECT_FALSE(Run([](TBookItemWnd& w) {
    EXPECT_FALSE(w.BSpecialVatQualifications->isEnabled());
    w.BCancel->click();
  }));
}

TEST_F(BookItemVatTest, MarkingsAndSettlementChangeTheEntryThroughTheirDialogs)
{
  Entry->VatRecord->Qualification = Q::Domestic;
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& marks = static_cast<TSpecialVatQualifications_v17Wnd&>(form);
    marks.SpecialVatQualifications_v17Frame->RBKorektaNabycieST->click();
    marks.BOK->click();
  });
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& settlement = static_cast<TProportionalTaxSettlementWnd&>(form);
    settlement.VatItemsFrame->BAdd->click();
    TSmartListItem* row = LastRow(*settlement.VatItemsFrame);
    Type(row, TVatItemsFrame::ColumnNet, QStringLiteral("1000"));
    Press(*settlement.VatItemsFrame, row, 0);
    settlement.RBVatNone->click();
    settlement.Button1->click();
  });
  EXPECT_TRUE(Run([](TBookItemWnd& w) {
    w.BSpecialVatQualifications->click();
    w.BProportionalTaxSettlement->click();
    EXPECT_EQ(w.EAmount->text(), QStringLiteral("1 230,00").replace(u' ', QChar(0xA0)));
    EXPECT_TRUE(w.CBSkipVatAccounting->isChecked());
    EXPECT_EQ(w.VatQualificationFrame->GetQualification(), Settings()->BookItemPurchaseVatQualification());
    EXPECT_EQ(Lines(w).ListView()->Items()->Count(), 0);
    w.BSave->click();
  }));
  EXPECT_EQ(static_cast<std::uint32_t>(Entry->VatRecord->SpecialQualifications), 16u + 512u);
  EXPECT_EQ(static_cast<Currency>(Entry->Amount), Currency(1230));
  EXPECT_TRUE(Entry->VatRecord->NoVatSettlement);
  EXPECT_EQ(static_cast<std::uint32_t>(Entry->VatRecord->Qualification), Settings()->BookItemPurchaseVatQualification());
}

TEST_F(BookItemVatTest, TheTemplateEditorKeepsItsVatLines)
{
  TBookItemTemplateWnd editor;
  Texts.Translate(&editor);
  Zkdataspace::TBookItemTemplate itemTemplate;
  itemTemplate.Name = QStringLiteral("Mąka");
  itemTemplate.Template->Amount = Currency(200);
  itemTemplate.Template->VatRecord->Qualification = Q::Domestic;
  Runs.Actions.push_back([this](TBaseForm& form) {
    auto& w = static_cast<TBookItemTemplateWnd&>(form);
    ASSERT_NE(w.VatItemsFrame, nullptr);
    auto& lines = *static_cast<TVatItemsFrame*>(w.VatItemsFrame);
    w.PageControl->setCurrentWidget(w.TSVat);
    w.EAmount->setText(QStringLiteral("300"));
    lines.BAsInBook->click();
    EXPECT_EQ(RowTexts(LastRow(lines)), (QStringList{"300,00", "23", "69,00", "369,00"}));
    Type(LastRow(lines), TVatItemsFrame::ColumnGross, QStringLiteral("x"));
    w.PageControl->setCurrentWidget(w.TSTemplate);
    w.BSave->click();
    EXPECT_EQ(w.PageControl->currentWidget(), w.TSVat);
    EXPECT_EQ(Boxes.Calls.size(), 1u);
    WindowKit::SaveScreenshot(w, QStringLiteral("BookItemTemplateWnd-Vat"));
    WindowKit::ExpectNoCutText(w);
    Type(LastRow(lines), TVatItemsFrame::ColumnGross, QStringLiteral("369,00"));
    w.BSave->click();
  });
  RunNewBookItemTemplate(editor, itemTemplate);
  ASSERT_EQ(itemTemplate.Template->VatRecord->Items->GetActiveCount(), 1);
  EXPECT_EQ(static_cast<Currency>(itemTemplate.Template->VatRecord->Items->GetItem(0)->Vat), Currency(69));
}


// A new template with a VAT line typed as net 200,00 at 23 %: computed as
// typed, it is saved without a question; with a VAT of 0,00 typed the save
// asks about the line as the entry editor does, so the template keeps the
// line whole (the VAT kept, the gross made net + VAT). Opened again it shows
// the stored line, and Escape after a look through its pages leaves without
// a question.
TEST_F(BookItemVatTest, ATemplateKeepsItsVatLineWholeAndReopensWithoutAQuestion)
{
  struct TCase {
    const char* Name;
    std::vector<int> Answers;
    QStringList Stored;
  };
  const TCase cases[] = {
      {"Computed", {}, {"200,00", "23", "46,00", "246,00"}},
      {"TypedVatKeptWithItsGross", {IDNO, IDYES}, {"200,00", "23", "0,00", "200,00"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBookItemTemplateWnd editor;
    Texts.Translate(&editor);
    Zkdataspace::TBookItemTemplate fresh;
    fresh.Template->VatRecord->Qualification = Q::OtherAcquisitions;
    Boxes.Calls.clear();
    Boxes.Answers.assign(c.Answers.begin(), c.Answers.end());
    const bool typed = !c.Answers.empty();
    Runs.Actions.push_back([typed](TBaseForm& form) {
      auto& w = static_cast<TBookItemTemplateWnd&>(form);
      auto& lines = *static_cast<TVatItemsFrame*>(w.VatItemsFrame);
      QTest::keyClicks(w.ETemplateName, QStringLiteral("Czynsz biura"));
      w.PageControl->setCurrentWidget(w.TSVat);
      lines.BAdd->click();
      Type(LastRow(lines), TVatItemsFrame::ColumnNet, QStringLiteral("200"));
      Type(LastRow(lines), TVatItemsFrame::ColumnRate, QStringLiteral("23"));
      if (typed) Type(LastRow(lines), TVatItemsFrame::ColumnVat, QStringLiteral("0,00"));
      w.PageControl->setCurrentWidget(w.TSTemplate);
      w.BSave->click();
    });
    RunNewBookItemTemplate(editor, fresh);
    ASSERT_EQ(Runs.Calls.back().Result, mrOk);
    ASSERT_EQ(Boxes.Calls.size(), c.Answers.size());
    if (typed) {
      EXPECT_TRUE(Plain(Boxes.Calls[0].Text).startsWith(QStringLiteral("W wierszu VAT nr 1 (stawka 23%) kwota VAT 0,00")));
    }
    ASSERT_NE(fresh.Id, 0u);

    // Stored whole, and shown so when opened from the list.
    Zkdataspace::TBookItemTemplate stored;
    stored.Id = fresh.Id;
    stored.Load(0);
    const Zkdataspace::TVatItemsList& items = *stored.Template->VatRecord->Items;
    ASSERT_EQ(items.GetActiveCount(), 1);
    const TVatItem& line = *items.GetItem(0);
    QStringList values;
    for (const Currency amount : {static_cast<Currency>(line.Net), static_cast<Currency>(line.Vat),
                                  static_cast<Currency>(line.Gross)})
      values << QString::fromUtf8(CurrToDisplayStr(amount, 2, true, false));
    EXPECT_EQ(values, (QStringList{c.Stored[0], c.Stored[2], c.Stored[3]}));
    Boxes.Calls.clear();
    Runs.Actions.push_back([&c](TBaseForm& form) {
      auto& w = static_cast<TBookItemTemplateWnd&>(form);
      auto& lines = *static_cast<TVatItemsFrame*>(w.VatItemsFrame);
      ASSERT_EQ(lines.ListView()->Items()->Count(), 1);
      EXPECT_EQ(RowTexts(LastRow(lines)), c.Stored);
      // Looking through the pages is no change either.
      for (QWidget* page : {w.TSVat, w.TSCustomer, w.TSBooking}) w.PageControl->setCurrentWidget(page);
      w.activateWindow();
      QTest::keyClick(&w, Qt::Key_Escape);
    });
    editor.FExternalObject = nullptr;
    editor.FObjectId = fresh.Id;
    editor.SetMode(1);
    RunModal(editor);
    EXPECT_EQ(BoxTexts(), QStringList{});
    EXPECT_EQ(Runs.Calls.back().Result, mrCancel);
  }
}

// "Jak do księgi" answers Alt+K in both editors: no other caption of the
// window takes the letter, and it is none that AltGr turns into a Polish
// letter (a c e l n o s x z), which would type into the field with the focus.
TEST_F(BookItemVatTest, AsInBookHasAnAltLetterOfItsOwnWithoutAPolishVariant)
{
  InstallMnemonicAssigner();
  const auto check = [](QWidget& window, TVatItemsFrame& lines) {
    SCOPED_TRACE(window.objectName().toStdString());
    ASSERT_TRUE(lines.BAsInBook->isVisibleTo(&window));
    EXPECT_EQ(CaptionMnemonic(lines.BAsInBook->text()), u'k');
    WindowKit::ExpectOwnAltLetters(window);
  };
  EXPECT_FALSE(Run([&check](TBookItemWnd& w) {
    check(w, Lines(w));
    w.BCancel->click();
  }));
  TBookItemTemplateWnd editor;
  Texts.Translate(&editor);
  Zkdataspace::TBookItemTemplate itemTemplate;
  Runs.Actions.push_back([&check](TBaseForm& form) {
    auto& w = static_cast<TBookItemTemplateWnd&>(form);
    w.PageControl->setCurrentWidget(w.TSVat);
    check(w, *static_cast<TVatItemsFrame*>(w.VatItemsFrame));
    w.BCancel->click();
  });
  RunNewBookItemTemplate(editor, itemTemplate);
  RemoveMnemonicAssigner();
}

// The Alt letters stay where they are whichever button has the focus (Qt
// draws the focused one as the default, which must not take the default's
// place in the letters' round, or "Zapisz jako szablon..." takes the Z).
// With the focus on each button of the editor and the description changed:
// Alt+Z saves it; Alt+A asks before dropping it and, told Tak, leaves the
// entry as it was; no other button acts.
TEST_F(BookItemVatTest, AltZSavesAndAltACancelsWhicheverButtonHasTheFocus)
{
  InstallMnemonicAssigner();
  const auto templateEdit = LedgerHooks().EditBookItemTemplate.Function();
  const auto equipmentEdit = LedgerHooks().EditEquipmentItem.Function();
  int sideWindows = 0;
  LedgerHooks().EditBookItemTemplate = [&sideWindows](TBaseForm&, Zkdataspace::TBookItemTemplate&) { ++sideWindows; };
  LedgerHooks().EditEquipmentItem = [&sideWindows](TBaseForm&, Zkdataspace::TEquipmentRecordItem&) {
    ++sideWindows;
    return false;
  };
  const auto buttonsOf = [](TBookItemWnd& w) {
    QList<QPushButton*> shown;
    for (QPushButton* button : w.findChildren<QPushButton*>())
      if (button->window() == &w && button->isVisible() && button->isEnabled()) shown << button;
    return shown;
  };
  QStringList names;
  Run([&](TBookItemWnd& w) {
    for (QPushButton* button : buttonsOf(w)) names << button->objectName();
    w.BCancel->click();
  });
  // Zapisz, Anuluj, the side commands and the VAT lines' buttons at least.
  ASSERT_GE(names.size(), 7) << names.join(u' ').toStdString();
  const QString before = QStringLiteral("Zakup mąki");
  const QString typed = QStringLiteral("Zakup mąki żytniej");
  for (const QString& focused : names) {
    for (const bool save : {true, false}) {
      SCOPED_TRACE((focused + (save ? QStringLiteral(", Alt+Z") : QStringLiteral(", Alt+A"))).toStdString());
      Entry->EventDescription = before;
      Boxes.Calls.clear();
      Boxes.Answers = {IDYES};
      QStringList acted;
      const bool saved = Run([&](TBookItemWnd& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.EEventDescription->setFocus(Qt::TabFocusReason);
        w.EEventDescription->setText(typed);
        QObject watch;
        for (QPushButton* button : buttonsOf(w))
          QObject::connect(button, &QPushButton::clicked, &watch, [&acted, button] { acted << button->objectName(); });
        auto* button = w.findChild<QPushButton*>(focused);
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), button);
        QTest::keyClick(&w, save ? Qt::Key_Z : Qt::Key_A, Qt::AltModifier);
        // A letter clicks its button at once.
        EXPECT_TRUE(QTest::qWaitFor([&acted] { return !acted.isEmpty(); }, 1000));
        EXPECT_EQ(CaptionMnemonic(w.BSave->text()), u'z');
        EXPECT_EQ(CaptionMnemonic(w.BCancel->text()), u'a');
      });
      EXPECT_EQ(acted.join(u' ').toStdString(), save ? "BSave" : "BCancel");
      EXPECT_EQ(saved, save);
      EXPECT_EQ(Entry->EventDescription.AsString(), save ? typed : before);
      EXPECT_EQ(BoxTexts(), save ? QStringList() : QStringList{VRT_LngStrW("EDITORMESSAGES", "DiscardPrompt")});
    }
  }
  EXPECT_EQ(sideWindows, 0);
  LedgerHooks().EditBookItemTemplate = templateEdit;
  LedgerHooks().EditEquipmentItem = equipmentEdit;
  RemoveMnemonicAssigner();
}

}  // namespace
