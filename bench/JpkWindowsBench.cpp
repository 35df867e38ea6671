// The JPK windows on large inputs: the problems report filled with 20,000
// lines and painted, and the XML preview of a 30 MB document written to its
// temporary file and shown. Reports the wall time of each.
//
//   bench_jpk_windows [report lines] [document MB]
#include "gui/declarations/JpkExecutionReportWnd.h"
#include "gui/declarations/JpkXmlConfirmWnd.h"
#include "xsd/XsdLines.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int lines = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int megabytes = argc > 2 ? std::atoi(argv[2]) : 30;

  QStringList messages;
  for (int i = 0; i < lines; ++i)
    messages << QStringLiteral("Wiersz %1: wartość \"FV %1/2019\" elementu DowodSprzedazy nie jest zgodna z typem").arg(i);
  TJpkExecutionReportWnd report;
  QElapsedTimer timer;
  timer.start();
  report.FMessages = &messages;
  report.LoadMessages();
  report.show();
  report.grab();
  std::printf("report: %d lines shown in %lld ms (limit 500)\n", lines, static_cast<long long>(timer.elapsed()));

  TXsdLines document;
  document.AddLine("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  const QByteArray row = QByteArrayLiteral(
      "<tns:NazwaKontrahenta>Przedsi\xc4\x99""biorstwo Handlowe \xc5\x81\xc3\xb3""d\xc5\xba &amp; Sp\xc3\xb3\xc5\x82ka</tns:NazwaKontrahenta>");
  while (document.Text().size() < qsizetype(megabytes) * 1024 * 1024) document.AddLine(row);
  TJpkXmlConfirmWnd preview;
  timer.restart();
  preview.ShowDocument(document);
  const qint64 written = timer.elapsed();
  preview.show();
  preview.grab();
  std::printf("preview: %.1f MB written and shown in %lld ms (limit 2000; %lld ms until shown)\n",
              document.Text().size() / 1048576.0, static_cast<long long>(timer.elapsed()),
              static_cast<long long>(written));
  preview.close();
  return 0;
}
