#include "gui/framework/lists/ListFilterWnd.h"

#include "foundation/BaseForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

TListFilterWnd::TListFilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
{
  setObjectName(QStringLiteral("ListFilterWnd"));
  CBValues = MakeComponent<QComboBox>(this, "CBValues");
  CBValues->setEditable(true);
  CBValues->setInsertPolicy(QComboBox::NoInsert);
  CBValues->setMinimumContentsLength(16);
  CBValues->addItem(QString());
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBValues, 1);
  setFocusProxy(CBValues);
  connect(CBValues, &QComboBox::currentTextChanged, this, &TListFilterWnd::CBValuesChange);
}

bool TListFilterWnd::IsFilterOn() const { return !CBValues->currentText().isEmpty(); }

void TListFilterWnd::SetFilterOn(bool on)
{
  if (!on) ClearValue();
}

int TListFilterWnd::GetValueCount() const { return IsFilterOn() ? 1 : 0; }

QString TListFilterWnd::GetValue(int index) const { return index == 0 ? CBValues->currentText() : QString(); }

void TListFilterWnd::SetReadOnly(bool readOnly)
{
  FReadOnly = readOnly;
  CBValues->setEnabled(!readOnly);
}

void TListFilterWnd::LoadColumnValues(const TSelectResult& result, std::int32_t columnId)
{
  QStringList values;
  CollectColumnValues(result, columnId, values);
  SetItems(values);
}

void TListFilterWnd::SetValue(const QString& text)
{
  CBValues->setCurrentText(text);
}

void TListFilterWnd::ClearValue()
{
  FFilling = true;
  CBValues->setCurrentIndex(0);
  CBValues->setCurrentText(QString());
  FFilling = false;
}

void TListFilterWnd::SetItems(QStringList& items)
{
  const QString current = IsFilterOn() ? CBValues->currentText() : QString();
  FFilling = true;
  CBValues->clear();
  CBValues->addItem(QString());
  CBValues->addItems(items);
  const int index = current.isEmpty() ? 0 : CBValues->findText(current);
  if (index >= 0) CBValues->setCurrentIndex(index);
  else CBValues->setCurrentText(current);
  FFilling = false;
}

void TListFilterWnd::SetListOnly(bool listOnly)
{
  CBValues->setEditable(!listOnly);
  if (!listOnly) CBValues->setInsertPolicy(QComboBox::NoInsert);
}

void TListFilterWnd::CBValuesChange()
{
  if (!FFilling) DoChange();
}
