#pragma once
// TReceiptsListWndBase: what the four receipt lists share, the register and
// the pick window of each receipt family (internal receipts, cost-update
// receipts). Rows come from the family's query for the kind filter's
// choice, over the period of the always-on period filter (the store answers
// only that period's receipts); the booked column is drawn as a check box.
// A click on a header sorts the rows here (numbers as they are read, by the
// program's text order).
//
// A register (not a pick window) also offers new receipts of each kind
// (prepared by the family's hooks and shown in the family's editor), the
// clone of one selected receipt, the menu of the list commands and a caption
// with the count of all receipts of the family and of the rows shown. The
// window owns the receipt prepared for the editor (FNewReceipt) until the
// next one or its own end.
//
// A register lays the side panel (SidePanelFrame) along the left of its
// content, its bars beside the filter panel, the list and the search panel,
// following them as they move, grow or are shown and hidden.
//
// The period: while the window manager shows separate windows (and always
// in a pick window) the drop-down period filter PeriodFilter, always on,
// offering every month or quarter of the receipts' dates, all dates and the
// current month; in the advanced view the period tree AdvancedPeriodFilter
// on AdvancedFiltersPanel, left of the side panel beside a Splitter, which
// opens on "Bieżący miesiąc" each time the view is applied. The active
// filter's two dates are the query's date range; both filters take the
// first and last receipt date as the range of their periods.
//
// A pick window shows "TAK"/"NIE" in the booked column; its caller runs the
// query, shows it modally and takes the first selected id (Pick does all
// three). Store errors pass to the application's exception box.
#include "foundation/DateTime.h"
#include "gui/framework/lists/ObjectListBaseWndEx.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;
class QStyleOptionViewItem;
class QModelIndex;
class TListFilterBaseFrame;
class TListAutoSearchFilterFrame;
class TListPeriodFilterExFrame;
class TPanelPeriodFilterFrame;
class TListSearchFrame;
class TObjListSidePanelFrame;
class TReceiptTypeFrameBase;

namespace Zkdataspace {
class TBasicDocument;
}

// What tells one receipt family from the other.
struct TReceiptFamily {
  std::uint16_t ObjectType = 0;
  std::int32_t IdColumn = 0;
  // The query of a kind filter's choice (0: all kinds).
  std::function<std::uint32_t(std::uint32_t kind)> QueryOfKind;
  std::vector<double> Proportions;  // of the six shown columns
  std::function<void(TDateTime& first, TDateTime& last)> DateRange;
  std::function<std::int32_t()> Count;
  // The caption's text key in the register's section for a kind choice.
  std::function<const char*(std::uint32_t kind)> CaptionKey;
  // A new receipt of the kind, prepared for the editor; null when refused.
  std::function<std::unique_ptr<Zkdataspace::TBasicDocument>(std::uint32_t kind)> NewReceipt;
  // A new receipt filled from the source; null when refused.
  std::function<std::unique_ptr<Zkdataspace::TBasicDocument>(const Zkdataspace::TBasicDocument& source)> Clone;
  // Columns that never get a header filter (the dates, titles, amounts).
  std::vector<std::int32_t> NoHeaderFilterColumns;
  // The family's editor; null while none is installed.
  std::function<TObjectBaseWndEx*()> Editor;
};

class TReceiptsListWndBase : public TObjectListBaseWndEx {
  Q_OBJECT
public:
  enum : std::int32_t { ColSeqNo = 663, ColIssueDate = 664, ColBooked = 665 };

  ~TReceiptsListWndBase() override;

  virtual void UpdateCaption();
  // The chosen period of the period filter in force.
  QString GetReportPeriod() const override;
  // A register's printed, PDF and HTML tables end with the sum row the list
  // shows under its amounts (over the rows written: all shown or the
  // selected ones), named in its first cell; the spreadsheet has none.
  bool ExportSummary(QStringList& lines, bool selectedOnly, TColumnSet columns, TTableScriptType kind) override;
  virtual void PeriodChanged();
  virtual void PeriodFilterChanged();
  virtual void PrepareQuery();
  virtual void QueryDone();
  // A new receipt of the kind in the editor (registers only).
  virtual void NewReceipt(std::uint32_t kind);
  virtual void TypeFilterChanged();
  // Draws a cell of the booked column: a check box, checked when booked.
  virtual void DrawBookedCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index);

  TBasicDataObject* CreateExternalObject() override;
  void UpdateActionStates() override;
  void ApplyXDIMode() override;

  // Pick windows: runs the query, shows the window modally and answers the
  // first selected row's id; 0 when the user cancelled.
  std::uint32_t Pick();

  void ACloneExecute();
  void BMenuClick();
  void BNewClick();

  QWidget* FiltersPanel = nullptr;
  QWidget* PeriodFilterPanel = nullptr;
  TListPeriodFilterExFrame* PeriodFilter = nullptr;
  // Registers only.
  QWidget* AdvancedFiltersPanel = nullptr;
  QWidget* Splitter = nullptr;
  TPanelPeriodFilterFrame* AdvancedPeriodFilter = nullptr;
  QLabel* LType = nullptr;
  TListSearchFrame* SearchPanel = nullptr;
  TObjListSidePanelFrame* SidePanelFrame = nullptr;
  QPushButton* BPick = nullptr;
  // Pick windows: narrows the rows to the numbers holding the typed text;
  // what is typed in the rows goes on here.
  TListAutoSearchFilterFrame* NumberFilter = nullptr;
  QPushButton* BMenu = nullptr;
  QPushButton* BNew = nullptr;
  QMenu* PopupMenu = nullptr;
  QMenu* PopupNew = nullptr;
  QAction* AClone = nullptr;

  // Whether the period tree is the active period filter (a register made
  // while the window manager runs the advanced view).
  bool IsAdvancedView() const { return FAdvanced; }
  // The period filter whose dates the query takes.
  TListFilterBaseFrame* ActivePeriodFilter() const;

  // The receipt prepared by the last new or clone command.
  Zkdataspace::TBasicDocument* NewReceiptObject() const { return FNewReceipt.get(); }

protected:
  // `section` names the window's texts ("...WND"; its captions are in the
  // matching "...MESSAGES" section); `typeFilter` is the
  // family's kind filter, put on the filter panel after `extraFilters`.
  TReceiptsListWndBase(QWidget* parent, TReceiptFamily family, TReceiptTypeFrameBase* typeFilter, bool pick,
                       const char* section);
  // Adds a filter with its label to the filter panel.
  void AddPanelFilter(QLabel* label, QWidget* filter);
  // Adds a new-receipt command of the kind to PopupNew.
  QAction* AddNewCommand(const char* name, std::uint32_t kind);
  TReceiptTypeFrameBase* TypeFilter() const { return FTypeFilter; }
  bool IsPick() const { return FPick; }
  void FormShow() override;
  // Keeps the side panel's bars beside the areas they follow.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateComponents();
  void CreateSidePanel();
  void CreateAdvancedFiltersPanel(QBoxLayout& row);
  void SetUpPeriodFilters();
  void AddMenuItem(const char* name, QAction* action);

  TReceiptFamily FFamily;
  TReceiptTypeFrameBase* FTypeFilter = nullptr;
  bool FPick = false;
  QByteArray FSection;
  QByteArray FMessages;
  std::unique_ptr<Zkdataspace::TBasicDocument> FNewReceipt;
  QWidget* FFilterRow = nullptr;
  bool FAdvanced = false;
  // The query has run once: later preset choices refresh the list.
  bool FQueried = false;
};
