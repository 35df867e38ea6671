// The result frame's header filters and sums over 50,000 rows of 20 columns
// in the shape of a year's ledger entries (6 amount columns): a load with
// header filters on every column, the values of every column taken, a filter
// change, the sums of a select-all, and keystrokes in a free-text panel
// filter. Prints the time of each step.
//
// Targets on the reference machine: header filters built over the whole
// result <= 1 s; the sums of a select-all <= 50 ms; a keystroke in a
// free-text filter (re-filter and repaint) <= 50 ms; on a column of 5,000
// distinct values, opening the value picker of a multi-value panel filter
// <= 200 ms and unticking one value (re-filter and repaint) <= 100 ms. The
// figures are reported, not judged: the program exits 1 only when a check
// fails (the free-text filter shows no row, or unticking a value does not
// take its rows out).
//
//   QT_QPA_PLATFORM=offscreen bench_select_result_frame_filters [rows]
#include "bench/SelectAnswerServer.h"
#include "datacore/SelectQuery.h"
#include "datacore/ServerInterfaces.h"
#include "gui/filters/ListAutoSearchFilterWnd.h"
#include "gui/filters/ListMultifilterWnd.h"
#include "gui/framework/lists/ListMultifilterPickerWnd.h"
#include "gui/framework/lists/ListHeaderMultifilterWnd.h"
#include "gui/framework/lists/SelectResultFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

#include <cstdio>
#include <cstdlib>

namespace {

using Bench::TBenchServer;

void Report(const char* step, const QElapsedTimer& timer)
{
  std::printf("%-52s %8.1f ms\n", step, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

}  // namespace

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
  TBenchServer server(rows);
  Network::SetDirectServer(&server);

  TSelectQuery query;
  query.SetOrderMode(0);
  query.ExecuteDefault();
  TSelectResultFrame frame;
  frame.resize(1200, 700);
  frame.FQuery = &query;
  frame.FIdColumn = 200;
  frame.FShowIdColumn = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  frame.FillColumnDecimals(2, Bench::Columns);
  frame.show();

  QElapsedTimer timer;
  timer.start();
  frame.LoadResult();
  Report("load without header filters", timer);

  // Filters compare display texts, so a load with filters formats every cell.
  frame.FOnFormatCell = [](TSelectResultFrame*, TSelectResult*, int, int, bool&) {};
  timer.restart();
  frame.LoadResult();
  Report("load formatting every cell", timer);
  frame.FOnFormatCell = nullptr;

  frame.FHeaderFilters = true;
  timer.restart();
  frame.LoadResult();
  Report("load building a header filter on every column", timer);
  std::printf("header filters %d\n", frame.GetHeaderFilterCount());

  timer.restart();
  frame.LoadResult();
  Report("reload keeping the header filters", timer);

  // A header filter takes its column's values when first asked (the picker).
  auto* window = qobject_cast<TListHeaderMultifilterWnd*>(frame.GetHeaderFilter(4)->FWnd);
  timer.restart();
  window->GetValueCount();
  Report("values of the first column asked (formats that column)", timer);
  timer.restart();
  for (int n = 0; n < frame.GetHeaderFilterCount(); ++n) frame.GetHeaderFilter(n)->FWnd->GetValueCount();
  Report("values of the other 19 columns", timer);
  QStringList excluded;
  for (int i = 0; i < window->GetValueCount() / 3; ++i) excluded << window->GetValue(i);
  window->RestoreState(excluded, window->GetValueCount(), false);
  timer.restart();
  frame.FiltersChanged();
  Report("filter change (a third of a text column's values out)", timer);
  std::printf("rows shown %d of %d\n", frame.GetRecordCount(), rows);
  window->RestoreState({}, 0, true);
  frame.FiltersChanged();

  timer.restart();
  frame.SelectAll();
  Report("select all (the sums follow the selection)", timer);
  timer.restart();
  frame.UpdateSums();
  Report("sums of the selection, 6 amount columns", timer);
  std::printf("sum cells %zu, selected %d\n", frame.FSumCells.size(), frame.GetSelectedCount());

  // A list with a free-text filter on its panel over a counterparty column:
  // every keystroke re-filters the whole result and repaints the list.
  frame.FHeaderFilters = false;
  frame.FShowSums = false;
  TListAutoSearchFilterWnd search;
  frame.AddFilter(204, 0, &search, 0);
  frame.LoadResult();
  frame.ClearSelection();
  double slowest = 0;
  bool held = true;
  const QString typed = QStringLiteral("nr 12");
  for (int k = 0; k <= typed.size(); ++k) {
    timer.restart();
    if (k < typed.size())
      search.EValue->insert(typed.mid(k, 1));
    else
      search.EValue->backspace();
    frame.List->viewport()->repaint();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    slowest = std::max(slowest, ms);
    std::printf("keystroke %d in the free-text filter (\"%s\"): %8.1f ms, rows shown %d\n", k + 1,
                qPrintable(search.EValue->text()), ms, frame.GetRecordCount());
    held = held && frame.GetRecordCount() > 0;
  }
  std::printf("slowest keystroke %.1f ms (target 50 ms)\n", slowest);
  frame.RemoveFilter(204);

  // A multi-value panel filter over a counterparty column (5,000 distinct
  // values), switched on with every value ticked.
  TListMultifilterWnd multi;
  frame.AddFilter(205, 0, &multi, 0);
  timer.restart();
  frame.LoadResult();
  Report("load with a multi-value panel filter", timer);
  multi.Dict().CheckAll();
  multi.SetFilterOn(true);
  std::printf("distinct values %d\n", multi.GetValueCount());
  TListMultifilterPickerWnd picker;
  timer.restart();
  picker.LoadItems(multi.Dict());
  picker.show();
  QCoreApplication::processEvents();
  const double opening = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  std::printf("%-52s %8.1f ms (target 200 ms)\n", "opening the picker", opening);
  picker.hide();
  const int allTicked = frame.GetRecordCount();
  timer.restart();
  multi.Dict().Items()[1].Checked = false;
  multi.Dict().RebuildViews();
  frame.FiltersChanged();
  frame.List->viewport()->repaint();
  const double unticking = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  std::printf("%-52s %8.1f ms (target 100 ms), rows shown %d\n", "unticking one value", unticking,
              frame.GetRecordCount());
  held = held && frame.GetRecordCount() < allTicked;
  frame.RemoveFilter(205);
  Network::SetDirectServer(nullptr);
  std::printf(held ? "all checks held\n" : "A CHECK FAILED\n");
  return held ? 0 : 1;
}
