#pragma once
// TImportedBookItemsFrame: the check list of the ledger entries a conversion
// made, one read-only row per entry not marked deleted, in list order, none
// ticked: document number, event date, customer, description, book account,
// VAT qualification, amount and the sums of the entry's VAT lines. A click on
// a column header sorts by that column, ascending first, descending on the
// next click; the tick column does not sort. The frame shows the list it is
// given and does not own it. Nothing here throws.
#include "gui/framework/items/ObjectsCheckFrame.h"

#include <cstdint>

class TSmartListColumn;
class TSmartListView;

class TImportedBookItemsFrame : public TObjectsCheckFrame {
  Q_OBJECT
public:
  enum : int {
    ColCheck = 0,
    ColDocument = 1,
    ColEventDate = 2,
    ColCustomer = 3,
    ColDescription = 4,
    ColAccount = 5,
    ColQualification = 6,
    ColAmount = 7,
    ColNet = 8,
    ColVat = 9,
    ColGross = 10,
    ColumnCount = 11,
  };

  explicit TImportedBookItemsFrame(QWidget* parent = nullptr);

  void ObjectToRow(TSmartListItem* AItem) override;
  // The rows are read-only: nothing is written back.
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;

  // --- added, in slot order
  virtual void ColumnClick(TSmartListColumn* AColumn);
  // ACompare as the list view passed it stays for a column that does not
  // sort.
  virtual void CompareRows(TSmartListItem* AItem1, TSmartListItem* AItem2, int& ACompare);

  std::int32_t SortColumn() const { return FSortColumn; }
  bool Ascending() const { return FAscending; }

private:
  std::int32_t FSortColumn = -1;  // -1: not sorted
  bool FAscending = false;
};
