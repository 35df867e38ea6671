// What the fixed-assets register costs with a large company, through the
// window's own command with the program's printing and language texts:
//   - opening the register of 2,000 assets, each with a plan of five years
//     (the record loaded from the store and its rows filled, to the window
//     shown); target: at most 200 ms;
//   - the register's PDF (the print dialog's "Dalej >>" to the file
//     written, the record stored first); target: at most 5 s.
// Each is run 3 times; the record's load alone and the window's SetMode and
// rows are shown first, to tell where the opening's time goes. Besides the wall time the processor time of the
// process is shown: on a busy machine the wall time mostly shows how long
// the process waited for a processor.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_fixed_assets_record [assets] [open]
// ("open": the opening only, no PDF).
#include "bench/BenchClock.h"
#include "bench/BenchPrinting.h"
#include "bench/BenchWindows.h"
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"
#include "foundation/FileDialogs.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/records/FixedAssetsFrame.h"
#include "gui/records/FixedAssetsRecordWnd.h"
#include "ledger/DepreciationPlan.h"
#include "ledger/FixedAsset.h"
#include "ledger/LedgerCodes.h"
#include "printing/Printing.h"
#include "resources/Resources.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using namespace Zkdataspace;

// The register and its print dialog, run without a modal loop: the register
// notes when it is shown, then writes its PDF three times and closes.
class TRegisterRun : public TModalRunService {
public:
  int Run(TBaseForm& form) override
  {
    if (dynamic_cast<TFixedAssetsRecordPrintSettingsWnd*>(&form) != nullptr) return mrOk;
    form.show();
    form.grab();
    OpenSeconds = OpenTimer.nsecsElapsed() / 1e9;
    OpenCpu = Bench::CpuSeconds() - OpenCpuStart;
    auto& window = dynamic_cast<TFixedAssetsRecordWnd&>(form);
    if (WritePdf) {
      for (int run = 0; run < 3; ++run) {
        QFile::remove(PdfPath);
        QElapsedTimer timer;
        const double cpu = Bench::CpuSeconds();
        timer.start();
        window.BPdf->click();
        PdfSeconds.push_back(timer.nsecsElapsed() / 1e9);
        PdfCpu.push_back(Bench::CpuSeconds() - cpu);
        PdfBytes.push_back(QFileInfo(PdfPath).size());
      }
    }
    form.hide();
    return mrCancel;
  }
  QElapsedTimer OpenTimer;
  double OpenCpuStart = 0;
  double OpenSeconds = -1;
  double OpenCpu = 0;
  bool WritePdf = false;
  QString PdfPath;
  std::vector<double> PdfSeconds, PdfCpu;
  std::vector<qint64> PdfBytes;
};

// The PDF save dialog answered with one path.
class TPdfPath : public TFileDialogService {
public:
  explicit TPdfPath(QString path) : FPath(std::move(path)) {}
  bool Execute(const TOpenDialog&, QWidget*, TFileDialogAnswer& answer) override
  {
    answer.Files = {FPath};
    return true;
  }

private:
  QString FPath;
};

void StoreAssets(int count)
{
  EnsureFixedAssetsRecordStored();
  TFixedAssetsRecord record;
  record.Id = 1;
  record.Load(0);
  for (int i = 0; i < count; ++i) {
    TFixedAsset* asset = record.Assets->AddNewItem();
    asset->Inserted = true;
    asset->Name = QStringLiteral("Maszyna produkcyjna nr %1").arg(i + 1);
    asset->KstSymbol = QStringLiteral("4%1").arg(i % 90 + 10);
    asset->AcquisitionDate = EncodeDate(2018, i % 12 + 1, i % 28 + 1);
    asset->UseDate = EncodeDate(2018, i % 12 + 1, i % 28 + 1);
    asset->Method = DepreciationMethod::StraightLine;
    asset->Frequency = 1u;
    asset->Rate.SetValue(0.2);
    asset->RateMultiplier.SetValue(1.0);
    asset->InitialValue = Currency::FromRaw((120000 + 137 * qint64(i)) * 10000);
    for (quint32 y = 2018; y < 2023; ++y) {
      TDepreciationYear* year = asset->Years->AddNewItem();
      year->Inserted = true;
      year->Year = y;
      ComputeDepreciationYear(year, false, 1);
    }
  }
  TSmartColsRange all;
  all.Include(0);
  record.SetStoreColumns(all);
  record.Update(false, nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  const int assets = argc > 1 ? std::atoi(argv[1]) : 2000;
  const bool openOnly = argc > 2 && QByteArray(argv[2]) == "open";
  Bench::LoadProgramTexts(QStringLiteral(ZK_PROGRAM_FOLDER "/libtalvero.so"));
  TFormatSettings polish;
  polish.DecimalSeparator = u',';
  polish.ThousandSeparator = QChar(0xa0);
  TScopedFormatSettings format(polish);

  // What the program sets up at its start.
  CreatePrintingWindows();
  SetDocumentPrinting(std::make_unique<Bench::TPrintingWithoutViewer>());
  TestSupport::TCompanyFixture company;
  TestSupport::TScriptedMessageBoxes boxes;
  boxes.DefaultAnswer = IDYES;
  QTemporaryDir folder;
  auto service = std::make_unique<TRegisterRun>();
  TRegisterRun* run = service.get();
  run->PdfPath = folder.filePath(QStringLiteral("srodki.pdf"));
  SetFileDialogService(std::make_unique<TPdfPath>(run->PdfPath));
  SetModalRunService(std::move(service));
  StoreAssets(assets);
  TFixedAssetsRecordWnd& window = *FixedAssetsRecordWnd();
  VRT_UpdateMe(&window);
  VRT_UpdateMe(window.PrintSettingsWnd());

  // The part of the opening that is the record's load from the store.
  for (int pass = 1; pass <= 2; ++pass) {
    QElapsedTimer timer;
    timer.start();
    TFixedAssetsRecord record;
    record.Id = 1;
    record.Load(0);
    std::printf("the record of %d assets loaded alone, run %d: %7.3f s\n", record.Assets->GetCount(), pass,
                timer.nsecsElapsed() / 1e9);
  }
  {
    QElapsedTimer timer;
    timer.start();
    window.SetMode(1);
    const double setMode = timer.nsecsElapsed() / 1e9;
    timer.restart();
    window.FixedAssetsFrame->RefreshRows();
    std::printf("of the opening: the window's SetMode %7.3f s, of it the rows alone %7.3f s\n", setMode,
                timer.nsecsElapsed() / 1e9);
  }
  bool ok = true;
  for (int pass = 1; pass <= 3; ++pass) {
    run->WritePdf = pass == 3 && !openOnly;
    run->OpenSeconds = -1;
    run->OpenCpuStart = Bench::CpuSeconds();
    run->OpenTimer.start();
    OpenFixedAssetsRecord();
    std::printf("register of %d assets opened, run %d (target <= 0.2 s): %7.3f s (processor %7.3f s)\n", assets, pass,
                run->OpenSeconds, run->OpenCpu);
    ok = ok && run->OpenSeconds >= 0;
  }
  for (std::size_t i = 0; i < run->PdfSeconds.size(); ++i) {
    std::printf("register PDF of %d assets, run %zu (target <= 5 s): %7.3f s (processor %7.3f s), %8.3f MB\n", assets,
                i + 1, run->PdfSeconds[i], run->PdfCpu[i], run->PdfBytes[i] / 1e6);
    ok = ok && run->PdfBytes[i] > 0;
  }
  // The figures are read against their targets by whoever runs this; the
  // exit status says only whether everything ran and was written.
  ok = ok && (openOnly || !run->PdfSeconds.empty());
  return ok ? 0 : 1;
}
