// A list window's outputs through the option windows: CSV read back under
// each separator and character set, spreadsheet XML and HTML checked by
// xmllint, the printed table with and without the print options window,
// the report format shared by every list window, and the files the outputs
// refuse or ask about.
#include "gui/filters/CsvReportWnd.h"
#include "gui/filters/FilterWindows.h"
#include "gui/filters/HtmlReportWnd.h"
#include "gui/filters/PdfReportWnd.h"
#include "gui/filters/PrintReportFormatWnd.h"
#include "gui/filters/PrintReportWnd.h"

#include "datacore/SelectResult.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/frames/CharsetFrame.h"
#include "gui/framework/lists/ListReportFormat.h"
#include "gui/framework/windows/FrameworkHooks.h"
#include "platform/KeptFiles.h"
#include "printing/Printing.h"
#include "printing/TableScript.h"
#include "tests/gui/framework/ListWindowFixture.h"
#include "tests/support/DiscardWalk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using FrameworkTest::CustomerIdColumn;
using FrameworkTest::CustomerNameColumn;

// Printing that records what the list window hands it; the table printout
// is the real one.
class TRecordingPrinting : public TDocumentPrinting {
public:
  struct TTable {
    QString Title;
    quint32 ColCount = 0;
    QStringList Fields;
    QString FontName;
    int FontSize = 0;
    int MarginLeft = 0;
    TTableScriptType Form = tsHTML;
    int PageWidth = 0;
    int PageHeight = 0;
  };
  struct TPdf {
    QString FileName;
    TPDFParams Params;
  };
  bool IsAvailable() const override { return true; }
  bool CanWritePdf() const override { return true; }
  bool PrintDocument(const QStringList& markup, bool, int, int, TBaseForm*) override
  {
    // A print to a file the user refused puts nothing out.
    if (!PrintAnswers.empty()) {
      const bool printed = PrintAnswers.front();
      PrintAnswers.pop_front();
      if (!printed) return false;
    }
    Printed.append(markup);
    return true;
  }
  int PreviewDocument(const QStringList&, bool, TBaseForm*, bool, TBaseForm*) override
  {
    ++Previews;
    if (PreviewAnswers.empty()) return mrCancel;
    const int answer = PreviewAnswers.front();
    PreviewAnswers.pop_front();
    return answer;
  }
  bool SaveDocumentToPDF(const QStringList& markup, const QString& fileName, TPDFParams& params, bool) override
  {
    if (params.AskForPath) params.UsersPath = AskedPath;
    Pdfs.push_back({fileName, params});
    return !WritePdfs || ::SaveDocumentToPDF(markup, fileName, params, false);
  }
  int PreviewPdfDocument(const QStringList&, double width, double height, bool) override
  {
    PdfPreviewPages.append(QSizeF(width, height));
    return PreviewDocument({}, false, nullptr, false, nullptr);
  }
  void InitPDFParamsFromPrinter(TPDFParams&) override {}
  void SignPDF(const TPDFSignatureParams&) override {}
  bool AskSignature(TBaseForm*, TSignatureChoice&) override { return false; }
  bool AskCertificatePassword(TBaseForm*, QString&) override { return false; }
  void OpenFile(const QString& path) override { Opened.append(path); }
  void PassChosenPages(const TBaseForm* from, TBaseForm* to) override { Passed.push_back({from, to}); }
  void InitTableScriptParams(TTableScriptParams& params) override { ::InitTableScriptParams(params); }
  bool MakeTableScript(const TTableScriptParams& params) override
  {
    Tables.push_back({params.Title, params.ColCount, *params.Fields, params.FontName, params.FontSize,
                      params.PageMargins.Left, params.OutputForm, params.PageWidth, params.PageHeight});
    return ::MakeTableScript(params);
  }

  QList<QStringList> Printed;
  std::deque<bool> PrintAnswers;
  int Previews = 0;
  std::deque<int> PreviewAnswers;
  QStringList Opened;
  std::vector<TTable> Tables;
  std::vector<TPdf> Pdfs;
  QList<QSizeF> PdfPreviewPages;
  QString AskedPath;
  // The windows the pages chosen in a printer set-up went from and to.
  std::vector<std::pair<const TBaseForm*, TBaseForm*>> Passed;
  // The PDFs written by the printing subsystem itself.
  bool WritePdfs = false;
};

// The option windows installed as at start-up, with recording printing;
// the list window is made after them, so it takes them.
class ListOutputTest : public testing::Test {
protected:
  ListOutputTest()
  {
    FPrevious = SetDocumentPrinting(std::unique_ptr<TDocumentPrinting>(Printing));
    if (CsvReportWnd == nullptr) InstallFilterWindows();
    for (QWidget* window : std::initializer_list<QWidget*>{CsvReportWnd, HtmlReportWnd, XlsReportWnd, PrintReportWnd,
                                                           PrintReportFormatWnd, PdfReportWnd, PdfExportParamsWnd})
      Texts.Translate(window);
    List = std::make_unique<FrameworkTest::TTestCustomersListWnd>(&EditWnd);
    IdA = Company.AddCustomer(QStringLiteral("Alfa; \"pierwsza\" sp. z o.o."), QStringLiteral("5260001246"));
    IdB = Company.AddCustomer(QStringLiteral("Beta Łódź S.A."), QStringLiteral("7740001454"));
    List->ExecuteQuery();
    List->ShowQueryResult();
    EXPECT_TRUE(Folder.isValid());
  }
  ~ListOutputTest() override { SetDocumentPrinting(std::move(FPrevious)); }

  QString Path(const char* name) const { return Folder.filePath(QLatin1String(name)); }
  static QByteArray Read(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Runs python3 on the script with the file as its argument; its output.
  static QString Python(const QString& script, const QString& path)
  {
    QProcess process;
    // The system's interpreter: a user's version manager in the path
    // would start several shells for each run.
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                            : QStringLiteral("python3");
    process.start(python, {QStringLiteral("-c"), script, path});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
  }
  // Confirms the option window with a file name.
  static TestSupport::TScriptedModalRuns::TAction SaveAs(const QString& path)
  {
    return [path](TBaseForm& form) {
      auto& window = dynamic_cast<TExportReportBaseWnd&>(form);
      window.EFile->setText(path);
      form.findChild<QPushButton*>(QStringLiteral("BSave"))->click();
    };
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TRecordingPrinting* Printing = new TRecordingPrinting;
  std::unique_ptr<TDocumentPrinting> FPrevious;
  FrameworkTest::TTestCustomerWnd EditWnd;
  std::unique_ptr<FrameworkTest::TTestCustomersListWnd> List;
  std::uint32_t IdA = 0;
  std::uint32_t IdB = 0;
  QTemporaryDir Folder;
};

TEST_F(ListOutputTest, CsvReadsBackUnderEachSeparatorAndCharacterSet)
{
  ASSERT_TRUE(List->ACsv->isEnabled());
  struct TRow {
    const char* Name;
    QRadioButton* Button;
    const char* Delimiter;
    int Charset;
    const char* Encoding;
    int Decimal;  // a comma separator takes the decimal point
  };
  const TRow rows[] = {
      {"TabUtf8", CsvReportWnd->RBTabulator, "\\t", 12, "utf-8", 0},
      {"SemicolonWindows1250", CsvReportWnd->RBSemicolon, ";", 11, "cp1250", 0},
      {"CommaUtf8", CsvReportWnd->RBComma, ",", 12, "utf-8", 1},
      {"OtherBarWindows1250", CsvReportWnd->RBOther, "|", 11, "cp1250", 0},
  };
  CsvReportWnd->EOther->setText(QStringLiteral("|"));
  CsvReportWnd->CBIncludeHeadingRow->setChecked(true);
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    const QString path = Path("kontrahenci.csv");
    QFile::remove(path);
    row.Button->setChecked(true);
    CsvReportWnd->CBDecimalSeparator->setCurrentIndex(row.Decimal);
    CsvReportWnd->CharsetFrame->SetCharset(row.Charset);
    Runs.Actions.push_back(SaveAs(path));
    List->ACsv->trigger();
    const QString script = QStringLiteral(
        "import csv,sys\n"
        "rows=list(csv.reader(open(sys.argv[1],encoding='%1',newline=''),delimiter='%2'))\n"
        "print('\\n'.join('/'.join(r) for r in rows))\n")
                               .arg(QLatin1String(row.Encoding), QLatin1String(row.Delimiter));
    const QStringList lines = Python(script, path).trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 3) << Python(script, path).toStdString();
    EXPECT_FALSE(lines[0].contains(QStringLiteral("201"))) << "the hidden id column is not written";
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Alfa; \"pierwsza\" sp. z o.o./"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("/5260001246"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Beta Łódź S.A./"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("/7740001454"))) << lines[2].toStdString();
    ASSERT_FALSE(Boxes.Calls.empty());
    EXPECT_EQ(Boxes.Calls.back().Text, QStringLiteral("Zestawienie zostało pomyślnie zapisane."));
  }
  EXPECT_TRUE(Printing->Opened.isEmpty());

  // Only the selected rows, none selected: the user is told and the options
  // come back, nothing is written; with a row selected the file is opened
  // when asked.
  CsvReportWnd->SetSelectedRowsOnly(true);
  CsvReportWnd->CBShowSaved->setChecked(true);
  List->SelectResultFrame->DeselectAll();
  QFile::remove(Path("tylko.csv"));
  Boxes.Calls.clear();
  const std::size_t runs = Runs.Calls.size();
  Runs.Actions.push_back(SaveAs(Path("tylko.csv")));
  List->ACsv->trigger();
  EXPECT_EQ(Runs.Calls.size(), runs + 2) << "the options window again after the warning";
  ASSERT_FALSE(Boxes.Calls.empty());
  EXPECT_TRUE(Boxes.Calls[0].Text.startsWith(QString::fromUtf8("Nie zaznaczono żadnego wiersza listy.")))
      << Boxes.Calls[0].Text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path("tylko.csv")));
  List->SelectResultFrame->SelectAll();
  Runs.Actions.push_back(SaveAs(Path("tylko.csv")));
  List->ACsv->trigger();
  EXPECT_EQ(Read(Path("tylko.csv")).count("\r\n"), 3);
  EXPECT_EQ(Printing->Opened, QStringList{Path("tylko.csv")});
  CsvReportWnd->SetSelectedRowsOnly(false);
  CsvReportWnd->CBShowSaved->setChecked(false);
  CsvReportWnd->CBDecimalSeparator->setCurrentIndex(0);
}

// Every character set the CSV window offers, over both customers (one is
// "Beta Łódź S.A.") and over the plain one only: a set that cannot hold the
// Polish letters asks before anything is written, naming the set and the
// first text that would lose letters, with Nie the default; Nie brings the
// window back on the set's choice and writes nothing. ISO-8859-2, -13, -16,
// Windows1250, Windows1257 and UTF-8 hold the letters (as Python's codecs
// encode "Zażółć gęślą jaźń"); plain ASCII is never asked about.
TEST_F(ListOutputTest, ACharacterSetWithoutTheLettersWrittenAsksBeforeWriting)
{
  const std::set<int> holdPolish = {2, 4, 11, 12, 24, 27};
  QComboBox* sets = CsvReportWnd->CharsetFrame->CBCharset;
  ASSERT_EQ(sets->count(), 27);
  const QString path = Path("kodowanie.csv");
  const QString asked = QStringLiteral("Kodowanie %1 nie obejmuje niektórych znaków zapisywanych tekstów: w pliku "
                                       "zostaną one zastąpione znakiem „?”. Pierwszy taki tekst: „Beta Łódź S.A.”; "
                                       "wszystkich takich tekstów: 1.");
  CsvReportWnd->CBIncludeHeadingRow->setChecked(false);
  Boxes.PressReturn = true;
  for (int item = 0; item < sets->count(); ++item) {
    for (const bool plainOnly : {false, true}) {
      sets->setCurrentIndex(item);
      const int charset = CsvReportWnd->GetCharset();
      SCOPED_TRACE((sets->itemText(item) + (plainOnly ? QStringLiteral(", plain") : QStringLiteral(", Polish")))
                       .toStdString());
      CsvReportWnd->SetSelectedRowsOnly(plainOnly);
      List->SelectResultFrame->SelectRow(0);  // Alfa
      QFile::remove(path);
      Boxes.Calls.clear();
      Runs.Calls.clear();
      const bool loses = !plainOnly && holdPolish.count(charset) == 0;
      QWidget* focusShownAgain = nullptr;
      Runs.Actions.push_back(SaveAs(path));
      if (loses)
        Runs.Actions.push_back([&](TBaseForm& form) {
          focusShownAgain = form.focusWidget();
          EXPECT_EQ(CsvReportWnd->PageControl->currentWidget(), CsvReportWnd->TSCSV);
          Boxes.Answers = {IDYES};  // drop what was typed
          CsvReportWnd->BClose->click();
        });
      List->ACsv->trigger();
      if (loses) {
        ASSERT_GE(Boxes.Calls.size(), 1u);
        EXPECT_EQ(Boxes.Calls[0].Text.section(QStringLiteral("\r\n\r\n"), 0, 0), asked.arg(sets->itemText(item)));
        EXPECT_EQ(Boxes.Calls[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
        EXPECT_EQ(Runs.Calls.size(), 2u) << "the window again after Nie";
        EXPECT_EQ(focusShownAgain, sets);
        EXPECT_FALSE(QFileInfo::exists(path));
      } else {
        EXPECT_TRUE(std::none_of(Boxes.Calls.begin(), Boxes.Calls.end(), [](const auto& call) {
          return call.Text.startsWith(QStringLiteral("Kodowanie "));
        })) << Boxes.Calls[0].Text.toStdString();
        EXPECT_TRUE(Read(path).contains("Alfa")) << Read(path).constData();
      }
    }
  }

  // Tak writes what the set holds, "?" for the rest: Windows1252 keeps the
  // "ó" of Łódź (byte F3) and loses its "Ł" and "ź".
  CsvReportWnd->SetSelectedRowsOnly(false);
  CsvReportWnd->CharsetFrame->SetCharset(9);
  QFile::remove(path);
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  Runs.Actions.push_back(SaveAs(path));
  List->ACsv->trigger();
  EXPECT_TRUE(Read(path).contains("Beta ?\xF3" "d? S.A.")) << Read(path).constData();
  // Another set chosen after Nie writes the letters whole.
  QFile::remove(path);
  Boxes.Answers = {IDNO};
  Runs.Actions.push_back(SaveAs(path));
  Runs.Actions.push_back([](TBaseForm&) {
    CsvReportWnd->CharsetFrame->SetCharset(11);
    CsvReportWnd->BSave->click();
  });
  List->ACsv->trigger();
  EXPECT_TRUE(Read(path).contains("Beta \xA3\xF3" "d\x9F S.A.")) << Read(path).constData();
  Boxes.PressReturn = false;
  CsvReportWnd->CharsetFrame->SetCharset(12);
}

TEST_F(ListOutputTest, AnExistingFileIsReplacedOnlyWhenAgreedAndAFailedWriteIsShown)
{
  const QString path = Path("stary.html");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("stary");
  }
  // No: the options window comes back; Cancel there ends the command.
  Boxes.Answers = {IDNO};
  Runs.Actions.push_back(SaveAs(path));
  List->AHtml->trigger();
  EXPECT_EQ(Runs.Calls.size(), 2u) << "the options window again after No";
  EXPECT_EQ(Read(path), QByteArray("stary"));

  // The company's own files are refused.
  const auto previous = Platform::SetKeptFilesProvider([this] { return QStringList{Path("zk.dat")}; });
  Boxes.Calls.clear();
  Runs.Actions.push_back(SaveAs(Path("zk.dat")));
  List->AHtml->trigger();
  Platform::SetKeptFilesProvider(previous);
  EXPECT_FALSE(QFile::exists(Path("zk.dat")));
  // The refusal, then, as the options window shown again is cancelled, the
  // question of the file name typed before it.
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[1].Text, Texts.GetText("EDITORMESSAGES", "DiscardPrompt"));

  // A folder that is not there: said so at the options' OK, never the
  // success; the options cancelled then ask about the path typed.
  Boxes.Calls.clear();
  Runs.Actions.push_back(SaveAs(Path("brak/raport.html")));
  List->AHtml->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 2u);
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("Katalog, w którym ma leżeć plik %1, nie istnieje.").arg(Path("brak/raport.html")));
  EXPECT_EQ(Boxes.Calls[1].Text, Texts.GetText("EDITORMESSAGES", "DiscardPrompt"));
  EXPECT_TRUE(Printing->Opened.isEmpty());

  // Yes replaces it.
  Boxes.Answers = {IDYES};
  Runs.Actions.push_back(SaveAs(path));
  List->AHtml->trigger();
  const QByteArray html = Read(path);
  EXPECT_FALSE(html.startsWith("\xEF\xBB\xBF")) << "HTML has no byte-order mark";
  EXPECT_TRUE(html.contains("Beta \xC5\x81\xC3\xB3\x64\xC5\xBA S.A."));
  EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}), 0);
}

// Every list output's options window comes back after its target was
// refused (an existing file the user would not replace, the program's own
// data file, a print to a file refused) with what the user typed in this
// opening, and leaving it then asks before dropping that: No keeps it, Yes
// closes it and nothing is written.
TEST_F(ListOutputTest, AnOptionsWindowShownAgainAfterARefusedTargetKeepsTheTyping)
{
  enum class TRefusal { ExistingFile, DataFile, Print };
  struct TRow {
    const char* Name;
    QAction* TObjectListBaseWndEx::*Action;
    const char* Field;
    const char* Confirm;
    TRefusal Refusal;
  };
  const TRow rows[] = {
      {"PDF, existing file", &TObjectListBaseWndEx::APdf, "ETitle", "BSave", TRefusal::ExistingFile},
      {"PDF, data file", &TObjectListBaseWndEx::APdf, "ETitle", "BSave", TRefusal::DataFile},
      {"HTML, existing file", &TObjectListBaseWndEx::AHtml, "ETitle", "BSave", TRefusal::ExistingFile},
      {"HTML, data file", &TObjectListBaseWndEx::AHtml, "ETitle", "BSave", TRefusal::DataFile},
      {"spreadsheet, existing file", &TObjectListBaseWndEx::AXls, "ETitle", "BSave", TRefusal::ExistingFile},
      {"spreadsheet, data file", &TObjectListBaseWndEx::AXls, "ETitle", "BSave", TRefusal::DataFile},
      {"CSV, existing file", &TObjectListBaseWndEx::ACsv, "CBIncludeHeadingRow", "BSave", TRefusal::ExistingFile},
      {"CSV, data file", &TObjectListBaseWndEx::ACsv, "CBIncludeHeadingRow", "BSave", TRefusal::DataFile},
      {"printed list, file refused", &TObjectListBaseWndEx::APrint, "ETitle", "BPrint", TRefusal::Print},
  };
  const bool headingRow = CsvReportWnd->CBIncludeHeadingRow->isChecked();
  const QString question = Texts.GetText("EDITORMESSAGES", "DiscardPrompt");
  const auto previous = Platform::SetKeptFilesProvider([this] { return QStringList{Path("zk.dat")}; });
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    const QString target = row.Refusal == TRefusal::DataFile ? Path("zk.dat") : Path("stary.out");
    QFile::remove(target);
    if (row.Refusal == TRefusal::ExistingFile) {
      QFile file(target);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("stary");
    }
    // Nie to replacing the file, or the refusal's message; then the two
    // questions before dropping.
    Boxes.Calls.clear();
    Boxes.Answers = {row.Refusal == TRefusal::ExistingFile ? IDNO : IDOK, IDNO, IDYES};
    if (row.Refusal == TRefusal::Print) Boxes.Answers.pop_front();
    Printing->PrintAnswers = {false};
    const std::size_t printed = static_cast<std::size_t>(Printing->Printed.size());
    QString typed, shownAgain, keptAfterNo;
    bool stayedAfterNo = false;
    Runs.Calls.clear();
    Runs.Actions.push_back([&](TBaseForm& form) {
      if (auto* file = form.findChild<QLineEdit*>(QStringLiteral("EFile"))) file->setText(target);
      QWidget* field = form.findChild<QWidget*>(QLatin1String(row.Field));
      ASSERT_NE(field, nullptr);
      for (QWidget* page = field; page != &form; page = page->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget())) pages->setCurrentWidget(page);
      DiscardWalk::Type(field, QStringLiteral("Zestawienie marcowe"));
      typed = DiscardWalk::Shown(field);
      form.findChild<QPushButton*>(QLatin1String(row.Confirm))->click();
    });
    Runs.Actions.push_back([&](TBaseForm& form) {
      QWidget* field = form.findChild<QWidget*>(QLatin1String(row.Field));
      shownAgain = DiscardWalk::Shown(field);
      QTest::keyClick(field, Qt::Key_Escape);
      stayedAfterNo = form.isVisible();
      keptAfterNo = DiscardWalk::Shown(field);
      if (row.Refusal == TRefusal::DataFile && row.Action == &TObjectListBaseWndEx::AHtml)
        WindowKit::SaveScreenshot(form, QStringLiteral("HtmlReportWnd-shown-again"));
      QTest::keyClick(field, Qt::Key_Escape);
    });
    (List.get()->*row.Action)->trigger();
    ASSERT_EQ(Runs.Calls.size(), 2u) << "the options window again after the refusal";
    EXPECT_EQ(Runs.Calls[1].Result, mrCancel);
    EXPECT_FALSE(Runs.Calls[1].LeftOpen);
    EXPECT_NE(typed, QString());
    EXPECT_EQ(shownAgain, typed);
    EXPECT_TRUE(stayedAfterNo);
    EXPECT_EQ(keptAfterNo, typed);
    ASSERT_GE(Boxes.Calls.size(), 2u);
    EXPECT_EQ(Boxes.Calls[Boxes.Calls.size() - 2].Text, question);
    EXPECT_EQ(Boxes.Calls.back().Text, question);
    EXPECT_EQ(Boxes.Calls.size(), row.Refusal == TRefusal::Print ? 2u : 3u);
    EXPECT_EQ(Read(target), row.Refusal == TRefusal::ExistingFile ? QByteArray("stary") : QByteArray());
    EXPECT_EQ(static_cast<std::size_t>(Printing->Printed.size()), printed);
    Printing->PrintAnswers.clear();
  }
  Platform::SetKeptFilesProvider(previous);
  CsvReportWnd->CBIncludeHeadingRow->setChecked(headingRow);

  // A new opening starts from the list's title again.
  Runs.Calls.clear();
  QString title;
  Runs.Actions.push_back([&title](TBaseForm& form) { title = form.findChild<QLineEdit*>(QStringLiteral("ETitle"))->text(); });
  List->AHtml->trigger();
  EXPECT_EQ(title, QStringLiteral("Kontrahenci"));
}

// A list output's choices are kept only when its work is done: a target,
// an unticked column and a separator changed and then dropped with Tak are
// not offered at the next opening, which shows what was last confirmed.
TEST_F(ListOutputTest, ChoicesDroppedWithTakAreNotOfferedAgain)
{
  const QString confirmed = Path("potwierdzony.csv");
  CsvReportWnd->RBSemicolon->setChecked(true);
  Runs.Actions.push_back(SaveAs(confirmed));
  List->ACsv->trigger();
  ASSERT_TRUE(QFile::exists(confirmed));

  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  Runs.Actions.push_back([this](TBaseForm& form) {
    CsvReportWnd->EFile->setText(Path("porzucony.csv"));
    CsvReportWnd->ColumnBoxes().front()->setChecked(false);
    CsvReportWnd->RBComma->setChecked(true);
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  List->ACsv->trigger();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, Texts.GetText("EDITORMESSAGES", "DiscardPrompt"));
  EXPECT_FALSE(QFile::exists(Path("porzucony.csv")));

  QString file;
  bool firstTicked = false;
  bool semicolon = false;
  Runs.Actions.push_back([&](TBaseForm&) {
    file = CsvReportWnd->EFile->text();
    firstTicked = CsvReportWnd->ColumnBoxes().front()->isChecked();
    semicolon = CsvReportWnd->RBSemicolon->isChecked();
  });
  List->ACsv->trigger();
  EXPECT_EQ(file, confirmed);
  EXPECT_TRUE(firstTicked);
  EXPECT_TRUE(semicolon);
}

TEST_F(ListOutputTest, SpreadsheetCellsCarryStoredValuesAndDates)
{
  const QString path = Path("arkusz.xls");
  Runs.Actions.push_back(SaveAs(path));
  List->AXls->trigger();
  const QByteArray xml = Read(path);
  EXPECT_TRUE(xml.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}), 0);
  EXPECT_TRUE(xml.contains("5260001246"));

  // Date, time and number columns as the spreadsheet reads them; a column
  // the list hides is never written, even when asked for.
  TSelectResult& result = *List->FQuery->Result;
  const int base = result.GetColumnCount();
  result.InsertColumn(static_cast<unsigned>(base), 901, 8, QStringLiteral("Data"));
  result.InsertColumn(static_cast<unsigned>(base + 1), 902, 9, QStringLiteral("Godzina"));
  result.InsertColumn(static_cast<unsigned>(base + 2), 903, 4, QStringLiteral("Kwota"));
  TSelectRecord* first = List->SelectResultFrame->GetRecord(0);
  first->GetField(static_cast<unsigned>(base))->Value = QStringLiteral("2019-03-31");
  first->GetField(static_cast<unsigned>(base + 1))->Value = QStringLiteral("14:05:00");
  first->GetField(static_cast<unsigned>(base + 2))->Value = QStringLiteral("1234.5");
  TObjectListBaseWnd::TColumnSet columns;
  columns.Include(901).Include(902).Include(903).Include(CustomerIdColumn);
  QStringList cells;
  List->ExportRow(cells, first, columns, tsXLS);
  EXPECT_EQ(cells, (QStringList{QStringLiteral("2019-03-31T00:00:00.000"), QStringLiteral("1899-12-30T14:05:00.000"),
                                QStringLiteral("1234.5")}));
  cells.clear();
  List->ExportRow(cells, List->SelectResultFrame->GetRecord(1), columns, tsXLS);
  EXPECT_EQ(cells, (QStringList{QString(), QString(), QString()})) << "an empty date is an empty cell";
}

TEST_F(ListOutputTest, PrintingWithAndWithoutTheOptionsWindow)
{
  // Preview closed without printing: the options window again; OK there
  // prints.
  Printing->PreviewAnswers = {mrCancel, mrOk};
  auto preview = [](TBaseForm& form) { dynamic_cast<TPrintReportWnd&>(form).BPreview->click(); };
  Runs.Actions = {preview, preview};
  List->APrint->trigger();
  EXPECT_EQ(Printing->Previews, 2);
  EXPECT_EQ(Runs.Calls.size(), 2u);
  ASSERT_EQ(Printing->Printed.size(), 1);
  ASSERT_FALSE(Printing->Tables.empty());
  EXPECT_EQ(Printing->Tables.back().Title, QStringLiteral("Kontrahenci"));
  EXPECT_EQ(Printing->Tables.back().Form, tsFolivar);
  // The pages chosen in the options window's printer set-up are the list's
  // printout's, each time the options window closes to print.
  const std::pair<const TBaseForm*, TBaseForm*> toTheList{PrintReportWnd, List.get()};
  EXPECT_EQ(Printing->Passed, (std::vector<std::pair<const TBaseForm*, TBaseForm*>>{toTheList, toTheList}));

  // A format changed in one list window is the next printout's in another.
  FrameworkTest::TTestCustomersListWnd other(&EditWnd);
  other.ExecuteQuery();
  other.ShowQueryResult();
  Runs.Actions.push_back([](TBaseForm&) {
    PrintReportFormatWnd->SetMarginLeft(35);
    PrintReportFormatWnd->BOK->click();
  });
  List->APrintFormat->trigger();
  EXPECT_EQ(GetReportMarginLeft(), 35);

  // Without a print options window every row and shown column is printed
  // under the caption.
  other.FPrintReportWnd = nullptr;
  other.setWindowTitle(QStringLiteral("Inni kontrahenci"));
  other.APrint->trigger();
  ASSERT_EQ(Printing->Printed.size(), 2);
  const TRecordingPrinting::TTable& table = Printing->Tables.back();
  EXPECT_EQ(table.Title, QStringLiteral("Inni kontrahenci"));
  EXPECT_EQ(table.MarginLeft, 35);
  EXPECT_EQ(table.FontName, GetReportFontName());
  const int shown = List->FQuery->Result->GetColumnCount() - 1;
  EXPECT_EQ(table.ColCount, static_cast<quint32>(shown));
  EXPECT_EQ(table.Fields.size(), shown * 3) << "the heading row and both customers";
  SetReportMarginLeft(GetDefaultReportMarginLeft());
}

TEST_F(ListOutputTest, PdfOnTheChosenPageAfterAPreviewThatAsksForThePath)
{
  ASSERT_TRUE(List->APdf->isEnabled());
  // Letter in landscape through the parameters dialog, then a preview that
  // is closed, then one that saves, with no file name given.
  Runs.Actions.push_back([](TBaseForm&) {
    PdfReportWnd->EFile->clear();
    PdfReportWnd->BParams->click();
    PdfReportWnd->BPreview->click();
  });
  Runs.Actions.push_back([](TBaseForm&) {
    PdfExportParamsWnd->CBFormat->setCurrentIndex(6);
    PdfExportParamsWnd->RBLandscape->setChecked(true);
    PdfExportParamsWnd->BOK->click();
  });
  Runs.Actions.push_back([](TBaseForm&) {
    EXPECT_TRUE(PdfReportWnd->BPreview->isEnabled());
    EXPECT_FALSE(PdfReportWnd->BSave->isEnabled());
    PdfReportWnd->BPreview->click();
  });
  Printing->PreviewAnswers = {mrCancel, mrOk};
  Printing->AskedPath = Path("zapytany.pdf");
  List->APdf->trigger();
  EXPECT_EQ(GetPdfPageWidth(), 216);
  EXPECT_EQ(GetPdfPageHeight(), 279);
  EXPECT_TRUE(GetPdfOrientation());
  EXPECT_EQ(Printing->PdfPreviewPages, (QList<QSizeF>{QSizeF(279, 216), QSizeF(279, 216)}));
  ASSERT_FALSE(Printing->Tables.empty());
  EXPECT_EQ(Printing->Tables.back().PageWidth, 279);
  EXPECT_EQ(Printing->Tables.back().PageHeight, 216);
  EXPECT_EQ(Printing->Tables.back().Form, tsPDF);
  ASSERT_EQ(Printing->Pdfs.size(), 1u);
  const TPDFParams& pdf = Printing->Pdfs[0].Params;
  EXPECT_EQ(pdf.PageWidth, 216);
  EXPECT_EQ(pdf.PageHeight, 279);
  EXPECT_EQ(pdf.Orientation, TPrinterOrientation::poLandscape);
  EXPECT_TRUE(pdf.AskForPath) << "a preview without a file name asks for the path";
  EXPECT_FALSE(pdf.AsGraphics);
  ASSERT_FALSE(Boxes.Calls.empty());
  EXPECT_EQ(Boxes.Calls.back().Text, QStringLiteral("Zestawienie zostało pomyślnie zapisane."));

  // A window without the PDF options window: the printer's page, page
  // images when the window asks for them, the path asked, the file opened.
  SetPdfOrientation(false);
  SetPdfPageWidth(210);
  SetPdfPageHeight(297);
  List->FPdfReportWnd = nullptr;
  List->FPdfAsImages = true;
  List->APdf->trigger();
  ASSERT_EQ(Printing->Pdfs.size(), 2u);
  EXPECT_TRUE(Printing->Pdfs[1].Params.AskForPath);
  EXPECT_TRUE(Printing->Pdfs[1].Params.AsGraphics);
  EXPECT_EQ(Printing->Opened, QStringList{Path("zapytany.pdf")});
}

TEST_F(ListOutputTest, ALandscapeListPdfReadByThePdfTools)
{
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "pdfinfo is not installed";
  SetPdfOrientation(true);
  SetPdfPageWidth(210);
  SetPdfPageHeight(297);
  Printing->WritePdfs = true;
  const QString path = Path("lista.pdf");
  Runs.Actions.push_back([path](TBaseForm&) {
    PdfReportWnd->EFile->setText(path);
    PdfReportWnd->BSave->click();
  });
  List->APdf->trigger();
  SetPdfOrientation(false);
  ASSERT_EQ(Printing->Pdfs.size(), 1u);
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  info.waitForFinished();
  const QString report = QString::fromUtf8(info.readAllStandardOutput());
  // A4 turned: 297 x 210 mm, one page for two customers.
  EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral("Page size: +(841\\.\\d+|842) x (595\\.\\d+|595) pts"))))
      << report.toStdString();
  EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral("Pages: +1\\n")))) << report.toStdString();
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  text.waitForFinished();
  const QString words = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(words.contains(QStringLiteral("Kontrahenci"))) << words.toStdString();
  EXPECT_TRUE(words.contains(QStringLiteral("Beta Łódź S.A."))) << words.toStdString();
}

// The spreadsheet as the office suite reads it; the suite is a test-only
// tool that the set-up does not install.
TEST_F(ListOutputTest, TheSpreadsheetReadBackByTheOfficeSuite)
{
  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
    GTEST_SKIP() << "soffice is not installed: the spreadsheet is not read back";
  TSelectResult& result = *List->FQuery->Result;
  const int base = result.GetColumnCount();
  result.InsertColumn(static_cast<unsigned>(base), 901, 8, QStringLiteral("Data"));
  result.InsertColumn(static_cast<unsigned>(base + 1), 903, 4, QStringLiteral("Kwota"));
  TSelectRecord* first = List->SelectResultFrame->GetRecord(0);
  first->GetField(static_cast<unsigned>(base))->Value = QStringLiteral("2019-03-31");
  first->GetField(static_cast<unsigned>(base + 1))->Value = QStringLiteral("1234.5");
  const QString path = Path("arkusz.xls");
  Runs.Actions.push_back(SaveAs(path));
  List->AXls->trigger();
  // Cell values, not the texts as shown: a date as a date, a number as stored.
  QProcess office;
  office.start(QStringLiteral("soffice"),
               {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false"),
                QStringLiteral("--outdir"), Folder.path(), path});
  ASSERT_TRUE(office.waitForFinished(120000));
  const QString csv = QString::fromUtf8(Read(Path("arkusz.csv")));
  EXPECT_TRUE(csv.contains(QStringLiteral("Beta Łódź S.A."))) << csv.toStdString();
  EXPECT_TRUE(csv.contains(QStringLiteral("1234.5"))) << csv.toStdString();
  EXPECT_TRUE(csv.contains(QStringLiteral("2019-03-31")) || csv.contains(QStringLiteral("03/31/2019")) ||
              csv.contains(QStringLiteral("43555")))
      << csv.toStdString();
}

TEST(PdfExportParamsWndTest, PageFormatsAndResolutionsBothWays)
{
  struct TRow {
    int Index;
    int Width;
    int Height;
  };
  const TRow formats[] = {{0, 420, 594}, {1, 297, 420}, {2, 210, 297}, {3, 148, 210},
                          {4, 105, 148}, {5, 216, 356}, {6, 216, 279}, {7, 210, 297}, {-1, 210, 297}};
  for (const TRow& row : formats) {
    SCOPED_TRACE(row.Index);
    int width = 0;
    int height = 0;
    TPdfExportParamsWnd::FormatSize(row.Index, width, height);
    EXPECT_EQ(width, row.Width);
    EXPECT_EQ(height, row.Height);
    if (row.Index >= 0 && row.Index < 7) {
      EXPECT_EQ(TPdfExportParamsWnd::FormatIndex(width, height), row.Index);
    }
  }
  EXPECT_EQ(TPdfExportParamsWnd::FormatIndex(297, 210), 2) << "sizes are portrait; any other shows A4";
  const std::pair<int, int> resolutions[] = {{0, 150}, {1, 300}, {2, 600}, {3, 900}, {4, 1200}, {5, 600}};
  for (const auto& [index, dpi] : resolutions) EXPECT_EQ(TPdfExportParamsWnd::ResolutionOf(index), dpi) << index;
  EXPECT_EQ(TPdfExportParamsWnd::ResolutionIndex(1200), 4);
  EXPECT_EQ(TPdfExportParamsWnd::ResolutionIndex(72), 2);

  // Shown: the stored page; Anuluj keeps it (after the question about the
  // changed format), OK takes the controls.
  TestSupport::TScriptedMessageBoxes boxes;
  boxes.Answers = {IDYES};
  TPdfExportParamsWnd window;
  window.FPageWidth = 216;
  window.FPageHeight = 356;
  window.FOrientation = true;
  window.FResolution = 1200;
  TestSupport::TScriptedModalRuns runs;
  runs.Actions.push_back([&](TBaseForm&) {
    EXPECT_EQ(window.CBFormat->currentText(), QStringLiteral("Legal"));
    EXPECT_TRUE(window.RBLandscape->isChecked());
    EXPECT_EQ(window.CBResolution->currentText(), QStringLiteral("600"));
    window.CBFormat->setCurrentIndex(0);
    window.BCancel->click();
  });
  runs.Actions.push_back([&](TBaseForm&) {
    window.RBPortrait->setChecked(true);
    window.CBResolution->setCurrentIndex(0);
    QTest::keyClick(window.CBResolution, Qt::Key_Return);
  });
  EXPECT_EQ(RunModal(window), mrCancel);
  EXPECT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(window.FPageWidth, 216);
  EXPECT_EQ(window.FResolution, 1200);
  EXPECT_EQ(RunModal(window), mrOk);
  EXPECT_FALSE(window.FOrientation);
  EXPECT_EQ(window.FPageHeight, 356);
  EXPECT_EQ(window.FResolution, 150);
}

}  // namespace
