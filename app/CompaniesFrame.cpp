#include "app/CompaniesFrame.h"

#include "foundation/BaseForm.h"
#include "storage/MultiStorage.h"

#include <QComboBox>
#include <QVBoxLayout>

using Multistorage::TMultiStorageItem;

TCompaniesFrame::TCompaniesFrame(QWidget* parent) : QFrame(parent)
{
  setObjectName(QStringLiteral("CompaniesFrame"));
  CBCompanies = MakeComponent<QComboBox>(this, "CBCompanies");
  CBCompanies->setMinimumWidth(300);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBCompanies);
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(CBCompanies);
}

TMultiStorageItem* TCompaniesFrame::GetSelectedItem() const
{
  const int index = CBCompanies->currentIndex();
  if (index < 0) return nullptr;
  return static_cast<TMultiStorageItem*>(CBCompanies->itemData(index).value<void*>());
}

void TCompaniesFrame::Reload()
{
  const Multistorage::TMultiStorage& storage = Multistorage::MultiStorage();
  CBCompanies->clear();
  for (int i = 0; i < storage.ItemCount(); ++i) {
    TMultiStorageItem* item = storage.ItemAt(i);
    CBCompanies->addItem(item->GetDescription(), QVariant::fromValue(static_cast<void*>(item)));
  }
  int selected = -1;
  for (int i = 0; i < CBCompanies->count(); ++i)
    if (CBCompanies->itemData(i).value<void*>() == storage.GetSelectedItem()) selected = i;
  CBCompanies->setCurrentIndex(selected);
}

void TCompaniesFrame::RefreshTexts()
{
  for (int i = 0; i < CBCompanies->count(); ++i)
    CBCompanies->setItemText(i, static_cast<TMultiStorageItem*>(CBCompanies->itemData(i).value<void*>())->GetDescription());
}

void TCompaniesFrame::SetEnabled(bool flag)
{
  setEnabled(flag);
  CBCompanies->setEnabled(flag);
}

void TCompaniesFrame::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  CBCompanies->setFocus();
}
