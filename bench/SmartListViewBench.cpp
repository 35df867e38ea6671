// Fills the editable grid with 1,000 rows of 10 columns the way an item
// frame refreshes its rows (inside BeginUpdate and EndUpdate, every value
// written through Values), paints it, then types one character into a number
// cell of that grid and reports the time of each step.
//
//   bench_smart_list_view [rows]
#include "bench/BenchClock.h"
#include "gui/framework/grid/SmartListView.h"

#include "foundation/DateTime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <ctime>

namespace {

// The position here is the column index that SetValues and Cells use: 3 is the dtFloat column
// typed into later, and 9 (dtActions) gets no value.
constexpr TDataType Types[] = {dtCheck, dtStr, dtInt, dtFloat, dtCurr, dtDate, dtBool, dtText, dtStr, dtActions};

// Clears before adding, so a repeated call ends with the same row count instead of piling rows up.
void RefreshRows(TSmartListView& list, int rows)
{
  list.BeginUpdate();
  list.Clear();
  for (int r = 0; r < rows; ++r) {
    TSmartListItem* item = list.Items()->Add();
    item->SetValues(0, VarBool(r % 3 == 0));
    item->SetValues(1, QStringLiteral("Faktura %1/2026").arg(r));
    item->SetValues(2, r);
    item->SetValues(3, r * 1.25);
    // The cast comes before the multiplication because a 32-bit product would overflow from row
    // 17395 on.
    item->SetValues(4, Currency::FromRaw(static_cast<std::int64_t>(r) * 123456));
    // Days stop at 28 so that the date exists in every month; row 30 gives 3 July 2026.
    item->SetValues(5, TMultiVar::FromDateTime(EncodeDate(2026, 1 + r % 12, 1 + r % 28)));
    item->SetValues(6, VarBool(r % 2 == 0));
    item->SetValues(7, QStringLiteral("Uwagi\r\ndo pozycji"));
    item->SetValues(8, QStringLiteral("Kontrahent %1").arg(r % 50));
  }
  list.EndUpdate();
}

}  // namespace

int main(int argc, char** argv)
{
  // Must precede the QApplication constructor, which picks the platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000;
  TSmartListView list;
  for (const TDataType type : Types) {
    TSmartListColumn* column = list.Columns()->Add();
    column->SetDataType(type);
    column->SetWidth(90);
  }
  list.resize(1000, 600);
  list.show();
  // Handles the pending show and layout events now, outside the first timed pass.
  QApplication::processEvents();

  // The first pass fills an empty list; the later two also pay for clearing the previous rows.
  for (int pass = 0; pass < 3; ++pass) {
    QElapsedTimer timer;
    timer.start();
    const double cpu = Bench::ThreadCpuMilliseconds();
    RefreshRows(list, rows);
    // repaint() paints at once, where update() would leave the painting until after the clock is
    // read.
    list.viewport()->repaint();
    std::printf("RefreshRows %d x %d with painting: %.1f ms CPU, %.1f ms wall\n", rows, 10, Bench::ThreadCpuMilliseconds() - cpu,
                timer.nsecsElapsed() / 1e6);
  }

  TSmartListItem* middle = list.Items()->Items(rows / 2);
  middle->ScrollIntoView();
  list.activateWindow();
  middle->Cells(3)->SetFocus();
  auto* edit = qobject_cast<QLineEdit*>(middle->Cells(3)->Control());
  if (!edit) {
    std::printf("no editor\n");
    return 1;
  }
  // Drops any selection, so the digits go in ahead of the existing text rather than replacing it.
  edit->setCursorPosition(0);
  std::vector<double> times;
  for (int key = 0; key < 21; ++key) {
    const double cpu = Bench::ThreadCpuMilliseconds();
    // Cycles through the digits 1 to 9; key 9 types 1 again.
    QTest::keyClick(edit, static_cast<Qt::Key>(Qt::Key_1 + key % 9));
    list.viewport()->repaint();
    times.push_back(Bench::ThreadCpuMilliseconds() - cpu);
  }
  // Sorting puts the best first and the worst last; with 21 samples, index 10 is the exact median.
  std::sort(times.begin(), times.end());
  std::printf("One keystroke in a number cell, with painting (CPU): median %.2f ms, best %.2f ms, worst %.2f ms\n",
              times[times.size() / 2], times.front(), times.back());
  return 0;
}
