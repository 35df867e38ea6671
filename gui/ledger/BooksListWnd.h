#pragma once
// TBooksListWnd: the list of the company's ledger books (one per tax year)
// with each year's totals, over the store's books query. A book opens in the
// book window; "Dodaj..." makes a new book from the company data of the
// settings, "Klonuj..." a new book with the settings of the selected one and
// no entries, for the year after it, kept from January (its question names
// the tax form the new book takes over); either is first shown in the book
// properties dialog and stored only when that closes with OK, then shown in
// the book window. A book whose previous year's book closes with a
// stock-taking is first offered it as its opening stock-taking, whichever
// month it is kept from (NewYearStock).
//
// Deleting a book whose closing stock a book of the next year holds as its
// opening stock-taking names that book in the delete question; after the
// deletion that book's opening stock-taking is asked about (NewYearStock:
// No, the default, keeps it, and its notes then say it came from a book
// that is gone).
//
// The window keeps the book made by the last add or clone (FNewBook) until
// the next one replaces it or the window goes. Store errors pass to the
// application's exception box.
#include "gui/framework/lists/ObjectListBaseWndEx.h"
#include "gui/ledger/NewYearStock.h"

#include <memory>
#include <vector>

class QMenu;
class QPushButton;

namespace Zkdataspace {
class TBook;
}

class TBooksListWnd : public TObjectListBaseWndEx {
  Q_OBJECT
public:
  // Columns of the books query.
  enum : std::int32_t {
    ColBookId = 301,
    ColYear = 302,
    ColCompany = 305,
    ColSales = 317,
    ColOtherRevenues = 318,
    ColTotalRevenues = 319,
    ColTotalCosts = 320,
    ColIncome = 321,
  };

  explicit TBooksListWnd(QWidget* parent = nullptr);
  ~TBooksListWnd() override;

  void OpenSelected() override;
  void DeleteSelected() override;
  bool ConfirmDelete() override;
  TBasicDataObject* CreateExternalObject() override;
  void UpdateActionStates() override;
  // Reloads the open list windows whose rows depend on the books.
  virtual void RefreshDependentLists();

  void BCloseClick();
  void BMenuClick();
  void ANewBookExecute();
  void ANextYearExecute();

  // The book of the last add or clone, not yet dropped.
  Zkdataspace::TBook* NewBook() const { return FNewBook.get(); }

  QPushButton* BMenu = nullptr;
  QPushButton* BNew = nullptr;
  QMenu* PopupMenu = nullptr;
  QAction* ANextYear = nullptr;
  QAction* ANewBook = nullptr;

private:
  void CreateComponents();
  // Runs the framework's add on FNewBook, then reloads the dependent lists.
  void AddNewBook();

  std::unique_ptr<Zkdataspace::TBook> FNewBook;
  // While a delete runs: the next year's books whose opening stock the
  // books going closed with.
  std::vector<TLaterOpening> FLaterOpenings;
};

// Opens the books list through the window manager (the main window's
// "Księgi" command).
void ShowBooksList();
