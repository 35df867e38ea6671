#pragma once
// TCustomersPickWnd: the pick list of the customers' dictionary that the
// customer block of the entry editors opens, made once at start-up. It
// offers one free-text search field, over the name (column 202) or over the
// NIP (204) as SearchColumn says, which narrows the list while the user
// types; any other column offers none. Wybierz closes it with OK when a row
// is chosen. Store errors pass to the caller.
#include "gui/framework/lists/ObjectListBaseWndEx.h"

#include <cstdint>

class TListAutoSearchFilterFrame;

namespace Zkdataspace {
class TCustomer;
}  // namespace Zkdataspace

class TCustomersPickWnd : public TObjectListBaseWndEx {
  Q_OBJECT
public:
  enum : std::uint32_t { ByName = 202, ByNip = 204 };

  explicit TCustomersPickWnd(QWidget* parent = nullptr);

  // Empties both search fields, shows the one of SearchColumn, then runs
  // the query.
  void ExecuteQuery() override;

  // Searches by the column, shows the list with one row choosable and, on
  // OK, loads the chosen customer into `picked`; false when cancelled.
  bool Pick(std::uint32_t searchColumn, Zkdataspace::TCustomer& picked);

  // The column whose search field the next showing offers.
  std::uint32_t SearchColumn = 0;

  QWidget* FiltersPanel = nullptr;
  TListAutoSearchFilterFrame* NameFilter = nullptr;
  TListAutoSearchFilterFrame* NIPFilter = nullptr;
  QPushButton* BPick = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
};
