// The PDF of each register as the program writes it, with its own printing:
// a file that pdfinfo reads, with A4 landscape pages whose text pdftotext
// extracts (vector pages, not pictures).
#include "foundation/FileDialogs.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/records/EquipmentRecordWnd.h"
#include "gui/records/FixedAssetsRecordWnd.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "printing/PrintingService.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/printing/FakePrinterScope.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes both registers to PDF through their own windows and reads the files back with external
// tools. The constructor stores forty rows in each register while scripted message boxes, modal
// runs and file dialogs stand ready to play the user. The test queues what each window is to do,
// opens the windows in turn, and then checks page size and text with pdfinfo and pdftotext. The
// real printing service is installed for the life of the fixture and the previous one is put back
// at its end.
class RecordPdfTest : public testing::Test {
protected:
  RecordPdfTest()
  {
    Texts.Translate(EquipmentRecordWnd());
    Texts.Translate(FixedAssetsRecordWnd());
    Texts.Translate(FixedAssetsRecordWnd()->PrintSettingsWnd());
    // The record has to be stored before it is loaded by its Id 1; the rows are then added to the
    // loaded object and saved with it.
    Zkdataspace::EnsureEquipmentRecordStored();
    Zkdataspace::TEquipmentRecord equipment;
    equipment.Id = 1;
    equipment.Load(0);
    Zkdataspace::EnsureFixedAssetsRecordStored();
    Zkdataspace::TFixedAssetsRecord assets;
    assets.Id = 1;
    assets.Load(0);
    // Names count from 1, so the last row is number 40, the one the test looks for in the
    // extracted text.
    for (int i = 0; i < 40; ++i) {
      Zkdataspace::TEquipmentRecordItem* item = equipment.Items->AddNewItem();
      item->Name = QStringLiteral("Regał magazynowy nr %1").arg(i + 1);
      item->DocumentNo = QStringLiteral("FV %1/2021").arg(i + 1);
      // The remainder keeps the day within 1 to 28: i = 27 gives 28 March and i = 28 starts again
      // at 1 March.
      item->AcquisitionDate = EncodeDate(2021, 3, i % 28 + 1);
      item->Cost = Currency::FromRaw(1234500 + i);
      item->Inserted = true;
      Zkdataspace::TFixedAsset* asset = assets.Assets->AddNewItem();
      asset->Name = QStringLiteral("Tokarka nr %1").arg(i + 1);
      asset->KstSymbol = QStringLiteral("401");
      asset->Method = Zkdataspace::DepreciationMethod::StraightLine;
      asset->Frequency = 1u;
      asset->Rate.SetValue(0.2);
      asset->RateMultiplier.SetValue(1.0);
      asset->InitialValue = Currency::FromRaw(120000000);
      asset->Inserted = true;
    }
    TSmartColsRange all;
    all.Include(0);
    // The list type is spelled out because the two addresses have different types, from which a
    // plain braced list could not deduce one.
    for (TBasicDataObject* record : std::initializer_list<TBasicDataObject*>{&equipment, &assets}) {
      record->SetStoreColumns(all);
      record->Update(false, nullptr);
    }
  }
  // The body runs before the members are destroyed, so the previous printing is back while the
  // printer, the company and the scripted dialogs still exist.
  ~RecordPdfTest() override { SetDocumentPrinting(std::move(FPrevious)); }

  // The page size pdfinfo reports, and whether it read the file at all.
  static QString PageSize(const QString& path, int& pages)
  {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(60000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 0) << info.toStdString();
    // Without a match the captured text is empty and the count becomes 0, which fails the test's
    // check for at least one page.
    pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    return QRegularExpression(QStringLiteral("Page size:\\s+([0-9. x]+) pts")).match(info).captured(1).trimmed();
  }

  static QString PageText(const QString& path)
  {
    QProcess process;
    // The dash sends the text to standard output instead of a file beside the PDF.
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0);
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  // Members are built in this order, so the fake printer, the texts and the company are in place
  // before the printing service and before the constructor's body stores anything.
  TFakePrinterScope Printer{210, 297, 300};
  WindowTest::TBuiltinTexts Texts;
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TCompanyFixture Company;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TestSupport::TScriptedFileDialogs Files;
  std::unique_ptr<TDocumentPrinting> FPrevious = SetDocumentPrinting(std::make_unique<TPrintingService>());
  QTemporaryDir Folder;
};

TEST_F(RecordPdfTest, BothRegistersGiveA4LandscapePdf)
{
  Boxes.DefaultAnswer = IDYES;
  const QString equipmentPdf = Folder.filePath(QStringLiteral("wyposazenie.pdf"));
  const QString assetsPdf = Folder.filePath(QStringLiteral("srodki.pdf"));
  // Answers are listed in the order the windows ask: equipment first, fixed assets second.
  Files.Answers = {TFileDialogAnswer{{equipmentPdf}, 1}, TFileDialogAnswer{{assetsPdf}, 1}};
  // Queued before the window opens, because the opening call returns only when the modal run has
  // ended; reject() ends it.
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = dynamic_cast<TEquipmentRecordWnd&>(form);
    w.BPdf->click();
    w.reject();
  });
  OpenEquipmentRecord();
  Runs.Actions.push_back([](TBaseForm& form) {
    auto& w = dynamic_cast<TFixedAssetsRecordWnd&>(form);
    w.BPdf->click();
    w.reject();
  });
  // The fixed assets window asks for print settings first, so this second action runs inside the
  // first one's click on BPdf. Both must be queued before the register opens.
  Runs.Actions.push_back([](TBaseForm& form) { dynamic_cast<TFixedAssetsRecordPrintSettingsWnd&>(form).BNext->click(); });
  OpenFixedAssetsRecord();
  const std::pair<QString, QString> written[] = {{equipmentPdf, QStringLiteral("Regał magazynowy nr 40")},
                                                 {assetsPdf, QStringLiteral("Tokarka nr 40")}};
  for (const auto& [path, lastRow] : written) {
    SCOPED_TRACE(path.toStdString());
    ASSERT_TRUE(QFileInfo::exists(path));
    int pages = 0;
    const QString size = PageSize(path, pages);
    // A4 is 297 by 210 mm: 297 / 25.4 * 72 = 841.89 points wide and 595.28 high. Both the
    // fractional and the rounded form are accepted, and a portrait page fails here.
    EXPECT_TRUE(size.startsWith(QStringLiteral("841")) || size.startsWith(QStringLiteral("842"))) << size.toStdString();
    EXPECT_TRUE(size.endsWith(QStringLiteral("595")) || size.contains(QStringLiteral("x 595."))) << size.toStdString();
    EXPECT_GE(pages, 1);
    const QString text = PageText(path);
    EXPECT_TRUE(text.contains(lastRow)) << text.toStdString();
  }
}

}  // namespace
