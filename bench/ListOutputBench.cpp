// A list window's file outputs over 50,000 rows of 20 columns (the select
// benchmarks' stand-in server): the CSV text, the spreadsheet XML and the
// HTML page, each from the collection of the rows to the closed file, and a
// PDF table of 10,000 rows. Prints the time of each step; exits 0 when every
// file was written with every row.
//
// Targets on the reference machine: CSV <= 1 s, spreadsheet and HTML <= 2 s
// each, the PDF table of 10,000 rows <= 5 s.
//
//   QT_QPA_PLATFORM=offscreen bench_list_output [rows] [copy of the PDF]
#include "bench/BenchClock.h"
#include "bench/SelectAnswerServer.h"
#include "datacore/SelectQuery.h"
#include "datacore/ServerInterfaces.h"
#include "gui/framework/lists/ObjectListBaseWnd.h"
#include "gui/framework/lists/OutputLines.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "platform/AtomicFile.h"
#include "printing/Printing.h"
#include "printing/TableScript.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Wall-clock and processor time of a step: on a busy machine the wall clock
// also counts the time other processes had the processor.
class TStopwatch {
public:
  TStopwatch() { restart(); }
  void restart()
  {
    FWall.start();
    FCpu = Bench::CpuMilliseconds();
  }
  QElapsedTimer FWall;
  double FCpu = 0;
};

void Report(const char* step, const TStopwatch& timer)
{
  std::printf("%-44s %8.1f ms wall %8.1f ms cpu\n", step, static_cast<double>(timer.FWall.nsecsElapsed()) / 1e6,
              Bench::CpuMilliseconds() - timer.FCpu);
}

// The table of the list's rows in one output form, written to the path;
// the number of cells.
qsizetype WriteTable(TObjectListBaseWnd& list, TTableScriptType form, const QString& path)
{
  QStringList fields;
  QStringList output;
  TTableScriptParams params;
  params.OutputForm = form;
  InitTableScriptParams(params);
  params.Fields = &fields;
  params.Output = &output;
  list.FillTableScriptParams(params, nullptr);
  const qsizetype cells = fields.size();
  if (!MakeTableScript(params)) return 0;
  Platform::TAtomicFile file(path);
  WriteOutputLines(file, output, form == tsXLS);
  file.Commit();
  return cells;
}

}  // namespace

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
  Bench::TBenchServer server(rows);
  Network::SetDirectServer(&server);
  QTemporaryDir folder;
  bool held = folder.isValid();

  TObjectListBaseWnd list;
  list.setWindowTitle(QStringLiteral("Zestawienie"));
  list.FQuery->SetOrderMode(0);
  list.SelectResultFrame->FIdColumn = 200;
  list.ExecuteQuery();
  list.ShowQueryResult();
  const int columns = list.FQuery->Result->GetColumnCount();

  TStopwatch timer;
  QList<QByteArray> lines;
  TSelectResultFrameCsvSettings settings;
  settings.FHeaderRow = true;
  list.SelectResultFrame->WriteRowsAsText(lines, settings);
  Platform::TAtomicFile csv(folder.filePath(QStringLiteral("lista.csv")));
  WriteOutputLines(csv, lines);
  csv.Commit();
  Report("CSV, to the closed file", timer);
  held = held && lines.size() == rows + 1;

  timer.restart();
  const qsizetype xlsCells = WriteTable(list, tsXLS, folder.filePath(QStringLiteral("lista.xls")));
  Report("spreadsheet XML, to the closed file", timer);
  timer.restart();
  const qsizetype htmlCells = WriteTable(list, tsHTML, folder.filePath(QStringLiteral("lista.html")));
  Report("HTML, to the closed file", timer);
  // Every shown column (all but the id column) of the heading row and rows.
  const qsizetype expected = static_cast<qsizetype>(rows + 1) * (columns - 1);
  held = held && xlsCells == expected && htmlCells == expected;

  // The PDF table of the first 10,000 rows.
  const int pdfRows = std::min(rows, 10000);
  Bench::TBenchServer pdfServer(pdfRows);
  Network::SetDirectServer(&pdfServer);
  list.ExecuteQuery();
  list.ShowQueryResult();
  timer.restart();
  QStringList fields;
  QStringList output;
  TTableScriptParams params;
  params.OutputForm = tsPDF;
  InitTableScriptParams(params);
  params.Fields = &fields;
  params.Output = &output;
  list.FillTableScriptParams(params, nullptr);
  list.ApplyReportPageSettings(params);
  held = MakeTableScript(params) && held;
  TPDFParams pdf;
  InitPDFParams(pdf);
  const QString pdfPath = folder.filePath(QStringLiteral("lista.pdf"));
  held = SaveDocumentToPDF(output, pdfPath, pdf, false) && held;
  Report("PDF table of 10,000 rows, to the closed file", timer);
  held = held && QFile(pdfPath).size() > 0;
  // A copy of the PDF for a look at its pages, when asked for.
  if (argc > 2) {
    QFile::remove(QString::fromLocal8Bit(argv[2]));
    held = QFile::copy(pdfPath, QString::fromLocal8Bit(argv[2])) && held;
  }

  std::printf("rows %d, columns %d, %s\n", rows, columns, held ? "checks held" : "CHECKS FAILED");
  Network::SetDirectServer(nullptr);
  return held ? 0 : 1;
}
