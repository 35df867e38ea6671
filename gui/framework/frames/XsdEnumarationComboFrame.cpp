/*
 * Fills a combo box from an enumeration source and translates between the chosen item and the
 * enumeration value. An item stores only the index of its value, and GetValue and SetValue ask the
 * source for the value each time, so the source has to be set before FillItems and stay unchanged
 * while its items are listed. The empty entry is recognised by its missing index.
 */
#include "gui/framework/frames/XsdEnumarationComboFrame.h"

#include "foundation/BaseForm.h"
#include "gui/framework/frames/internal/ComboItemsOrder.h"

#include <QComboBox>
#include <QVBoxLayout>

TXsdEnumarationComboFrame::TXsdEnumarationComboFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("XsdEnumarationComboFrame"));
  CBDictionary = MakeComponent<QComboBox>(this, "CBDictionary");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBDictionary);
  setFocusPolicy(Qt::NoFocus);
  connect(CBDictionary, &QComboBox::activated, this, &TXsdEnumarationComboFrame::CBDictionarySelect);
}

void TXsdEnumarationComboFrame::SetEnabled(bool value)
{
  setEnabled(value);
  SyncComboEnabled();
}

int TXsdEnumarationComboFrame::EnumerationIndexAt(int item) const
{
  if (item < 0 || item >= CBDictionary->count()) return -1;
  const QVariant data = CBDictionary->itemData(item);
  // The validity test comes first because toInt on missing data gives 0, which would pass the
  // empty entry off as the first value.
  return data.isValid() ? data.toInt() : -1;
}

void TXsdEnumarationComboFrame::SetValue(const TMultiVar& value)
{
  // Without a source the loop is skipped and the choice falls back as for an unknown value.
  for (int i = 0; FEnumeration && i < CBDictionary->count(); ++i) {
    const int index = EnumerationIndexAt(i);
    if (index >= 0 && FEnumeration->GetEnumerationValue(index) == value) {
      CBDictionary->setCurrentIndex(i);
      SyncComboEnabled();
      return;
    }
  }
  CBDictionary->setCurrentIndex(FHasEmptyEntry && CBDictionary->count() > 0 ? 0 : -1);
}

TMultiVar TXsdEnumarationComboFrame::GetValue() const
{
  const int index = EnumerationIndexAt(CBDictionary->currentIndex());
  if (index < 0 || !FEnumeration) return TMultiVar(QString());
  return FEnumeration->GetEnumerationValue(index);
}

int TXsdEnumarationComboFrame::GetItemCount() const
{
  return CBDictionary->count();
}

void TXsdEnumarationComboFrame::SyncComboEnabled()
{
  CBDictionary->setEnabled(isEnabled());
}

void TXsdEnumarationComboFrame::SetSorted(bool value)
{
  // Switching sorting off does not restore the enumeration's order; that takes another FillItems,
  // which reads the property set here.
  if (value) SortComboItems(*CBDictionary);
  CBDictionary->setProperty("Sorted", value);
}

bool TXsdEnumarationComboFrame::GetSorted() const
{
  return CBDictionary->property("Sorted").toBool();
}

int TXsdEnumarationComboFrame::GetItemIndex() const
{
  return CBDictionary->currentIndex();
}

void TXsdEnumarationComboFrame::SetItemIndex(int index)
{
  CBDictionary->setCurrentIndex(index);
}

void TXsdEnumarationComboFrame::SetEmptyCaption(const QString& text)
{
  FEmptyCaption = text;
  for (int i = 0; i < CBDictionary->count(); ++i)
    if (EnumerationIndexAt(i) < 0) {
      CBDictionary->setItemText(i, text);
      return;
    }
}

void TXsdEnumarationComboFrame::FillItems()
{
  FFilling = true;
  CBDictionary->clear();
  if (FHasEmptyEntry) CBDictionary->addItem(FEmptyCaption);
  const int count = FEnumeration ? FEnumeration->GetEnumerationCount() : 0;
  for (int i = 0; i < count; ++i) {
    const QString valueText = FEnumeration->FormatValue(FEnumeration->GetEnumerationValue(i));
    const QString description = FEnumeration->GetEnumerationDescription(i);
    QString text;
    // With both flags set, or neither, the parts are joined: value text "5" and description
    // "Other" give "5 - Other".
    if (FShowValues && !FShowDescriptions)
      text = valueText;
    else if (!FShowValues && FShowDescriptions)
      text = description;
    else
      text = valueText + QStringLiteral(" - ") + description;
    // The index travels as item data since the row can differ from it: after an empty entry, value
    // 0 stands in row 1.
    CBDictionary->addItem(text, i);
  }
  // Sorting precedes the choice below, so the item chosen is the first one shown, which need not
  // be the first in the enumeration.
  if (GetSorted()) SortComboItems(*CBDictionary);
  if (CBDictionary->count() > 0) CBDictionary->setCurrentIndex(0);
  FFilling = false;
}

void TXsdEnumarationComboFrame::CBDictionarySelect()
{
  // Handlers stay silent while the list is being built.
  if (FFilling) return;
  SyncComboEnabled();
  if (OnChange) OnChange(this);
}

void TXsdEnumarationComboFrame::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  FrameEnter();
}

void TXsdEnumarationComboFrame::FrameEnter()
{
  if (isEnabled() && CBDictionary->isEnabled()) CBDictionary->setFocus();
}
