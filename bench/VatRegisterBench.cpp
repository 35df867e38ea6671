// What the VAT register costs, through the program's windows, printing,
// printouts and language texts:
//   - a purchase register of 20,000 VAT lines (a year's purchases, all
//     settled in one quarter) from "Utwórz" in the dialog to the register
//     window shown with its list drawn; target: at most 0.5 s;
//   - the register's PDF as page images at 300 dpi for about 10 and about 40
//     pages: the peak memory of the process may not grow with the pages
//     (the pages go to the file as they are made).
// Each timing is run 3 times. Besides the wall time the processor time of
// the process is shown.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_vat_register [lines [list]]
#include "bench/BenchClock.h"
#include "bench/BenchPrinting.h"
#include "bench/BenchWindows.h"
#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"
#include "foundation/FileDialogs.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "gui/filters/FilterWindows.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/records/NewVatRegisterWnd.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "gui/records/VatRegisterWindows.h"
#include "gui/records/VatRegisterWnd.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "ledger/VatRegisterQuery.h"
#include "datacore/SelectRequest.h"
#include "printing/Printing.h"
#include "tests/support/CompanyFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

using namespace Zkdataspace;

// A line of /proc/self/status in kB ("VmHWM", "VmRSS").
long StatusKb(const char* key)
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Resets the peak so that the next reading shows the peak of what follows.
void ResetPeak()
{
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

class TPathAnswer : public TFileDialogService {
public:
  bool Execute(const TOpenDialog&, QWidget*, TFileDialogAnswer& answer) override
  {
    answer.Files = {Path};
    return true;
  }
  QString Path;
};

// The dialog: "Utwórz" pressed with the timer started; the register: shown,
// drawn, the time noted, closed; the dialog again: cancelled.
class TTimedRuns : public TModalRunService {
public:
  int Run(TBaseForm& form) override
  {
    if (auto* dialog = dynamic_cast<TNewVatRegisterWnd*>(&form)) {
      if (FDialogShown++ > 0) return mrCancel;
      form.show();
      Prepare(*dialog);
      CpuStart = Bench::CpuSeconds();
      Timer.start();
      return mrOk;  // as "Utwórz" ends it
    }
    Loaded = Timer.nsecsElapsed() / 1e9;
    form.show();
    form.grab();
    Seconds = Timer.nsecsElapsed() / 1e9;
    Cpu = Bench::CpuSeconds() - CpuStart;
    Rows = static_cast<TVatRegisterWnd&>(form).SelectResultFrame->GetRecordCount();
    form.hide();
    return mrCancel;
  }
  std::function<void(TNewVatRegisterWnd&)> Prepare;
  QElapsedTimer Timer;
  double CpuStart = 0;
  double Loaded = 0;  // query run and list loaded, before the window shows
  double Seconds = 0;
  double Cpu = 0;
  int Rows = 0;
  int FDialogShown = 0;
};

void ChooseQuarter(TNewVatRegisterWnd& dialog, int quarter, int kind)
{
  dialog.TaxationPeriodFrame->RBQuarter->click();
  dialog.TaxationPeriodFrame->CBQuarter->setCurrentIndex(quarter - 1);
  dialog.TaxationPeriodFrame->UDYearQ->setValue(2019);
  dialog.CBType->setCurrentIndex(kind - 1);
  dialog.ApplyKindDefaults();
  dialog.LoadBooks();
}

// Purchases of the year with two VAT lines each: `lines` lines settled in the
// first quarter, and `pages` worth of lines in April for the PDF.
void AddPurchases(TBook& book, int lines, int aprilLines)
{
  const auto add = [&book](int month, int count, int first) {
    TBookMonth& items = *book.Months->FindMonth(month);
    for (int i = 0; i < count / 2; ++i) {
      TBookItem* entry = items.Items->AddNewItem();
      const TDateTime day = EncodeDate(2019, month, i % 28 + 1);
      entry->EventDate = day;
      entry->DocumentSeqNo = QStringLiteral("FZ %1/%2/2019").arg(first + i + 1).arg(month);
      entry->ItemPos = first + i + 1;
      entry->Account = BookAccount::OtherExpenses;
      entry->Amount = Currency::FromRaw(1234500 + 1000 * qint64(i));
      entry->Customer->Name = QStringLiteral("Przedsiębiorstwo Handlowe nr %1").arg(i % 40 + 1);
      entry->Customer->Address = QStringLiteral("ul. Długa %1, 00-950 Warszawa").arg(i % 90 + 1);
      entry->Customer->VatId = QStringLiteral("5260250274");
      entry->VatRecord->Qualification = VatQualification::OtherAcquisitions;
      entry->VatRecord->SalesType = i % 10 == 0 ? VatSalesType::Exempt : VatSalesType::Taxed;
      entry->VatRecord->VatDate = day;
      entry->VatRecord->ReceptionDate = day;
      for (const double rate : {23.0, 8.0}) {
        TVatItem* line = entry->VatRecord->Items->AddNewItem();
        line->Rate.SetValue(rate);
        const Currency net = Currency::FromRaw(1000000 + 100 * qint64(i));
        const Currency vat(net.ToDouble() * rate / 100);
        line->Net = net;
        line->Vat = vat;
        line->Gross = net + vat;
      }
    }
  };
  for (int month = 1; month <= 3; ++month) add(month, lines / 3 + (month == 1 ? lines % 3 : 0), month * 100000);
  add(4, aprilLines, 400000);
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  const int lines = argc > 1 ? std::atoi(argv[1]) : 20000;
  Bench::LoadProgramTexts(QStringLiteral(ZK_PROGRAM_FOLDER "/libtalvero.so"));
  TFormatSettings polish;
  polish.DecimalSeparator = u',';
  polish.ThousandSeparator = QChar(0xa0);
  TScopedFormatSettings format(polish);

  CreatePrintingWindows();
  SetDocumentPrinting(std::make_unique<Bench::TPrintingWithoutViewer>());
  InstallFilterWindows();
  CreateVatRegisterWindows();
  VRT_UpdateMe(NewVatRegisterWnd());
  VRT_UpdateMe(VatRegisterWnd());
  TestSupport::TCompanyFixture company;
  QTemporaryDir folder;
  auto answer = std::make_unique<TPathAnswer>();
  TPathAnswer* path = answer.get();
  SetFileDialogService(std::move(answer));

  // About 19 rows a page at the register's 8 points on A4 (the names and
  // addresses take two lines): some 10 and some 40 pages.
  const int aprilLines = 760;
  TBook book;
  book.Year = 2019;
  book.VatTaxable = true;
  AddPurchases(book, lines, aprilLines);
  company.Store().SaveObjectTree(&book);

  bool ok = true;
  bool withinTargets = true;
  for (int run = 1; run <= 3; ++run) {
    auto runs = std::make_unique<TTimedRuns>();
    TTimedRuns* timed = runs.get();
    timed->Prepare = [](TNewVatRegisterWnd& dialog) { ChooseQuarter(dialog, 1, 2); };
    SetModalRunService(std::move(runs));
    OpenVatRegisters();
    std::printf("purchase register of %d VAT lines from \"Utworz\" to the list shown, run %d (target <= 0.5 s): "
                "%7.3f s (processor %7.3f s; loaded after %7.3f s)\n",
                timed->Rows, run, timed->Seconds, timed->Cpu, timed->Loaded);
    ok = ok && timed->Rows == lines;
    withinTargets = withinTargets && timed->Seconds <= 0.5;
  }
  SetModalRunService(nullptr);
  {
    // Where the time goes: the store's query alone, the window's query with
    // its texts, and the list's load.
    TSelectRequest request;
    request.QueryId = VatRegisterQueryId;
    request.Params = {QStringLiteral("2"), QStringLiteral("2019-01-01"), QStringLiteral("2019-03-31"),
                      QString::number(book.Id), QString::number(TNewVatRegisterWnd::PurchaseDefaults)};
    QElapsedTimer timer;
    timer.start();
    ExecuteVatRegisterQuery(company.Store(), request);
    const double store = timer.nsecsElapsed() / 1e9;
    TVatRegisterWnd& window = *VatRegisterWnd();
    timer.restart();
    window.ExecuteQuery();
    const double query = timer.nsecsElapsed() / 1e9;
    timer.restart();
    window.ShowQueryResult();
    const double load = timer.nsecsElapsed() / 1e9;
    std::printf("parts: the store's query %7.3f s; the window's query with its texts %7.3f s; the list's load %7.3f s\n",
                store, query, load);
  }
  // "list" as the second argument: the list timing only.
  if (argc > 2 && QByteArray(argv[2]) == "list") {
    std::printf("%s\n", withinTargets ? "within the targets" : "outside the targets");
    return ok ? 0 : 1;
  }

  // The PDF of April's register and of a month's part of it: page images,
  // the peak memory measured over each.
  TVatRegisterWnd& window = *VatRegisterWnd();
  TNewVatRegisterWnd& dialog = *NewVatRegisterWnd();
  dialog.TaxationPeriodFrame->RBMonth->click();
  dialog.TaxationPeriodFrame->CBMonth->setCurrentIndex(3);
  dialog.TaxationPeriodFrame->UDYearM->setValue(2019);
  dialog.LoadBooks();
  window.ExecuteQuery();
  window.ShowQueryResult();
  long peaks[2] = {0, 0};
  const int rowsOf[2] = {aprilLines / 4, aprilLines};
  for (int k = 0; k < 2; ++k) {
    // The first rows only, by leaving the others out of the list.
    while (window.SelectResultFrame->GetRecordCount() > rowsOf[k])
      window.SelectResultFrame->RemoveRecord(window.SelectResultFrame->GetRecord(window.SelectResultFrame->GetRecordCount() - 1));
    if (k == 1) {
      window.ExecuteQuery();
      window.ShowQueryResult();
    }
    path->Path = folder.filePath(QStringLiteral("rejestr%1.pdf").arg(k));
    const long before = StatusKb("VmRSS");
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    window.ExportPdf();
    const double seconds = timer.nsecsElapsed() / 1e9;
    peaks[k] = StatusKb("VmHWM") - before;
    const qint64 bytes = QFileInfo(path->Path).size();
    qsizetype pages = 0;
    {
      QFile written(path->Path);
      if (written.open(QIODevice::ReadOnly)) {
        const QByteArray content = written.readAll();
        pages = content.count("/Type /Page") - content.count("/Type /Pages");
      }
    }
    std::printf("PDF as page images at 300 dpi of %d rows, %d pages: %7.3f s, %8.3f MB file, peak memory above the "
                "start %8.1f MB\n",
                window.SelectResultFrame->GetRecordCount(), int(pages), seconds, bytes / 1e6, peaks[k] / 1024.0);
    ok = ok && bytes > 0;
  }
  std::printf("peak memory growth from the short to the long PDF: %8.1f MB\n", (peaks[1] - peaks[0]) / 1024.0);
  std::printf("%s\n", withinTargets ? "within the targets" : "outside the targets");
  return ok ? 0 : 1;
}
