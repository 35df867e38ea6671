#include "gui/records/EquipmentRecordItemWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "ledger/EquipmentRecord.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

constexpr int ItemTextLength = 255;
constexpr int ItemValueWidth = 140;

QString ItemMessage(const char* key)
{
  return VRT_LngStrW("EQUIPMENTRECORDMESSAGES", key);
}

template <class T>
T* ItemField(QWidget* owner, QFormLayout* form, QLabel*& label, const char* labelName, const char* name)
{
  label = MakeComponent<QLabel>(owner, labelName);
  T* field = MakeComponent<T>(owner, name);
  label->setBuddy(field);
  form->addRow(label, field);
  return field;
}

}  // namespace

TEquipmentRecordItemWnd::TEquipmentRecordItemWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  InitForm();
}

TEquipmentRecordItemWnd::~TEquipmentRecordItemWnd() = default;

void TEquipmentRecordItemWnd::CreateComponents()
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* form = new QFormLayout();
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  AcquisitionDateFrame = ItemField<TTDateFrame>(this, form, LAcquisitionDate, "LAcquisitionDate", "AcquisitionDateFrame");
  AcquisitionDateFrame->SetEditable(true);
  AcquisitionDateFrame->setFixedWidth(ItemValueWidth);
  EDocumentSeqNo = ItemField<QLineEdit>(this, form, LDocumentSeqNo, "LDocumentSeqNo", "EDocumentSeqNo");
  EDocumentSeqNo->setMaxLength(ItemTextLength);
  EName = ItemField<QLineEdit>(this, form, LName, "LName", "EName");
  EName->setMaxLength(ItemTextLength);
  EPrice = ItemField<TMoneyEdit>(this, form, LPrice, "LPrice", "EPrice");
  EPrice->setFixedWidth(ItemValueWidth);
  EBookItemPos = ItemField<TNumberEdit>(this, form, LBookItemPos, "LBookItemPos", "EBookItemPos");
  EBookItemPos->SetDecimals(0);
  EBookItemPos->SetRange(Currency(0.0), Currency(static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
  EBookItemPos->setFixedWidth(ItemValueWidth);
  CBLiquidated = MakeComponent<QCheckBox>(this, "CBLiquidated");
  form->addRow(CBLiquidated);
  LiquidationDateFrame =
      ItemField<TTDateFrame>(this, form, LLiquidationDate, "LLiquidationDate", "LiquidationDateFrame");
  LiquidationDateFrame->SetEditable(true);
  LiquidationDateFrame->setFixedWidth(ItemValueWidth);
  ELiquidationReason = ItemField<QLineEdit>(this, form, LLiquidationReason, "LLiquidationReason", "ELiquidationReason");
  ELiquidationReason->setMaxLength(ItemTextLength);

  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  setMinimumWidth(480);

  setTabOrder(AcquisitionDateFrame, EDocumentSeqNo);
  setTabOrder(EDocumentSeqNo, EName);
  setTabOrder(EName, EPrice);
  setTabOrder(EPrice, EBookItemPos);
  setTabOrder(EBookItemPos, CBLiquidated);
  setTabOrder(CBLiquidated, LiquidationDateFrame);
  setTabOrder(LiquidationDateFrame, ELiquidationReason);
  setTabOrder(ELiquidationReason, BOK);
  setTabOrder(BOK, BCancel);

  connect(CBLiquidated, &QCheckBox::clicked, this, &TEquipmentRecordItemWnd::CBLiquidatedClick);
  connect(BOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TEquipmentRecordItemWnd::EditItem()
{
  FCopy.reset();
  if (FItem == nullptr) return;
  FCopy = std::make_unique<Zkdataspace::TEquipmentRecordItem>();
  FCopy->Assign(FItem, false);
  AcquisitionDateFrame->SetDate(FItem->AcquisitionDate);
  EDocumentSeqNo->setText(FItem->DocumentNo.AsString());
  EName->setText(FItem->Name.AsString());
  EPrice->SetValue(FItem->Cost);
  EBookItemPos->setText(QString::number(static_cast<std::uint32_t>(FItem->BookItemPos)));
  CBLiquidated->setChecked(FItem->Liquidated);
  LiquidationDateFrame->SetDate(FItem->LiquidationDate);
  ELiquidationReason->setText(FItem->LiquidationReason.AsString());
  UpdateControls();
}

void TEquipmentRecordItemWnd::UpdateControls()
{
  const bool liquidated = CBLiquidated->isChecked();
  LLiquidationDate->setEnabled(liquidated);
  LiquidationDateFrame->SetEnabled(liquidated);
  LLiquidationReason->setEnabled(liquidated);
  ELiquidationReason->setEnabled(liquidated);
  const bool byHand = FItem == nullptr || static_cast<std::uint32_t>(FItem->BookItemId) == 0;
  LBookItemPos->setEnabled(byHand);
  EBookItemPos->setEnabled(byHand);
}

bool TEquipmentRecordItemWnd::ControlsToObject()
{
  if (FItem == nullptr) return false;
  // A position or cost that is no number, or a date that is no date, is
  // refused before anything is taken.
  if (!CheckNumberEdits(this) || !CheckDateFrames(this)) return false;
  Zkdataspace::TEquipmentRecordItem& item = *FItem;
  // Whole days.
  item.AcquisitionDate = std::floor(AcquisitionDateFrame->GetDate());
  item.DocumentNo = EDocumentSeqNo->text().trimmed();
  if (EBookItemPos->isEnabled()) item.BookItemPos = static_cast<std::uint32_t>(EBookItemPos->IntValue());
  item.Name = EName->text().trimmed();
  item.Cost = EPrice->Value();
  item.Liquidated = CBLiquidated->isChecked();
  if (CBLiquidated->isChecked()) {
    item.LiquidationDate = std::floor(LiquidationDateFrame->GetDate());
    item.LiquidationReason = ELiquidationReason->text().trimmed();
  }
  if (item.DocumentNo.AsString().isEmpty() && !KeepIncompleteMsg(ItemMessage("NoDocumentPrompt"))) return false;
  if (item.Name.AsString().isEmpty() && !KeepIncompleteMsg(ItemMessage("NoNamePrompt"))) return false;
  if (item.Liquidated &&
      (static_cast<TDateTime>(item.LiquidationDate) == 0 || item.LiquidationReason.AsString().isEmpty()) &&
      !KeepIncompleteMsg(ItemMessage("IncompleteLiquidationPrompt")))
    return false;
  return true;
}

void TEquipmentRecordItemWnd::AfterDropAgreed()
{
  if (FItem != nullptr && FCopy != nullptr) FItem->Assign(FCopy.get(), false);
  FCopy.reset();
}

void TEquipmentRecordItemWnd::CBLiquidatedClick()
{
  UpdateControls();
}

void TEquipmentRecordItemWnd::FormShow()
{
  TAsksBeforeDropping::FormShow();
  CenterOnDesktop();
  if (EDocumentSeqNo->isEnabled()) EDocumentSeqNo->setFocus();
}

void TEquipmentRecordItemWnd::FormCloseQuery(bool& canClose)
{
  if (ClosingWithOk()) canClose = ControlsToObject();
}

bool TEquipmentRecordItemWnd::WorkChanged()
{
  return FCopy != nullptr && TAsksBeforeDropping::WorkChanged();
}

TEquipmentRecordItemWnd* EquipmentRecordItemWnd()
{
  static auto* window = new TEquipmentRecordItemWnd();
  return window;
}

bool RunEquipmentRecordItem(TEquipmentRecordItemWnd& window, Zkdataspace::TEquipmentRecordItem& item)
{
  window.SetItem(&item);
  window.EditItem();
  const bool saved = RunModal(window) == mrOk;
  window.SetItem(nullptr);
  return saved;
}
