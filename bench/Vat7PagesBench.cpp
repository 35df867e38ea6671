// One keystroke in an amount of the VAT-7 declaration's output tax page, as
// the declaration window handles it: the page reads itself back and shows
// itself again, and the window's refresh of the other pages is simulated by
// showing the input and payable tax pages again. All three pages of version
// 18 stand in one shown window, every amount filled, and the window is
// repainted after each keystroke. Reports the time per keystroke (median,
// 95th percentile, worst), marked "OVER THE TARGET" when the 95th percentile
// passes 16 ms; fails only when the pages did not follow every keystroke.
//
//   bench_vat7_pages [keystrokes]
#include "declarations/Vat7.h"
#include "foundation/FormatSettings.h"
#include "gui/declarations/Vat7AmountFrames.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int keystrokes = argc > 1 ? std::max(20, std::atoi(argv[1])) : 400;
  TFormatSettings polish;
  polish.DecimalSeparator = u',';
  polish.ThousandSeparator = QChar(0xA0);
  TScopedFormatSettings settings(polish);

  using namespace Zkdataspace;
  TVat7_v18 declaration;
  for (int f = 0; f < static_cast<int>(TVat7Field::Count); ++f)
    if (TCurrencyProperty* amount = declaration.Vat7Data->Amount(static_cast<TVat7Field>(f)))
      amount->SetValue(Currency::FromRaw((12345 + f * 1001) * Currency::Scale));

  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* output = new TVat7_v18OutputTaxFrame(&window);
  auto* input = new TVat7_v18InputTaxFrame(&window);
  auto* payable = new TVat7_v18PayableTaxFrame(&window);
  for (TVat7AmountFrame* frame : {static_cast<TVat7AmountFrame*>(output), static_cast<TVat7AmountFrame*>(input),
                                  static_cast<TVat7AmountFrame*>(payable)}) {
    layout->addWidget(frame);
    frame->SetDeclaration(&declaration);
    frame->ShowValues(true);
  }
  int refreshes = 0;
  output->FOnChange = [&](TVat7AmountFrame* sender) {
    sender->ReadValues();
    input->ShowValues(true);
    payable->ShowValues(true);
    ++refreshes;
  };
  window.show();
  QApplication::setActiveWindow(&window);
  QLineEdit* edit = output->Edit(20);
  edit->setFocus();
  edit->selectAll();
  QApplication::processEvents();

  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(keystrokes));
  QElapsedTimer timer;
  for (int i = 0; i < keystrokes; ++i) {
    // Eight digits typed, then eight taken back, over and over.
    const bool back = (i / 8) % 2 == 1;
    timer.start();
    if (back)
      QTest::keyClick(edit, Qt::Key_Backspace);
    else
      QTest::keyClick(edit, static_cast<char>('1' + i % 8));
    window.repaint();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  const double p95 = times[times.size() * 95 / 100];
  const double worst = times.back();
  const bool followed = refreshes == keystrokes && output->Edit(41)->text() == Vat7AmountText(declaration.GetTotalOutputTax());
  std::printf("vat7 pages: %d keystrokes, median %.2f ms, 95th percentile %.2f ms, worst %.2f ms (limit 16 ms)%s%s\n",
              keystrokes, median, p95, worst, p95 <= 16.0 ? "" : "  OVER THE TARGET",
              followed ? "" : "; the pages did not follow every keystroke");
  // The figures are reported, not judged: only a check that failed fails the run.
  return followed ? 0 : 1;
}
