#pragma once
// What the VAT register tests share: the register windows made, the
// built-in texts, Polish number settings, a pinned date in 2019, a company
// with its name and NIP in the settings, printing that keeps what it is
// given (the table printout is the real one), scripted message boxes and
// modal runs, and a VAT book of 2019 holding:
//   March, sales (domestic): FV/1 at 23 %; FV/2 with three lines at 23, 8 and
//   0 %; FV/3 exempt with entry number 0; FV/4 marked not to be settled.
//   March, purchases (other acquisitions): FZ/1 at 23 % for taxed sales; FZ/2
//   at 8 % related to exempt sales only.
//   August, purchase FZ/3 at 23 %.
// A second book, of 2018, keeps VAT too.
#include "datacore/SelectResult.h"
#include "foundation/Clock.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/records/NewVatRegisterWnd.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "gui/records/VatRegisterExportWnds.h"
#include "gui/records/VatRegisterWnd.h"
#include "gui/records/VatRegisterWindows.h"
#include "gui/filters/CsvReportWnd.h"
#include "gui/filters/FilterWindows.h"
#include "gui/filters/HtmlReportWnd.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "printing/TableScript.h"
#include "tests/foundation/TestSettings.h"
#include "tests/gui/records/KeptPrinting.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAction>
#include <QComboBox>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace VatRegisterTest {

// Printing that keeps the documents it is given; the table printout is the
// real one.
class TRegisterPrinting : public TKeptPrinting {
public:
  TRegisterPrinting() { PdfPath = QStringLiteral("rejestr.pdf"); }
  void InitTableScriptParams(TTableScriptParams& params) override { ::InitTableScriptParams(params); }
  bool MakeTableScript(const TTableScriptParams& params) override { return ::MakeTableScript(params); }
};

struct TLine {
  double Rate;
  std::int64_t Net, Vat, Gross;  // grosze
};

class TRegisterFixture : public testing::Test {
protected:
  TRegisterFixture() : FPrevious(SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(Printing)))
  {
    if (HtmlReportWnd == nullptr) InstallFilterWindows();
    CreateVatRegisterWindows();
    for (QWidget* window : std::initializer_list<QWidget*>{
             NewVatRegisterWnd(), VatRegisterWnd(), PrintVatRegisterFormatWnd, HtmlVatRegisterWnd, PdfVatRegisterWnd,
             PrintVatRegisterWnd, HtmlReportWnd, XlsReportWnd, CsvReportWnd})
      Texts.Translate(window);
    // The window is made once a process, maybe by an earlier test without
    // printing or option windows: it gets them as the program gives them.
    TVatRegisterWnd& window = *VatRegisterWnd();
    window.FHtmlReportWnd = HtmlReportWnd;
    window.FXlsReportWnd = XlsReportWnd;
    window.FCsvReportWnd = CsvReportWnd;
    window.FPrintFormatWnd = PrintVatRegisterFormatWnd;
    for (QAction* output : {window.APrint, window.APreview, window.APrinter, window.AHtml, window.AXls, window.APdf,
                            window.ACsv, window.APrintFormat})
      output->setEnabled(true);
    Settings()->SetCompanyFullName(QStringLiteral("Zakład Ślusarski „Łączność” & Syn"));
    Settings()->SetCompanyVatid(QStringLiteral("5260250274"));
    StoreBooks();
  }
  ~TRegisterFixture() override
  {
    NewVatRegisterWnd()->hide();
    VatRegisterWnd()->hide();
    SetDocumentPrinting(std::move(FPrevious));
  }

  static Zkdataspace::TBookItem& AddEntry(Zkdataspace::TBook& book, int month, const char* number, int position,
                                          std::uint32_t qualification, TDateTime vatDate,
                                          std::initializer_list<TLine> lines)
  {
    Zkdataspace::TBookItem* entry = book.Months->FindMonth(month)->Items->AddNewItem();
    entry->DocumentSeqNo = QString::fromLatin1(number);
    entry->ItemPos = position;
    entry->Customer->Name = QStringLiteral("Łódź & Syn <") + QString::fromLatin1(number) + u'>';
    entry->Customer->Address = QStringLiteral("ul. Długa 2");
    entry->Customer->VatId = QStringLiteral("7740001454");
    entry->VatRecord->Qualification = qualification;
    entry->VatRecord->VatDate = vatDate;
    entry->VatRecord->InvoiceDate = vatDate - 1;
    entry->VatRecord->SaleDate = vatDate - 2;
    entry->VatRecord->ReceptionDate = vatDate - 3;
    for (const TLine& line : lines) {
      Zkdataspace::TVatItem* item = entry->VatRecord->Items->AddNewItem();
      item->Rate.SetValue(line.Rate);
      item->Net = Currency::FromRaw(line.Net * 100);
      item->Vat = Currency::FromRaw(line.Vat * 100);
      item->Gross = Currency::FromRaw(line.Gross * 100);
    }
    return *entry;
  }

  void StoreBooks()
  {
    using namespace Zkdataspace;
    TBook earlier;
    earlier.Year = 2018;
    earlier.VatTaxable = true;
    Company.Store().SaveObjectTree(&earlier);
    TBook book;
    book.Year = 2019;
    book.VatTaxable = true;
    const TDateTime march = EncodeDate(2019, 3, 15);
    AddEntry(book, 3, "FV/1", 1, VatQualification::Domestic, march, {{23, 100000, 23000, 123000}});
    AddEntry(book, 3, "FV/2", 2, VatQualification::Domestic, march + 1,
             {{23, 10000, 2300, 12300}, {8, 20000, 1600, 21600}, {0, 5000, 0, 5000}});
    AddEntry(book, 3, "FV/3", 0, VatQualification::Domestic, march + 2, {{-1, 30000, 0, 30000}});
    AddEntry(book, 3, "FV/4", 4, VatQualification::Domestic, march + 3, {{23, 99900, 22977, 122877}})
        .VatRecord->NoVatSettlement = true;
    AddEntry(book, 3, "FZ/1", 5, VatQualification::OtherAcquisitions, march, {{23, 40000, 9200, 49200}})
        .VatRecord->SalesType = VatSalesType::Taxed;
    AddEntry(book, 3, "FZ/2", 6, VatQualification::OtherAcquisitions, march + 1, {{8, 10000, 800, 10800}})
        .VatRecord->SalesType = VatSalesType::Exempt;
    AddEntry(book, 8, "FZ/3", 7, VatQualification::OtherAcquisitions, EncodeDate(2019, 8, 5), {{23, 1000, 230, 1230}})
        .VatRecord->SalesType = VatSalesType::Taxed;
    Company.Store().SaveObjectTree(&book);
    BookId = book.Id;
  }

  // The dialog set to a period and kind (1 sales, 2 purchases) as the user
  // sets it, with its books loaded as at its showing.
  void Choose(bool quarterly, int periodNo, int year, int kind, bool showBookItemPos = false)
  {
    TNewVatRegisterWnd& dialog = *NewVatRegisterWnd();
    TTaxationPeriodFrame& period = *dialog.TaxationPeriodFrame;
    (quarterly ? period.RBQuarter : period.RBMonth)->click();
    (quarterly ? period.CBQuarter : period.CBMonth)->setCurrentIndex(periodNo - 1);
    (quarterly ? period.UDYearQ : period.UDYearM)->setValue(year);
    dialog.CBType->setCurrentIndex(kind - 1);
    dialog.CBType->activated(kind - 1);
    dialog.CBShowBookItemPos->setChecked(showBookItemPos);
    dialog.LoadBooks();
  }
  // The register of the dialog's choices, loaded as the loop loads it.
  TVatRegisterWnd& Open()
  {
    TVatRegisterWnd& window = *VatRegisterWnd();
    window.SelectResultFrame->ForgetChosenSort();
    window.ExecuteQuery();
    window.ShowQueryResult();
    return window;
  }
  // The ids of the columns the list shows, in order.
  static std::vector<std::int32_t> ShownColumns(const TVatRegisterWnd& window)
  {
    std::vector<std::int32_t> columns;
    window.SelectResultFrame->GetVisibleColumns(columns);
    return columns;
  }
  // The text a row shows in a column.
  static QString Cell(TVatRegisterWnd& window, int row, std::int32_t columnId)
  {
    TSelectResultFrame& frame = *window.SelectResultFrame;
    const int position = window.FQuery->Result->IndexOfColumn(columnId);
    return Plain(frame.CellText(frame.GetRecord(row), position));
  }
  static QString SumText(TVatRegisterWnd& window, std::int32_t columnId)
  {
    const auto* cell = window.SelectResultFrame->findChild<QLabel*>(QStringLiteral("SumCell%1").arg(columnId));
    return cell != nullptr ? Plain(cell->text().trimmed()) : QString();
  }
  static QString Plain(const QString& text) { return QString(text).replace(QChar(0xA0), u' '); }

  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TPinnedClock Clock{EncodeDate(2019, 4, 10)};
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TRegisterPrinting* Printing = new TRegisterPrinting;
  std::unique_ptr<TDocumentPrinting> FPrevious;
  std::uint32_t BookId = 0;
};

}  // namespace VatRegisterTest
