#pragma once
// What the tests of preview, printing and PDF output share: the built-in
// texts of the windows, a fake printer at a low resolution (pages stay
// small), documents of a number of pages, and the outside PDF tools.
#include "foundation/GuiTalvero.h"
#include "gui/framework/edit/ObjectBaseWnd.h"
#include "printing/PrinterService.h"
#include "tests/foundation/WindowTestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

// A fake printer in place for a test's lifetime; the test reaches it.
class TFakePrinterInPlace {
public:
  explicit TFakePrinterInPlace(double widthMm = 210, double heightMm = 297, int dpi = 40)
  {
    auto printer = std::make_unique<TFakePrinterService>(widthMm, heightMm, dpi);
    Fake = printer.get();
    FPrevious = SetPrinterService(std::move(printer));
  }
  ~TFakePrinterInPlace() { SetPrinterService(std::move(FPrevious)); }
  TFakePrinterInPlace(const TFakePrinterInPlace&) = delete;
  TFakePrinterInPlace& operator=(const TFakePrinterInPlace&) = delete;

  TFakePrinterService* Fake = nullptr;

private:
  std::unique_ptr<TPrinterService> FPrevious;
};

// A document of `pages` pages whose page takes the sheet's size; page n
// reads "Strona numer n".
inline QStringList PagesDocument(int pages, const QString& title = QStringLiteral("Zestawienie testowe"))
{
  QStringList lines{QStringLiteral("<document><head><title>") + title + QStringLiteral("</title></head>"),
                    QStringLiteral("<page padding-left=\"20mm\" padding-top=\"20mm\" padding-right=\"20mm\" "
                                   "padding-bottom=\"20mm\" fontface=\"Arial\" fontsize=\"14\"/>"),
                    QStringLiteral("<body>")};
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) lines << QStringLiteral("<pagebreak/>");
    lines << QStringLiteral("<p>Strona numer %1</p>").arg(page);
  }
  lines << QStringLiteral("</body></document>");
  return lines;
}

// Runs an outside tool; its standard output, and its exit code in `code`.
inline QString RunTool(const QString& program, const QStringList& arguments, int* code = nullptr)
{
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(60000);
  if (code) *code = process.exitCode();
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

inline bool HasTool(const char* program)
{
  return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty();
}

#define SKIP_WITHOUT_TOOL(program)                                                         \
  if (!HasTool(program)) GTEST_SKIP() << program " is not installed on this machine"

// The dark pixels of a page picture: a page with text has some.
inline int DarkPixels(const QImage& page)
{
  int dark = 0;
  const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < gray.height(); ++y) {
    const uchar* line = gray.constScanLine(y);
    for (int x = 0; x < gray.width(); ++x) dark += line[x] < 128;
  }
  return dark;
}

// An edit window whose printout is a two-page document.
class TPrintedWnd : public TObjectBaseWnd {
public:
  bool SaveObject() override { return true; }
  bool ControlsToObject(bool) override { return true; }
  void MakePrintScript(QStringList& lines) override { lines = PagesDocument(2); }
};
