#include "gui/filters/ListAutoSearchFilterWnd.h"

#include "gui/filters/internal/FilterControls.h"
#include "foundation/BaseForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TListAutoSearchFilterWnd::TListAutoSearchFilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
{
  setObjectName(QStringLiteral("ListAutoSearchFilterWnd"));
  FPartialMatch = true;
  FAllowExclusionTest = false;
  FValuesLowerCase = true;
  LDescription = FilterControls::MakeDescription(this, "LISTAUTOSEARCHFILTERWND");
  EValue = MakeComponent<QLineEdit>(this, "EValue");
  LDescription->setBuddy(EValue);
  FLayout = new QHBoxLayout(this);
  FLayout->setContentsMargins(0, 0, 0, 0);
  FLayout->addWidget(LDescription);
  FLayout->addWidget(EValue, 1);
  setFocusProxy(EValue);
  connect(EValue, &QLineEdit::textChanged, this, &TListAutoSearchFilterWnd::EValueChange);
  ArrangeControls();
}

bool TListAutoSearchFilterWnd::IsFilterOn() const { return !FValue.isEmpty() && FFilterOn; }

void TListAutoSearchFilterWnd::SetFilterOn(bool on) { FFilterOn = on; }

QString TListAutoSearchFilterWnd::GetValue(int index) const { return index == 0 ? FValue : QString(); }

void TListAutoSearchFilterWnd::SetReadOnly(bool readOnly)
{
  FReadOnly = readOnly;
  EValue->setEnabled(!readOnly);
  LDescription->setEnabled(!readOnly);
}

QString TListAutoSearchFilterWnd::GetDescription() const { return LDescription->text(); }

void TListAutoSearchFilterWnd::SetDescription(const QString& text)
{
  LDescription->setText(text);
  ArrangeControls();
}

void TListAutoSearchFilterWnd::SetValue(const QString& text)
{
  FUpdating = true;
  EValue->setText(text);
  FValue = text.toLower();
  FUpdating = false;
  DoChange();
}

void TListAutoSearchFilterWnd::ArrangeControls()
{
  // Ten pixels at 96 dpi between the description and the edit.
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  FLayout->setSpacing(960 / dpi);
  LDescription->setVisible(!LDescription->text().isEmpty());
}

void TListAutoSearchFilterWnd::EValueChange()
{
  if (FUpdating) return;
  FValue = EValue->text().toLower();
  DoChange();
}

// ---- TListAutoSearchFilterFrame ---------------------------------------------------

TListAutoSearchFilterFrame::TListAutoSearchFilterFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("ListAutoSearchFilterFrame"));
  FFilterWnd = FilterControls::EmbedWindow<TListAutoSearchFilterWnd>(*this);
}
