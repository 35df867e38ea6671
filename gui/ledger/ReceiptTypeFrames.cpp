#include "gui/ledger/ReceiptTypeFrames.h"

#include "foundation/BaseForm.h"

#include <QComboBox>
#include <QHBoxLayout>

#include <algorithm>
#include <utility>

TReceiptTypeFrameBase::TReceiptTypeFrameBase(QWidget* parent, const char* frameName, const char* listName,
                                             std::vector<std::uint32_t> kinds, bool firstSelected)
  : QFrame(parent)
  , FKinds(std::move(kinds))
{
  setObjectName(QLatin1String(frameName));
  List = MakeComponent<QComboBox>(this, listName);
  for (std::uint32_t kind : FKinds) List->addItem(QString::number(kind));
  List->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  List->setCurrentIndex(firstSelected ? 0 : -1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(List);
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(List);
  connect(List, &QComboBox::activated, this, &TReceiptTypeFrameBase::ListSelect);
  // The translated kinds are longer than the placeholders: the panel that
  // holds the frame makes room even when it was laid out before.
  connect(List->model(), &QAbstractItemModel::dataChanged, this, [this] { updateGeometry(); });
}

std::uint32_t TReceiptTypeFrameBase::GetType() const
{
  const int index = List->currentIndex();
  return index < 0 || index >= static_cast<int>(FKinds.size()) ? 0 : FKinds[static_cast<std::size_t>(index)];
}

void TReceiptTypeFrameBase::SetType(std::uint32_t kind)
{
  const auto found = std::find(FKinds.begin(), FKinds.end(), kind);
  if (found != FKinds.end()) List->setCurrentIndex(static_cast<int>(found - FKinds.begin()));
  else if (kind == 0) List->setCurrentIndex(-1);
}

void TReceiptTypeFrameBase::SetEnabled(bool enabled)
{
  List->setEnabled(enabled);
  setEnabled(enabled);
}

void TReceiptTypeFrameBase::ListSelect()
{
  if (OnChange) OnChange(this);
}

void TReceiptTypeFrameBase::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  FrameEnter();
}

void TReceiptTypeFrameBase::FrameEnter()
{
  if (isEnabled() && List->isEnabled()) List->setFocus();
}

TInternalReceiptTypeFrame::TInternalReceiptTypeFrame(QWidget* parent)
  : TReceiptTypeFrameBase(parent, "InternalReceiptTypeFrame", "CBInternalReceiptType", {1, 2}, false)
{
}

TInternalReceiptTypeFilterFrame::TInternalReceiptTypeFilterFrame(QWidget* parent)
  : TReceiptTypeFrameBase(parent, "InternalReceiptTypeFilterFrame", "CBInternalReceiptType", {0, 1, 2}, true)
{
}

TCostUpdateReceiptTypeFrame::TCostUpdateReceiptTypeFrame(QWidget* parent)
  : TReceiptTypeFrameBase(parent, "CostUpdateReceiptTypeFrame", "CBCostUpdateReceiptType", {5, 3, 4}, true)
{
}

TCostUpdateReceiptTypeFilterFrame::TCostUpdateReceiptTypeFilterFrame(QWidget* parent)
  : TReceiptTypeFrameBase(parent, "CostUpdateReceiptTypeFilterFrame", "CBCostUpdateReceiptType", {0, 5, 3, 4},
                          true)
{
}
