#pragma once
// TBooksFrame: the checklist of ledger books in the parameter windows that
// work on a chosen set of books (annual report, VAT register, VAT-7 and the
// control files). The owner hands it a TBooksList, in the order it wants
// the rows, and reads the checked books; the user only checks and unchecks
// rows: the rows are read-only and the row buttons are hidden, and one
// click anywhere on a row (its check box, the book's name or year) ticks or
// unticks it.
//
// With VatBooksOnly set only books kept with the VAT settlement get a row.
#include "gui/framework/items/ObjectsCheckFrame.h"

#include <cstdint>

class TBooksFrame : public TObjectsCheckFrame {
  Q_OBJECT
public:
  enum : int { CheckColumn = 0, CompanyColumn = 1, YearColumn = 2 };

  explicit TBooksFrame(QWidget* parent = nullptr);

  void ObjectToRow(TSmartListItem* AItem) override;
  bool RowToObject(TSmartListItem* AItem, bool Validate) override;
  void SetupColumns() override;
  // Takes a TBooksList or none; any other list leaves the current one.
  void SetObjectList(TBasicObjectList* AList) override;
  bool AcceptsObject(TBasicDataObject* AObject) override;
  void DoCanAddPicked(TBasicDataObject* AObject, bool& Allow) override;
  // Whether a book may have a row: a TBook, and with VatBooksOnly one kept
  // with the VAT settlement.
  virtual bool CanAddObjects(TBasicDataObject* AObject) const;
  // Checks exactly the rows of the books of a year and shows the first.
  virtual void CheckBooksOfYear(std::int32_t AYear);
  // Checks the rows from the top down to the first row of the book with
  // the id, unchecking those above it, and shows it; rows below keep their
  // checks.
  virtual void CheckBook(std::uint32_t AId);

  bool VatBooksOnly = false;
};
