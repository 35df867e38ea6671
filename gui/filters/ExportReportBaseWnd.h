#pragma once
// TExportReportBaseWnd: the base of the option windows a list window shows
// before it saves or prints its rows (CSV, spreadsheet, HTML, PDF, print).
// It offers the columns of the list's query result as a grid of check boxes,
// two a row, and answers the choices through its virtual operations; the
// derived windows supply the controls and the remaining answers. The windows
// only collect choices: the list window writes or prints afterwards.
//
// Each option window exists once and serves every list window in turn. The
// list window hands in its result and hidden columns before every showing
// (the result is not owned); the boxes are rebuilt, all ticked, only when the
// columns on offer change, so a user's ticks stay while the window serves
// lists with the same columns. Texts come from section [EXPORTREPORTWND],
// which the sections of the derived windows include. Closing other than with
// a confirming button asks before it drops what the user changed (a title,
// a file, a tick; TAsksBeforeDropping); once dropped, the window shows again
// what it showed when the opening began, so the next opening offers the
// choices last confirmed, not those dropped. The pages and formats the
// window's further buttons edit are kept by then. Nothing here throws.
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/filters/OpeningChoices.h"
#include "gui/framework/lists/ListOutputWindows.h"

#include <QFont>

#include <cstdint>
#include <vector>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QWidget;
class TSelectResult;

class TExportReportBaseWnd : public TAsksBeforeDropping<TBaseForm>, public TReportOptionsWnd {
  Q_OBJECT
public:

  explicit TExportReportBaseWnd(QWidget* parent = nullptr);
  ~TExportReportBaseWnd() override;

  // Enables the confirming buttons; after every box click and file change.
  virtual void UpdateButtons() = 0;
  virtual void ClearColumns();
  // Builds the boxes in the parent (the columns group) when the columns on
  // offer changed since the last build; otherwise the boxes stay as left.
  virtual void BuildColumns(QWidget* parent);
  // 1 when only the selected rows are wanted, else 0.
  int GetSelectedRowsOnly() const override = 0;
  virtual void SetSelectedRowsOnly(bool selectedOnly) = 0;
  QString GetTitle() const override = 0;
  void SetTitle(const QString& title) override = 0;
  TColumnSet GetSelectedColumns() const override;
  // Ticks exactly the boxes whose column is in the set.
  virtual void SetSelectedColumns(const TColumnSet& columns);
  QString GetFileName() const override = 0;
  void SetFileName(const QString& fileName) override = 0;
  int GetSelectedColumnCount() const override;
  // The id of the n-th ticked box in box order, from 0; 0 past the last.
  std::int32_t GetSelectedColumn(int n) const override;
  virtual bool IsVatRegisterReport() const;
  void BeforeExport() override;
  // Whether the columns to offer (the result's columns less the hidden
  // ones) differ from those of the last build; keeps the new set.
  virtual bool ColumnsChanged();
  bool GetShowSaved() const override = 0;
  bool IsColumnSelected(std::int32_t columnId) const override;

  // Set by the list window before every showing.
  void SetResult(TSelectResult* result) override { FResult = result; }
  TSelectResult* GetResult() const { return FResult; }
  void SetHiddenColumns(const TColumnSet& columns) override { FHiddenColumns.Assign(columns); }
  int GetAction() const override { return FAction; }
  void SetAction(int action) { FAction = action; }
  TBaseForm& OptionsForm() override { return *this; }

  // The boxes in build order; each box's Tag is its column id.
  const std::vector<QCheckBox*>& ColumnBoxes() const { return FColumnBoxes; }
  // The row pitch of the boxes at the window's dpi.
  int RowPitch() const;

  // The controls the derived windows share; each window makes those it has
  // (null otherwise).
  QGroupBox* GBTitle = nullptr;
  QLineEdit* ETitle = nullptr;
  QGroupBox* GBRange = nullptr;
  QRadioButton* RBAll = nullptr;
  QRadioButton* RBSelected = nullptr;
  QGroupBox* GBColumns = nullptr;
  QWidget* ButtonsPanel = nullptr;
  QGroupBox* GBFile = nullptr;
  QToolButton* SBFile = nullptr;
  QLineEdit* EFile = nullptr;
  QCheckBox* CBShowSaved = nullptr;
  QPushButton* BClose = nullptr;

protected:
  // Makers of the shared controls, each in its own group, parented to the
  // given widget.
  void MakeTitleGroup(QWidget* parent);
  void MakeRangeGroup(QWidget* parent);
  void MakeColumnsGroup(QWidget* parent);
  void MakeFileGroup(QWidget* parent);
  // A push button of the window's button row; the first one made with
  // isDefault is what Enter presses.
  QPushButton* MakeButton(QWidget* parent, const char* name, bool isDefault = false);

  // The shared answers of the windows that have the controls.
  int RangeSelectedOnly() const;
  void ChooseRange(bool selectedOnly);
  QString TrimmedFileName() const;
  bool AnyColumnTicked() const;
  // The save dialog of SBFile: the name chosen goes into EFile. The filter
  // is the window's own language text "Filter".
  void AskFileName(const char* defaultExt);

  // The boxes are built at every showing as the derived windows' show
  // handlers ask; this builds them and updates the buttons.
  void PrepareShowing();

  // An opening keeps what the window shows as it begins, and a drop puts
  // it back.
  void showEvent(QShowEvent* event) override;
  void AfterDropAgreed() override;

  TSelectResult* FResult = nullptr;
  int FAction = raNone;
  TColumnSet FHiddenColumns;
  std::vector<QCheckBox*> FColumnBoxes;
  QFont FBoxFont;
  TColumnSet FShownColumns;
  QScrollArea* FBoxFrame = nullptr;

private:
  TOpeningChoices FOpeningChoices;
};
