#include "gui/ledger/ListAutoSearchFilter.h"

#include "foundation/BaseForm.h"

#include <QHBoxLayout>
#include <QLineEdit>

TListAutoSearchFilterWnd::TListAutoSearchFilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
{
  setObjectName(QStringLiteral("ListAutoSearchFilterWnd"));
  FPartialMatch = true;
  FTextMatchMode = 0;
  EValue = MakeComponent<QLineEdit>(this, "EValue");
  EValue->setClearButtonEnabled(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(EValue, 1);
  setFocusProxy(EValue);
  connect(EValue, &QLineEdit::textChanged, this, &TListAutoSearchFilterWnd::EValueChange);
}

bool TListAutoSearchFilterWnd::IsFilterOn() const { return FOn && !EValue->text().isEmpty(); }

void TListAutoSearchFilterWnd::SetFilterOn(bool on) { FOn = on; }

int TListAutoSearchFilterWnd::GetValueCount() const { return IsFilterOn() ? 1 : 0; }

QString TListAutoSearchFilterWnd::GetValue(int index) const { return index == 0 ? EValue->text() : QString(); }

void TListAutoSearchFilterWnd::SetReadOnly(bool readOnly)
{
  FReadOnly = readOnly;
  EValue->setReadOnly(readOnly);
}

void TListAutoSearchFilterWnd::SetValue(const QString& text) { EValue->setText(text); }

void TListAutoSearchFilterWnd::ClearValue()
{
  FClearing = true;
  EValue->clear();
  FClearing = false;
}

void TListAutoSearchFilterWnd::EValueChange()
{
  if (!FClearing && FOn) DoChange();
}

TListAutoSearchFilterFrame::TListAutoSearchFilterFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("ListAutoSearchFilterFrame"));
  FFilterWnd = new TListAutoSearchFilterWnd(this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFilterWnd);
  setFocusProxy(FFilterWnd);
}
