// The form versions' printouts rendered: each declaration, monthly and
// quarterly, made by its script and written through the printing service as
// a PDF of two A4 pages whose fonts are embedded and whose text shows the
// values where they belong. The pages are kept as pictures under the
// screenshot folder for a look.
#include "printing/Printing.h"
#include "printing/PrintingService.h"
#include "tests/printing/vat7/Vat7FormVersions.h"
#include "ledger/Company.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zkdataspace;

namespace {

QString RunPdfTool(const QString& program, const QStringList& arguments)
{
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

bool HasPdfTool(const char* program) { return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(); }

template <class TForm>
class Vat7FormPdfTest : public testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    CreatePrintingWindows();
    TVat7DataBase& data = *Declaration.Vat7Data;
    TCompany& company = *Declaration.GetCompany();
    company.VatId = QStringLiteral("526-104-08-28");
    company.Partnership = false;
    company.LastName = QStringLiteral("Wąsowska");
    company.FirstName = QStringLiteral("Łucja");
    company.BirthDate = EncodeDate(1970, 3, 5);
    data.Month() = 3u;
    data.Quarter() = 1u;
    data.Year() = 2017u;
    data.TaxOffice() = QStringLiteral("Pierwszy Urząd Skarbowy w Łodzi");
    data.SignerFirstName() = QStringLiteral("Łucja");
    data.SignerLastName() = QStringLiteral("Wąsowska");
    data.SignerPhone() = QStringLiteral("600 100 200");
    data.FillingDate() = EncodeDate(2017, 4, 20);
    // Every amount distinct and wide, to show that none is cut.
    std::int64_t units = 1'234'567;
    for (const TBoxSource& box : TForm::Amounts()) {
      if (box.PropertyId)
        dynamic_cast<TCurrencyProperty&>(*data.FindProperty(box.PropertyId)) = Currency::FromRaw((units += 1111) * 10000);
    }
    for (const TFlagBox& box : TForm::Flags())
      dynamic_cast<TBooleanProperty&>(*data.FindProperty(box.PropertyId)) = box.Box % 2 == 0;
    data.Flag(TVat7Field::VatZdAttached)->SetValue(true);
    data.Number(TVat7Field::VatZdCount)->SetValue(12u);
  }

  // The declaration of the period as a PDF; its file name.
  QString WritePdf(bool quarterly)
  {
    Declaration.Vat7Data->Quarterly() = quarterly;
    typename TForm::TScriptType script;
    script.SetDeclaration(&Declaration);
    QStringList markup;
    script.Make(markup);
    TPDFParams params;
    InitPDFParamsFromPrinter(params);
    const QString name = QStringLiteral("vat7_%1%2").arg(quarterly ? QStringLiteral("k_") : QString()).arg(
        quarterly ? TForm::QuarterlyVersion : TForm::MonthlyVersion);
    const QString path = Dir.filePath(name + QStringLiteral(".pdf"));
    EXPECT_TRUE(SaveDocumentToPDF(markup, path, params, false));
    // The pages as pictures at 150 dpi, to be looked at.
    if (HasPdfTool("pdftoppm")) {
      QDir().mkpath(QStringLiteral(ZK_SCREENSHOT_DIR));
      RunPdfTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), path,
                                              QDir(QStringLiteral(ZK_SCREENSHOT_DIR)).filePath(name)});
    }
    return path;
  }

  TDeclarationPrintoutScope Scope;
  typename TForm::TDeclarationType Declaration;
  QTemporaryDir Dir;
};

TYPED_TEST_SUITE(Vat7FormPdfTest, FormVersions);

TYPED_TEST(Vat7FormPdfTest, TwoA4PagesWithEmbeddedFontsShowingTheValues)
{
  if (!HasPdfTool("pdfinfo") || !HasPdfTool("pdftotext") || !HasPdfTool("pdffonts"))
    GTEST_SKIP() << "the PDF tools are not installed on this machine";
  for (const bool quarterly : {false, true}) {
    SCOPED_TRACE(quarterly ? "VAT-7K" : "VAT-7");
    const QString pdf = this->WritePdf(quarterly);
    const QString info = RunPdfTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(quarterly ? QStringLiteral("Deklaracja VAT-7K") : QStringLiteral("Deklaracja VAT-7")));

    // Every font embedded: the "emb" column of each font row says "yes".
    const QStringList fonts = RunPdfTool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
      EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"))))
          << font.toStdString();

    const QString text = RunPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2);
    const QString version = QStringLiteral("(%1)").arg(quarterly ? TypeParam::QuarterlyVersion : TypeParam::MonthlyVersion);
    for (const QString& page : pages.mid(0, 2))
      EXPECT_TRUE(page.contains(version)) << page.toStdString();
    // Page one: the identification block and the output tax.
    const QString& first = pages.at(0);
    EXPECT_TRUE(first.contains(quarterly ? QStringLiteral("4. Kwartał") : QStringLiteral("4. Miesiąc")));
    EXPECT_TRUE(first.contains(QStringLiteral("Pierwszy Urząd Skarbowy w Łodzi"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Wąsowska Łucja 05-03-1970"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("1 235 678"))) << first.toStdString();  // box 10
    // Page two: the signer, the attachments and the carried-forward surplus.
    const QString& second = pages.at(1);
    EXPECT_TRUE(second.contains(QStringLiteral("600 100 200"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Wąsowska"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("PODPIS PODATNIKA"))) << second.toStdString();
    const Currency carried = this->Declaration.GetSurplusToCarryForward();
    EXPECT_TRUE(second.contains(WholeAmountText(carried))) << second.toStdString();
  }
}

}  // namespace
