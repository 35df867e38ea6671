// A VAT line the program computed is computed again when its net, gross or
// rate changes; a typed VAT stays, and the window storing or using the line
// asks about it, its default computing it; no line leaves a window with a
// VAT its rate cannot bear. One table over the three windows that edit VAT
// lines (the entry editor, the template editor, the proportional
// settlement), each row checking the line stored and, where it reaches a
// book, the month's VAT register, VAT-7 and JPK_VAT sums; then the roads of
// October 2018 walked as a user walks them.
#include "tests/gui/records/VatTestSupport.h"

#include "declarations/JpkVatParams.h"
#include "declarations/Vat7.h"
#include "declarations/Vat7Layout.h"
#include "declarations/Zkjpk.h"
#include "foundation/AmountText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookItemTemplateWnd.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/ledger/LedgerHooks.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/Company.h"
#include "tests/declarations/JpkBuilderTestSupport.h"
#include "tests/xsd/JpkTestSupport.h"
#include "xsd/JpkVat3.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace VatTest;
using Zkdataspace::TVatItem;
namespace Made = Zkdataspace::VatLineMade;
namespace Q = Zkdataspace::VatQualification;

enum class THost { Entry, Template, Settlement };

// A change typed into the line's cell.
struct TChange {
  const char* Name;
  int Column;
  const char* Text;
};

// A line as stored: net, rate, VAT, gross.
struct TLine {
  double Net;
  double Rate;
  double Vat;
  double Gross;
  bool operator==(const TLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TLine& line)
{
  return out << line.Net << " / " << line.Rate << " / " << line.Vat << " / " << line.Gross;
}

TLine LineOf(const TVatItem& item)
{
  return {static_cast<Currency>(item.Net).ToDouble(), static_cast<double>(item.Rate),
          static_cast<Currency>(item.Vat).ToDouble(), static_cast<Currency>(item.Gross).ToDouble()};
}

// The VAT of a month as the register lists it (every line of an entry
// settling VAT), as VAT-7 and as JPK_VAT take it, on the side of the
// entry's qualification.
struct TMonthSums {
  double Register;
  double Vat7;
  std::string Jpk;
  bool operator==(const TMonthSums&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TMonthSums& sums)
{
  return out << "register " << sums.Register << ", VAT-7 " << sums.Vat7 << ", JPK_VAT " << sums.Jpk;
}

class VatLineRecomputeTest : public TVatFixture {
protected:
  VatLineRecomputeTest()
  {
    Texts.Translate(&Editor);
    Texts.Translate(&TemplateEditor);
    Books.Book = Books.List.AddNewItem();
    Books.Book->Year = 2018;
    Books.Book->VatTaxable = true;
    October = Books.Book->Months->FindMonth(10);
    October->Status = Zkdataspace::MonthStatus::Open;
    Company.Store();
  }

  // A fresh entry of October 2018 for 1 000,00 with one line, computed or
  // typed, as an earlier save left it.
  Zkdataspace::TBookItem& NewEntry(bool sale, bool typed, bool withLine = true)
  {
    October->Items->Clear();
    Zkdataspace::TBookItem& entry = *October->Items->AddNewItem();
    entry.Account = sale ? Zkdataspace::BookAccount::Sales : Zkdataspace::BookAccount::GoodsAcquisition;
    entry.Amount = Currency(1000);
    entry.EventDate = EncodeDate(2018, 10, 15);
    entry.DocumentSeqNo = QStringLiteral("FV 15/10/2018");
    entry.EventDescription = QStringLiteral("TEST 1");
    entry.UndefinedCustomer = true;
    Zkdataspace::TVatRecord& record = *entry.VatRecord;
    record.Qualification = sale ? Q::Domestic : Q::OtherAcquisitions;
    for (TDateProperty* date : {&record.VatDate, &record.InvoiceDate, &record.SaleDate, &record.ReceptionDate})
      *date = EncodeDate(2018, 10, 15);
    if (withLine) {
      TVatItem& line = *record.Items->AddNewItem();
      line.Net = Currency(1000);
      line.Rate.SetValue(23.0);
      line.Vat = Currency(230);
      line.Gross = Currency(1230);
      line.Made = typed ? Made::TypedNetLast : Made::ComputedFromNet;
    }
    return entry;
  }

  TMonthSums Sums(bool sale)
  {
    Zkdataspace::TCompany company;
    company.VatId = QStringLiteral("5260250274");
    company.FullName = QStringLiteral("Jan Kowalski Usługi");
    const TDateTime from = EncodeDate(2018, 10, 1);
    const TDateTime to = EncodeDate(2018, 10, 31);
    TMonthSums sums{0, 0, {}};
    for (int i = 0; i < October->Items->GetCount(); ++i) {
      const Zkdataspace::TBookItem* entry = October->Items->GetItem(i);
      if (!entry->Deleted && !entry->VatRecord->NoVatSettlement)
        sums.Register += entry->VatRecord->Items->SumVat().ToDouble();
    }
    const auto declaration = Zkdataspace::CreateVat7Declaration(Zkdataspace::Vat7VersionForPeriod(from));
    declaration->Compute(from, to, Books.List);
    sums.Vat7 = (sale ? declaration->GetTotalOutputTax() : declaration->GetTotalInputTax()).ToDouble();
    TCollecting<JpkVat_v3_0::TJpkVat> document;
    Zkdataspace::TJpkVatParams params;
    params.Books = &Books.List;
    params.DateFrom = from;
    params.DateTo = to;
    params.Company = &company;
    params.SystemName = QStringLiteral("Księga");
    params.Document = &document;
    Zkdataspace::GenerateJpkVat(params);
    JpkVat_v3_0::TJpkVat_JPK& jpk = *document.GetJPK();
    sums.Jpk = JpkBuilderTest::Written(sale ? jpk.SprzedazCtrl->PodatekNalezny : jpk.ZakupCtrl->PodatekNaliczony);
    return sums;
  }

  static TVatItemsFrame& Lines(QWidget* frame) { return *static_cast<TVatItemsFrame*>(frame); }
  // The amount a cell shows.
  static double ReadAmount(const TSmartListItem* row, int column)
  {
    Currency amount;
    EXPECT_EQ(ReadAmountText(row->Values(column).AsString(), 2, amount), TNumberTextResult::Valid);
    return amount.ToDouble();
  }

  struct {
    Zkdataspace::TBooksList List;
    Zkdataspace::TBook* Book = nullptr;
  } Books;
  Zkdataspace::TBookMonth* October = nullptr;
  TBookItemWnd Editor;
  TBookItemTemplateWnd TemplateEditor;
  TBaseForm Parent;
};

const TChange Net2000{"Net2000", TVatItemsFrame::ColumnNet, "2000"};
const TChange Rate8{"Rate8", TVatItemsFrame::ColumnRate, "8"};
const TChange Rate0{"Rate0", TVatItemsFrame::ColumnRate, "0"};
const TChange Exempt{"Exempt", TVatItemsFrame::ColumnRate, "zw"};
const TChange NotApplicable{"NotApplicable", TVatItemsFrame::ColumnRate, "np"};
const TChange Gross2460{"Gross2460", TVatItemsFrame::ColumnGross, "2460"};

struct TRow {
  THost Host;
  TChange Change;
  bool Typed;     // the VAT typed, not computed
  bool Escape;    // left by Escape (Tak to dropping the changes) instead of Zapisz or Rozlicz
  int Questions;  // the line questions asked, each answered by Return
  TLine Shown;    // the row after the change, before the window stores it
  TLine Stored;   // the line the entry or template holds after
  double Vat;     // the month's VAT by the register, VAT-7 and JPK_VAT
};

constexpr TLine Start{1000, 23, 230, 1230};
constexpr TLine At2000{2000, 23, 460, 2460};

// Rows: every change on a computed and a typed line, stored by Return on
// every question; Escape once a host, the line as it was. A computed line
// shows the new figures at once and is stored without a question; a typed
// VAT stays on the row and the store's question, by its default, computes
// the line from the value changed.
const TRow Rows[] = {
    {THost::Entry, Net2000, false, false, 0, At2000, At2000, 460},
    {THost::Entry, Net2000, true, false, 1, {2000, 23, 230, 1230}, At2000, 460},
    {THost::Entry, Rate8, false, false, 0, {1000, 8, 80, 1080}, {1000, 8, 80, 1080}, 80},
    {THost::Entry, Rate8, true, false, 1, {1000, 8, 230, 1230}, {1000, 8, 80, 1080}, 80},
    {THost::Entry, Rate0, false, false, 0, {1000, 0, 0, 1000}, {1000, 0, 0, 1000}, 0},
    {THost::Entry, Rate0, true, false, 1, {1000, 0, 230, 1230}, {1000, 0, 0, 1000}, 0},
    {THost::Entry, Exempt, false, false, 0, {1000, -1, 0, 1000}, {1000, -1, 0, 1000}, 0},
    {THost::Entry, Exempt, true, false, 1, {1000, -1, 230, 1230}, {1000, -1, 0, 1000}, 0},
    {THost::Entry, NotApplicable, false, false, 0, {1000, -2, 0, 1000}, {1000, -2, 0, 1000}, 0},
    {THost::Entry, NotApplicable, true, false, 1, {1000, -2, 230, 1230}, {1000, -2, 0, 1000}, 0},
    {THost::Entry, Gross2460, false, false, 0, At2000, At2000, 460},
    {THost::Entry, Gross2460, true, false, 1, {1000, 23, 230, 2460}, At2000, 460},
    {THost::Entry, Exempt, false, true, 0, {1000, -1, 0, 1000}, Start, 230},
    {THost::Entry, Exempt, true, true, 0, {1000, -1, 230, 1230}, Start, 230},
    {THost::Template, Net2000, false, false, 0, At2000, At2000, 0},
    {THost::Template, Net2000, true, false, 1, {2000, 23, 230, 1230}, At2000, 0},
    {THost::Template, Rate8, false, false, 0, {1000, 8, 80, 1080}, {1000, 8, 80, 1080}, 0},
    {THost::Template, Rate8, true, false, 1, {1000, 8, 230, 1230}, {1000, 8, 80, 1080}, 0},
    {THost::Template, Exempt, false, false, 0, {1000, -1, 0, 1000}, {1000, -1, 0, 1000}, 0},
    {THost::Template, Exempt, true, false, 1, {1000, -1, 230, 1230}, {1000, -1, 0, 1000}, 0},
    {THost::Template, Gross2460, false, false, 0, At2000, At2000, 0},
    {THost::Template, Gross2460, true, false, 1, {1000, 23, 230, 2460}, At2000, 0},
    {THost::Template, Rate0, true, true, 0, {1000, 0, 230, 1230}, Start, 0},
    {THost::Settlement, Net2000, false, false, 0, At2000, At2000, 460},
    {THost::Settlement, Net2000, true, false, 1, {2000, 23, 230, 1230}, At2000, 460},
    {THost::Settlement, Rate8, false, false, 0, {1000, 8, 80, 1080}, {1000, 8, 80, 1080}, 80},
    {THost::Settlement, Rate8, true, false, 1, {1000, 8, 230, 1230}, {1000, 8, 80, 1080}, 80},
    {THost::Settlement, Rate0, false, false, 0, {1000, 0, 0, 1000}, {1000, 0, 0, 1000}, 0},
    {THost::Settlement, Exempt, true, false, 1, {1000, -1, 230, 1230}, {1000, -1, 0, 1000}, 0},
    {THost::Settlement, NotApplicable, false, false, 0, {1000, -2, 0, 1000}, {1000, -2, 0, 1000}, 0},
    {THost::Settlement, Gross2460, false, false, 0, At2000, At2000, 460},
    {THost::Settlement, Gross2460, true, false, 1, {1000, 23, 230, 2460}, At2000, 460},
    {THost::Settlement, Exempt, false, true, 0, {1000, -1, 0, 1000}, Start, 230},
};

const char* HostName(THost host)
{
  return host == THost::Entry ? "entry" : host == THost::Template ? "template" : "settlement";
}

TEST_F(VatLineRecomputeTest, EachWindowComputesAComputedLineAgainAndAsksAboutATypedOne)
{
  for (const TRow& row : Rows) {
    SCOPED_TRACE(std::string(HostName(row.Host)) + " " + row.Change.Name + (row.Typed ? " typed" : " computed") +
                 (row.Escape ? " Escape" : ""));
    const bool sale = row.Host != THost::Settlement;
    Zkdataspace::TBookItem& entry = NewEntry(sale, row.Typed, row.Host == THost::Entry);
    Boxes.Calls.clear();
    Boxes.Answers.clear();
    Boxes.PressReturn = true;
    // Escape asks before dropping the change; Tak drops it.
    if (row.Escape) Boxes.Answers = {IDYES};
    // Types the change into the window's one line and leaves the window.
    const auto change = [&row](QWidget& w, TVatItemsFrame& lines, QPushButton* store) {
      TSmartListItem* line = LastRow(lines);
      ASSERT_NE(line, nullptr);
      Type(line, row.Change.Column, QString::fromUtf8(row.Change.Text));
      const TLine shown = {ReadAmount(line, TVatItemsFrame::ColumnNet), row.Shown.Rate,
                           ReadAmount(line, TVatItemsFrame::ColumnVat), ReadAmount(line, TVatItemsFrame::ColumnGross)};
      EXPECT_EQ(shown, row.Shown);
      if (row.Escape) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
      } else {
        store->click();
      }
    };
    // The typed VAT of the settlement's line is typed there.
    const auto typeStart = [&row](TVatItemsFrame& lines) {
      lines.BAdd->click();
      TSmartListItem* line = LastRow(lines);
      Type(line, TVatItemsFrame::ColumnRate, QStringLiteral("23"));
      Type(line, TVatItemsFrame::ColumnNet, QStringLiteral("1000"));
      EXPECT_EQ(RowTexts(line), (QStringList{"1000", "23", "230,00", "1 230,00"}));
      if (row.Typed) Type(line, TVatItemsFrame::ColumnVat, QStringLiteral("230"));
    };
    TLine stored{};
    switch (row.Host) {
    case THost::Entry: {
      Runs.Actions.push_back([&](TBaseForm& form) {
        auto& w = static_cast<TBookItemWnd&>(form);
        change(w, Lines(w.VatItemsFrame), w.BSave);
      });
      EXPECT_EQ(RunBookItem(Editor, entry), !row.Escape);
      ASSERT_EQ(entry.VatRecord->Items->GetActiveCount(), 1);
      stored = LineOf(*entry.VatRecord->Items->GetItem(0));
      break;
    }
    case THost::Template: {
      Zkdataspace::TBookItemTemplate fresh;
      fresh.Name = QStringLiteral("Sprzedaż usług");
      fresh.Template->VatRecord->Qualification = Q::Domestic;
      Runs.Actions.push_back([&](TBaseForm& form) {
        auto& w = static_cast<TBookItemTemplateWnd&>(form);
        w.PageControl->setCurrentWidget(w.TSVat);
        auto& lines = Lines(w.VatItemsFrame);
        typeStart(lines);
        if (row.Escape) {
          // The line as it was, stored first.
          w.BSave->click();
          return;
        }
        change(w, lines, w.BSave);
      });
      RunNewBookItemTemplate(TemplateEditor, fresh);
      if (row.Escape) {
        Runs.Actions.push_back([&](TBaseForm& form) {
          auto& w = static_cast<TBookItemTemplateWnd&>(form);
          w.PageControl->setCurrentWidget(w.TSVat);
          change(w, Lines(w.VatItemsFrame), w.BSave);
        });
        TemplateEditor.FExternalObject = nullptr;
        TemplateEditor.FObjectId = fresh.Id;
        TemplateEditor.SetMode(1);
        RunModal(TemplateEditor);
      }
      ASSERT_NE(fresh.Id, 0u);
      Zkdataspace::TBookItemTemplate again;
      again.Id = fresh.Id;
      again.Load(0);
      const Zkdataspace::TVatItemsList& items = *again.Template->VatRecord->Items;
      ASSERT_EQ(items.GetActiveCount(), 1);
      stored = LineOf(*items.GetItem(0));
      break;
    }
    case THost::Settlement: {
      if (row.Escape) {
        // The entry as an earlier settlement left it.
        Runs.Actions.push_back([&](TBaseForm& form) {
          auto& w = static_cast<TProportionalTaxSettlementWnd&>(form);
          w.RBBookFull->setChecked(true);
          typeStart(*w.VatItemsFrame);
          w.Button1->click();
        });
        ASSERT_TRUE(LedgerHooks().RunProportionalSettlement(Parent, entry));
      }
      Runs.Actions.push_back([&](TBaseForm& form) {
        auto& w = static_cast<TProportionalTaxSettlementWnd&>(form);
        w.RBBookFull->setChecked(true);
        if (!row.Escape) typeStart(*w.VatItemsFrame);
        else {
          w.VatItemsFrame->BAdd->click();
          TSmartListItem* line = LastRow(*w.VatItemsFrame);
          Type(line, TVatItemsFrame::ColumnRate, QStringLiteral("23"));
          Type(line, TVatItemsFrame::ColumnNet, QStringLiteral("1000"));
        }
        change(w, *w.VatItemsFrame, w.Button1);
      });
      EXPECT_EQ(LedgerHooks().RunProportionalSettlement(Parent, entry), !row.Escape);
      ASSERT_EQ(entry.VatRecord->Items->GetActiveCount(), 1);
      const TVatItem* line = nullptr;
      for (int i = 0; i < entry.VatRecord->Items->GetCount() && line == nullptr; ++i)
        if (!entry.VatRecord->Items->GetItem(i)->Deleted) line = entry.VatRecord->Items->GetItem(i);
      stored = LineOf(*line);
      EXPECT_EQ(static_cast<Currency>(entry.Amount).ToDouble(), stored.Net);
      break;
    }
    }
    EXPECT_EQ(stored, row.Stored);
    int questions = 0;
    for (const auto& call : Boxes.Calls)
      if (!call.Buttons.isEmpty()) ++questions;
    EXPECT_EQ(questions, row.Questions) << BoxTexts().join(u'|').toStdString();
    if (row.Host == THost::Template) continue;
    const std::string jpk = QString::number(row.Vat, 'f', 2).toStdString();
    EXPECT_EQ(Sums(sale), (TMonthSums{row.Vat, row.Vat, jpk}));
  }
}

// October 2018 as the user walked it. A sale "TEST 1" of 1 000,00 made by
// "Jak do księgi", its rate changed to "zw": the line is 1 000,00 / zw. /
// 0,00 / 1 000,00 at once and stored so, the register's total that of
// VAT-7 and JPK_VAT. 36 633,33 by "Jak do księgi" with the net changed to
// 13 300,00 and the rate to "zw" is stored 13 300,00 / 0,00 / 13 300,00;
// the same line as an earlier program stored it (13 300,00 / zw. / 8 425,67
// / 45 059,00) is refused at the save, and Return computes it: no answer
// keeps 8 425,67.
TEST_F(VatLineRecomputeTest, TheSalesOfOctoberAreStoredWithTheVatTheirRateGives)
{
  Boxes.PressReturn = true;
  struct TCase {
    const char* Name;
    double Amount;
    const char* Net;  // typed after "Jak do księgi"; null types none
    TLine Stored;
  };
  const TCase cases[] = {
      {"Test1", 1000, nullptr, {1000, -1, 0, 1000}},
      {"NetChangedToo", 36633.33, "13300", {13300, -1, 0, 13300}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Zkdataspace::TBookItem& entry = NewEntry(true, false, false);
    entry.Amount = Currency(c.Amount);
    Boxes.Calls.clear();
    Runs.Actions.push_back([&c](TBaseForm& form) {
      auto& w = static_cast<TBookItemWnd&>(form);
      auto& lines = Lines(w.VatItemsFrame);
      lines.BAsInBook->click();
      TSmartListItem* row = LastRow(lines);
      if (c.Net != nullptr) Type(row, TVatItemsFrame::ColumnNet, QString::fromUtf8(c.Net));
      Type(row, TVatItemsFrame::ColumnRate, QStringLiteral("zw"));
      EXPECT_EQ(RowTexts(row).mid(2), (QStringList{"0,00", MoneyText(Currency(c.Stored.Gross)).replace(QChar(0xA0), u' ')}));
      w.BSave->click();
    });
    EXPECT_TRUE(RunBookItem(Editor, entry));
    EXPECT_EQ(LineOf(*entry.VatRecord->Items->GetItem(0)), c.Stored);
    EXPECT_EQ(BoxTexts(), QStringList{});
    EXPECT_EQ(Sums(true), (TMonthSums{0, 0, "0.00"}));
  }

  // The line an earlier program stored against its rate.
  Zkdataspace::TBookItem& entry = NewEntry(true, false);
  TVatItem& line = *entry.VatRecord->Items->GetItem(0);
  line.Net = Currency(13300);
  line.Rate.SetValue(-1);
  line.Vat = Currency(8425.67);
  line.Gross = Currency(45059);
  line.Made = Made::NotKnown;
  EXPECT_EQ(Sums(true), (TMonthSums{8425.67, 0, "0.00"}));
  Boxes.Calls.clear();
  Runs.Actions.push_back([](TBaseForm& form) { static_cast<TBookItemWnd&>(form).BSave->click(); });
  EXPECT_TRUE(RunBookItem(Editor, entry));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Flat(Boxes.Calls[0].Text),
            QString::fromUtf8("W wierszu VAT nr 1 stawka zw. nie daje podatku, a kwota VAT wynosi 8 425,67. Wiersza z "
                              "kwotą VAT przy takiej stawce nie można zapisać ani rozliczyć: rejestr VAT wykazałby "
                              "ten podatek, a deklaracja VAT-7 i plik JPK_VAT nie wykażą go w żadnym polu.\n\n"
                              "Oblicz – oblicz wiersz od wartości netto: netto 13 300,00, VAT 0,00, brutto "
                              "13 300,00.\nWróć – wróć do tego wiersza."));
  EXPECT_EQ(Boxes.Calls[0].Buttons, (QStringList{"Oblicz", QString::fromUtf8("Wróć")}));
  EXPECT_EQ(LineOf(line), (TLine{13300, -1, 0, 13300}));
  EXPECT_TRUE(line.IsComputed());
  EXPECT_EQ(Sums(true), (TMonthSums{0, 0, "0.00"}));
  Boxes.PressReturn = false;
}

// A lease instalment of 1 500,00 typed at 23 % shows 345,00 / 1 845,00 at
// once; half its VAT deducted, Rozlicz gives the entry 750,00 / 172,50 and
// Kwota 1 672,50. Opened again on the stored entry, the window names what
// the entry holds and says why it cannot show the document's values.
TEST_F(VatLineRecomputeTest, AnInstalmentSettledByHalfKeepsItsVatAndShowsWhatTheEntryHolds)
{
  Zkdataspace::TBookItem& entry = NewEntry(false, false, false);
  entry.Amount = Currency();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = static_cast<TProportionalTaxSettlementWnd&>(form);
    EXPECT_FALSE(w.LEntryHolds->isVisible());
    w.RBBookFull->setChecked(true);
    w.CBUnsettledVatToBook->setChecked(true);
    w.VatItemsFrame->BAdd->click();
    TSmartListItem* row = LastRow(*w.VatItemsFrame);
    Type(row, TVatItemsFrame::ColumnNet, QStringLiteral("1500"));
    Type(row, TVatItemsFrame::ColumnRate, QStringLiteral("23"));
    EXPECT_EQ(RowTexts(row), (QStringList{"1500", "23", "345,00", "1 845,00"}));
    w.RBVatFractional->click();
    w.EVatSettledFraction->clear();
    QTest::keyClicks(w.EVatSettledFraction, QStringLiteral("50"));
    EXPECT_EQ(Plain(w.LAccountedVatNetAmountValue->text()), QStringLiteral("750,00"));
    EXPECT_EQ(Plain(w.LAccountedVatTaxAmountValue->text()), QStringLiteral("172,50"));
    EXPECT_EQ(Plain(w.LAccountedBookAmountValue->text()), QStringLiteral("1 672,50"));
    w.Button1->click();
  });
  ASSERT_TRUE(LedgerHooks().RunProportionalSettlement(Parent, entry));
  EXPECT_EQ(static_cast<Currency>(entry.Amount), Currency(1672.5));
  ASSERT_EQ(entry.VatRecord->Items->GetActiveCount(), 1);
  EXPECT_EQ(LineOf(*entry.VatRecord->Items->GetItem(0)), (TLine{750, 23, 172.5, 922.5}));
  EXPECT_EQ(Sums(false), (TMonthSums{172.5, 173, "172.50"}));

  entry.Id = 41;  // stored
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = static_cast<TProportionalTaxSettlementWnd&>(form);
    EXPECT_TRUE(w.LEntryHolds->isVisible());
    EXPECT_EQ(Plain(w.LEntryHolds->text()),
              QString::fromUtf8("Wpis zawiera teraz: kwota 1 672,50; VAT: wiersz 1: netto 750,00, stawka 23%, VAT "
                                "172,50, brutto 922,50. „Rozlicz” zastąpi te wartości. Wpis przechowuje tylko wynik "
                                "rozliczenia, nie wartości dokumentu źródłowego ani wybrane proporcje, dlatego okno "
                                "nie może ich pokazać: aby sprawdzić albo zmienić rozliczenie, wpisz wartości "
                                "dokumentu ponownie."));
    EXPECT_EQ(w.VatItemsFrame->ListView()->Items()->Count(), 0);
    WindowKit::SaveScreenshot(w, QStringLiteral("ProportionalTaxSettlementWnd-EntryHolds"));
    WindowKit::ExpectNoCutText(w);
    WindowKit::ExpectFitsSmallScreen(w);
    w.Button2->click();
  });
  EXPECT_FALSE(LedgerHooks().RunProportionalSettlement(Parent, entry));
  EXPECT_EQ(static_cast<Currency>(entry.Amount), Currency(1672.5));
}

// The settled share of a document's VAT is the program's own figure: the
// entry editor saves it as Rozlicz wrote it, asking nothing, though half of
// an odd VAT is not what half the net gives at the rate (half of 110,67 is
// 55,34, 23 % of 240,58 is 55,33), and each line's gross is its net plus its
// VAT. Computing such a line would lose a grosz between the VAT deducted and
// the VAT the entry's amount takes into the costs. A change typed into the
// line afterwards is asked about again.
TEST_F(VatLineRecomputeTest, AShareRozliczWroteIsSavedAsWrittenWithoutAQuestion)
{
  struct TSource {
    const char* Net;
    const char* Rate;
  };
  struct TCase {
    const char* Name;
    std::vector<TSource> Source;
    double Amount;
    std::vector<TLine> Stored;
    TMonthSums Sums;
  };
  const TCase cases[] = {
      {"FuelHalfOfAnOddVat", {{"481,16", "23"}}, 536.49, {{240.58, 23, 55.34, 295.92}}, {55.34, 55, "55.34"}},
      // Shared by rate, the 23 % line's gross share (433,85) is not its net
      // plus its VAT.
      {"TwoRates",
       {{"705,45", "23"}, {"2985,26", "8"}},
       3891.24,
       {{352.73, 23, 81.13, 433.86}, {1492.63, 8, 119.41, 1612.04}},
       {200.54, 201, "200.54"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Zkdataspace::TBookItem& entry = NewEntry(false, false, false);
    entry.Amount = Currency();
    Boxes.Calls.clear();
    Boxes.PressReturn = true;
    Runs.Actions.push_back([](TBaseForm& form) {
      auto& w = static_cast<TBookItemWnd&>(form);
      w.BProportionalTaxSettlement->click();
      w.BSave->click();
    });
    Runs.Actions.push_back([&c](TBaseForm& form) {
      auto& w = static_cast<TProportionalTaxSettlementWnd&>(form);
      w.RBBookFull->setChecked(true);
      w.CBUnsettledVatToBook->setChecked(true);
      for (const TSource& source : c.Source) {
        w.VatItemsFrame->BAdd->click();
        TSmartListItem* row = LastRow(*w.VatItemsFrame);
        Type(row, TVatItemsFrame::ColumnNet, QString::fromUtf8(source.Net));
        Type(row, TVatItemsFrame::ColumnRate, QString::fromUtf8(source.Rate));
      }
      w.RBVatFractional->click();
      w.EVatSettledFraction->clear();
      QTest::keyClicks(w.EVatSettledFraction, QStringLiteral("50"));
      w.Button1->click();
    });
    EXPECT_TRUE(RunBookItem(Editor, entry));
    EXPECT_EQ(BoxTexts(), QStringList{});
    EXPECT_EQ(static_cast<Currency>(entry.Amount), Currency(c.Amount));
    std::vector<TLine> stored;
    for (int i = 0; i < entry.VatRecord->Items->GetActiveCount(); ++i)
      stored.push_back(LineOf(*entry.VatRecord->Items->GetActiveItem(i)));
    EXPECT_EQ(stored, c.Stored);
    EXPECT_EQ(Sums(false), c.Sums);
  }

  // The first line's net typed again: the line is asked about as a typed
  // one, its gross no longer the net plus the VAT.
  Zkdataspace::TBookItem& entry = *October->Items->GetItem(0);
  Boxes.Calls.clear();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = static_cast<TBookItemWnd&>(form);
    Type(Lines(w.VatItemsFrame).ListView()->Items()->Items(0), TVatItemsFrame::ColumnNet, QStringLiteral("352,74"));
    w.BSave->click();
  });
  EXPECT_TRUE(RunBookItem(Editor, entry));
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Flat(Boxes.Calls[0].Text).contains(QStringLiteral("433,86"))) << Flat(Boxes.Calls[0].Text).toStdString();
  EXPECT_EQ(LineOf(*entry.VatRecord->Items->GetActiveItem(0)), (TLine{352.74, 23, 81.13, 433.87}));
  Boxes.PressReturn = false;
}

}  // namespace
