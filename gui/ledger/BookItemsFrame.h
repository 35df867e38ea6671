#pragma once
// TBookItemsFrame: the entries of one month of a ledger book, one row per
// entry in the ledger's columns, with the month's sums in cells under their
// columns. The book window hands it the month's entries list.
//
// Entry numbers are never worked out here: after every add, delete, move or
// edit that can change them the book's months list renumbers the whole book
// and the frame copies the numbers into column 1 ("-" for an entry without
// one). Only an open month (status 3) can be changed: otherwise every add
// command, the sort, the moves and the delete are disabled, and an entry
// opens read-only in the editor.
//
// Adding: the new-entry menu makes a sale, a purchase, an entry from a
// template, or the booking of a new or an existing internal or cost-update
// receipt; the windows of the templates and receipts, the depreciation and
// payroll bookings and the import are reached through BookItemsFrameHooks.h.
// A new entry is edited in the entry editor and added only when the editor
// is confirmed (or it was stored meanwhile). A booked receipt is marked
// booked only when the entry kept its number.
//
// SaveBook stores the book and the equipment record whole and writes the
// company's data file. It runs after every change the frame commits: an
// entry added (by any command: sale, purchase, template, receipt,
// depreciation, payroll, import), edited, deleted or moved, after receipt
// bookings whatever the editor's answer, after the sort, and before two
// entries are exchanged when either was never stored (so that the equipment
// record can follow them by id). Ticked entries are deleted only after the
// user confirms.
//
// Errors of the store propagate to the caller; a data file that cannot be
// written is reported once (BookDataSave.h).
#include "gui/framework/items/ObjectsCheckFrame.h"

#include <QColor>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPoint;
class QRect;
class QPushButton;
class TSmartListColumn;

namespace Zkdataspace {
class TBook;
class TBookItem;
class TBookItemsList;
class TBookMonth;
}  // namespace Zkdataspace

class TBookItemsFrame : public TObjectsCheckFrame {
  Q_OBJECT
public:
  // The kinds of entry that AddNewBookItem makes.
  enum TNewItemKind : std::int32_t {
    nkSale = 1,
    nkPurchase = 2,
    nkNewInternalReceipt = 3,
    nkInternalReceipt = 4,
    nkNewCostUpdateReceipt = 5,
    nkCostUpdateReceipt = 6,
  };
  // The grid's columns: the check mark, then the ledger's columns 1 to 17.
  enum : int {
    ColCheck = 0,
    ColPos = 1,
    ColDate = 2,
    ColDocument = 3,
    ColCustomerName = 4,
    ColCustomerAddress = 5,
    ColDescription = 6,
    ColSales = 7,
    ColOtherRevenues = 8,
    ColTotalRevenues = 9,
    ColGoodsPurchase = 10,
    ColSideCosts = 11,
    ColWages = 12,
    ColOtherExpenses = 13,
    ColTotalExpenses = 14,
    ColFree = 15,
    ColResearchCosts = 16,
    ColResearchDescription = 17,
    ColRemarks = 18,
    ColumnCount = 19,
  };

  // One cell of the sums row and the grid column it stands under.
  struct TSumCell {
    QLabel* Panel = nullptr;  // a child of SumPanel
    TSmartListColumn* Column = nullptr;
  };

  explicit TBookItemsFrame(QWidget* parent = nullptr);
  ~TBookItemsFrame() override;

  // Takes a TBookItemsList or none; any other list changes nothing.
  void SetObjectList(TBasicObjectList* AList) override;
  void SetupColumns() override;
  void ObjectToRow(TSmartListItem* AItem) override;
  // The rows are read-only: nothing is written back.
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void UpdateButtons() override;
  // The current row is marked apart from the others.
  void GetRowColor(TSmartListItem* AItem, int AIndex) override;
  void RefreshRows() override;
  void DoObjectAdded(TBasicDataObject* AObject) override;
  void DoObjectsChanged() override;
  // Deletes and moves that changed the list save the book.
  bool DeleteChecked() override;
  bool DeleteSelected() override;
  bool MoveRowUp(TSmartListItem* AItem) override;
  bool MoveRowDown(TSmartListItem* AItem) override;
  // After the values were exchanged: each place keeps its number and the
  // equipment record's references follow the values.
  void DoObjectsMoved(TBasicDataObject* AObject, TBasicDataObject* AOther) override;

  // --- added, in slot order
  virtual void RowActionTrigger(TSmartListItem* AItem);
  virtual void AddNewBookItem();
  virtual void RefreshItemPositions();
  virtual void CreateSumCells();
  virtual void UpdateSums();
  virtual void ArrangeSumCells();
  virtual void ListScrolled();
  // A click makes the row the current one; the check box ticks it.
  virtual void ItemClicked(TSmartListItem* AItem);
  // A double click, like Enter on the current row, opens the editor.
  virtual void ItemDblClicked(TSmartListItem* AItem);
  virtual void ItemHoverStart(TSmartListItem* AItem);
  virtual void ItemHoverEnd(TSmartListItem* AItem);
  virtual void EditItem(TSmartListItem* AItem);
  virtual void SaveBook();
  // A new entry dated outside the month shown gets the month's first day,
  // or its last day when the first lies in the past; its VAT dates follow.
  virtual void SetItemDatesToMonth(Zkdataspace::TBookItem* AItem);
  // Sorts the month's entries by event date and saves the book; the sort
  // button asks first. The current row follows the values of the entry it
  // showed, or of AFollow (an entry of the rows) when one is given.
  void SortByDate(const Zkdataspace::TBookItem* AFollow = nullptr);
  // The book is kept in date order: when one of these entries (just typed
  // or booked) breaks the month's order, says so and offers the date sort.
  void OfferDateSort(const std::vector<Zkdataspace::TBookItem*>& AEntries);

  // Shows the new-entry menu; in a month that is not open, tells instead
  // why no entry can be added there.
  void BNewItemClick();
  // Why the month shown takes no entries (closed, not opened yet, outside
  // the book's period); empty for an open month or none.
  QString NotOpenNotice() const;
  void BSortClick();
  void AAddSalesExecute();
  void AAddPurchaseExecute();
  void AAddFromTemplateExecute();
  void ANewInternalReceiptExecute();
  void ABookInternalReceiptExecute();
  void ANewCostUpdateReceiptExecute();
  void ABookCostUpdateReceiptExecute();
  void ABookDepreciationExecute();
  void ABookPayrollExecute();
  void BRyImportClick();

  // Called by SaveBook after the book is stored and before the data file is
  // written: the owner follows what the change reaches beyond the book.
  std::function<void()> OnBookStored;

  Zkdataspace::TBookItemsList* Items() const { return FItems; }
  // The month and book of the entries shown; null without a list.
  Zkdataspace::TBookMonth* Month() const;
  Zkdataspace::TBook* Book() const;
  // The text of the sum cell under a grid column; empty when it has none.
  QString SumText(int AColumn) const;
  const std::vector<TSumCell>& SumCells() const { return FSumCells; }
  // The row the keyboard works on: the arrows move it, Space ticks it and
  // Enter opens it; -1 while there is none.
  int CurrentRow() const { return FCurrentRow; }
  void SetCurrentRow(int ARow);
  static QColor CurrentRowColor() { return QColor(204, 228, 247); }
  // The colour of the row under the mouse.
  static QColor HoverColor() { return QColor(0xFF, 0xB4, 0x66); }

  QPushButton* BNewItem = nullptr;
  QToolButton* BSort = nullptr;
  QFrame* SumPanel = nullptr;
  QPushButton* BRyImport = nullptr;
  QMenu* NewItemMenu = nullptr;
  QMenu* popInternalReceipt = nullptr;
  // A right click on the grid: the frame's buttons as menu items.
  QMenu* RowMenu = nullptr;
  QAction* AAddSales = nullptr;
  QAction* AAddPurchase = nullptr;
  QAction* AAddFromTemplate = nullptr;
  QAction* ABookDepreciation = nullptr;
  QAction* ABookPayroll = nullptr;
  QAction* ANewInternalReceipt = nullptr;
  QAction* ABookInternalReceipt = nullptr;
  QAction* ANewCostUpdateReceipt = nullptr;
  QAction* ABookCostUpdateReceipt = nullptr;

  std::int32_t FNewItemKind = nkSale;
  std::uint32_t FTemplateId = 0;
  std::uint32_t FDocumentId = 0;

protected:
  void Resize() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateComponents();
  void SetTexts();
  // Stores the entries just deleted; a deleted depreciation entry whose
  // month keeps booked marks is told (BookItemsBookings.h).
  void SaveDeletion();
  // Breaks the column captions into lines that fit their columns.
  void WrapCaptions();
  // A stock-taking's row shows its text across columns 7-15, as the
  // month's printout does; every other cell is drawn as the grid draws it.
  void DrawCell(TSmartListItem* AItem, int AColumn, const QRect& ARect, bool& ADefaultDraw);
  // The menu's receipt commands: book the receipt, then save whatever the
  // editor's answer was.
  void BookReceipt(std::int32_t kind, std::uint32_t id);
  // Fills a new entry by FTemplateId, FNewItemKind and FDocumentId; false
  // when there is nothing to fill it from.
  bool FillNewItem(Zkdataspace::TBookItem& item);
  // Marks the receipt FDocumentId booked when the entry kept its number.
  void MarkReceiptBooked(const Zkdataspace::TBookItem& item);
  // Runs a booking on this frame and saves the book when it added entries.
  void RunBooking(const std::function<void(TBookItemsFrame&)>& run);
  // Renumbers the whole book and shows the numbers.
  void RenumberBook();
  // Whether the month shown is open.
  bool IsOpen() const;
  // The entries of the rows, top down.
  std::vector<Zkdataspace::TBookItem*> RowItems() const;

  Zkdataspace::TBookItemsList* FItems = nullptr;  // not owned
  std::uint64_t FAddedCount = 0;  // entries added since the frame was made
  std::vector<TSumCell> FSumCells;
  std::vector<QString> FCaptions;  // the columns' captions on one line
  int FCurrentRow = -1;
  // Fills RowMenu from the buttons as they are now and shows it at the point clicked.
  void FillRowMenu();
  void ShowRowMenu(const QPoint& pos);
  // Handles the grid's keys for the current row; true when one was used.
  bool GridKey(int key);
};
