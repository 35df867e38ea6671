#include "gui/filters/ListMultifilterWnd.h"

#include "gui/filters/internal/FilterControls.h"
#include "foundation/BaseForm.h"
#include "gui/framework/lists/ListMultifilterPickerWnd.h"
#include "gui/framework/windows/ModalRun.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TListMultifilterWnd::TListMultifilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
{
  setObjectName(QStringLiteral("ListMultifilterWnd"));
  FHasExcludedValues = true;
  LDescription = FilterControls::MakeDescription(this, "LISTMULTIFILTERWND");
  EValues = MakeComponent<QLineEdit>(this, "EValues");
  EValues->setReadOnly(true);
  EValues->setFocusPolicy(Qt::NoFocus);
  EValues->setCursor(Qt::PointingHandCursor);
  EValues->installEventFilter(this);
  EValues->setMinimumWidth(120);
  QPalette palette = EValues->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  palette.setColor(QPalette::Text, QColor(0, 0, 0x80));
  EValues->setPalette(palette);
  SBSelect = FilterControls::MakeChoiceButton(this, "SBSelect");
  SBCheck = FilterControls::MakeCheckButton(this);
  LDescription->setBuddy(SBSelect);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(1);
  layout->setVerticalSpacing(1);
  layout->addWidget(LDescription, 0, 0, 1, 3);
  layout->addWidget(EValues, 1, 0);
  layout->addWidget(SBSelect, 1, 1);
  layout->addWidget(SBCheck, 1, 2);
  layout->setColumnStretch(0, 1);
  setFocusProxy(SBSelect);
  setTabOrder(SBSelect, SBCheck);

  connect(SBSelect, &QToolButton::clicked, this, &TListMultifilterWnd::SBSelectClick);
  connect(SBCheck, &QToolButton::clicked, this, &TListMultifilterWnd::SBCheckClick);
}

bool TListMultifilterWnd::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == EValues && event->type() == QEvent::MouseButtonRelease && EValues->isEnabled()) {
    SBSelectClick();
    return true;
  }
  return TListFilterBaseFrame::eventFilter(watched, event);
}

bool TListMultifilterWnd::IsFilterOn() const { return SBCheck->isChecked(); }

void TListMultifilterWnd::SetFilterOn(bool on)
{
  // With no value ticked there is nothing to filter by: it stays off.
  SBCheck->setChecked(on);
  UpdateSummary();
}

int TListMultifilterWnd::GetValueCount() const { return FDict.GetCheckedCount(); }

QString TListMultifilterWnd::GetValue(int index) const { return FDict.GetChecked(index); }

int TListMultifilterWnd::GetExcludedValueCount() const { return FDict.GetUncheckedCount(); }

QString TListMultifilterWnd::GetExcludedValue(int index) const { return FDict.GetUnchecked(index); }

void TListMultifilterWnd::SetReadOnly(bool readOnly)
{
  FReadOnly = readOnly;
  for (QWidget* control : {static_cast<QWidget*>(LDescription), static_cast<QWidget*>(EValues),
                           static_cast<QWidget*>(SBSelect), static_cast<QWidget*>(SBCheck)})
    control->setEnabled(!readOnly);
}

QString TListMultifilterWnd::GetDescription() const { return LDescription->text(); }

void TListMultifilterWnd::SetDescription(const QString& text) { LDescription->setText(text); }

void TListMultifilterWnd::LoadColumnValues(const TSelectResult& result, std::int32_t columnId)
{
  QStringList values;
  CollectColumnValues(result, columnId, values);
  SetItems(values);
}

void TListMultifilterWnd::SetValue(const QString& text)
{
  FDict.CheckValue(text);
  FDict.RebuildViews();
  // A value chosen is filtered by, as one chosen in the picker.
  SBCheck->setChecked(true);
  UpdateSummary();
  DoChange();
}

void TListMultifilterWnd::ClearValue()
{
  FDict.UncheckAll();
  FDict.RebuildViews();
  UpdateSummary();
}

void TListMultifilterWnd::SetItems(const QStringList& values)
{
  FDict.SetItems(values, false);
  UpdateSummary();
}

void TListMultifilterWnd::SBSelectClick()
{
  TListMultifilterPickerWnd& picker = ListMultifilterPicker();
  picker.LoadItems(FDict);
  const QPoint anchor = SBSelect->mapToGlobal(QPoint(0, SBSelect->height()));
  picker.FAnchorX = anchor.x();
  picker.FAnchorY = anchor.y();
  picker.FAnchorWidth = SBSelect->width();
  picker.FAnchorHeight = SBSelect->height();
  if (RunModal(picker) != mrOk) return;
  FDict.RebuildViews();
  // The values chosen are filtered by at once; none chosen, nothing is.
  SBCheck->setChecked(FDict.GetCheckedCount() > 0);
  UpdateSummary();
  DoChange();
}

void TListMultifilterWnd::UpdateSummary()
{
  // An empty choice filters nothing: the filter is off, and its button up.
  if (FDict.GetCheckedCount() == 0) SBCheck->setChecked(false);
  // A filter that is off shows no value; its ticks wait for it.
  const TMultifilterDict::TItem* first = IsFilterOn() ? FDict.GetFirstChecked() : nullptr;
  EValues->setText(first != nullptr ? first->Caption + QStringLiteral(" ...") : QString());
  EValues->setCursorPosition(0);
}

void TListMultifilterWnd::SBCheckClick()
{
  // Switched on with no value ticked: the values are chosen first, and the
  // filter is on only when some are.
  if (SBCheck->isChecked() && FDict.GetCheckedCount() == 0) {
    SBCheck->setChecked(false);
    SBSelectClick();
    return;
  }
  UpdateSummary();
  DoChange();
}

// ---- TListMultifilterFrame ---------------------------------------------------------

TListMultifilterFrame::TListMultifilterFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("ListMultifilterFrame"));
  FFilterWnd = FilterControls::EmbedWindow<TListMultifilterWnd>(*this);
}
