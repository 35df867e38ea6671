#include "gui/ledger/InternalReceiptWnd.h"

#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/StoredTextLimit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/ledger/ReceiptTypeFrames.h"
#include "gui/ledger/SeqNoFrame.h"
#include "ledger/InternalReceipt.h"
#include "ledger/ZkObjectTypes.h"

#include <QLabel>
#include <QLineEdit>

TInternalReceiptWnd::TInternalReceiptWnd(QWidget* parent)
  : TReceiptBaseWnd(parent)
{
  FObjectType = Zkdataspace::ZkType::InternalReceipt;
  CreateComponents();
  InitForm();
}

void TInternalReceiptWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("InternalReceiptWnd"));
  TypeFrame = new TInternalReceiptTypeFrame(this);
  SetTypeFrame(TypeFrame);
  TransactionDateFrame = new TTDateFrame(this);
  TransactionDateFrame->setObjectName(QStringLiteral("TransactionDateFrame"));
  TransactionDateFrame->SetEditable(true);
  ETitle = MakeComponent<QLineEdit>(this, "ETitle");
  LimitToStoredText(ETitle);
  AddRow(LTransactionDate, "LTransactionDate", TransactionDateFrame);
  AddRow(LTitle, "LTitle", ETitle);
  AddRow(LAmount, "LAmount", EAmount);
  FinishLayout(480, 380);
}

void TInternalReceiptWnd::ObjectToControls()
{
  FCaption = VRT_LngStrW("INTERNALRECEIPTWND", "InternalReceiptWnd");
  FReceipt = dynamic_cast<Zkdataspace::TInternalReceipt*>(FObject);
  if (FReceipt == nullptr || FReceipt->DocumentData == nullptr || FReceipt->ReceiptData == nullptr) return;
  ShowKindAndNumber();
  const Zkdataspace::TInternalReceiptData& data = *FReceipt->ReceiptData;
  TransactionDateFrame->SetDate(static_cast<TDateTime>(data.TransactionDate));
  ETitle->setText(data.Title.AsString());
  ShowCommonFields(static_cast<Currency>(data.Amount));
  UpdateControls();
}

bool TInternalReceiptWnd::ControlsToObject(bool validate)
{
  if (FReceipt == nullptr || FReceipt->DocumentData == nullptr || FReceipt->ReceiptData == nullptr) return false;
  // An amount that is no amount stops the save before anything is written.
  if (validate && (!CheckNumberEdits(this) || !CheckDateFrames(this))) return false;
  Zkdataspace::TInternalReceiptData& data = *FReceipt->ReceiptData;
  FReceipt->DocumentData->DocumentType = TypeFrame->GetType();
  data.Amount = TakeCommonFields(false, static_cast<Currency>(data.Amount));
  data.TransactionDate = TransactionDateFrame->GetDate();
  data.Title = ETitle->text().trimmed();
  if (!validate) return true;
  if (FReceipt->DocumentData->SeqNo.AsString().isEmpty()) {
    ErrorMsg(VRT_LngStrW("RECEIPTMESSAGES", "ErrorNoSeqNo"));
    SeqNoFrame->setFocus();
    return false;
  }
  if (data.Title.AsString().isEmpty()) {
    ErrorMsg(VRT_LngStrW("RECEIPTMESSAGES", "ErrorNoTitle"));
    ETitle->setFocus();
    return false;
  }
  return true;
}
