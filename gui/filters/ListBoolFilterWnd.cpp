#include "gui/filters/ListBoolFilterWnd.h"

#include "gui/filters/internal/FilterControls.h"
#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/NumberParsing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

enum : int { BoolNo = 0, BoolYes = 1 };

}  // namespace

TListBoolFilterWnd::TListBoolFilterWnd(QWidget* parent)
  : TListFilterBaseFrame(parent)
{
  setObjectName(QStringLiteral("ListBoolFilterWnd"));
  LDescription = FilterControls::MakeDescription(this, "LISTBOOLFILTERWND");
  CBOptions = MakeComponent<QComboBox>(this, "CBOptions");
  const QStringList options = VRT_LngStrW("LISTBOOLFILTERWND", "CBOptions").split(u';');
  CBOptions->addItem(options.value(BoolNo));
  CBOptions->addItem(options.value(BoolYes));
  // Off at the start, so no answer shows.
  CBOptions->setCurrentIndex(-1);
  SBCheck = FilterControls::MakeCheckButton(this);
  LDescription->setBuddy(CBOptions);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(2);
  layout->setVerticalSpacing(1);
  layout->addWidget(LDescription, 0, 0, 1, 2);
  layout->addWidget(CBOptions, 1, 0);
  layout->addWidget(SBCheck, 1, 1);
  layout->setColumnStretch(0, 1);
  setFocusProxy(CBOptions);
  setTabOrder(CBOptions, SBCheck);

  connect(CBOptions, &QComboBox::activated, this, &TListBoolFilterWnd::CBOptionsSelect);
  connect(SBCheck, &QToolButton::clicked, this, &TListBoolFilterWnd::SBCheckClick);
}

bool TListBoolFilterWnd::IsFilterOn() const { return SBCheck->isChecked(); }

void TListBoolFilterWnd::SetFilterOn(bool on) { SBCheck->setChecked(on); }

QString TListBoolFilterWnd::GetValue(int index) const
{
  return index == 0 ? QString::number(CBOptions->currentIndex()) : QString();
}

QString TListBoolFilterWnd::GetExcludedValue(int index) const
{
  if (index != 0) return {};
  return CBOptions->currentIndex() == BoolYes ? QStringLiteral("0") : QStringLiteral("1");
}

void TListBoolFilterWnd::SetReadOnly(bool readOnly)
{
  FReadOnly = readOnly;
  for (QWidget* control : {static_cast<QWidget*>(LDescription), static_cast<QWidget*>(CBOptions),
                           static_cast<QWidget*>(SBCheck)})
    control->setEnabled(!readOnly);
}

QString TListBoolFilterWnd::GetDescription() const { return LDescription->text(); }

void TListBoolFilterWnd::SetDescription(const QString& text) { LDescription->setText(text); }

void TListBoolFilterWnd::SetValue(const QString& text)
{
  CBOptions->setCurrentIndex(SafeStrToInt(text) != 0 ? BoolYes : BoolNo);
  DoChange();
}

void TListBoolFilterWnd::CBOptionsSelect()
{
  // Choosing an answer filters by it.
  SBCheck->setChecked(true);
  DoChange();
}

void TListBoolFilterWnd::SBCheckClick()
{
  CBOptions->setCurrentIndex(FilterControls::ChoiceAfterSwitch(IsFilterOn(), CBOptions->currentIndex(), BoolYes));
  DoChange();
}
