// The VAT register's PDF as the program writes it with its own printing:
// page images at the printer's resolution, as many pages as the preview of
// the same printout shows.
#include "tests/gui/records/VatRegisterTestSupport.h"

#include "foundation/FileDialogs.h"
#include "printing/PrintPreviewWnd.h"
#include "printing/PrintingService.h"
#include "tests/printing/FakePrinterScope.h"

#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace VatRegisterTest;

class VatRegisterPdfTest : public TRegisterFixture {
protected:
  VatRegisterPdfTest()
  {
    // A second book of 2019 with a page's worth of June sales and more.
    Zkdataspace::TBook june;
    june.Year = 2019;
    june.VatTaxable = true;
    for (int i = 0; i < 90; ++i) {
      const QByteArray number = QByteArray("FV/6/") + QByteArray::number(i + 1);
      AddEntry(june, 6, number.constData(), i + 1, Zkdataspace::VatQualification::Domestic,
               EncodeDate(2019, 6, i % 28 + 1), {{23, 10000 + i, 2300, 12300 + i}});
    }
    Company.Store().SaveObjectTree(&june);
  }
  static QString Run(const QString& program, const QStringList& arguments)
  {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  TFakePrinterScope Printer{210, 297, 300};
  TestSupport::TScriptedFileDialogs Files;
  // The recording printing of the fixture is kept here while the program's own works.
  std::unique_ptr<TDocumentPrinting> FRecording = SetDocumentPrinting(std::make_unique<TPrintingService>());
  QTemporaryDir Folder;
};

TEST_F(VatRegisterPdfTest, PageImagesAtThePrintersResolutionAndThePreviewsPageCount)
{
  Choose(false, 6, 2019, 1);
  TVatRegisterWnd& window = Open();
  ASSERT_EQ(window.SelectResultFrame->GetRecordCount(), 90);
  int previewPages = 0;
  Runs.Actions.push_back([&previewPages](TBaseForm& form) {
    // The page number the preview shows on its last page.
    auto& preview = dynamic_cast<TPrintPreviewWnd&>(form);
    preview.BLast->click();
    const auto numbers = QRegularExpression(QStringLiteral("\\d+")).globalMatch(preview.LPageNumber->text());
    auto all = numbers;
    while (all.hasNext()) previewPages = all.next().captured(0).toInt();
    form.reject();
  });
  window.APreview->trigger();
  ASSERT_GE(previewPages, 2);

  const QString path = Folder.filePath(QStringLiteral("rejestr.pdf"));
  Files.Answers = {TFileDialogAnswer{{path}, 1}};
  window.BMenu->click();
  EXPECT_TRUE(Runs.Calls.size() == 1u) << "no options window before the PDF";
  ASSERT_TRUE(QFileInfo::exists(path));
  const QString info = Run(QStringLiteral("pdfinfo"), {path});
  EXPECT_EQ(QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt(), previewPages);
  // One picture a page, at 300 dots per inch.
  const QStringList images = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(u'\n');
  int pictures = 0;
  for (const QString& line : images) {
    const QStringList cells = line.simplified().split(u' ');
    if (cells.size() < 14 || cells[2] != QStringLiteral("image")) continue;
    ++pictures;
    EXPECT_NEAR(cells[12].toInt(), 300, 1) << line.toStdString();
    EXPECT_NEAR(cells[13].toInt(), 300, 1) << line.toStdString();
  }
  EXPECT_EQ(pictures, previewPages);
  EXPECT_TRUE(Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).trimmed().isEmpty())
      << "pages are pictures, without text";
}

}  // namespace
