// The VAT register's outputs: the printout with its running number, summary
// row, title and summary by rate; the HTML page of the selected rows only,
// valid UTF-8 and XML; the PDF as page images without an options window;
// the spreadsheet and the CSV without the register's additions.
#include "tests/gui/records/VatRegisterTestSupport.h"

#include "gui/filters/CsvReportWnd.h"
#include "gui/filters/ExportReportBaseWnd.h"
#include "gui/filters/HtmlReportWnd.h"
#include "tests/support/FullDisk.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace VatRegisterTest;

// Each test picks a period with Choose, gets the loaded window from Open, then triggers one of its
// output actions and reads back the result. Print, preview and PDF end in the fixture's recording
// Printing object, while HTML, spreadsheet and CSV are written as real files through an options
// window. That window is modal, so a test must queue the action that fills it in before it
// triggers the output. Expected numbers all come from the book the fixture stores anew for every
// test.
class VatRegisterOutputTest : public TRegisterFixture {
protected:
  QString Path(const char* name) const { return Folder.filePath(QLatin1String(name)); }
  // A file that cannot be opened reads as empty, the same as an empty one, so callers check for
  // content before they check what must be absent.
  static QByteArray Read(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static TestSupport::TScriptedModalRuns::TAction SaveAs(const QString& path, bool selectedOnly = false)
  {
    // The path is captured by value because the lambda runs later, when the window opens and
    // SaveAs has long returned.
    return [path, selectedOnly](TBaseForm& form) {
      // The cast is to a reference, so a window of another kind throws here instead of being
      // filled in.
      auto& window = dynamic_cast<TExportReportBaseWnd&>(form);
      // Set on every save, also to false: the options windows are shared by the tests and may
      // still hold an earlier choice.
      window.SetSelectedRowsOnly(selectedOnly);
      window.EFile->setText(path);
      form.findChild<QPushButton*>(QStringLiteral("BSave"))->click();
    };
  }
  // The text between two markers of a document, markers left out.
  static QString Between(const QString& text, const QString& from, const QString& to)
  {
    const qsizetype start = text.indexOf(from);
    // A missing marker gives an empty string, and so does a missing end below. The end is searched
    // for only after the start marker: in "a[b]c" with "[" and "]" start is 1, end is 3, and
    // mid(2, 1) gives "b".
    if (start < 0) return QString();
    const qsizetype end = text.indexOf(to, start + from.size());
    return end < 0 ? QString() : text.mid(start + from.size(), end - start - from.size());
  }

  QTemporaryDir Folder;
};

TEST_F(VatRegisterOutputTest, ThePrintoutNumbersTheRowsAndAddsTheSummaryRowAndTheSummaryByRate)
{
  Choose(false, 3, 2019, 1);
  TVatRegisterWnd& window = Open();
  // Printing asks nothing and prints the register with the VAT register format;
  // its button promises no window.
  EXPECT_EQ(window.BPrint->text(), QStringLiteral("Drukuj"));
  EXPECT_EQ(window.APrint->text(), QStringLiteral("Drukuj zestawienie")) << "nor does its popup command";
  window.BPrint->click();
  EXPECT_TRUE(Runs.Calls.empty()) << "no options window";
  ASSERT_EQ(Printing->Printed.size(), 1) << "the document is one text";
  // Plain turns no-break spaces into ordinary ones, so "1 650,00" can be typed as it looks, and
  // without line breaks an expected run of cells may span several lines of the markup.
  const QString markup = Plain(Printing->Printed.join(QString())).remove(QStringLiteral("\r\n"));
  EXPECT_TRUE(markup.contains(QStringLiteral("fontface=\"Arial\" fontsize=\"8pt\""))) << markup.left(600).toStdString();
  EXPECT_TRUE(markup.contains(QStringLiteral("Rejestr sprzedaży VAT marzec 2019 dla Zakład Ślusarski „Łączność” &amp; "
                                             "Syn NIP 5260250274")));
  // L.p., the rows numbered 1-5, then the summary row with the line sums.
  EXPECT_TRUE(markup.contains(QStringLiteral("<tcell fontbold=\"on\">L.p.</tcell>")));
  // FV/3 has entry number 0 in the book yet is numbered 5: the number is the row's place in the
  // list, not the entry's own.
  EXPECT_TRUE(markup.contains(QStringLiteral("<tcell >5</tcell><tcell >FV/3</tcell>")));
  // Net is 1000 + 100 + 200 + 50 + 300 = 1650 and VAT is 230 + 23 + 16 = 269. FV/4, marked not to
  // be settled, would have added 999 to the net.
  EXPECT_TRUE(markup.contains(QStringLiteral("<tcell fontbold=\"on\">1 650,00</tcell><tcell fontbold=\"on\">269,00"
                                             "</tcell><tcell fontbold=\"on\">1 919,00</tcell>")));
  EXPECT_TRUE(markup.contains(QStringLiteral("&lt;FV/1&gt;"))) << "cell texts escaped";
  // The summary by rate follows the register, before the end of the body.
  const QString summary = Between(markup, QStringLiteral("Podsumowanie wg stawek:"), QStringLiteral("</body>"));
  ASSERT_FALSE(summary.isEmpty());
  EXPECT_GT(markup.indexOf(QStringLiteral("Podsumowanie")), markup.indexOf(QStringLiteral("FV/3")));
  // The 23 % line joins two invoices: 1000 from FV/1 and 100 from FV/2 make 1100, with VAT 230 +
  // 23 = 253.
  const QStringList order = {QStringLiteral("<tcell>23%</tcell><tcell>1 100,00</tcell><tcell>253,00</tcell>"
                                            "<tcell>1 353,00</tcell>"),
                             QStringLiteral("<tcell>8%</tcell><tcell>200,00</tcell><tcell>16,00</tcell>"),
                             QStringLiteral("<tcell>0%</tcell><tcell>50,00</tcell>"),
                             QStringLiteral("<tcell>zw.</tcell><tcell>300,00</tcell>"),
                             QStringLiteral("<tcell>Razem</tcell><tcell>1 650,00</tcell><tcell>269,00</tcell>"
                                            "<tcell>1 919,00</tcell>")};
  // Starting at -1 lets a line at position 0 pass. A line not found also gives -1, which is never
  // greater than last, so one comparison catches both a missing line and a wrong order.
  qsizetype last = -1;
  for (const QString& line : order) {
    SCOPED_TRACE(line.toStdString());
    const qsizetype at = summary.indexOf(line);
    EXPECT_GT(at, last);
    last = at;
  }

  // The PDF: no options window, page images, the same document.
  window.BMenu->click();
  EXPECT_TRUE(Runs.Calls.empty());
  EXPECT_TRUE(Printing->AsGraphics);
  // Compares with the text printed by the BPrint click above, so the printing has to come before
  // the PDF.
  EXPECT_EQ(Printing->Saved, Printing->Printed);
  EXPECT_EQ(Printing->Opened, QStringList{QStringLiteral("rejestr.pdf")});

  // The running number follows the list's order and restarts each time.
  window.SelectResultFrame->SetSort(488, true);
  window.APreview->trigger();
  const QString sorted = Plain(Printing->Previewed.join(QString())).remove(QStringLiteral("\r\n"));
  // FV/3 holds the exempt rate as -1, below 0, 8 and 23, so it moves from fifth place to first and
  // takes number 1.
  EXPECT_TRUE(sorted.contains(QStringLiteral("<tcell >1</tcell><tcell >FV/3</tcell>"))) << "zw. sorts first";
}

TEST_F(VatRegisterOutputTest, HtmlOfTheSelectedRowsIsValidAndCountsOnlyThem)
{
  Choose(false, 3, 2019, 1);
  TVatRegisterWnd& window = Open();
  // FV/1 and the 8 % line of FV/2.
  window.SelectResultFrame->SelectRow(0);
  window.SelectResultFrame->AddRowToSelection(2);
  const QString path = Path("rejestr.html");
  Runs.Actions.push_back(SaveAs(path, true));
  window.AHtml->trigger();
  const QByteArray file = Read(path);
  ASSERT_FALSE(file.isEmpty());
  // execute returns a negative code when the program cannot be started, so without xmllint this
  // check fails; it is not skipped.
  EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}), 0);
  // Decoding replaces invalid bytes with U+FFFD, so the text encodes back to the same bytes only
  // if they were valid.
  EXPECT_EQ(QString::fromUtf8(file).toUtf8(), file) << "valid UTF-8 throughout";
  // The amounts keep their regional no-break space, in UTF-8.
  EXPECT_TRUE(file.contains("1\xC2\xA0" "230,00"));
  const QString html = Plain(QString::fromUtf8(file));
  EXPECT_TRUE(html.contains(QStringLiteral("<td style=\"font-weight:bold;text-align:right;\" >1 200,00</td>")))
      << "the summary row adds the selected rows only";
  const QString summary = Between(html, QStringLiteral("Podsumowanie wg stawek:"), QStringLiteral("</body>"));
  // 1000, not the 1100 of the full register: the unselected 100 of FV/2 is left out of the rate's
  // sum too.
  EXPECT_TRUE(summary.contains(QStringLiteral("<td style=\"text-align:center\">23%</td><td style=\"text-align:right\">"
                                              "1 000,00</td>")));
  EXPECT_TRUE(summary.contains(QStringLiteral("Razem</td><td style=\"text-align:right\">1 200,00</td>")));
  EXPECT_FALSE(summary.contains(QStringLiteral("zw."))) << "rows not selected have no line";
  EXPECT_TRUE(html.contains(QStringLiteral("L.p.")));
  EXPECT_TRUE(html.contains(QStringLiteral("dla Zakład Ślusarski „Łączność” &amp; Syn NIP 5260250274")));
}

TEST_F(VatRegisterOutputTest, SpreadsheetAndCsvHaveNoneOfTheRegistersAdditions)
{
  Choose(false, 3, 2019, 1);
  TVatRegisterWnd& window = Open();
  const QString xls = Path("rejestr.xls");
  Runs.Actions.push_back(SaveAs(xls));
  window.AXls->trigger();
  const QString sheet = QString::fromUtf8(Read(xls));
  ASSERT_FALSE(sheet.isEmpty());
  EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xls}), 0);
  EXPECT_FALSE(sheet.contains(QStringLiteral("L.p.")));
  EXPECT_FALSE(sheet.contains(QStringLiteral("Podsumowanie")));
  EXPECT_EQ(sheet.count(QStringLiteral("<Row")), 6) << "the heading row and five rows, no summary";

  const QString csv = Path("rejestr.csv");
  CsvReportWnd->CBIncludeHeadingRow->setChecked(true);
  Runs.Actions.push_back(SaveAs(csv));
  window.ACsv->trigger();
  const QString text = QString::fromUtf8(Read(csv));
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 6);
  EXPECT_TRUE(text.startsWith(QStringLiteral("Nr kolejny"))) << text.left(80).toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Podsumowanie")));
  // The options window outlives the test, so the box is cleared for those that follow. The checks
  // above are EXPECTs, so a failed one still lets this line run.
  CsvReportWnd->CBIncludeHeadingRow->setChecked(false);
}

// A list's files on a full disk: each is told with the reason in Polish and
// none is left there, hidden or not.
TEST_F(VatRegisterOutputTest, FilesOnAFullDiskAreToldAndLeaveNothing)
{
  TestSupport::TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  Choose(false, 3, 2019, 1);
  TVatRegisterWnd& window = Open();
  const struct {
    const char* Name;
    QAction* Action;
  } outputs[] = {{"rejestr.csv", window.ACsv}, {"rejestr.html", window.AHtml}, {"rejestr.xls", window.AXls}};
  for (const auto& output : outputs) {
    const QString path = disk.FilePath(QLatin1String(output.Name));
    // Cleared for each output, or the second would find the first one's message and the count of 1
    // would fail.
    Boxes.Calls.clear();
    Runs.Actions.push_back(SaveAs(path));
    output.Action->trigger();
    ASSERT_EQ(Boxes.Calls.size(), 1u) << output.Name;
    EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(
        QStringLiteral("Nie zapisano pliku. Komunikat błędu: brak miejsca na dysku dla pliku %1.").arg(path)))
        << Boxes.Calls[0].Text.toStdString();
    EXPECT_TRUE(disk.Files().isEmpty()) << output.Name << ": " << disk.Files().join(u' ').toStdString();
  }
}

// The purchase register's spreadsheet as the office suite reads it: the
// sales type in words stays text, the dates are dates, the amounts numbers.
// The suite is a test-only tool that the set-up does not install.
TEST_F(VatRegisterOutputTest, TheSpreadsheetReadBackByTheOfficeSuite)
{
  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
    GTEST_SKIP() << "soffice is not installed: the spreadsheet is not read back";
  Choose(false, 3, 2019, 2);
  TVatRegisterWnd& window = Open();
  const QString xls = Path("zakupy.xls");
  Runs.Actions.push_back(SaveAs(xls));
  window.AXls->trigger();
  const QString sheet = QString::fromUtf8(Read(xls));
  EXPECT_TRUE(sheet.contains(QStringLiteral("<Data ss:Type=\"String\">opodatk.</Data>"))) << sheet.toStdString();
  EXPECT_TRUE(sheet.contains(QStringLiteral("<Worksheet ss:Name=\"Rejestr zakupów VAT marzec 2019\">")));

  QProcess office;
  // The suite gets a profile of its own in the temporary folder, apart from the user's. In the
  // filter options 59 and 34 are the character codes of the semicolon and the double quote, and 76
  // is UTF-8, which the reading below relies on.
  office.start(QStringLiteral("soffice"),
               {QStringLiteral("-env:UserInstallation=file://") + Folder.filePath(QStringLiteral("office")),
                QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false"),
                QStringLiteral("--outdir"), Folder.path(), xls});
  // Up to three minutes; a suite that fails to start gives false as well.
  ASSERT_TRUE(office.waitForFinished(180000));
  const QStringList rows = QString::fromUtf8(Read(Path("zakupy.csv"))).split(QRegularExpression(QStringLiteral("\r?\n")),
                                                                          Qt::SkipEmptyParts);
  // The heading, FZ/1 and FZ/2; FZ/3 belongs to August.
  ASSERT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
  EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("NaN"))) << rows.join(u'\n').toStdString();
  const QStringList taxed = rows[1].split(u';');
  ASSERT_EQ(taxed.size(), 14) << rows[1].toStdString();
  EXPECT_EQ(taxed[0], QStringLiteral("FZ/1"));
  // The date may come back written out or as a day number: FZ/1's dates, 12 to 15 March 2019, are
  // days 43536 to 43539.
  EXPECT_TRUE(taxed[1].contains(QStringLiteral("2019")) || taxed[1].contains(QStringLiteral("43")))
      << taxed[1].toStdString();
  EXPECT_EQ(taxed[9], QStringLiteral("23%"));
  EXPECT_EQ(taxed[10], QStringLiteral("400"));
  EXPECT_EQ(taxed[11], QStringLiteral("92"));
  EXPECT_EQ(taxed[13], QStringLiteral("opodatk."));
  // value gives an empty string if the row is too short, where an index would go out of range;
  // only the first row's size was asserted.
  EXPECT_EQ(rows[2].split(u';').value(13), QStringLiteral("zwoln."));
}

// The file windows propose the register's name, as its PDF does, in the
// folder of their last file.
TEST_F(VatRegisterOutputTest, FileWindowsProposeTheRegistersName)
{
  Choose(false, 3, 2019, 1);
  TVatRegisterWnd& window = Open();
  // The ampersand stays bare here, unlike in the HTML and the printout, where it is escaped.
  const QString name = QStringLiteral("Rejestr sprzedaży VAT marzec 2019 dla Zakład Ślusarski „Łączność” & Syn NIP "
                                      "5260250274");
  struct TRow {
    QAction* Action;
    TExportReportBaseWnd* Options;
    const char* Extension;
  } rows[] = {{window.ACsv, CsvReportWnd, "csv"}, {window.AXls, XlsReportWnd, "xls"},
              {window.AHtml, HtmlReportWnd, "html"}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Extension);
    // Only the folder of this last file should survive in the proposal; its name and extension are
    // replaced.
    row.Options->SetFileName(Path("stary.txt"));
    QString proposed;
    // Capturing by reference works because trigger runs the action before it returns. The name is
    // read first, then the window is rejected so that nothing is saved.
    Runs.Actions.push_back([&proposed](TBaseForm& form) {
      proposed = dynamic_cast<TExportReportBaseWnd&>(form).GetFileName();
      form.reject();
    });
    row.Action->trigger();
    EXPECT_EQ(proposed, Folder.filePath(name + u'.' + QLatin1String(row.Extension)));
  }
}

TEST_F(VatRegisterOutputTest, AnEmptyRegisterStillHasItsSummaryRowAndTotal)
{
  // The book has no entries in January 2019.
  Choose(false, 1, 2019, 1);
  TVatRegisterWnd& window = Open();
  EXPECT_EQ(window.SelectResultFrame->GetRecordCount(), 0);
  window.BPrint->click();
  const QString markup = Plain(Printing->Printed.join(QString())).remove(QStringLiteral("\r\n"));
  const QString summary = Between(markup, QStringLiteral("Podsumowanie wg stawek:"), QStringLiteral("</body>"));
  EXPECT_TRUE(summary.contains(QStringLiteral("<tcell>Razem</tcell><tcell>0,00</tcell>")));
  EXPECT_EQ(summary.count(QStringLiteral("<trow")), 2) << "the header and the total";
  EXPECT_TRUE(markup.contains(QStringLiteral("<tcell fontbold=\"on\">0,00</tcell>")));
}

TEST(VatRegisterRateSummaryTest, TextsAreEscapedForTheDocument)
{
  WindowTest::TBuiltinTexts texts;
  TScopedFormatSettings polish{PolishSettings()};
  // Amounts above a thousand bring in the grouping space, which is compared below as the real
  // no-break space, without Plain.
  const std::vector<TVatRegisterWnd::TRateItem> items = {{23, Currency(1234.5), Currency(283.94), Currency(1518.44)}};
  const QStringList html = TVatRegisterWnd::RateSummaryLines(items, tsHTML);
  ASSERT_EQ(html.size(), 5);
  EXPECT_EQ(html[2], QStringLiteral("<tr><td style=\"text-align:center\">23%</td><td style=\"text-align:right\">1") +
                         QChar(0xA0) +
                         QStringLiteral("234,50</td><td style=\"text-align:right\">283,94</td><td "
                                        "style=\"text-align:right\">1") +
                         QChar(0xA0) + QStringLiteral("518,44</td></tr>"));
  EXPECT_EQ(html.last(), QStringLiteral("</table>"));
}

}  // namespace
