#pragma once
// TCustomersListWnd: the customers' dictionary as a list (name, address,
// NIP), opened from the main window through the window manager. Customers
// are added and opened in the customer editor and deleted from the list;
// the list prints and exports itself. Filters on the name, the address and
// the NIP sit on a panel over the list unless the window manager's view
// uses header filters; a search panel finds rows by column and phrase. The
// caption counts every customer and the rows the filters leave.
#include "gui/framework/lists/ObjectListBaseWndEx.h"

class QMenu;
class QPushButton;
class TListFilterFrame;
class TListMultifilterFrame;
class TListSearchFrame;

class TCustomersListWnd : public TObjectListBaseWndEx {
  Q_OBJECT
public:
  enum : std::int32_t { ColId = 201, ColName = 202, ColAddress = 203, ColNip = 204 };

  explicit TCustomersListWnd(QWidget* parent = nullptr);

  virtual void UpdateCaption();
  void UpdateActionStates() override;

  void BMenuClick();

  QWidget* FiltersPanel = nullptr;
  TListMultifilterFrame* NameFilter = nullptr;
  TListFilterFrame* AddressFilter = nullptr;
  TListMultifilterFrame* NipFilter = nullptr;
  TListSearchFrame* SearchPanel = nullptr;
  QPushButton* BAdd = nullptr;
  QPushButton* BMenu = nullptr;
  QMenu* PopupMenu = nullptr;

private:
  void CreateComponents();
};

// Opens the list through the window manager (the main window's customers
// command).
void ShowCustomersList();
