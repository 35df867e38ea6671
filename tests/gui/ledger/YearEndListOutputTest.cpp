// The year-end lists a bookkeeper prints, the annual report and the
// stock-taking table, built before printing is put in place as the program
// builds them: shown, they print at once (no options window), preview, and
// save a PDF of page images after asking for the path, each headed by the
// list's caption, the company and its NIP.
#include "gui/ledger/AnnualBookReportWnd.h"
#include "gui/ledger/StockTakingTablesListWnd.h"

#include "foundation/FormatSettings.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/gui/ledger/YearBookFixture.h"
#include "tests/ledger/LedgerTestSupport.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/printing/KeptPrintingService.h"
#include "tests/printing/OutputTestSupport.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace Kind = Zkdataspace::StockTakingType;

class YearEndListOutputTest : public testing::Test {
protected:
  YearEndListOutputTest()
  {
    LedgerTest::UseLedgerFactory();
    Texts.Translate(&Report);
    Texts.Translate(&StockTakings);
    TMySettings& settings = *Settings();
    FName = settings.CompanyFullName();
    FVatid = settings.CompanyVatid();
    settings.SetCompanyFullName(QStringLiteral("Hurtownia Żuraw"));
    settings.SetCompanyVatid(QStringLiteral("5250001009"));
    // Printing comes after the windows, as the program's installers run.
    FProgram = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(Printing));

    Book.Year = 2024;
    YearBook::AddTrade(Book);
    YearBook::AddStockTaking(Book, 1, 1, Kind::Beginning, 1000, QStringLiteral("Remanent początkowy"));
    YearBook::AddStockTaking(Book, 12, 31, Kind::End, 1800, QStringLiteral("Remanent końcowy"));
    Company.Store().SaveObjectTree(&Book);
  }
  ~YearEndListOutputTest() override
  {
    SetDocumentPrinting(std::move(FProgram));
    Settings()->SetCompanyFullName(FName);
    Settings()->SetCompanyVatid(FVatid);
  }
  void OpenReport()
  {
    Report.FBookId = Book.Id;
    Report.FYear = 2024;
    Report.FClosedMonthsOnly = false;
    Report.ExecuteQuery();
    Report.ShowQueryResult();
    WindowKit::ShowForTest(Report);
  }
  void OpenStockTakings()
  {
    StockTakings.Book = &Book;
    StockTakings.ExecuteQuery();
    StockTakings.ShowQueryResult();
    WindowKit::ShowForTest(StockTakings);
  }
  // Prints, previews and saves the list as PDF with its buttons; the
  // heading is in each, the PDF's pages are pictures.
  void ExpectOutputsHeadedBy(TLedgerReportListWnd& list, const QString& heading, int rows)
  {
    ASSERT_EQ(list.SelectResultFrame->GetRecordCount(), rows);
    // PDF, print, preview, printer; the format waits for its window.
    for (QPushButton* button : {list.BSave, list.BPrint, list.Button2, list.Button4})
      EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    const QString paragraph = QStringLiteral("<p fontbold=\"on\" textalign=\"center\">%1</p>").arg(heading);
    // No row is selected: every row is printed.
    list.BPrint->click();
    ASSERT_EQ(Printing->Printed.size(), 1);
    EXPECT_TRUE(Printing->Printed.front().contains(paragraph)) << Printing->Printed.front().toStdString();
    EXPECT_EQ(Printing->Printed.front().count(QStringLiteral("<trow>")), rows + 1);
    list.Button2->click();
    ASSERT_EQ(Printing->Previewed.size(), 1);
    EXPECT_EQ(Printing->Previewed.front(), Printing->Printed.front());

    const QString path = Folder.filePath(list.objectName() + QStringLiteral(".pdf"));
    Files.Answers = {TFileDialogAnswer{{path}, 1}};
    list.BSave->click();
    EXPECT_TRUE(Runs.Calls.empty()) << "no options window before an output";
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Printing->Opened, QStringList{path}) << "the saved file is opened";
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) return;
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_EQ(QRegularExpression(QStringLiteral("Title:\\s+(.*)\\n")).match(info).captured(1), heading)
        << info.toStdString();
    EXPECT_TRUE(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).contains(QStringLiteral(" image ")))
        << "pages as pictures";
  }

  TFakePrinterScope Printer{210, 297, 150};
  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TestSupport::TScriptedFileDialogs Files;
  TAnnualBookReportWnd Report;
  TStockTakingTablesListWnd StockTakings;
  // The printing service kept for the test, owned by the installed slot.
  class TOpeningKept : public TKeptPrintingService {
  public:
    void OpenFile(const QString& path) override { Opened << path; }
    QStringList Opened;
  };
  TOpeningKept* Printing = new TOpeningKept;
  QTemporaryDir Folder;
  Zkdataspace::TBook Book;

private:
  std::unique_ptr<TDocumentPrinting> FProgram;
  QString FName;
  QString FVatid;
};

TEST_F(YearEndListOutputTest, AnnualReportPrintsPreviewsAndSavesWithTheCompanysHeading)
{
  OpenReport();
  // Twelve months and the year.
  ExpectOutputsHeadedBy(Report, QStringLiteral("Roczna struktura przychodu 2024 r. dla Hurtownia Żuraw NIP 5250001009"),
                        13);
  WindowKit::SaveScreenshot(Report, QStringLiteral("AnnualBookReportWndPrinted"));
}

TEST_F(YearEndListOutputTest, StockTakingTablePrintsPreviewsAndSavesWithTheCompanysHeading)
{
  OpenStockTakings();
  ExpectOutputsHeadedBy(StockTakings,
                        QStringLiteral("Tabela spisów z natury (remanentów) 2024 r. dla Hurtownia Żuraw NIP 5250001009"), 2);
}

}  // namespace
