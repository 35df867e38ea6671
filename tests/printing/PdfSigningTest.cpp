// Signing of PDF files with certificates made by openssl in the test,
// verified by pdfsig: a valid signature, a changed byte found, every failure
// reported with its text and no file written, and a signing in place that
// replaces the file only whole.
#include "printing/Printing.h"

#include "gui/framework/dialogs/CertificatePasswordWnd.h"
#include "gui/framework/dialogs/DigitalSignatureWnd.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "printing/PrintingService.h"
#include "tests/printing/OutputTestSupport.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ReadFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PdfSigning : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    Certificates = new QTemporaryDir;
    if (!HasTool("openssl")) return;
    const QString key = Certificates->filePath(QStringLiteral("key.pem"));
    const QString cert = Certificates->filePath(QStringLiteral("cert.pem"));
    RunTool(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
             QStringLiteral("-subj"), QStringLiteral("/CN=Firma Testowa")});
    const auto export12 = [&](const char* name, QStringList extra) {
      RunTool(QStringLiteral("openssl"), QStringList{QStringLiteral("pkcs12"), QStringLiteral("-export"),
                                                     QStringLiteral("-in"), cert, QStringLiteral("-out"),
                                                     Certificates->filePath(QLatin1String(name)),
                                                     QStringLiteral("-passout"), QStringLiteral("pass:tajne")} + extra);
    };
    export12("cert.p12", {QStringLiteral("-inkey"), key});
    export12("nokey.p12", {QStringLiteral("-nokeys")});
  }
  static void TearDownTestSuite()
  {
    delete Certificates;
    Certificates = nullptr;
  }

  void SetUp() override
  {
    SKIP_WITHOUT_TOOL("openssl");
    ASSERT_TRUE(QFileInfo::exists(Certificate("cert.p12")));
    TPDFParams params;
    InitPDFParams(params);
    ASSERT_TRUE(SaveDocumentToPDF(PagesDocument(2), Pdf(), params, false));
    Original = ReadFile(Pdf());
  }

  static QString Certificate(const char* name) { return Certificates->filePath(QLatin1String(name)); }
  QString Pdf() const { return Dir.filePath(QStringLiteral("dokument.pdf")); }

  TPDFSignatureParams Request(const QString& output) const
  {
    TPDFSignatureParams params;
    params.InputFileName = Pdf();
    params.OutputFileName = output;
    params.SignatureFieldName = QStringLiteral("Digital signature");
    params.PFXFileName = Certificate("cert.p12");
    params.PFXPassword = QStringLiteral("tajne");
    params.Reason = QStringLiteral("Zatwierdzenie zestawienia");
    params.Location = QStringLiteral("Łódź");
    params.ContactInfo = QStringLiteral("biuro@example.com");
    return params;
  }

  static QString Verify(const QString& path)
  {
    return RunTool(QStringLiteral("pdfsig"), {path});
  }

  static QTemporaryDir* Certificates;
  WindowTest::TBuiltinTexts Texts;
  TFakePrinterInPlace Printer;
  QTemporaryDir Dir;
  QByteArray Original;
};

QTemporaryDir* PdfSigning::Certificates = nullptr;

TEST_F(PdfSigning, SignedInPlaceTheFileVerifiesAndAChangedByteDoesNot)
{
  SKIP_WITHOUT_TOOL("pdfsig");
  SignPDF(Request(Pdf()));
  const QByteArray signedPdf = ReadFile(Pdf());
  // An incremental update: the document's own bytes stay in front.
  EXPECT_TRUE(signedPdf.startsWith(Original));
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("dokument.pdf")});
  const QString report = Verify(Pdf());
  EXPECT_TRUE(report.contains(QStringLiteral("Signature is Valid"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("Firma Testowa"))) << report.toStdString();
  int code = -1;
  RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), Pdf()}, &code);
  EXPECT_EQ(code, 0);

  QByteArray changed = signedPdf;
  changed[12] = changed[12] == 'x' ? 'y' : 'x';  // inside the header comment
  const QString tampered = Dir.filePath(QStringLiteral("zmieniony.pdf"));
  Platform::TAtomicFile::WriteAll(tampered, changed);
  const QString bad = Verify(tampered);
  EXPECT_FALSE(bad.contains(QStringLiteral("Signature is Valid"))) << bad.toStdString();
  EXPECT_TRUE(bad.contains(QStringLiteral("Digest Mismatch"))) << bad.toStdString();
}

TEST_F(PdfSigning, SignedIntoAnotherFileTheInputStaysAsItWas)
{
  SKIP_WITHOUT_TOOL("pdfsig");
  const QString output = Dir.filePath(QStringLiteral("podpisany.pdf"));
  SignPDF(Request(output));
  EXPECT_EQ(ReadFile(Pdf()), Original);
  EXPECT_TRUE(Verify(output).contains(QStringLiteral("Signature is Valid")));
  // A second signature over the first.
  TPDFSignatureParams again = Request(output);
  again.InputFileName = output;
  again.SignatureFieldName = QStringLiteral("Drugi podpis");
  SignPDF(again);
  const QString report = Verify(output);
  EXPECT_EQ(report.count(QStringLiteral("Signature is Valid")), 2) << report.toStdString();
}

TEST_F(PdfSigning, FailuresRaiseTheirTextsAndWriteNothing)
{
  QFile::copy(Pdf(), Dir.filePath(QStringLiteral("nie-certyfikat.p12")));
  struct TCase {
    const char* Name;
    std::function<void(TPDFSignatureParams&)> Change;
    const char* Key;
  };
  const TCase cases[] = {
      {"MissingInput", [](auto& p) { p.InputFileName += QStringLiteral(".brak"); }, "SignPDFError_2"},
      {"InputNotAPdf", [&](auto& p) { p.InputFileName = Certificate("key.pem"); }, "SignPDFError_3"},
      {"MissingCertificate", [](auto& p) { p.PFXFileName += QStringLiteral(".brak"); }, "SignPDFError_5"},
      {"WrongPassword", [](auto& p) { p.PFXPassword = QStringLiteral("zle"); }, "SignPDFError_7"},
      {"NotACertificate", [&](auto& p) { p.PFXFileName = Dir.filePath(QStringLiteral("nie-certyfikat.p12")); },
       "SignPDFError_8"},
      {"NoPrivateKey", [](auto& p) { p.PFXFileName = Certificate("nokey.p12"); }, "SignPDFError_9"},
      {"EmptyFieldName", [](auto& p) { p.SignatureFieldName = QStringLiteral(" "); }, "SignPDFError_12"},
  };
  const QString output = Dir.filePath(QStringLiteral("wynik.pdf"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TPDFSignatureParams params = Request(output);
    c.Change(params);
    try {
      SignPDF(params);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), Texts.GetText("PRINTING", c.Key));
      EXPECT_FALSE(error.Message().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_EQ(ReadFile(Pdf()), Original);
  }
}

TEST_F(PdfSigning, AFailedReplacementLeavesTheDocumentAsItWas)
{
  Platform::TAtomicFile::SetFaultHook([](Platform::TAtomicStep step, qint64) { return step != Platform::TAtomicStep::Rename; });
  try {
    SignPDF(Request(Pdf()));
    ADD_FAILURE() << "no exception";
  } catch (const Exception& error) {
    // Told with the reason, naming the file.
    EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Nie można zastąpić źródłowego pliku PDF jego podpisaną wersją. "
                                                          "Komunikat błędu: błąd nośnika przy zapisie pliku ")))
        << error.Message().toStdString();
    EXPECT_TRUE(error.Message().contains(Pdf()));
  }
  Platform::TAtomicFile::SetFaultHook({});
  EXPECT_EQ(ReadFile(Pdf()), Original);
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("dokument.pdf")});
}

TEST_F(PdfSigning, AnEditWindowSavesAndSignsThroughThePrintingService)
{
  SKIP_WITHOUT_TOOL("pdfsig");
  InstallPrintingService();
  TestSupport::TScriptedModalRuns runs;
  TestSupport::TScriptedFileDialogs files;
  WindowTest::TUrlCatcher opened;
  const auto signature = [](TBaseForm& form) {
    auto& wnd = static_cast<TDigitalSignatureWnd&>(form);
    wnd.ECertificateFile->setText(Certificate("cert.p12"));
    wnd.ESignatureReason->setText(QStringLiteral("Zatwierdzenie"));
    wnd.BNext->click();
  };
  runs.Actions = {signature, [](TBaseForm& form) {
                    auto& wnd = static_cast<TCertificatePasswordWnd&>(form);
                    wnd.EPassword->setText(QStringLiteral("tajne"));
                    wnd.BOK->click();
                  },
                  signature};
  const QString first = Dir.filePath(QStringLiteral("pierwszy.pdf"));
  const QString second = Dir.filePath(QStringLiteral("drugi.pdf"));
  files.Answers = {TFileDialogAnswer{{first}, 1}, TFileDialogAnswer{{second}, 1}};
  TPrintedWnd wnd;
  wnd.ExportPdf(false, false, false, true, false);
  // The password is kept in memory for the certificate: the second signing asks none.
  wnd.ExportPdf(false, false, false, true, false);
  ASSERT_EQ(runs.Calls.size(), 3u);
  EXPECT_EQ(runs.Calls[1].Window, QStringLiteral("CertificatePasswordWnd"));
  EXPECT_EQ(runs.Calls[2].Window, QStringLiteral("DigitalSignatureWnd"));
  for (const QString& path : {first, second})
    EXPECT_TRUE(Verify(path).contains(QStringLiteral("Signature is Valid"))) << path.toStdString();
  EXPECT_EQ(opened.Opened.size(), 2);
  SetDocumentPrinting(nullptr);
}

}  // namespace
