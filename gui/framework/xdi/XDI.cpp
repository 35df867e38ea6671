#include "gui/framework/xdi/XDI.h"

#include "foundation/GuiTalvero.h"
#include "gui/framework/lists/ObjectListBaseWnd.h"
#include "gui/framework/windows/ModalRun.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>

#include <algorithm>

TXDI::TXDI() = default;

TXDI::~TXDI() = default;

void TXDI::SetWindowMenu(QMenu* menu)
{
  FWindowMenu = menu;
}

void TXDI::SetMdiArea(QMdiArea* area)
{
  FMdiArea = area;
}

QMdiArea* TXDI::MdiArea() const
{
  return FMdiArea.data();
}

TXDI& GetXDI()
{
  static TXDI xdi;
  return xdi;
}

TXDI::TFormData* TXDI::FindFormData(const TObjectListBaseWnd* form) const
{
  for (const auto& data : FForms)
    if (data->Form == form) return data.get();
  return nullptr;
}

void TXDI::WindowMenuItemClick(QAction* sender)
{
  for (const auto& data : FForms) {
    if (data->MenuItem == sender) {
      data->Form->MakeActive();
      return;
    }
  }
}

void TXDI::AddWindowMenuItem(TFormData* data)
{
  data->MenuItem = nullptr;
  if (FWindowMenu.isNull() || FMode != 1) return;
  auto* item = new QAction(data->Form->GetWindowCaption(), FWindowMenu);
  FWindowMenu->addAction(item);
  QObject::connect(item, &QAction::triggered, item, [this, item] { WindowMenuItemClick(item); });
  data->MenuItem = item;
}

void TXDI::ShowForm(const TFormClass& formClass, TObjectListBaseWnd** formVar, int tag)
{
  if (formVar == nullptr) return;
  bool isNew = false;
  TFormData* data = nullptr;
  if (*formVar == nullptr) {
    TObjectListBaseWnd* form = formClass();
    *formVar = form;
    form->FCreatedByManager = true;
    form->ApplyXDIMode();
    auto record = std::make_unique<TFormData>();
    record->Form = form;
    record->FormVar = formVar;
    data = record.get();
    AddWindowMenuItem(data);
    FForms.push_back(std::move(record));
    if (FOnFormCreated) FOnFormCreated(form, tag);
    isNew = true;
  } else {
    data = FindFormData(*formVar);
  }
  TObjectListBaseWnd* form = *formVar;
  if (isNew || FMode == 0) {
    if (IsGUITalveroLoaded()) VRT_UpdateMe(form);
    if (data != nullptr && data->MenuItem != nullptr) data->MenuItem->setText(form->GetWindowCaption());
    form->ExecuteQuery();
    if (FOnQueryExecuted) FOnQueryExecuted(form, tag);
    form->ShowQueryResult();
    if (FOnQueryShown) FOnQueryShown(form, tag);
  }
  if (FMode == 1 && isNew) FitIntoFrame(form);
  if (FMode == 0) {
    RunModal(*form);
  } else {
    form->Frame()->show();
    form->MakeActive();
  }
}

void TXDI::FitIntoFrame(TObjectListBaseWnd* form)
{
  if (FMdiArea.isNull()) return;
  QMdiSubWindow* sub = FMdiArea->addSubWindow(form);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  const QSize client = FMdiArea->viewport()->size();
  const QStyle* style = FMdiArea->style();
  const int scrollExtent = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FMdiArea);
  QSize size = sub->sizeHint().expandedTo(form->size());
  size.setHeight(std::min(size.height(), client.height() - scrollExtent));
  size.setWidth(std::min(size.width(), client.width() - scrollExtent));
  sub->resize(size);
  sub->move(std::max((client.width() - sub->width()) / 2, 0), std::max((client.height() - sub->height()) / 2, 0));
}

void TXDI::RefreshWindows()
{
  if (FMode != 1) return;
  for (const auto& data : FForms) {
    if (!data->Form->FCreatedByManager) continue;
    data->Form->ExecuteQuery();
    data->Form->ShowQueryResult();
  }
}

void TXDI::SetWindowCaption(const TObjectListBaseWnd* form, const QString& caption)
{
  const TFormData* data = FindFormData(form);
  if (data != nullptr && data->MenuItem != nullptr) data->MenuItem->setText(caption);
}

void TXDI::DropRecord(const TFormData* data)
{
  const auto found = std::find_if(FForms.begin(), FForms.end(), [data](const auto& r) { return r.get() == data; });
  if (found != FForms.end()) FForms.erase(found);
}

void TXDI::RemoveForm(const TObjectListBaseWnd* form)
{
  TFormData* data = FindFormData(form);
  if (data == nullptr) return;
  delete data->MenuItem;
  data->MenuItem = nullptr;
  if (FMode != 1) return;
  if (data->FormVar != nullptr) *data->FormVar = nullptr;
  DropRecord(data);
}

void TXDI::FormDestroyed(const TObjectListBaseWnd* form)
{
  TFormData* data = FindFormData(form);
  if (data == nullptr) return;
  delete data->MenuItem;
  if (data->FormVar != nullptr && *data->FormVar == form) *data->FormVar = nullptr;
  DropRecord(data);
}

void TXDI::SetMode(int mode)
{
  if (mode == FMode && FInitialized) return;
  FInitialized = true;
  std::vector<QPointer<TBaseForm>> forms;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* form = qobject_cast<TBaseForm*>(widget)) forms.emplace_back(form);
  for (const QPointer<TBaseForm>& form : forms) {
    if (form.isNull()) continue;
    form->OnBeforeXDIChange();
    auto* list = qobject_cast<TObjectListBaseWnd*>(form.data());
    if (list == nullptr || !list->FCreatedByManager) continue;
    if (TFormData* data = FindFormData(list)) {
      if (data->FormVar != nullptr) *data->FormVar = nullptr;
      delete data->MenuItem;
      data->MenuItem = nullptr;
      DropRecord(data);
    }
    // Destroyed without being asked whether it may close.
    QWidget* frame = list->Frame();
    delete frame;
  }
  FMode = mode;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* form = qobject_cast<TBaseForm*>(widget)) form->OnXDIChanged();
}

bool TXDI::CloseAll()
{
  // Closing a window in mode 0 keeps its record: the walk goes over the
  // records as they were, once, so it always ends.
  std::vector<QPointer<TObjectListBaseWnd>> forms;
  for (const auto& data : FForms) forms.emplace_back(data->Form);
  for (const QPointer<TObjectListBaseWnd>& form : forms) {
    if (form.isNull()) continue;
    if (form->isVisible()) {
      form->close();
      if (!form.isNull() && form->isVisible()) return false;
    }
    if (!form.isNull()) RemoveForm(form);
  }
  return true;
}
