#pragma once
// TSmartListView: the editable grid of the item frames, a QTableView over a
// model that reads the rows' values directly.
//
// The owner declares columns (TSmartListColumns), adds rows (TSmartListItems),
// writes and reads each row's values (variants, one per column) and reacts to
// the grid's events, which are closures called only when assigned. Every row
// holds one TSmartListCell per column; a cell keeps copies of its column's
// edit settings and the state of its editor (the text of an edit box, the
// state of a check box, the date of a date frame) whether or not a widget
// shows it: only the cell being edited gets a live editor widget, all other
// cells paint what their editor would show. So the order of events is the
// same as if every cell had its editor all the time: a value written to a
// cell refreshes its editor, an editor whose content changes reports it like
// a user edit, and an editable number or date cell of a new row reports its
// first value before Add returns.
//
// Escape in a cell's editor ends that cell's editing and never reaches the
// window around the grid (which would close and drop what was typed): the
// grid mode's edit gives the cell back its value, an editor shown all the
// time keeps what was typed. The next Escape, on the grid, is the window's.
//
// A key typed reaches only a cell being edited (in the grid mode, the
// selected cell it starts editing). A click on a cell that takes no input
// leaves no cell selected or edited and the grid itself holds the focus
// with that cell current: keys typed then go into no cell; the arrows move
// the current cell, Enter or F2 edit it when it takes input.
//
// Number cells store nothing for text that is no number of their kind: the
// cell is marked invalid (drawn in the invalid colour, the reason as its
// tip) until its text is a number again, and FirstInvalidCell lets an owner
// refuse to take the rows. An amount cell reads exactly its Digits decimals
// (four without them) up to the largest amount a user may type
// (MaxTypedAmount): "500,005" in a column of grosze is refused, not rounded.
//
// Accessors by position (Items, Columns, Cells, Values) raise ERangeError
// outside their bounds; CheckedItems gives null past the last checked row.
#include "foundation/MultiVar.h"
#include "gui/framework/grid/SmartListDictionary.h"
#include "gui/framework/grid/SmartListTypes.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QImage;
class QPainter;
class TSmartListCell;
class TSmartListColumn;
class TSmartListColumns;
class TSmartListEditDialog;
class TSmartListItem;
class TSmartListItems;
class TSmartListModel;
class TSmartListDelegate;
class TSmartListMultiSelWnd;
class TSmartListUserAction;
class TSmartListUserActions;
class TSmartListView;
enum class TNumberTextResult;

// A boolean variant (the variant has no constructor of its own for one).
inline TMultiVar VarBool(bool value)
{
  TMultiVar result;
  result.SetBoolean(value);
  return result;
}

using TItemMoveEvent = std::function<void(TSmartListItems* Sender, TSmartListItem* AItem, int AMove, bool& AAllow)>;
using TItemDeleteEvent = std::function<void(TSmartListItems* Sender, TSmartListItem* AItem, bool& AAllow)>;
using TItemsNotifyEvent = std::function<void(TSmartListItems* Sender)>;
using TValueChangedEvent = std::function<void(TSmartListView* Sender, TSmartListItem* AItem, int AIndex)>;
using TDrawCellEvent = std::function<void(TSmartListView* Sender, TSmartListItem* AItem, int AColumnIndex,
                                          const QString& Text, const QRect& Rect, bool& DefaultDraw)>;
// Whether the cell's drawing runs on into the next column's cell, so that no
// grid line stands between them.
using TJoinsNextCellEvent = std::function<bool(TSmartListView* Sender, const TSmartListItem* AItem, int AColumnIndex)>;
using TCompareEvent = std::function<void(TSmartListView* Sender, TSmartListItem* AItem1, TSmartListItem* AItem2,
                                         int& ACompare)>;
using TItemKeyPressEvent = std::function<void(TSmartListView* Sender, TSmartListItem* AItem, int AIndex, QChar& Key)>;
using TItemKeyEvent = std::function<void(TSmartListView* Sender, TSmartListItem* AItem, int AIndex, int& Key,
                                         Qt::KeyboardModifiers Shift)>;
using TListNotifyEvent = std::function<void(TSmartListView* Sender)>;
using TCellNotifyEvent = std::function<void(TSmartListCell* Sender)>;
using TColumnNotifyEvent = std::function<void(TSmartListColumn* Sender)>;
using TItemNotifyEvent = std::function<void(TSmartListView* Sender, TSmartListItem* AItem)>;
using TColumnClickEvent = std::function<void(TSmartListView* Sender, TSmartListColumn* AItem)>;
using TWantStartEditingEvent = std::function<void(TSmartListView* Sender, TSmartListCell* ACell, bool& Allow)>;
using TSmartListUserActionEvent = std::function<void(TSmartListView* Sender, TSmartListItem* AItem,
                                                     TSmartListUserAction* Action)>;

// One owner-defined row button.
class TSmartListUserAction {
public:
  explicit TSmartListUserAction(TSmartListUserActions* AActionsList) : FActionsList(AActionsList) {}
  TSmartListUserActionEvent OnTrigger;
  int ImageIndex = -1;
  QString Hint;
  QString Caption;

private:
  // The collection the action belongs to; nothing reads it back yet.
  [[maybe_unused]] TSmartListUserActions* FActionsList;
};

// The owner-defined row buttons, shown in every actions cell made after
// they were added.
class TSmartListUserActions {
public:
  explicit TSmartListUserActions(TSmartListView* AList) : FList(AList) {}
  TSmartListUserAction* Add();
  void Delete(TSmartListUserAction* AAction);
  int Count() const { return static_cast<int>(FItems.size()); }
  TSmartListUserAction* Items(int index) const;

private:
  TSmartListView* FList;
  std::vector<std::unique_ptr<TSmartListUserAction>> FItems;
};

// A column: its type, edit settings (copied into cells made afterwards),
// width, alignment, caption, dictionary and drop-down texts, and for dtCheck
// the header check box.
class TSmartListColumn {
public:
  explicit TSmartListColumn(TSmartListColumns* AColumns);
  virtual ~TSmartListColumn();

  virtual int GetIndex() const;
  virtual void SetCaption(const QString& value);
  virtual void SetAlignment(Qt::Alignment value);
  virtual void SetWidth(int value);
  virtual bool GetIsInView() const;
  virtual int GetLeft() const;
  virtual void SetDataType(TDataType value);
  // Shows in the header check box whether every row is checked. Under an
  // update the count waits for EndUpdate: filling a grid row by row would
  // otherwise count every row again for each row added.
  virtual void DoCheckChanged();
  // Makes (or drops) the header check box as the type, header and
  // AllowMultiCheck call for, then refreshes it.
  virtual void SetupCheckBox();
  virtual void PositionCheckBox();
  virtual void OnCheckBoxClick();
  virtual void Delete();
  virtual void ScrollIntoView();

  TSmartListColumns* Columns() const { return FColumns; }
  TDataType DataType() const { return FDataType; }
  TEditMode EditMode = emEdit;
  int Digits = 2;
  bool Editable = true;
  bool ShowEditButton = false;
  TSmartListEditDialog* EditDialog = nullptr;
  int EditButtonPicture = -1;
  int Tag = 0;
  int Width() const { return FWidth; }
  Qt::Alignment Alignment() const { return FAlignment; }
  QString Caption() const { return FCaption; }
  TSmartListDictionary& Dictionary() { return FDictionary; }
  const TSmartListDictionary& Dictionary() const { return FDictionary; }
  QStringList& StringValues() { return FStringValues; }
  const QStringList& StringValues() const { return FStringValues; }
  int Index() const { return GetIndex(); }
  bool IsInView() const { return GetIsInView(); }
  int Left() const { return GetLeft(); }
  // The header check box (dtCheck columns with a header and AllowMultiCheck).
  QCheckBox* CheckBox() const { return FCheckBox; }

private:
  friend class TSmartListColumns;
  friend class TSmartListView;
  TSmartListColumns* FColumns;
  TDataType FDataType = dtStr;
  int FWidth = 50;
  Qt::Alignment FAlignment = Qt::AlignLeft;
  QString FCaption;
  TSmartListDictionary FDictionary;
  QStringList FStringValues;
  QCheckBox* FCheckBox = nullptr;
  bool FClearingCheckBox = false;
};

// The columns and the header.
class TSmartListColumns {
public:
  explicit TSmartListColumns(TSmartListView* AList);
  virtual ~TSmartListColumns();

  virtual int GetCount() const;
  virtual TSmartListColumn* GetColumns(int index) const;
  virtual int GetTotalWidth() const;
  virtual int GetColumnIndex(const TSmartListColumn* AColumn) const;
  virtual int GetHeaderHeight() const;
  virtual TSmartListColumn* GetCheckColumn() const;
  virtual void Clear();
  virtual TSmartListColumn* Add();
  virtual void Delete(TSmartListColumn* AColumn);

  TSmartListView* List() const { return FList; }
  int Count() const { return GetCount(); }
  TSmartListColumn* Columns(int index) const { return GetColumns(index); }
  int TotalWidth() const { return GetTotalWidth(); }
  int HeaderHeight() const { return GetHeaderHeight(); }
  TSmartListColumn* CheckColumn() const { return GetCheckColumn(); }

private:
  TSmartListView* FList;
  std::vector<std::unique_ptr<TSmartListColumn>> FColumns;
};

// One cell of one row: copies of its column's edit settings, its editor's
// state, its colour and whether its text is invalid.
class TSmartListCell {
public:
  // The editor a cell has, whether or not a widget shows it at the moment.
  enum class TEditorKind { None, Edit, Memo, ComboText, ComboList, CheckBox, DateFrame, DateTimeFrame };

  TSmartListCell(TSmartListItem* AItem, TSmartListColumn* AColumn);
  virtual ~TSmartListCell();

  // Chooses the editor for the type and settings; none when not editable.
  virtual void CreateControl();
  // Refreshes the editor from the value (a change of its content reports
  // back like a user edit).
  virtual void DoValueChanged();
  virtual void SetEditable(bool value);
  virtual bool GetEditable() const { return FEditable; }
  virtual void SetEditMode(TEditMode value);
  virtual void SetShowEditButton(bool value);
  virtual void SetEditDialog(TSmartListEditDialog* value);
  virtual void SetEditButtonPicture(int value);
  virtual void SetDigits(int value);
  // The value as the cell shows it.
  virtual QString BuildValueStr() const;
  virtual int GetMinHeight() const;
  virtual void OnEditButtonClicked();
  // Editor reports: the new text of an edit box or a multi-line box, a check
  // box's state, a drop-down choice, a date frame's date.
  virtual void OnEditChanged(const QString& text);
  virtual void OnMemoChanged(const QString& text);
  virtual void OnCheckBoxClicked(bool state);
  virtual void OnComboSelected(int index);
  virtual void OnDateChanged(TDateTime date);
  virtual void OnDateTimeChanged(TDateTime date);
  virtual bool GetFocused() const;
  virtual bool GetEditing() const;
  virtual void BackupValue();
  virtual void RestoreValue();
  virtual void OnUserActionButtonClick(TSmartListUserAction* action);
  virtual void SetColor(const QColor& value);
  // Shows the state in the check box without reporting it.
  virtual void DoCheckChanged(bool state);
  // Unchecks the check box without reporting it.
  virtual void ClearCheckBox();
  virtual bool GetInSelectionControlMode() const;
  virtual void Select();
  virtual bool IsSelected() const;
  virtual void ScrollIntoView();
  virtual bool StartEditing();
  virtual void EndEditing();
  virtual bool CanSelect() const;
  virtual bool CanFocus() const;
  virtual void SetFocus();

  static QString MakeSingleLine(const QString& text);

  bool Editable() const { return GetEditable(); }
  TEditMode EditMode() const { return FEditMode; }
  bool ShowEditButton() const { return FShowEditButton; }
  TSmartListEditDialog* EditDialog() const { return FEditDialog; }
  int EditButtonPicture() const { return FEditButtonPicture; }
  int Digits() const { return FDigits; }
  bool Focused() const { return GetFocused(); }
  bool Editing() const { return GetEditing(); }
  TSmartListItem* Item() const { return FItem; }
  int Index() const;
  QColor Color() const { return FColor; }
  bool InSelectionControlMode() const { return GetInSelectionControlMode(); }
  TSmartListColumn* Column() const { return FColumn; }
  // The live editor widget, while the cell is being edited; else null.
  QWidget* Control() const { return FControl; }
  TEditorKind EditorKind() const { return FEditor; }
  // What the editor shows: the text, the check box's state, the drop-down's
  // position, the frame's date.
  QString EditorText() const { return FEditorText; }
  bool EditorChecked() const { return FEditorChecked; }
  int EditorIndex() const { return FEditorIndex; }
  TDateTime EditorDate() const { return FEditorDate; }
  // The editor shows text that is no number of the cell's kind.
  bool Invalid() const { return FInvalid; }
  // Why the text is refused, as a message naming the column; shown as the
  // cell's tip. Empty while the cell is valid or its owner gave no reason.
  QString InvalidReason() const { return FInvalidReason; }
  int ButtonSize() const { return FButtonSize; }
  // Typing into the cell's editor (the live widget calls these too).
  void SetEditorText(const QString& text);
  void SetEditorChecked(bool state);
  void SetEditorDate(TDateTime date);
  // Marks a text cell whose text its owner refuses (an amount kept in a text
  // column), with the reason as its tip; number cells mark and clear
  // themselves as they are typed into.
  void SetInvalid(bool invalid, const QString& reason = QString());

private:
  friend class TSmartListView;
  friend class TSmartListDelegate;
  TSmartListView* List() const;
  void Repaint() const;
  void SetEditorIndex(int index) { FEditorIndex = index; }
  // Fraction digits an amount cell takes: its Digits, 4 when it has none.
  int AmountDecimals() const;
  // The message for a number text the cell refuses.
  QString RefusalText(TNumberTextResult result, const QString& text) const;

  TSmartListItem* FItem;
  TSmartListColumn* FColumn;
  QPointer<QWidget> FControl;
  int FButtonSize;
  TEditMode FEditMode;
  bool FEditable;
  bool FShowEditButton;
  TSmartListEditDialog* FEditDialog;
  int FEditButtonPicture;
  int FDigits;
  QString FBackupValue;
  QColor FColor;
  bool FClearing = false;
  TEditorKind FEditor = TEditorKind::None;
  QString FEditorText;
  bool FEditorChecked = false;
  int FEditorIndex = -1;
  TDateTime FEditorDate = 0;
  bool FInvalid = false;
  QString FInvalidReason;
};

// One row: its values, its cells and its state.
class TSmartListItem {
public:
  explicit TSmartListItem(TSmartListItems* AItems);
  virtual ~TSmartListItem();

  virtual TMultiVar GetValues(int index) const;
  // Stores the value, refreshes the cell's editor and reports the change.
  virtual void SetValues(int index, const TMultiVar& value);
  // Stores a value an editor reported and reports it.
  virtual void DoValueChanged(const TMultiVar& value, int index);
  virtual int GetHeight() const;
  virtual int GetTop() const;
  virtual int GetIndex() const;
  virtual int GetCellCount() const;
  virtual TSmartListCell* GetCell(int index) const;
  virtual bool GetVisible() const { return FVisible; }
  virtual void SetVisible(bool value);
  virtual bool GetEnabled() const { return FEnabled; }
  virtual void SetEnabled(bool value);
  virtual bool GetFocused() const;
  virtual TSmartListCell* GetFocusedCell() const;
  virtual bool GetIsInView() const;
  virtual void SetColor(const QColor& value);
  virtual void SetChecked(bool value);
  virtual bool GetChecked() const;
  virtual void ApplySingleCheck(int index);
  virtual void Delete();
  virtual void Up();
  virtual void Down();
  virtual void SetFocus(int index);
  virtual void SetFocus();
  virtual void ScrollIntoView();
  virtual void Select(int index);
  virtual void Repaint();
  virtual bool IsSelected() const;

  TSmartListItems* Items() const { return FItems; }
  void* Data = nullptr;
  TSmartListCell* SelectedCell() const { return FSelectedCell; }
  TMultiVar Values(int index) const { return GetValues(index); }
  TSmartListCell* Cells(int index) const { return GetCell(index); }
  int CellCount() const { return GetCellCount(); }
  int Height() const { return GetHeight(); }
  int Top() const { return GetTop(); }
  int Index() const { return GetIndex(); }
  bool Visible() const { return GetVisible(); }
  bool Enabled() const { return GetEnabled(); }
  bool Focused() const { return GetFocused(); }
  TSmartListCell* FocusedCell() const { return GetFocusedCell(); }
  bool IsInView() const { return GetIsInView(); }
  bool Checked() const { return GetChecked(); }
  // The painter of the row while its cells paint (for OnDrawCell); else null.
  QPainter* Canvas() const;
  TSmartListView* List() const;

private:
  friend class TSmartListItems;
  friend class TSmartListColumns;
  friend class TSmartListColumn;
  friend class TSmartListCell;
  void CheckIndex(int index) const;
  void StoreValue(int index, const TMultiVar& value);

  TSmartListItems* FItems;
  TSmartListCell* FSelectedCell = nullptr;
  std::vector<TMultiVar> FValues;
  std::vector<std::unique_ptr<TSmartListCell>> FCells;
  bool FVisible = true;
  bool FEnabled = true;
  int FIndex = -1;  // position in the collection; -1 before it is there
};

// The rows, in display order.
class TSmartListItems {
public:
  explicit TSmartListItems(TSmartListView* AList);
  virtual ~TSmartListItems();

  virtual TSmartListItem* GetItems(int index) const;
  virtual int GetCount() const;
  virtual int GetItemIndex(const TSmartListItem* AItem) const;
  virtual TSmartListItem* GetFocused() const;
  virtual TSmartListCell* GetSelectedCell() const;
  virtual TSmartListCell* GetEditedCell() const;
  virtual int GetCheckedCount() const;
  virtual TSmartListItem* GetChecked() const;
  virtual TSmartListItem* GetCheckedItems(int index) const;
  virtual int GetEnabledAndVisibleCount() const;
  virtual int GetEnabledCount() const;
  virtual int GetVisibleCount() const;
  virtual TSmartListItem* Add();
  virtual void Delete(TSmartListItem* AItem);
  virtual void DeleteChecked();
  virtual void DeleteSelected();
  virtual void Up(TSmartListItem* AItem);
  virtual void Down(TSmartListItem* AItem);
  virtual void Clear();
  virtual void ClearSelection();
  virtual void Select(TSmartListItem* AItem, int AIndex);
  void Swap(TSmartListItem* AItem1, TSmartListItem* AItem2);

  TSmartListView* List() const { return FList; }
  int Count() const { return GetCount(); }
  TSmartListItem* Items(int index) const { return GetItems(index); }
  TSmartListItem* Focused() const { return GetFocused(); }
  TSmartListItem* Selected() const { return FSelected; }
  TSmartListCell* SelectedCell() const { return GetSelectedCell(); }
  TSmartListItem* Hovering() const { return FHovering; }
  TSmartListCell* EditedCell() const { return GetEditedCell(); }
  TSmartListCell* LastEditedCell() const { return FLastEditedCell; }
  int CheckedCount() const { return GetCheckedCount(); }
  TSmartListItem* Checked() const { return GetChecked(); }
  TSmartListItem* CheckedItems(int index) const { return GetCheckedItems(index); }
  int EnabledCount() const { return GetEnabledCount(); }
  int VisibleCount() const { return GetVisibleCount(); }
  int EnabledAndVisibleCount() const { return GetEnabledAndVisibleCount(); }
  TItemsNotifyEvent OnItemDeleted;

private:
  friend class TSmartListView;
  friend class TSmartListCell;
  friend class TSmartListItem;
  friend class TSmartListColumns;
  void Remove(TSmartListItem* AItem);
  void AfterDelete();
  void Reindex(int from);

  TSmartListView* FList;
  std::vector<std::unique_ptr<TSmartListItem>> FItems;
  TSmartListItem* FSelected = nullptr;
  TSmartListItem* FHovering = nullptr;
  TSmartListCell* FLastEditedCell = nullptr;
};

class TSmartListView : public QTableView {
  Q_OBJECT
public:
  explicit TSmartListView(QWidget* parent = nullptr);
  ~TSmartListView() override;

  virtual int GetCount() const;
  virtual void SetShowColumnHeaders(bool value);
  virtual int GetVirtualClientWidth() const;
  virtual int GetVirtualClientHeight() const;
  virtual bool GetEditing() const;
  virtual TSmartListCell* FindNextEditableRightwards(TSmartListCell* ACell) const;
  virtual TSmartListCell* FindNextEditableLeftwards(TSmartListCell* ACell) const;
  virtual TSmartListCell* FindNextEditableUpwards(TSmartListCell* ACell) const;
  virtual TSmartListCell* FindNextEditableDownwards(TSmartListCell* ACell) const;
  virtual int GetItemsPerPage() const;
  virtual void SetItemCursor(const QCursor& value);
  virtual void SetColumnClick(bool value);
  virtual void SetAllowMultiCheck(bool value);
  // The next window of the control's parent in tab order, wrapping around.
  static QWidget* FindNextToFocus(QWidget* AControl);
  virtual void Clear();
  virtual void BeginUpdate();
  virtual void EndUpdate();
  virtual void Arrange();
  virtual void Sort();
  virtual void Defocus();
  void SetFocus();

  TSmartListItems* Items() const { return FItems.get(); }
  TSmartListColumns* Columns() const { return FColumns.get(); }
  TSmartListUserActions* UserActions() const { return FUserActions.get(); }
  int Count() const { return GetCount(); }
  bool ShowColumnHeaders() const { return FShowColumnHeaders; }
  int UpPicture = 0;
  int DownPicture = 1;
  int DeletePicture = 2;
  int EditPicture = 3;
  bool AllowUp = true;
  bool AllowDown = true;
  bool AllowDelete = true;
  bool DeleteConfirmation = false;
  // Source of the button glyphs (not owned), one square image a glyph.
  const std::vector<QImage>* ButtonImages = nullptr;
  int ItemHeight = -1;
  bool AutoArrange = true;
  TNavigationMode NavigationMode = nmControls;
  bool AllowControlsInGrid = false;
  bool AutoDefocus = true;
  bool UnderUpdate() const { return FUnderUpdate; }
  int ItemsPerPage() const { return GetItemsPerPage(); }
  int VirtualClientWidth() const { return GetVirtualClientWidth(); }
  int VirtualClientHeight() const { return GetVirtualClientHeight(); }
  bool ColumnClick() const { return FColumnClick; }
  bool AllowMultiCheck() const { return FAllowMultiCheck; }
  bool Editing() const { return GetEditing(); }
  TSmartListMultiSelWnd* MultiSelWnd() const { return FSmartListMultiSelWnd; }
  // The first cell whose text is no number of its kind, in row order; null
  // when every cell holds a valid value.
  TSmartListCell* FirstInvalidCell() const;
  // "TAK" or "NIE" from the grid's language section.
  static QString BoolText(bool value);

  TItemMoveEvent OnItemMove;
  TItemDeleteEvent OnItemDelete;
  TValueChangedEvent OnValueChanged;
  TDrawCellEvent OnDrawCell;
  TJoinsNextCellEvent OnJoinsNextCell;
  TCompareEvent OnCompare;
  TItemKeyPressEvent OnItemKeyPress;
  TItemKeyEvent OnItemKeyDown;
  TItemKeyEvent OnItemKeyUp;
  TListNotifyEvent OnWantNewItem;
  TListNotifyEvent OnWantToExit;
  TListNotifyEvent OnSelectionChanged;
  TCellNotifyEvent OnStartEditing;
  TCellNotifyEvent OnEndEditing;
  // A cell's editor closed or the focus left it, in either navigation mode:
  // what was typed in it is committed (a cell of an amount may show it
  // formatted).
  TCellNotifyEvent OnEditorLeft;
  TColumnNotifyEvent OnMultiCheck;
  TListNotifyEvent OnScrolled;
  TItemNotifyEvent OnItemClick;
  // The keys held and the column of the last click on a row, for OnItemClick.
  Qt::KeyboardModifiers ClickModifiers() const { return FClickModifiers; }
  int ClickColumn() const { return FClickColumn; }
  // A double click on a cell that shows no editor.
  TItemNotifyEvent OnItemDblClick;
  TItemNotifyEvent OnStartItemHover;
  TItemNotifyEvent OnEndItemHover;
  TColumnClickEvent OnColumnClick;
  TWantStartEditingEvent OnWantStartEditing;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  friend class TSmartListItems;
  friend class TSmartListItem;
  friend class TSmartListColumns;
  friend class TSmartListColumn;
  friend class TSmartListCell;
  friend class TSmartListDelegate;

  // Model notifications (deferred to EndUpdate while under update).
  void RowsInserting(int first);
  void RowsInserted();
  void RowRemoving(int row);
  void RowRemoved();
  void BeginReset();
  void EndReset();
  void CellChanged(const TSmartListItem* item, int column);
  void RowChanged(const TSmartListItem* item);
  void ColumnsChanging();
  void ColumnsChanged();
  void UpdateRowHeights();
  void UpdateRowHidden(const TSmartListItem* item);
  void RowHeightChanged(const TSmartListItem* item);
  int RowHeightOf(const TSmartListItem* item) const;
  int EditorHeight(TSmartListCell::TEditorKind kind) const;
  int PlainRowHeight() const;
  void SyncEditor(TSmartListCell* cell);
  void ValueChanged(TSmartListItem* item, int column);

  // Live editors.
  void OpenEditor(TSmartListCell* cell);
  void CloseEditor();
  TSmartListCell* LiveCell() const { return FLiveCell; }
  bool EditorKey(TSmartListCell* cell, QKeyEvent* event);
  // Enter or F2 on the grid of always-shown editors (nmControls) edits the
  // current cell again, as after Escape ended its editing; false when the
  // key is another or no cell there takes the focus.
  bool ReopenCurrentEditor(int key);
  void EditorFocusOut(TSmartListCell* cell);
  void RowTab(TSmartListItem* item, TSmartListCell* from);
  void MoveToCell(TSmartListCell* cell, bool scroll);
  void GridKeyDown(int key, Qt::KeyboardModifiers shift);
  void PageMove(bool down, bool ctrl);
  void GridKeyPress(const QString& text);
  TSmartListCell* CellAt(const QPoint& pos) const;
  void ClickCell(TSmartListCell* cell, const QPoint& pos);
  void ActionsClick(TSmartListCell* cell, int x);
  void DoScrolled();
  void SetHovering(TSmartListItem* item);
  void HeaderSectionResized(int logicalIndex, int oldSize, int newSize);
  void HeaderSectionClicked(int logicalIndex);
  void PositionCheckBoxes();

  std::unique_ptr<TSmartListItems> FItems;
  std::unique_ptr<TSmartListColumns> FColumns;
  std::unique_ptr<TSmartListUserActions> FUserActions;
  Qt::KeyboardModifiers FClickModifiers;
  int FClickColumn = -1;
  TSmartListModel* FModel = nullptr;
  TSmartListDelegate* FDelegate = nullptr;
  TSmartListMultiSelWnd* FSmartListMultiSelWnd = nullptr;
  bool FShowColumnHeaders = true;
  bool FUnderUpdate = false;
  bool FModelStale = false;  // rows or columns changed while under update
  bool FCheckBoxStale = false;  // a check changed while under update
  qint64 FLastWheelTime = 0;
  bool FColumnClick = false;
  bool FAllowMultiCheck = true;
  TSmartListCell* FLiveCell = nullptr;
  QObject* FLiveContext = nullptr;  // owns the live editor's connections
  mutable std::vector<int> FEditorHeights;  // by editor kind; empty after a font change
  mutable int FPlainRowHeight = -1;
  QPainter* FCanvas = nullptr;
  const TSmartListItem* FCanvasItem = nullptr;
};
