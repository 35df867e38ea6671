#pragma once
// TObjectsFrame: the base of every item frame, a frame placed on an edit
// window that shows the child objects of one business object as the rows of
// an editable grid. One row per object of the list; the row's Data is the
// object itself (not owned by the row). The user adds objects, edits their
// values in place, moves rows (by exchanging the objects' values, so ids,
// places and positions stay; the rows' own up and down buttons too) and
// deletes rows.
//
// A derived frame decides which columns the grid has (SetupColumns), how an
// object is shown in a row (ObjectToRow) and stored back (RowToObject). The
// owning window sets the fields and closures it needs, hands in the list
// (SetObjectList), shows it (RefreshRows), and before saving has the rows
// stored into the objects (StoreRows with validate true), saving only when
// that returns true. The frame never stores anything in the database.
//
// Closures are called only when assigned; the ones that ask permission start
// with their flag true. While the frame itself writes to the grid FUpdating
// is set: value changes are then not passed on, not auto-stored, and a row's
// delete button deletes without asking. Every operation that sets it clears
// it again, also after an exception.
//
// Ownership: the frame owns its grid, its controls and its texts; the list,
// the pick window and the closures are the owner's. Errors of the store while
// a picked object loads pass to the caller after the clean-up.
#include "gui/framework/grid/SmartListView.h"

#include <QFrame>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QHBoxLayout;
class QMenu;
class QPushButton;
class QToolButton;
class TBasicDataObject;
class TBasicObjectList;
class TDictionary;
class TObjectListBaseWnd;
class TSelectRecord;

class TObjectsFrame : public QFrame {
  Q_OBJECT
public:
  using TAllowEvent = std::function<void(TObjectsFrame* Sender, bool& Allow)>;
  using TObjectAllowEvent = std::function<void(TObjectsFrame* Sender, TBasicDataObject* Object, bool& Allow)>;
  using TObjectEvent = std::function<void(TObjectsFrame* Sender, TBasicDataObject* Object)>;
  using TValueEvent = std::function<void(TObjectsFrame* Sender, TBasicDataObject* Object, int ColumnIndex)>;
  using TNotifyEvent = std::function<void(TObjectsFrame* Sender)>;
  using TCanMoveEvent =
      std::function<void(TObjectsFrame* Sender, TBasicDataObject* Object, bool& Allow, TBasicDataObject* Other)>;
  using TMovedEvent = std::function<void(TObjectsFrame* Sender, TBasicDataObject* Object, TBasicDataObject* Other)>;

  explicit TObjectsFrame(QWidget* parent = nullptr);
  ~TObjectsFrame() override;

  // --- virtual operations, in slot order
  // The grid's OnItemDelete: the row's object leaves the list (destroyed
  // when it was never stored, else marked deleted).
  virtual void ItemDeleteHandler(TSmartListItem* AItem, bool& Allow);
  virtual void ObjectToRow(TSmartListItem* AItem) = 0;
  // With validate set, reports the first bad value to the user and answers
  // false.
  virtual bool RowToObject(TSmartListItem* AItem, bool Validate) = 0;
  // Declares the grid's columns (only when it has none).
  virtual void SetupColumns() = 0;
  // Column widths as fractions of the usable width; fewer fractions than
  // columns change nothing. They are applied again whenever the grid is
  // resized.
  virtual void SetColumnProportions(const std::vector<double>& Fractions);
  virtual void SetColumnAlignments(const std::vector<Qt::Alignment>& Alignments);
  virtual void SetObjectList(TBasicObjectList* AList);
  virtual void SetPickWindow(TObjectListBaseWnd* AWindow);
  // Whether an object of the list gets a row in FillRows.
  virtual bool AcceptsObject(TBasicDataObject* AObject);
  virtual void ValueChangedHandler(TSmartListView* Sender, TSmartListItem* AItem, int AIndex);
  // Fills a grid dictionary with a dictionary's ids and texts.
  virtual void FillDictionary(TSmartListDictionary& ADictionary, const TDictionary& ASource);
  virtual void DoCanAddPicked(TBasicDataObject* AObject, bool& Allow);
  virtual bool DoCanPick();
  virtual bool DoAcceptPicked(TBasicDataObject* AObject);
  // Mode 2 of picking: the objects a loaded pick makes. Nothing here.
  virtual void CollectPicked(TBasicDataObject* ALoaded, std::vector<TBasicDataObject*>& ACandidates);
  virtual void FocusFirstEditableCell(TSmartListItem* AItem);
  // Mode 1 of picking: fills the new object from the loaded one. Nothing here.
  virtual void AssignPicked(TBasicDataObject* ALoaded, TBasicDataObject* ANew);
  virtual void DoValueChanged(TSmartListItem* AItem, int AIndex);
  // Derived frames may edit a new object in a window here; false refuses it.
  virtual bool DoNewObject(TBasicDataObject* AObject);
  virtual bool DoCanAdd();
  virtual void DoObjectAdded(TBasicDataObject* AObject);
  virtual void DoObjectsChanged();
  virtual void DoBeforeLoadPicked(TBasicDataObject* AObject);
  virtual QWidget* GetParentForm() const;
  virtual int GetItemCount() const;
  virtual int GetCheckedCount() const;
  virtual TSmartListItem* AddRow(TBasicDataObject* AObject);
  virtual void FillRows();
  virtual bool MoveRowUp(TSmartListItem* AItem);
  virtual bool MoveRowDown(TSmartListItem* AItem);
  virtual void SwapRows(TSmartListItem* AItem, TSmartListItem* AOther);
  virtual void PopupMenuAt(QWidget* AControl, QMenu* AMenu);
  virtual void PopupMenuAtControl(QWidget* AControl, QMenu* AMenu);
  virtual bool DoCanDelete(TBasicDataObject* AObject);
  virtual TBasicDataObject* GetCheckedObject(int n) const;
  virtual bool CanSwapObjects(TBasicDataObject* AObject, TBasicDataObject* AOther);
  virtual void DoObjectsMoved(TBasicDataObject* AObject, TBasicDataObject* AOther);
  virtual bool ShowPickWindow();
  virtual bool ExecutePickWindow();
  virtual int GetPickObjectType() const;
  virtual int GetPickedCount() const;
  virtual std::int32_t GetPickedId(int n) const;
  // The pick result's columns of the object type and id; 0: none.
  virtual int GetPickTypeColumn() const;
  virtual int GetPickIdColumn() const;
  virtual TSelectRecord* GetPickedRecord(int n) const;
  virtual void ClosePickWindow();
  virtual void DoObjectDeleted(TBasicDataObject* AObject);
  virtual void RefreshRows();
  // Stores the rows into their objects from the first; the first false
  // stops the walk (later rows are not stored) and is the answer.
  virtual bool StoreRows(bool Validate);
  virtual void ClearAll();
  virtual void ArrangeRows();
  virtual void RefreshRowTexts();
  virtual TBasicDataObject* AddNewObject();
  virtual void AddObject(TBasicDataObject* AObject);
  virtual bool IsObjectChecked(TBasicDataObject* AObject) const;
  virtual bool IsFirstRowChecked() const;
  virtual bool IsLastRowChecked() const;
  virtual bool MoveCheckedUp();
  virtual bool MoveCheckedDown();
  virtual bool MoveFocusedUp();
  virtual bool MoveFocusedDown();
  virtual bool DeleteChecked();
  virtual bool DeleteSelected();
  // The delete question of the frame's language section (`key`) naming the
  // rows that go; a frame with a text of its own names them in it.
  virtual QString DeleteQuestion(const QByteArray& key, const std::vector<TSmartListItem*>& rows) const;
  // The texts that name the rows: their FNameColumn cells; a frame whose
  // rows may share a name names each apart.
  virtual QStringList RowNames(const std::vector<TSmartListItem*>& rows) const;
  virtual void ReloadRows();
  // Picks objects in the pick window and adds them; the last one added.
  virtual TBasicDataObject* PickFromDictionary();

  // Enables or disables the frame, its buttons and the grid alike.
  virtual void SetEnabled(bool value);

  TSmartListView* ListView() const { return FListView; }
  TBasicObjectList* ObjectList() const { return FObjectList; }
  TObjectListBaseWnd* PickWindow() const { return FPickWindow; }

  QPushButton* BAdd = nullptr;
  QToolButton* SBPick = nullptr;
  // The glyphs of the grid's row buttons; empty: the grid draws its own.
  std::vector<QImage> ImageList;

  TAllowEvent OnCanAdd;
  TAllowEvent OnCanPick;
  TObjectAllowEvent OnNewObject;
  TObjectAllowEvent OnCanAddPicked;
  TObjectEvent OnBeforeLoadPicked;
  // True in the flag rejects the loaded pick (it starts false).
  TObjectAllowEvent OnRejectPicked;
  TObjectAllowEvent OnCanDelete;
  TObjectEvent OnObjectDeleted;
  TObjectEvent OnObjectAdded;
  TValueEvent OnValueChanged;
  TNotifyEvent OnObjectsChanged;
  TCanMoveEvent OnCanMove;
  TMovedEvent OnObjectsMoved;

  bool FAutoStore = false;
  // 0: picked objects are copied as new objects of the list's type; 1: a new
  // object is filled by AssignPicked; 2: CollectPicked makes the objects.
  std::int32_t FPickMode = 0;
  bool FPickMultiSelect = false;
  bool FConfirmDeleteChecked = false;
  bool FConfirmDeleteSelected = false;
  // Empty: the default questions of the language section, which name the
  // one row going (by the text of FNameColumn) or count the rows. A text
  // set here is asked as it stands.
  QString FDeleteCheckedPrompt;
  QString FDeleteSelectedPrompt;
  // The grid column whose text names a row in the delete questions; -1, or
  // an empty cell there: the first text column whose cell is not empty.
  int FNameColumn = -1;

protected:
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  virtual void Resize();
  // The row under the grid where derived frames put their own controls.
  QHBoxLayout* ButtonRow() const { return FButtonRow; }
  // Sets FUpdating for the lifetime of the guard and restores what it was.
  class TUpdating {
  public:
    explicit TUpdating(TObjectsFrame& frame) : FFrame(frame), FWas(frame.FUpdating) { frame.FUpdating = true; }
    ~TUpdating() { FFrame.FUpdating = FWas; }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;

  private:
    TObjectsFrame& FFrame;
    bool FWas;
  };

  TSmartListView* FListView = nullptr;
  TBasicObjectList* FObjectList = nullptr;
  TObjectListBaseWnd* FPickWindow = nullptr;
  bool FUpdating = false;
  // Set while ValueChangedHandler stores and re-shows a row.
  bool FStoringRow = false;

private:
  void BAddClick();
  void SBPickClick();
  void FrameEnter();
  // Exchanges the values of the two rows' objects (steps shared by the moves);
  // false when the owner refuses the move.
  bool ExchangeRows(TSmartListItem* AItem, TSmartListItem* AOther);
  bool MoveRow(TSmartListItem* AItem, int ADelta);
  void ApplyColumnProportions();
  // The candidates one marked row of the pick window makes.
  void PickedCandidates(int n, std::vector<TBasicDataObject*>& ACandidates);

  QHBoxLayout* FButtonRow = nullptr;
  std::vector<double> FColumnProportions;
};
