#pragma once
// TPanelPeriodFilterWnd: a date-column filter whose period is picked from a
// tree (attached with the date-range kind): "Wszystkie", "Rok" with one node
// per year (its twelve months, then its four quarters) and "Specjalne" with
// ten periods counted from today (this and last year, quarter, month and
// week, today and yesterday). The chosen node's values are its period's
// first and last day as "yyyy-mm-dd"; the three top nodes span 30 December
// 1899 .. 1 January 2100. The years come from the column's dates or from a
// range the owner hands in, the current year always among them.
//
// The tree is built once; later loads only add and remove year nodes. The
// presets follow the day: a tree loaded, shown or clicked on another day
// than the one its presets were worked out for works them out anew, keeping
// the chosen node. The window owns every period record it made, until it
// goes. TPanelPeriodFilterFrame holds the window on a side panel. Nothing
// here throws or shows a message.
#include "foundation/DateTime.h"
#include "gui/framework/lists/ListFilter.h"

#include <QFrame>

#include <cstdint>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

class TPanelPeriodFilterWnd : public TListFilterBaseFrame {
  Q_OBJECT
public:
  // The period of a node. Kinds: 0 the top nodes, 1 this year, 2 this
  // quarter, 3 this month, 4 this week, 5 today, 6 last year, 7 last quarter,
  // 8 last month, 9 last week, 10 yesterday, 11 a year, 12 a quarter of a
  // year, 13 a month of a year.
  struct TPeriod {
    TDateTime From = 0;
    TDateTime To = 0;
    std::int32_t Kind = 0;
  };

  explicit TPanelPeriodFilterWnd(QWidget* parent = nullptr);
  ~TPanelPeriodFilterWnd() override;

  // On unless the tree is empty or "Wszystkie" is chosen.
  bool IsFilterOn() const override;
  // Chooses "Dzisiaj" (on) or "Wszystkie" (off); fires nothing.
  void SetFilterOn(bool on) override;
  int GetValueCount() const override { return 2; }
  QString GetValue(int index) const override;
  int GetExcludedValueCount() const override { return 0; }
  QString GetExcludedValue(int) const override { return {}; }
  void SetReadOnly(bool) override {}
  QString GetDescription() const override { return {}; }
  void SetDescription(const QString&) override {}
  // Takes the years anew (the current one, then those of the column or of
  // the range) and brings the tree in line; a result without the column
  // leaves the tree as it was.
  void LoadColumnValues(const TSelectResult& result, std::int32_t columnId) override;
  void SetValue(const QString&) override {}
  void ClearValue() override {}

  // A year node under "Rok", with its months and quarters.
  virtual QTreeWidgetItem* AddYearNode(std::uint16_t year);
  // Builds the whole tree the first time; later only the year nodes.
  virtual void BuildTree();
  // The chosen period for the titles of printed lists: a year ("2019"), a
  // month or quarter with its year ("Styczeń 2019"), a period counted from
  // today with its days ("Bieżący miesiąc (01-12-2026 - 31-12-2026)");
  // empty while all dates are chosen.
  virtual QString GetPeriodText() const;
  // The chosen node's kind; 0 when none is chosen.
  virtual std::int32_t GetPeriodKind() const;
  // Chooses the (last) node of the kind, none when no node has it, and
  // fires FOnChange once; kind 0 does nothing.
  virtual void SelectPeriodKind(std::int32_t kind);
  // The current year alone, then BuildTree.
  virtual void ResetYears();
  // Removes every node and year; the next BuildTree builds all anew.
  virtual void ClearTree();

  QTreeWidget* TreeView = nullptr;

  // Set by the owning list window: whether the years come from the column's
  // dates, else from the range FRangeFrom .. FRangeTo.
  bool FYearsFromResult = true;
  TDateTime FRangeFrom = 0;
  TDateTime FRangeTo = 0;

  const std::vector<std::uint16_t>& Years() const { return FYears; }
  QTreeWidgetItem* AllNode() const { return FAllNode; }
  QTreeWidgetItem* YearNode() const { return FYearNode; }
  QTreeWidgetItem* TodayNode() const { return FTodayNode; }
  // The period of a node; null for a foreign one.
  const TPeriod* PeriodOf(const QTreeWidgetItem* node) const;

  // The bounds of preset kind 1 .. 10 for the day.
  static TPeriod PresetPeriod(std::int32_t kind, TDateTime today);

protected:
  void TreeViewChange();
  // A window shown on another day works its presets out anew.
  void showEvent(QShowEvent* event) override;

private:
  TPeriod* NewPeriod(TDateTime from, TDateTime to, std::int32_t kind);
  QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, TPeriod* period);
  // Works the presets out for today when they were for another day; true
  // when they changed.
  bool RefreshPresets();
  QTreeWidgetItem* SelectedNode() const;
  void SelectNode(QTreeWidgetItem* node);

  QTreeWidgetItem* FAllNode = nullptr;
  QTreeWidgetItem* FTodayNode = nullptr;
  QTreeWidgetItem* FYearNode = nullptr;
  bool FTreeBuilt = false;
  std::vector<std::uint16_t> FYears;
  std::vector<std::unique_ptr<TPeriod>> FPeriods;
  // The shared record of the three top nodes.
  TPeriod* FTopPeriod = nullptr;
  // The preset records, and the day their bounds were worked out for.
  std::vector<TPeriod*> FPresets;
  TDateTime FPresetsDay = 0;
  bool FUpdating = false;
};

class TPanelPeriodFilterFrame : public QFrame {
  Q_OBJECT
public:
  explicit TPanelPeriodFilterFrame(QWidget* parent = nullptr);
  TPanelPeriodFilterWnd* GetFilterWnd() const { return FFilterWnd; }

private:
  TPanelPeriodFilterWnd* FFilterWnd = nullptr;
};
