// What the ledger month printout costs for a month of 1,000 entries: the
// script's probe and pages, then the first page drawn as a preview picture,
// then every page drawn into a vector PDF.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_book_month [entries]
#include "bench/BenchClock.h"
#include "datacore/DataObjectFactory.h"
#include "foundation/DateTime.h"
#include "ledger/Book.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"
#include "ledger/Company.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/ZkDataObjectFactory.h"
#include "foundation/MySettingsLayouts.h"
#include "platform/Folivar.h"
#include "printing/BookMonthScript.h"
#include "printing/PrinterService.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using namespace Zkdataspace;
using TClockType = std::chrono::steady_clock;

double MillisecondsSince(TClockType::time_point start)
{
  return std::chrono::duration<double, std::milli>(TClockType::now() - start).count();
}

// NextPdfPage gets no writer passed in, so it finds it here. main sets this before Folivar_Render,
// and it points to a local of the PDF block, so it is valid only until that block ends.
QPdfWriter* Writer = nullptr;
bool NextPdfPage(PAGEBREAKPARAMS&) { return Writer->newPage(); }

// Sets the page layout first, since Make runs with it, then joins the script's output lines into
// one UTF-8 document. main calls this once for the preview and again for the PDF, so each timing
// carries the cost of its own script run.
QByteArray MonthMarkup(TBookMonth& month)
{
  TBookMonthScript script;
  // The book layout's defaults.
  script.PageLayout().SetFontName(QStringLiteral("Times New Roman"));
  script.PageLayout().SetFontSize(7);
  script.PageLayout().SetMarginTop(15);
  script.PageLayout().SetMarginBottom(15);
  script.PageLayout().SetMarginLeft(10);
  script.PageLayout().SetMarginRight(10);
  script.Month = &month;
  QStringList out;
  script.Make(out);
  return out.join(QStringLiteral("\r\n")).toUtf8();
}

// Loads and lays out the markup for an A4 landscape sheet.
TFolivarObject Laid(const QByteArray& markup)
{
  // The caller owns the returned object and must release it with Folivar_FreeObject. The three
  // calls below build on one another: load the markup, build its tree, split it into pages.
  const TFolivarObject object = Folivar_CreateObject();
  FOLIVAR request;
  request.lpXMLBuffer = markup.constData();
  request.nXMLBufferSize = quint32(markup.size());
  request.uResolution = 600;
  // The sheet in dots at 600 per inch: 297 mm / 25.4 * 600 = 7016 wide and 210 mm / 25.4 * 600 =
  // 4961 high.
  request.uPhysicalWidth = 7016;
  request.uPhysicalHeight = 4961;
  Folivar_LoadXML(object, request);
  Folivar_BuildTree(object, request);
  Folivar_Paginate(object, request);
  return object;
}

}  // namespace

int main(int argc, char** argv)
{
  QGuiApplication app(argc, argv);
  // An argument that is not a number gives 0, and the month then stays empty.
  const int entries = argc > 1 ? std::atoi(argv[1]) : 1000;
  RegisterDataObjectFactory(&ZkDataObjectFactory());
  SetPrinterService(std::make_unique<TFakePrinterService>());
  TBook book;
  book.Year = 2019;
  book.Company->FullName = QStringLiteral("Firma Handlowa");
  TBookMonth& month = *book.Months->FindMonth(5);
  month.Status = MonthStatus::Open;
  const std::uint32_t accounts[] = {BookAccount::Sales, BookAccount::GoodsAcquisition, BookAccount::OtherExpenses};
  for (int i = 0; i < entries; ++i) {
    TBookItem* entry = month.Items->AddNewItem();
    // May has 31 days, so the dates run from the 1st (i = 0) to the 31st (i = 30) and start over
    // at i = 31, which leaves the entries out of date order.
    entry->EventDate = EncodeDate(2019, 5, i % 31 + 1);
    entry->DocumentSeqNo = QStringLiteral("FV %1/05/2019").arg(i + 1);
    entry->EventDescription = QStringLiteral("Zakup towarów handlowych według faktury");
    entry->Amount = Currency::FromRaw(1234500 + 137 * i);
    entry->Account = accounts[i % 3];
    entry->Customer->Name = QStringLiteral("Hurtownia %1 Sp. z o.o.").arg(i % 40);
    entry->Customer->Address = QStringLiteral("ul. Polna %1, 00-950 Warszawa").arg(i % 90);
    entry->Inserted = true;
  }
  book.Months->RenumberAllPositions();

  double cpu = Bench::CpuMilliseconds();
  auto start = TClockType::now();
  const QByteArray markup = MonthMarkup(month);
  // The clock is not restarted here, so the preview time below includes this script time as well
  // as layout and drawing.
  const double make = MillisecondsSince(start);
  TFolivarObject object = Laid(markup);
  // The same A4 landscape sheet at 150 dots per inch, a quarter of the layout's 600: 7016 / 4 =
  // 1754 and 4961 / 4 = 1240. The drawing resolution below has to match this size.
  QImage image(1754, 1240, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    FOLIVAR draw;
    draw.hCanvas = &painter;
    draw.uResolution = 150;
    draw.uFirstPage = draw.uLastPage = 1;
    Folivar_RenderRange(object, draw);
  }
  const double preview = MillisecondsSince(start);
  const double previewCpu = Bench::CpuMilliseconds() - cpu;
  // The count has to be read before the object is freed.
  const quint32 pages = Folivar_GetPageCount(object);
  Folivar_FreeObject(object);

  QTemporaryDir dir;
  cpu = Bench::CpuMilliseconds();
  // The block ends before the time is taken, so the painter and then the writer are destroyed
  // inside the measured span and finishing the PDF file is counted.
  start = TClockType::now();
  {
    const QByteArray again = MonthMarkup(month);
    object = Laid(again);
    QPdfWriter writer(dir.filePath(QStringLiteral("month.pdf")));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    // The script's layout already has its own margins, so the writer adds none.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    Writer = &writer;
    QPainter painter(&writer);
    FOLIVAR draw;
    draw.hCanvas = &painter;
    draw.lpPageBreakProc = NextPdfPage;
    Folivar_Render(object, draw);
    Folivar_FreeObject(object);
  }
  const double pdf = MillisecondsSince(start);
  const double pdfCpu = Bench::CpuMilliseconds() - cpu;

  std::printf("entries %d, markup %lld bytes, pages %u\n", entries, static_cast<long long>(markup.size()), pages);
  std::printf("script with its probe %8.1f ms\n", make);
  // The limits are only printed for comparison; exceeding them does not change the exit code.
  std::printf("first preview page    %8.1f ms, processor %8.1f ms (limit 500)\n", preview, previewCpu);
  std::printf("all pages to PDF      %8.1f ms, processor %8.1f ms (limit 2000)\n", pdf, pdfCpu);
  return 0;
}
