// The JPK_VAT road on a large month: one VAT book of 2019 whose March holds
// 100,000 domestic sales (the size of the schema document benchmark's
// register) in the ledger store, reached through the database client as the
// program reaches it. Timed through the real windows and driver: from
// "Utwórz" in the parameters window to the preview shown (the chosen book's
// VAT lines read through the store's query, the document built and written
// into lines, the preview's file written and shown), and from "Zatwierdź" in the preview to the closed
// file (the save dialog answered at once, the file written through the atomic
// writer). The file is checked to equal the preview's byte for byte.
// Target: at most 5 s from "Utwórz" to the preview. Besides the wall time the
// processor time of the process is shown: on a busy machine the wall time
// mostly shows how long the process waited for a processor. The figures are
// reported, never judged: the run fails (exit 1) only when the file is not
// written or differs from the preview.
//
//   bench_jpk_road [sales in March] [output folder]
#include "bench/BenchTools.h"
#include "foundation/Currency.h"
#include "foundation/DateTime.h"
#include "foundation/FileDialogs.h"
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/JpkVatGui.h"
#include "gui/declarations/JpkXmlConfirmWnd.h"
#include "gui/declarations/NewJpkVatWnd.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "tests/support/CompanyFixture.h"
#include "tests/support/ModalRuns.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

void AddMarch(Dbstorage::TZkDBStorage& store, int sales)
{
  using namespace Zkdataspace;
  TBook book;
  book.Year = 2019;
  book.VatTaxable = true;
  book.Company->FullName = QStringLiteral("Przedsiębiorstwo Handlowe");
  TBookMonth* march = book.Months->FindMonth(3);
  march->Status = MonthStatus::Open;
  for (int i = 0; i < sales; ++i) {
    TBookItem* entry = march->Items->AddNewItem();
    const TDateTime day = EncodeDate(2019, 3, i % 28 + 1);
    entry->EventDate = day;
    entry->EventDescription = QStringLiteral("Sprzedaż towarów");
    entry->DocumentSeqNo = QStringLiteral("FV %1/03/2019").arg(i + 1);
    entry->Account = BookAccount::Sales;
    entry->Amount = Currency::FromRaw(1234500 + 100 * i);
    entry->Customer->Name = QStringLiteral("Hurtownia Łódzka Sp. z o.o.");
    entry->Customer->Address = QStringLiteral("ul. Piotrkowska 1, 90-001 Łódź");
    entry->Customer->VatId = QStringLiteral("9512293374");
    TVatRecord& record = *entry->VatRecord;
    record.Qualification = VatQualification::Domestic;
    record.VatDate = day;
    record.InvoiceDate = day;
    record.ReceptionDate = day;
    record.SaleDate = day;
    TVatItem* item = record.Items->AddNewItem();
    item->Net = Currency::FromRaw(1234500 + 100 * i);
    item->Rate.SetValue(23.0);
    item->Vat = Currency::FromRaw((1234500 + 100 * i) * 23 / 100);
  }
  store.SaveObjectTree(&book);
}

}  // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int sales = argc > 1 ? std::atoi(argv[1]) : 100000;
  QTemporaryDir temporary;
  const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
  const QString path = QDir(folder).filePath(QStringLiteral("JPK_VAT_03_2019.xml"));

  TestSupport::TCompanyFixture company;
  QElapsedTimer timer;
  timer.start();
  AddMarch(company.Store(), sales);
  std::printf("store: %d sales of March 2019 saved in %lld ms\n", sales, static_cast<long long>(timer.elapsed()));
  std::fflush(stdout);

  TNewJpkVatWnd params;
  TJpkExecutionReportWnd report;
  TJpkXmlConfirmWnd preview;
  auto previous = SetFileDialogService(std::make_unique<Bench::TPathAnswer>(path));
  TestSupport::TScriptedModalRuns runs;
  qint64 toPreview = -1;
  double cpuStart = 0;
  double cpuToPreview = 0;
  QByteArray shown;
  runs.Actions.push_back([&timer, &cpuStart](TBaseForm& form) {
    auto& wnd = static_cast<TNewJpkVatWnd&>(form);
    wnd.TaxationPeriodFrame->CBMonth->setCurrentIndex(2);
    wnd.EFirstName->setText(QStringLiteral("Jan"));
    wnd.ELastName->setText(QStringLiteral("Kowalski"));
    wnd.EVatid->setText(QStringLiteral("5260250274"));
    timer.restart();
    cpuStart = Bench::CpuSeconds();
    wnd.BCreate->click();
  });
  runs.Actions.push_back([&](TBaseForm& form) {
    if (form.objectName() != QStringLiteral("JpkXmlConfirmWnd")) return;
    auto& wnd = static_cast<TJpkXmlConfirmWnd&>(form);
    wnd.grab();
    toPreview = timer.elapsed();
    cpuToPreview = Bench::CpuSeconds() - cpuStart;
    QFile file(wnd.TempFileName());
    if (file.open(QIODevice::ReadOnly)) shown = file.readAll();
    timer.restart();
    cpuStart = Bench::CpuSeconds();
    wnd.BConfirm->click();
  });
  TJpkVatGui driver(params, report, preview);
  const bool saved = driver.Run(nullptr);
  const qint64 toFile = timer.elapsed();
  const double cpuToFile = Bench::CpuSeconds() - cpuStart;
  SetFileDialogService(std::move(previous));

  QFile file(path);
  const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  const bool same = saved && !written.isEmpty() && written == shown;
  std::printf("from \"Utworz\" to the preview shown (target 5 s): %lld ms (processor %.0f ms; %.1f MB)\n",
              static_cast<long long>(toPreview), cpuToPreview * 1e3, written.size() / 1048576.0);
  std::printf("from \"Zatwierdz\" to the closed file: %lld ms (processor %.0f ms)\n", static_cast<long long>(toFile),
              cpuToFile * 1e3);
  std::printf("file equals the preview: %s\n", same ? "yes" : "NO");
  return same ? 0 : 1;
}
