// A list window's per-object output through the real printing service on
// a fake printer: one PDF a customer with numbered names in one run, the
// question before a file from before the run (No ends the run), progress of
// the selected rows, Abort after the current object leaving whole files,
// signing with one password for one certificate (checked by pdfsig), and the
// printed documents.
#include "gui/framework/dialogs/CertificatePasswordWnd.h"
#include "gui/framework/dialogs/DigitalSignatureWnd.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/windows/ProgressWnd.h"
#include "printing/PrintingService.h"
#include "tests/gui/framework/ListWindowFixture.h"
#include "tests/printing/OutputTestSupport.h"
#include "tests/support/WindowKit.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Progress that keeps every position it was given and can press its own
// Abort button while a given object is output.
class TRecordingProgressWnd : public TProgressWnd {
public:
  void SetProgress(int position) override
  {
    // The position is stored before the base window acts on it, so the tests see the exact
    // sequence of calls, repeated values included. The list grows over several runs until a test
    // clears it.
    Positions.push_back(position);
    TProgressWnd::SetProgress(position);
  }
  void SetStatusText(const QString& text) override
  {
    Titles << text;
    TProgressWnd::SetStatusText(text);
  }
  std::vector<int> Positions;
  QStringList Titles;
};

// Customers whose documents are one line with the name, saved in the
// folder under the file name the test gives (by default the name).
class TObjectOutputListWnd : public FrameworkTest::TTestCustomersListWnd {
public:
  using TTestCustomersListWnd::TTestCustomersListWnd;

  void MakeObjectDocument(TBasicDataObject* object, QStringList& lines) override
  {
    const QString name = Name(object);
    // Abort is pressed from inside the making of the document, so the run is in the middle of this
    // object when the request arrives. The name test comes first and AbortAt is empty by default,
    // so other tests pass through without touching the window.
    if (name == AbortAt && FPdfProgressWnd != nullptr) {
      EXPECT_TRUE(FPdfProgressWnd->isVisible());
      EXPECT_TRUE(WindowKit::CutTexts(*FPdfProgressWnd).isEmpty());
      WindowKit::SaveScreenshot(*FPdfProgressWnd, QStringLiteral("ListObjectOutputProgress"));
      FPdfProgressWnd->BAbort->click();
    }
    lines = PagesDocument(1, name);
    // The name goes in just before the last line, which keeps the document's closing line at the
    // end: with three lines it lands at index 2 and the old last line moves to 3. PagesDocument
    // must therefore return at least one line.
    lines.insert(lines.size() - 1, QStringLiteral("<p>") + name + QStringLiteral("</p>"));
  }
  // Returning false leaves the object out of the run. The enabled state is noted before that
  // decision, so WasEnabled gets one entry for each title asked for, skipped objects included.
  bool GetObjectDocumentTitle(TBasicDataObject* object, QString& title) override
  {
    title = Name(object);
    WasEnabled.push_back(isEnabled());
    return title != Skipped;
  }
  void GetObjectPdfPath(TBasicDataObject* object, QString& folder, QString& fileName) override
  {
    folder = Folder;
    // The name is given without an extension; the output adds ".pdf". A non-empty FileName is
    // shared by every object, which is how a test makes the names of one run collide.
    fileName = FileName.isEmpty() ? Name(object) : FileName;
  }

  static QString Name(TBasicDataObject* object)
  {
    // The cast gives null for a null object and for one that is not a customer; both end as an
    // empty name.
    const auto* customer = dynamic_cast<Zkdataspace::TCustomer*>(object);
    return customer != nullptr ? customer->Name.AsString() : QString();
  }

  QString Folder;
  QString FileName;
  QString AbortAt;
  QString Skipped;
  std::vector<bool> WasEnabled;
};

// Ten customers in a shown list, with the real printing service installed for the life of the
// fixture. List keeps a plain pointer to Progress, so Progress is declared first and is destroyed
// after it. The destructor's body puts the previous printing back while all members still exist.
class ListObjectOutputTest : public testing::Test {
protected:
  ListObjectOutputTest()
  {
    FPrevious = SetDocumentPrinting(std::make_unique<TPrintingService>());
    // The number is padded to two digits, giving "Klient 01" to "Klient 10", so that order by name
    // is also order by number. Row r is then customer r + 1: row 4 is "Klient 05".
    for (int n = 1; n <= Count; ++n)
      Company.AddCustomer(QStringLiteral("Klient %1").arg(n, 2, 10, QLatin1Char('0')), QString());
    // The rows must be fetched and shown here, before a test can select any of them by index.
    List.ExecuteQuery();
    List.ShowQueryResult();
    List.Folder = Folder.path();
    List.FPdfProgressWnd = &Progress;
    Texts.Translate(&Progress);
  }
  ~ListObjectOutputTest() override { SetDocumentPrinting(std::move(FPrevious)); }

  // Hidden files are listed too, so a leftover hidden file would break the exact comparisons,
  // while subfolders such as "drugi" are left out. In name order "Faktura (1).pdf" comes before
  // "Faktura.pdf", because a space sorts before a dot.
  QStringList Files() const { return QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
  // A file that cannot be opened reads as empty, just like an empty one, so a comparison means
  // something only where the file is known to exist.
  QByteArray Read(const QString& name) const
  {
    QFile file(Folder.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The text of a written PDF, by pdftotext.
  QString Text(const QString& name) const
  {
    return RunTool(QStringLiteral("pdftotext"), {Folder.filePath(name), QStringLiteral("-")});
  }

  static constexpr int Count = 10;
  WindowTest::TBuiltinTexts Texts;
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TFakePrinterInPlace Printer;
  std::unique_ptr<TDocumentPrinting> FPrevious;
  TRecordingProgressWnd Progress;
  TObjectOutputListWnd List;
  QTemporaryDir Folder;
};

TEST_F(ListObjectOutputTest, OneNameGivesNumberedFilesAndAFileFromBeforeIsAskedAbout)
{
  List.FileName = QStringLiteral("Faktura");
  for (const int row : {1, 4, 7}) List.SelectResultFrame->AddRowToSelection(row);
  // The three flags are selected rows only, PDF files instead of printing, and signing.
  List.OutputSelectedObjects(true, true, false);
  // Positions are whole percentages of the selected rows, rounded down: 1 of 3 is 33, 2 of 3 is
  // 66, 3 of 3 is 100. Counted over all ten rows the first would have been 10.
  EXPECT_EQ(Progress.Positions, (std::vector<int>{33, 66, 100}));
  EXPECT_EQ(Progress.Titles, (QStringList{"Klient 02", "Klient 05", "Klient 08"}));
  EXPECT_EQ(Files(), (QStringList{"Faktura (1).pdf", "Faktura (2).pdf", "Faktura.pdf"}));
  // The second and third objects met a Faktura.pdf written by this same run, which is settled by a
  // number and not by a question.
  EXPECT_TRUE(Boxes.Calls.empty());
  // The list window is disabled while the run goes and usable after.
  EXPECT_EQ(List.WasEnabled, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(List.isEnabled());
  EXPECT_FALSE(List.FOutputBusy);
  EXPECT_FALSE(Progress.isVisible());
  if (HasTool("pdftotext")) {
    // Trimming matters because pdftotext ends a page with a form feed even when the page holds no
    // text.
    EXPECT_TRUE(Text("Faktura.pdf").trimmed().isEmpty()) << "per-object PDFs are page images";
    const QString info = RunTool(QStringLiteral("pdfinfo"), {Folder.filePath(QStringLiteral("Faktura (2).pdf"))});
    // The newline in the pattern keeps a count such as 10 from matching as 1.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +1\\n")))) << info.toStdString();
  }

  // Run again: Faktura.pdf is from before the run. No ends the run and
  // leaves every file as it was.
  const QByteArray before = Read(QStringLiteral("Faktura.pdf"));
  Boxes.Answers = {IDNO};
  List.OutputSelectedObjects(true, true, false);
  // Three rows are still selected, yet there is a single question: No at the first object means
  // the other two are never reached.
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text,
            QStringLiteral("Plik %1 już istnieje; czy na pewno chcesz go nadpisać?").arg(Folder.filePath("Faktura.pdf")));
  EXPECT_EQ(Files().size(), 3);
  EXPECT_EQ(Read(QStringLiteral("Faktura.pdf")), before);
  EXPECT_TRUE(List.isEnabled());

  // Yes replaces it whole; the next object of the run takes the first free number.
  Boxes.Calls.clear();
  Boxes.Answers = {IDYES};
  // The rows of the first run are still selected and would otherwise join the two added here.
  List.SelectResultFrame->ClearSelection();
  List.SelectResultFrame->AddRowToSelection(0);
  List.SelectResultFrame->AddRowToSelection(9);
  List.OutputSelectedObjects(true, true, false);
  EXPECT_EQ(Boxes.Calls.size(), 1u);
  // The first object replaces Faktura.pdf after the question. The second finds that name taken by
  // its own run and (1) and (2) taken from before, so it gets (3) without asking.
  EXPECT_EQ(Files(), (QStringList{"Faktura (1).pdf", "Faktura (2).pdf", "Faktura (3).pdf", "Faktura.pdf"}));
  EXPECT_TRUE(Read(QStringLiteral("Faktura.pdf")).startsWith("%PDF"));
}

TEST_F(ListObjectOutputTest, AFileNameStaysInTheFolderAndSkippedRowsStillCount)
{
  // Each slash and the colon become an underscore. The two dots stay, but with no separator after
  // them they are only part of a name and do not lead to the parent folder.
  List.FileName = QStringLiteral("FV 1/2019: ../korekta");
  List.Skipped = QStringLiteral("Klient 02");
  List.SelectResultFrame->AddRowToSelection(0);
  List.SelectResultFrame->AddRowToSelection(1);
  List.OutputSelectedObjects(true, true, false);
  EXPECT_EQ(Files(), QStringList{"FV 1_2019_ .._korekta.pdf"});
  // The second row gives no file but is still counted, so the progress reaches 100.
  EXPECT_EQ(Progress.Positions, (std::vector<int>{50, 100}));
  // Nothing selected with selected rows only: nothing written.
  List.SelectResultFrame->ClearSelection();
  Progress.Positions.clear();
  List.OutputSelectedObjects(true, true, false);
  EXPECT_TRUE(Progress.Positions.empty());
  EXPECT_EQ(Files().size(), 1);
}

TEST_F(ListObjectOutputTest, AbortStopsAfterTheCurrentObjectLeavingWholeFiles)
{
  List.AbortAt = QStringLiteral("Klient 03");
  // With the first flag false all ten rows are output although none is selected, so each object is
  // worth 10 percent.
  List.OutputSelectedObjects(false, true, false);
  EXPECT_EQ(Files(), (QStringList{"Klient 01.pdf", "Klient 02.pdf", "Klient 03.pdf"}));
  // The position 30 is still reported after Abort was pressed during the third object: that object
  // is finished and the fourth is not begun.
  EXPECT_EQ(Progress.Positions, (std::vector<int>{10, 20, 30}));
  // A PDF ends with the marker %%EOF, so a file cut off in the middle of writing would fail here.
  // Trimming drops the line end that may follow it.
  for (const QString& name : Files()) EXPECT_TRUE(Read(name).trimmed().endsWith("%%EOF")) << name.toStdString();
  EXPECT_TRUE(List.isEnabled());
  EXPECT_FALSE(List.FOutputBusy);
  EXPECT_FALSE(Progress.isVisible());
  // The next run starts afresh.
  List.AbortAt.clear();
  // A folder of its own makes the listing below show the second run's files alone.
  List.Folder = Folder.filePath(QStringLiteral("drugi"));
  QDir().mkpath(List.Folder);
  List.SelectResultFrame->AddRowToSelection(8);
  List.SelectResultFrame->AddRowToSelection(9);
  List.OutputSelectedObjects(true, true, false);
  EXPECT_EQ(QDir(List.Folder).entryList(QDir::Files), (QStringList{"Klient 09.pdf", "Klient 10.pdf"}));
}

TEST_F(ListObjectOutputTest, PrintedDocumentsOneAnObject)
{
  // Printing has its own progress pointer; the fixture sets only the one for PDF output.
  List.FPrintProgressWnd = &Progress;
  List.SelectResultFrame->AddRowToSelection(2);
  List.SelectResultFrame->AddRowToSelection(3);
  List.OutputSelectedObjects(true, false, false);
  ASSERT_EQ(Printer.Fake->Documents.size(), 2u);
  EXPECT_EQ(Printer.Fake->Documents[0].Title, QStringLiteral("Klient 03"));
  EXPECT_EQ(Printer.Fake->Documents[1].Title, QStringLiteral("Klient 04"));
  EXPECT_TRUE(Files().isEmpty());
}

// The signing runs with certificates made by openssl.
class ListObjectSigningTest : public ListObjectOutputTest {
protected:
  void SetUp() override
  {
    SKIP_WITHOUT_TOOL("openssl");
    SKIP_WITHOUT_TOOL("pdfsig");
    const QString key = Certificates.filePath(QStringLiteral("key.pem"));
    const QString cert = Certificates.filePath(QStringLiteral("cert.pem"));
    RunTool(QStringLiteral("openssl"),
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key,
             "-out", cert, "-days", "2", "-subj", "/CN=Firma Testowa"});
    // Both files hold the same certificate and key under the same password and differ only as
    // files. Asking again for the second one therefore shows that a password is remembered by
    // file, not by certificate.
    for (const QString& name : {Certificate("pierwszy.p12"), Certificate("drugi.p12")})
      RunTool(QStringLiteral("openssl"), {"pkcs12", "-export", "-in", cert, "-inkey", key, "-out", name, "-passout",
                                          "pass:tajne"});
    // The results of the openssl runs are not looked at, so this is where a failed export of the
    // second file stops the test before its body.
    ASSERT_TRUE(QFileInfo::exists(Certificate("drugi.p12")));
  }
  QString Certificate(const char* name) const { return Certificates.filePath(QLatin1String(name)); }
  // The action runs later, when the window opens, so it holds its own copy of the path. The cast
  // is unchecked: actions must be queued in the order in which the windows open.
  static TestSupport::TScriptedModalRuns::TAction Signature(const QString& certificate)
  {
    return [certificate](TBaseForm& form) {
      auto& wnd = static_cast<TDigitalSignatureWnd&>(form);
      wnd.ECertificateFile->setText(certificate);
      wnd.ESignatureReason->setText(QStringLiteral("Zatwierdzenie"));
      wnd.BNext->click();
    };
  }
  static TestSupport::TScriptedModalRuns::TAction Password(const char* password)
  {
    // Only the pointer is captured, so the password must outlive the run, as a string literal
    // does.
    return [password](TBaseForm& form) {
      auto& wnd = static_cast<TCertificatePasswordWnd&>(form);
      wnd.EPassword->setText(QLatin1String(password));
      wnd.BOK->click();
    };
  }
  std::vector<QString> Windows() const
  {
    std::vector<QString> names;
    for (const auto& call : Runs.Calls) names.push_back(call.Window);
    return names;
  }

  QTemporaryDir Certificates;
};

TEST_F(ListObjectSigningTest, OnePasswordForOneCertificateAndAnotherCertificateAsksAgain)
{
  List.SelectResultFrame->AddRowToSelection(0);
  List.SelectResultFrame->AddRowToSelection(1);
  Runs.Actions = {Signature(Certificate("pierwszy.p12")), Password("tajne")};
  List.OutputSelectedObjects(true, true, true);
  // Two objects are signed, but the certificate is chosen once and the password typed once; a
  // question for the second object would add a third name here.
  EXPECT_EQ(Windows(), (std::vector<QString>{"DigitalSignatureWnd", "CertificatePasswordWnd"}));
  ASSERT_EQ(Files(), (QStringList{"Klient 01.pdf", "Klient 02.pdf"}));
  for (const QString& name : Files()) {
    const QString report = RunTool(QStringLiteral("pdfsig"), {Folder.filePath(name)});
    EXPECT_TRUE(report.contains(QStringLiteral("Signature is Valid"))) << report.toStdString();
  }

  // The same certificate again asks nothing more; another file asks again.
  Runs.Calls.clear();
  // The same two customers are output again, and in the first folder their existing files would
  // bring up the overwrite question.
  List.Folder = Folder.filePath(QStringLiteral("drugi"));
  QDir().mkpath(List.Folder);
  Runs.Actions = {Signature(Certificate("drugi.p12")), Password("tajne")};
  List.OutputSelectedObjects(true, true, true);
  EXPECT_EQ(Windows(), (std::vector<QString>{"DigitalSignatureWnd", "CertificatePasswordWnd"}));
  EXPECT_TRUE(RunTool(QStringLiteral("pdfsig"), {QDir(List.Folder).filePath(QStringLiteral("Klient 02.pdf"))})
                  .contains(QStringLiteral("Signature is Valid")));
}

TEST_F(ListObjectSigningTest, AWrongPasswordOffersRetryAndIsNotKept)
{
  List.SelectResultFrame->AddRowToSelection(0);
  List.SelectResultFrame->AddRowToSelection(1);
  // The first object: a wrong password, Retry, the right one. The second
  // asks nothing. A cancelled password ends the run.
  Runs.Actions = {Signature(Certificate("pierwszy.p12")), Password("zle"), Password("tajne")};
  Boxes.Answers = {IDRETRY};
  List.OutputSelectedObjects(true, true, true);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Flags, MB_ICONERROR | MB_ABORTRETRYIGNORE);
  // Both password windows belong to the first object. The second object opens none, since the
  // password that worked was kept.
  EXPECT_EQ(Windows(), (std::vector<QString>{"DigitalSignatureWnd", "CertificatePasswordWnd", "CertificatePasswordWnd"}));
  for (const QString& name : Files())
    EXPECT_TRUE(RunTool(QStringLiteral("pdfsig"), {Folder.filePath(name)}).contains(QStringLiteral("Signature is Valid")));

  // Ignore leaves the first file unsigned and goes on; Cancel in the
  // password window then ends the run.
  Runs.Calls.clear();
  Boxes.Calls.clear();
  List.Folder = Folder.filePath(QStringLiteral("drugi"));
  QDir().mkpath(List.Folder);
  // Two actions are queued for three windows; the last password window gets none and ends as
  // Cancel.
  Runs.Actions = {Signature(Certificate("drugi.p12")), Password("zle")};
  Boxes.Answers = {IDIGNORE};
  List.OutputSelectedObjects(true, true, true);
  // The ignored password was not kept, so the second object has to ask for it anew.
  EXPECT_EQ(Windows(), (std::vector<QString>{"DigitalSignatureWnd", "CertificatePasswordWnd", "CertificatePasswordWnd"}));
  // Cancelling the password ends the run but leaves the PDF of the object being signed in the
  // folder.
  EXPECT_EQ(QDir(List.Folder).entryList(QDir::Files), (QStringList{"Klient 01.pdf", "Klient 02.pdf"}));
  // A missing file would pass this check as well; the listing above is what proves that the file
  // is there, only unsigned.
  EXPECT_FALSE(RunTool(QStringLiteral("pdfsig"), {QDir(List.Folder).filePath(QStringLiteral("Klient 01.pdf"))})
                   .contains(QStringLiteral("Signature is Valid")));
  EXPECT_TRUE(List.isEnabled());
}

}  // namespace
