// The VAT register window: captions, columns and texts of sales and
// purchase registers, the sums under the list without the purchases related
// to exempt sales, the loop of the main window's command, and the VAT
// register format with its window.
#include "tests/gui/records/VatRegisterTestSupport.h"

#include "app/MainCommands.h"
#include "app/ShellHooks.h"
#include "gui/ledger/BookItemWnd.h"
#include "gui/records/VatItemsFrame.h"
#include "gui/records/VatWindows.h"
#include "ledger/BookMonth.h"
#include "gui/records/VatRegisterFormat.h"
#include "printing/PrintingService.h"
#include "tests/printing/FakePrinterScope.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

using namespace VatRegisterTest;

// Drives the VAT register window from choice to printout over stored books. Choose sets the
// register, period and options, then Open fills the window with them; a later Open refills the
// same object, so a reference taken earlier stays usable. Modal windows are scripted: each action
// in Runs.Actions serves one modal run, in order, and closes its window, so it is queued before
// the call that opens the window. The print format and the printing service live outside the
// fixture, so the tests that change them put them back at their end.
class VatRegisterWndTest : public TRegisterFixture {};

// The arguments of Choose are, in order: purchases or sales, the period's number, the year, the
// kind of period (1 a month, 2 a quarter) and whether the entry numbers are shown.
TEST_F(VatRegisterWndTest, SalesRegisterOfAMonthShowsItsColumnsTextsAndSums)
{
  Choose(false, 3, 2019, 1, true);
  TVatRegisterWnd& window = Open();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Rejestr sprzedaży VAT marzec 2019"));
  EXPECT_EQ(ShownColumns(window), (std::vector<std::int32_t>{482, 483, 498, 485, 486, 487, 492, 493, 494, 488, 489,
                                                             490, 491, 496}));
  // FV/1, the three lines of FV/2, FV/3; FV/4 is not settled.
  ASSERT_EQ(window.SelectResultFrame->GetRecordCount(), 5);
  // The rows follow the VAT lines, not the entries: one 23% row for FV/1, then 23%, 8% and 0% for
  // FV/2, then the exempt FV/3.
  const QStringList rates = {Cell(window, 0, 488), Cell(window, 1, 488), Cell(window, 2, 488), Cell(window, 3, 488),
                             Cell(window, 4, 488)};
  EXPECT_EQ(rates, (QStringList{"23%", "23%", "8%", "0%", "zw."}));
  EXPECT_EQ(Cell(window, 0, 496), QStringLiteral("1"));
  EXPECT_EQ(Cell(window, 4, 496), QStringLiteral("-"));
  // Each line of FV/2 repeats the totals of the whole entry in columns 492 to 494, beside its own
  // amounts in 489 to 491. The 8% line has 200,00 net of the entry's 350,00.
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Cell(window, row, 482), QStringLiteral("FV/2"));
    EXPECT_EQ(Cell(window, row, 492), QStringLiteral("350,00"));
    EXPECT_EQ(Cell(window, row, 493), QStringLiteral("39,00"));
    EXPECT_EQ(Cell(window, row, 494), QStringLiteral("389,00"));
  }
  EXPECT_EQ(Cell(window, 2, 489), QStringLiteral("200,00"));
  // The sums under the list: the register's totals with nothing selected,
  // and with every row selected.
  EXPECT_EQ(SumText(window, 489), QStringLiteral("1 650,00"));
  window.ASelectAll->trigger();
  EXPECT_EQ(SumText(window, 489), QStringLiteral("1 650,00"));
  EXPECT_EQ(SumText(window, 490), QStringLiteral("269,00"));
  EXPECT_EQ(SumText(window, 491), QStringLiteral("1 919,00"));
  // Summing the entry totals would count an entry once for each of its lines: the three rows of
  // FV/2 would give 1 050,00 instead of 350,00.
  EXPECT_EQ(SumText(window, 492), QString()) << "the entry totals are not summed";

  // The layout checks need the window shown, so they run inside the modal run; Escape at the end
  // lets RunModal return.
  Runs.Actions.push_back([](TBaseForm& form) {
    WindowTest::ExpectKeysNameComponents(form, "VATREGISTERWND");
    WindowKit::ExpectNoCutText(form);
    WindowKit::ExpectFitsSmallScreen(form);
    WindowKit::SaveScreenshot(form);
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  RunModal(window);

  // Without the option the entry numbers are hidden.
  Choose(false, 3, 2019, 1, false);
  Open();
  // Column 496, the last one while the option is on, is gone, so the gross amount 491 ends the
  // list.
  EXPECT_EQ(ShownColumns(window).back(), 491);
}

// A line added to FV/1 in the entry editor: net 100,03 at 23 % computed by
// "N" (VAT 23,01, gross 123,04), then its VAT typed as 23,00 and kept at the
// save, which sets the gross to net + VAT, so the register's sums still add
// up: net 1 750,03 and VAT 292,00 make gross 2 042,03, not the 2 042,04 the
// stale gross gave.
TEST_F(VatRegisterWndTest, AVatTypedAfterTheNetButtonKeepsTheSumsAddingUp)
{
  CreateVatWindows();
  Zkdataspace::TBook book;
  book.Id = BookId;
  book.Load(0);
  Zkdataspace::TBookMonth& march = *book.Months->FindMonth(3);
  march.Status = Zkdataspace::MonthStatus::Open;
  // The month owns the entry, so the editor works on an item of the loaded book, and storing that
  // book later takes the edit along.
  Zkdataspace::TBookItem& entry = *march.Items->GetItem(0);
  ASSERT_EQ(entry.DocumentSeqNo.AsString(), QStringLiteral("FV/1"));
  entry.EventDate = EncodeDate(2019, 3, 15);
  entry.EventDescription = QStringLiteral("Sprzedaż");
  TBookItemWnd editor;
  Texts.Translate(&editor);
  // The VAT typed is kept (neither the net nor the gross gives it), and the
  // gross is made net + VAT.
  Boxes.Answers = {IDNO, IDYES};
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = static_cast<TBookItemWnd&>(form);
    auto& lines = *static_cast<TVatItemsFrame*>(w.VatItemsFrame);
    lines.BAdd->click();
    // BAdd puts the new row at the end, so the last item is the added line and FV/1's own line is
    // left alone.
    TSmartListItem* row = lines.ListView()->Items()->Items(lines.ListView()->Items()->Count() - 1);
    row->Cells(TVatItemsFrame::ColumnNet)->SetEditorText(QStringLiteral("100,03"));
    row->Cells(TVatItemsFrame::ColumnRate)->SetEditorText(QStringLiteral("23"));
    // Item 0 of the user actions computes from the net. The rate and the net must be in the row by
    // then, and the VAT is typed only afterwards, as another press would compute it again.
    row->Cells(TVatItemsFrame::ColumnActions)->OnUserActionButtonClick(lines.ListView()->UserActions()->Items(0));
    EXPECT_EQ(Plain(row->Values(TVatItemsFrame::ColumnGross).AsString()), QStringLiteral("123,04"));
    row->Cells(TVatItemsFrame::ColumnVat)->SetEditorText(QStringLiteral("23,00"));
    w.BSave->click();
  });
  ASSERT_TRUE(RunBookItem(editor, entry));
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  // The box counts lines from 1: the added line is number 2, after the one FV/1 had.
  EXPECT_TRUE(Boxes.Calls[1].Text.startsWith(QStringLiteral("W wierszu VAT nr 2 wartość brutto 123,04")))
      << Boxes.Calls[1].Text.toStdString();
  // The register window is not given this book object, so the edit has to reach the store before
  // Open. The month and the entry are marked as changed ahead of Update.
  march.Changed = true;
  entry.Changed = true;
  TSmartColsRange all;
  all.Include(0);
  book.SetStoreColumns(all);
  book.Update(false, nullptr);

  Choose(false, 3, 2019, 1);
  TVatRegisterWnd& window = Open();
  // The added line joins the sums of the untouched register: 1 650,00 + 100,03 net, 269,00 + 23,00
  // VAT and 1 919,00 + 123,03 gross.
  EXPECT_EQ(SumText(window, 489), QStringLiteral("1 750,03"));
  EXPECT_EQ(SumText(window, 490), QStringLiteral("292,00"));
  EXPECT_EQ(SumText(window, 491), QStringLiteral("2 042,03"));
}

// One large sale in May 2020: 1 176 078,17 net at 23 % (1 176 078,17 x 0,23
// = 270 497,979, VAT 270 497,98), 1 446 576,15 gross. The register opens
// with columns too narrow for these sums; they widen, so no sum is cut at
// its left (1 446 576,15 read as 446 576,15).
TEST_F(VatRegisterWndTest, ASevenFigureSumIsShownWhole)
{
  Zkdataspace::TBook book;
  book.Year = 2020;
  book.VatTaxable = true;
  // The amounts are given in hundredths: 117607817 stands for 1 176 078,17. The year 2020 keeps
  // this sale apart from the fixture's registers of 2019.
  AddEntry(book, 5, "FV/5", 1, Zkdataspace::VatQualification::Domestic, EncodeDate(2020, 5, 20),
           {{23, 117607817, 27049798, 144657615}});
  Company.Store().SaveObjectTree(&book);
  Choose(false, 5, 2020, 1);
  TVatRegisterWnd& window = Open();
  // The widths matter only on a shown window, so the sums are read during the modal run. Equal
  // texts do not prove that they fit their columns; ExpectNoCutText checks that.
  Runs.Actions.push_back([&window](TBaseForm& form) {
    EXPECT_EQ(SumText(window, 489), QStringLiteral("1 176 078,17"));
    EXPECT_EQ(SumText(window, 490), QStringLiteral("270 497,98"));
    EXPECT_EQ(SumText(window, 491), QStringLiteral("1 446 576,15"));
    WindowKit::ExpectNoCutText(form);
    WindowKit::SaveScreenshot(form, QStringLiteral("VatRegisterWnd_sevenFigureSums"));
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  RunModal(window);
}

// Selecting all rows takes in the purchase for exempt sales too, yet the sums stay those of the
// taxed row alone: 400,00 net, 92,00 VAT at 23%, 492,00 gross.
TEST_F(VatRegisterWndTest, PurchaseRegisterLeavesPurchasesForExemptSalesOutOfTheSums)
{
  Choose(true, 1, 2019, 2);
  TVatRegisterWnd& window = Open();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Rejestr zakupów VAT I kwartał 2019"));
  EXPECT_EQ(ShownColumns(window), (std::vector<std::int32_t>{482, 500, 499, 485, 486, 487, 492, 493, 494, 488, 489,
                                                             490, 491, 501}));
  ASSERT_EQ(window.SelectResultFrame->GetRecordCount(), 2);
  EXPECT_EQ(Cell(window, 0, 501), QStringLiteral("opodatk."));
  EXPECT_EQ(Cell(window, 1, 501), QStringLiteral("zwoln."));
  window.ASelectAll->trigger();
  EXPECT_EQ(SumText(window, 489), QStringLiteral("400,00"));
  EXPECT_EQ(SumText(window, 490), QStringLiteral("92,00"));
  EXPECT_EQ(SumText(window, 491), QStringLiteral("492,00"));
  // The rate of the left-out row still has its line, without amounts.
  const auto items = window.CollectRateItems(false);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Rate, 23.0);
  EXPECT_EQ(items[0].Vat, Currency(92));
  EXPECT_EQ(items[1].Rate, 8.0);
  EXPECT_TRUE(items[1].Net.IsZero() && items[1].Vat.IsZero() && items[1].Gross.IsZero());

  Choose(true, 3, 2019, 2);
  // Open refills the window already held in the reference, so the title and the count below belong
  // to the third quarter.
  Open();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Rejestr zakupów VAT III kwartał 2019"));
  EXPECT_EQ(window.SelectResultFrame->GetRecordCount(), 1);
}

TEST_F(VatRegisterWndTest, TheMainCommandShowsTheDialogAgainUntilItIsCancelled)
{
  ASSERT_TRUE(static_cast<bool>(MainCommands().AVatRegisters));
  std::vector<int> counts;
  // Index 2 of the month box is March, as the box counts from 0. A combo box emits activated only
  // on a user's choice, not on setCurrentIndex, so the signal is sent by hand.
  const auto create = [](TBaseForm& form) {
    auto& dialog = dynamic_cast<TNewVatRegisterWnd&>(form);
    dialog.TaxationPeriodFrame->RBMonth->click();
    dialog.TaxationPeriodFrame->CBMonth->setCurrentIndex(2);
    dialog.TaxationPeriodFrame->UDYearM->setValue(2019);
    dialog.CBType->setCurrentIndex(0);
    dialog.CBType->activated(0);
    dialog.LoadBooks();
    dialog.BCreate->click();
  };
  // Closing the register hands control back to the command's loop, which shows the dialog for the
  // next action.
  const auto seen = [&counts](TBaseForm& form) {
    counts.push_back(dynamic_cast<TVatRegisterWnd&>(form).SelectResultFrame->GetRecordCount());
    dynamic_cast<TVatRegisterWnd&>(form).BClose->click();
  };
  // Five modal runs in turn: dialog, sales register, dialog with only the type changed, purchase
  // register, and the dialog cancelled by Escape, which ends the loop.
  Runs.Actions = {create, seen, [](TBaseForm& form) {
                    auto& dialog = dynamic_cast<TNewVatRegisterWnd&>(form);
                    // The choices are kept.
                    EXPECT_EQ(dialog.GetPeriodNo(), 3);
                    EXPECT_EQ(dialog.GetYear(), 2019);
                    dialog.CBType->setCurrentIndex(1);
                    dialog.CBType->activated(1);
                    dialog.BCreate->click();
                  },
                  seen, [](TBaseForm& form) { QTest::keyClick(&form, Qt::Key_Escape); }};
  OpenVatRegisters();
  // March has the five sales rows and two purchase rows; a third register opened by mistake would
  // add another count.
  EXPECT_EQ(counts, (std::vector<int>{5, 2}));
  ASSERT_EQ(Runs.Calls.size(), 5u);
  EXPECT_EQ(Runs.Calls.back().Window, QStringLiteral("NewVatRegisterWnd"));
  EXPECT_EQ(Runs.Calls.back().Result, mrCancel);
}

TEST_F(VatRegisterWndTest, TheFormatWindowKeepsTheSizeWithinTenAndResetsToTheDefaults)
{
  TVatRegisterWnd& window = *VatRegisterWnd();
  ASSERT_TRUE(window.APrintFormat->isEnabled());
  // Values other than the defaults are set first, so that the window showing size 6 proves it
  // loads the current format and BDefault has something to reset.
  SetVatRegisterFontName(QStringLiteral("Times New Roman"));
  SetVatRegisterFontSize(6);
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& format = dynamic_cast<TPrintVatRegisterFormatWnd&>(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Formatowanie wydruku"));
    WindowTest::ExpectKeysNameComponents(form, "PRINTVATREGISTERFORMATWND");
    WindowKit::SaveScreenshot(form);
    EXPECT_EQ(format.GetFontSize(), 6);
    format.SetFontSize(20);
    EXPECT_EQ(format.GetFontSize(), 10);
    format.SetMarginLeft(25);
    format.BDefault->click();
    EXPECT_EQ(format.GetFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(format.GetFontSize(), 8);
    EXPECT_EQ(format.GetMarginLeft(), 10);
    EXPECT_EQ(format.GetMarginBottom(), 10);
    // Changes made after BDefault count on top of the defaults: OK stores size 9 and top margin 15
    // together with the font Arial.
    format.SetFontSize(9);
    format.SetMarginTop(15);
    format.BOK->click();
  });
  window.Button3->click();
  EXPECT_EQ(GetVatRegisterFontName(), QStringLiteral("Arial"));
  EXPECT_EQ(GetVatRegisterFontSize(), 9);
  EXPECT_EQ(GetVatRegisterMarginTop(), 15);

  // Through the settings, both ways; a size past 10 in the file is kept to 10.
  ShellHooks().VatRegisterFormatToSettings();
  EXPECT_EQ(Settings()->VatRegisterFontSize(), 9);
  EXPECT_EQ(Settings()->VatRegisterMarginTop(), 15u);
  // Values from the settings are brought into the range 1 to 10 on reading: 40 becomes 10 and,
  // below, 0 becomes 1.
  Settings()->SetVatRegisterFontSize(40);
  Settings()->SetVatRegisterFontName(QStringLiteral("Courier New"));
  ShellHooks().VatRegisterFormatFromSettings();
  EXPECT_EQ(GetVatRegisterFontSize(), 10);
  EXPECT_EQ(GetVatRegisterFontName(), QStringLiteral("Courier New"));
  Settings()->SetVatRegisterFontSize(0);
  ShellHooks().VatRegisterFormatFromSettings();
  EXPECT_EQ(GetVatRegisterFontSize(), 1);
  // The format outlives the test, so the values changed here go back to their defaults for the
  // tests that follow.
  SetVatRegisterFontName(GetDefaultVatRegisterFontName());
  SetVatRegisterFontSize(GetDefaultVatRegisterFontSize());
  SetVatRegisterMarginTop(GetDefaultVatRegisterMarginTop());
}

TEST_F(VatRegisterWndTest, TheVariantsOfTheOptionWindowsUseTheVatRegisterFormat)
{
  for (TExportReportBaseWnd* window : std::initializer_list<TExportReportBaseWnd*>{
           HtmlVatRegisterWnd, PdfVatRegisterWnd, PrintVatRegisterWnd}) {
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_TRUE(window->IsVatRegisterReport());
    // The ordinary report window is the counterexample: it must not take itself for a VAT register
    // report.
    EXPECT_FALSE(HtmlReportWnd->IsVatRegisterReport());
  }
  EXPECT_EQ(HtmlVatRegisterWnd->windowTitle(), QStringLiteral("Zapisz zestawienie jako HTML"));
  EXPECT_EQ(PdfVatRegisterWnd->windowTitle(), QStringLiteral("Zapisz zestawienie jako PDF"));
  EXPECT_EQ(PrintVatRegisterWnd->windowTitle(), QStringLiteral("Drukuj zestawienie"));
  WindowTest::ExpectKeysNameComponents(*PdfVatRegisterWnd, "PDFVATREGISTERWND");
  WindowTest::ExpectKeysNameComponents(*PrintVatRegisterWnd, "PRINTVATREGISTERWND");

  SetVatRegisterFontSize(7);
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& format = dynamic_cast<TPrintVatRegisterFormatWnd&>(form);
    EXPECT_EQ(format.GetFontSize(), 7);
    format.SetFontSize(5);
    format.BOK->click();
  });
  // The print and PDF windows share one format: size 5 accepted from here is what the PDF window's
  // BFormat shows next.
  PrintVatRegisterWnd->BFormat->click();
  EXPECT_EQ(GetVatRegisterFontSize(), 5);
  Runs.Actions.push_back([](TBaseForm& form) {
    EXPECT_EQ(dynamic_cast<TPrintVatRegisterFormatWnd&>(form).GetFontSize(), 5);
    form.reject();
  });
  PdfVatRegisterWnd->BFormat->click();
  SetVatRegisterFontSize(GetDefaultVatRegisterFontSize());
}

}  // namespace

namespace {

// The header shows the longer titles on two lines, every caption whole, and
// stays so while the register prints and after: the printout takes the
// titles as they are without touching the header.
TEST_F(VatRegisterWndTest, TheHeaderKeepsItsLinesWhilePrintingAndAfter)
{
  TFakePrinterScope printer;
  // Printer() gives the fake only while the scope above lives, so the cast must come after it.
  auto& fake = static_cast<TFakePrinterService&>(Printer());
  // The program's own printing, onto the fake printer.
  std::unique_ptr<TDocumentPrinting> kept = SetDocumentPrinting(std::make_unique<TPrintingService>());
  for (const bool purchases : {false, true}) {
    SCOPED_TRACE(purchases ? "purchases" : "sales");
    if (purchases)
      Choose(true, 1, 2019, 2, true);
    else
      Choose(false, 3, 2019, 1, true);
    TVatRegisterWnd& window = Open();
    WindowKit::ShowForTest(window);
    QHeaderView* header = window.SelectResultFrame->List->horizontalHeader();
    const auto captions = [header] {
      QStringList texts;
      for (int i = 0; i < header->count(); ++i) texts << header->model()->headerData(i, Qt::Horizontal).toString();
      return texts;
    };
    // The height is taken once the window is shown and laid out; it is the measure for the heights
    // during and after printing.
    const int tall = header->height();
    const QStringList shown = captions();
    ASSERT_TRUE(shown.join(QString()).contains(u'\n'));
    EXPECT_GE(tall, 2 * header->fontMetrics().height());
    WindowKit::ExpectNoCutText(window);
    WindowKit::SaveScreenshot(window, purchases ? QStringLiteral("VatRegisterWnd-purchases") : QString());

    // While the preview is up, and after a print at once on the printer.
    int during = 0;
    QStringList shownDuring;
    QStringList cutDuring;
    // The captured locals are still alive when this runs, as trigger returns only after the
    // preview closes. Pending events are handled first, so that a delayed change of the header
    // would show in the height. If the action never ran, during would stay 0 and fail the
    // comparison.
    Runs.Actions.push_back([&](TBaseForm& form) {
      QApplication::processEvents();
      during = header->height();
      shownDuring = captions();
      cutDuring = WindowKit::CutTexts(window);
      form.reject();
    });
    window.APreview->trigger();
    EXPECT_EQ(during, tall);
    EXPECT_TRUE(shownDuring == shown) << shownDuring.join(u'|').toStdString();
    EXPECT_EQ(cutDuring.join(u'|').toStdString(), "");
    // The fake keeps the documents of the earlier pass, so the count is compared with the one just
    // before the click.
    const std::size_t printed = fake.Documents.size();
    window.BPrint->click();
    ASSERT_EQ(fake.Documents.size(), printed + 1);
    QApplication::processEvents();
    EXPECT_EQ(header->height(), tall);
    EXPECT_TRUE(captions() == shown) << captions().join(u'|').toStdString();
    WindowKit::ExpectNoCutText(window);
    // The next pass fills and shows the same window again, so it is hidden first.
    window.hide();
  }
  SetDocumentPrinting(std::move(kept));
}

}  // namespace
