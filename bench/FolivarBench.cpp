// What the document renderer costs on a long list printout: the table
// printout of 1,000 rows of five columns is read and paginated, its first
// page drawn into a 150 dpi picture, and all its pages drawn into a vector
// PDF.
//
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_folivar [rows]
#include "bench/BenchClock.h"
#include "platform/Folivar.h"
#include "printing/PrinterService.h"
#include "printing/TableScript.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using TClockType = std::chrono::steady_clock;

double MillisecondsSince(TClockType::time_point start)
{
  return std::chrono::duration<double, std::milli>(TClockType::now() - start).count();
}

// The page-break callback gets nothing but its PAGEBREAKPARAMS, so the PDF being written reaches
// it through this pointer. It must be set before Folivar_Render runs, and it is valid only while
// main's local writer lives.
QPdfWriter* Writer = nullptr;

// Passes on newPage's result, so a page the writer could not start is reported to the renderer as
// false.
bool NextPdfPage(PAGEBREAKPARAMS&) { return Writer->newPage(); }

// Cells go into one flat list, row after row with the headings first: five columns and 1,000 rows
// make 5,005 strings. The script's lines are joined into the UTF-8 markup the renderer reads.
QByteArray TableDocument(int rows)
{
  SetPrinterService(std::make_unique<TFakePrinterService>());
  QStringList fields{QStringLiteral("L.p."), QStringLiteral("Data"), QStringLiteral("Kontrahent"),
                     QStringLiteral("Opis"), QStringLiteral("Kwota")};
  // Every value follows from the row number, so each run measures the same text. Row 1000 gets
  // 21-03-2019, contractor 30 and 38000,00; the remainder by 28 keeps the day within 1 to 28.
  for (int i = 1; i <= rows; ++i)
    fields << QString::number(i) << QStringLiteral("%1-03-2019").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
           << QStringLiteral("Przedsiębiorstwo Handlowe nr %1 Sp. z o.o.").arg(i % 97)
           << QStringLiteral("Zakup materiałów biurowych i usług transportowych")
           << QStringLiteral("%1,%2").arg(1000 + i * 37).arg(i % 100, 2, 10, QLatin1Char('0'));
  QStringList out;
  TTableScriptParams params;
  InitTableScriptParams(params);
  // The parameters point to these local lists, so both must outlive MakeTableScript.
  params.Fields = &fields;
  params.Output = &out;
  params.ColCount = 5;
  params.ColWidths = {0.6, 1.2, 3, 3, 1.2};
  params.ColAligns = {1, 1, 0, 0, 2};
  params.Title = QStringLiteral("Zestawienie dokumentów");
  params.Header = QStringLiteral("#pagenum#");
  params.OutputForm = tsPDF;
  MakeTableScript(params);
  return out.join(QStringLiteral("\r\n")).toUtf8();
}

}  // namespace

int main(int argc, char** argv)
{
  QGuiApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000;
  const QByteArray markup = TableDocument(rows);

  // The markup is already built here, so generating it is not part of the measured time.
  double cpu = Bench::CpuMilliseconds();
  auto start = TClockType::now();
  const TFolivarObject object = Folivar_CreateObject();
  FOLIVAR request;
  // The request borrows the markup's bytes without owning them; markup lives to the end of main.
  request.lpXMLBuffer = markup.constData();
  request.nXMLBufferSize = quint32(markup.size());
  request.uResolution = 600;
  // A4 at 600 dots per inch: 210 mm / 25.4 * 600 is about 4961, and 297 mm gives 7016.
  request.uPhysicalWidth = 4961;
  request.uPhysicalHeight = 7016;
  // The steps run in this order and stop at the first that fails, since each works on what the one
  // before left in the object.
  if (!Folivar_LoadXML(object, request) || !Folivar_BuildTree(object, request) || !Folivar_Paginate(object, request)) {
    std::fprintf(stderr, "the document was not read\n");
    return 1;
  }
  const double paginate = MillisecondsSince(start);
  const double paginateCpu = Bench::CpuMilliseconds() - cpu;
  cpu = Bench::CpuMilliseconds();
  const quint32 pages = Folivar_GetPageCount(object);

  start = TClockType::now();
  // The same A4 sheet at 150 dpi, a quarter of the paginated width and height. A new QImage holds
  // undefined pixels, hence the white fill.
  QImage image(1240, 1754, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    FOLIVAR draw;
    draw.hCanvas = &painter;
    draw.uResolution = 150;
    draw.uFirstPage = draw.uLastPage = 1;
    Folivar_RenderRange(object, draw);
  }
  const double firstPage = MillisecondsSince(start);
  const double firstPageCpu = Bench::CpuMilliseconds() - cpu;

  QTemporaryDir dir;
  cpu = Bench::CpuMilliseconds();
  start = TClockType::now();
  {
    // The block ends the painter, then the writer, so the PDF is complete before its time is taken
    // and its size read.
    QPdfWriter writer(dir.filePath(QStringLiteral("bench.pdf")));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Set before the painter begins, because the resolution cannot change while painting.
    writer.setResolution(1200);
    Writer = &writer;
    QPainter painter(&writer);
    FOLIVAR draw;
    draw.hCanvas = &painter;
    draw.lpPageBreakProc = NextPdfPage;
    Folivar_Render(object, draw);
  }
  const double pdf = MillisecondsSince(start);
  const double pdfCpu = Bench::CpuMilliseconds() - cpu;
  const qint64 pdfSize = QFileInfo(dir.filePath(QStringLiteral("bench.pdf"))).size();
  // Both drawings use the one paginated object, so it is released only after the last.
  Folivar_FreeObject(object);

  std::printf("rows %d, markup %lld bytes, pages %u\n", rows, static_cast<long long>(markup.size()), pages);
  // The limits are printed for the reader and not checked: a slow run still exits with 0.
  std::printf("parse and paginate   %8.1f ms, processor %8.1f ms (limit 300)\n", paginate, paginateCpu);
  std::printf("first page drawn     %8.1f ms, processor %8.1f ms (limit 100)\n", firstPage, firstPageCpu);
  std::printf("all pages to PDF     %8.1f ms, processor %8.1f ms (limit 1000), %lld bytes\n", pdf, pdfCpu,
              static_cast<long long>(pdfSize));
  return 0;
}
