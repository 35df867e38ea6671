#include "app/CompaniesFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "storage/MultiStorage.h"

#include <QComboBox>
#include <QVBoxLayout>

using Multistorage::TMultiStorageItem;

namespace {

// The item's name in the list; two companies of one name are told apart
// by their folders.
QString ItemText(const TMultiStorageItem* item)
{
  const Multistorage::TMultiStorage& storage = Multistorage::MultiStorage();
  const QString name = item->GetDescription();
  for (int i = 0; i < storage.ItemCount(); ++i) {
    const TMultiStorageItem* other = storage.ItemAt(i);
    if (other != item && other->GetDescription().trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
      return VRT_LngStrW("GENERAL", "CompanyListSameName", VRT_StrArgsW(name, item->GetName()), 2);
  }
  return name;
}

}  // namespace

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
    CBCompanies->addItem(ItemText(item), QVariant::fromValue(static_cast<void*>(item)));
  }
  int selected = -1;
  for (int i = 0; i < CBCompanies->count(); ++i)
    if (CBCompanies->itemData(i).value<void*>() == storage.GetSelectedItem()) selected = i;
  CBCompanies->setCurrentIndex(selected);
}

void TCompaniesFrame::RefreshTexts()
{
  for (int i = 0; i < CBCompanies->count(); ++i)
    CBCompanies->setItemText(i, ItemText(static_cast<TMultiStorageItem*>(CBCompanies->itemData(i).value<void*>())));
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
