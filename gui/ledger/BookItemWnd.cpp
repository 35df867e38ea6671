#include "gui/ledger/BookItemWnd.h"

#include "gui/framework/windows/ModalRun.h"
#include "ledger/BookItem.h"
#include "ledger/BookMonth.h"

TBookItemWnd::TBookItemWnd(QWidget* parent)
  : TBaseForm(parent)
{
  InitForm();
}

TBookItemWnd::~TBookItemWnd() = default;

void TBookItemWnd::SetItem(Zkdataspace::TBookItem* item) { FItem = item; }

void TBookItemWnd::LoadItem(bool keepCopy)
{
  if (FItem == nullptr) return;
  Zkdataspace::TBookMonth* month = FItem->GetBookMonth();
  FReadOnly = month == nullptr || month->Status != Zkdataspace::MonthStatus::Open;
  if (keepCopy) {
    FSavedItem = std::make_unique<Zkdataspace::TBookItem>();
    FSavedItem->Assign(FItem, false);
  }
}

bool RunBookItem(TBookItemWnd& window, Zkdataspace::TBookItem& item)
{
  window.SetItem(&item);
  window.LoadItem(true);
  return RunModal(window) == mrOk;
}
