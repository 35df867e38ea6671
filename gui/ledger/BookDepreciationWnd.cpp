#include "gui/ledger/BookDepreciationWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/ledger/BookingTexts.h"
#include "gui/ledger/BookingWndParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString DepreciationMessage(const char* key)
{
  return VRT_LngStrW("BOOKDEPRECIATIONMESSAGES", key);
}

}  // namespace

TBookDepreciationWnd::TBookDepreciationWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  InitForm();
}

void TBookDepreciationWnd::CreateComponents()
{
  const BookingWndParts::TAmountAndTitle parts = BookingWndParts::MakeAmountAndTitle(this);
  LAmount = parts.LAmount;
  EAmount = parts.EAmount;
  LTitle = parts.LTitle;
  ETitle = parts.ETitle;
  LBookedAssets = MakeComponent<QLabel>(this, "LBookedAssets");
  LBookedAssets->setWordWrap(true);
  LBookedAssets->hide();
  CBInternalReceipt = MakeComponent<QCheckBox>(this, "CBInternalReceipt");
  CBInternalReceipt->setChecked(true);

  auto* fields = new QFormLayout();
  fields->addRow(LAmount, EAmount);
  fields->addRow(LTitle, ETitle);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(LBookedAssets);
  layout->addWidget(CBInternalReceipt);
  BookingWndParts::AddBookButtons(this, layout, BBook, BCancel);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setTabOrder(ETitle, CBInternalReceipt);
  setTabOrder(CBInternalReceipt, BBook);
  setTabOrder(BBook, BCancel);

  connect(BBook, &QPushButton::clicked, this, &TBookDepreciationWnd::BBookClick);
  connect(BCancel, &QPushButton::clicked, this, &TBookDepreciationWnd::BCancelClick);
}

QString TBookDepreciationWnd::GetTitle() const
{
  return ETitle->text().trimmed();
}

bool TBookDepreciationWnd::GetGenerateReceipt() const
{
  return CBInternalReceipt->isChecked();
}

void TBookDepreciationWnd::Prepare()
{
  EAmount->setText(QString::fromUtf8(CurrToDisplayStr(Amount, 2, true, false)));
  ETitle->setText(BookingTexts::DepreciationTitle(Month, Year));
  CBInternalReceipt->setChecked(BookingWndParts::IsAutoNumbering());
  LBookedAssets->setText(BookedAssets.isEmpty()
                             ? QString()
                             : VRT_LngStrW("BOOKDEPRECIATIONMESSAGES", "PartlyBooked", BookedAssets));
  LBookedAssets->setVisible(!BookedAssets.isEmpty());
  adjustSize();
}

void TBookDepreciationWnd::FormShow()
{
  CenterOnDesktop();
  ETitle->setFocus();
}

void TBookDepreciationWnd::BBookClick()
{
  if (CBInternalReceipt->isChecked() && !BookingWndParts::IsAutoNumbering()) {
    ErrorMsg(VRT_LngStrW("BOOKDEPRECIATIONMESSAGES", "ReceiptNeedsAutoNumbering",
                         BookingWndParts::AutoNumberingPlace()));
    return;
  }
  if (CautiousConfirmMsg(DepreciationMessage("BookPrompt"))) SetModalResult(mrOk);
}

void TBookDepreciationWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
