#include "gui/ledger/ReceiptBaseWnd.h"

#include "datacore/SmartColsRange.h"
#include "foundation/DisplayTexts.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/windows/DataFileSave.h"
#include "gui/framework/windows/WaitCursor.h"
#include "gui/ledger/ReceiptSeqNoConflicts.h"
#include "gui/ledger/ReceiptTypeFrames.h"
#include "gui/ledger/SeqNoFrame.h"
#include "ledger/BasicDocument.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

const TReceiptScriptWriter& ReceiptScriptWriter() { return LedgerHooks().WriteReceiptScript; }

TReceiptBaseWnd::TReceiptBaseWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  SeqNoFrame = new TSeqNoFrame(this);
  IssueDateFrame = new TTDateFrame(this);
  IssueDateFrame->setObjectName(QStringLiteral("IssueDateFrame"));
  IssueDateFrame->SetEditable(true);
  IssueDateFrame->OnChange = [this](TTDateFrame*) { IssueDateChanged(); };
  EAmount = MakeComponent<TMoneyEdit>(this, "EAmount");
  MRemarks = MakeComponent<QPlainTextEdit>(this, "MRemarks");
  MRemarks->setTabChangesFocus(true);
  MRemarks->setMinimumHeight(70);
  CBBooked = MakeComponent<QCheckBox>(this, "CBBooked");
  FForm = new QFormLayout();
  AddRow(LSeqNo, "LSeqNo", SeqNoFrame);
  AddRow(LIssueDate, "LIssueDate", IssueDateFrame);
  BPrinter = MakeComponent<QPushButton>(this, "BPrinter");
  BPreview = MakeComponent<QPushButton>(this, "BPreview");
  BPrint = MakeComponent<QPushButton>(this, "BPrint");
  connect(BPrinter, &QPushButton::clicked, this, &TReceiptBaseWnd::BPrinterClick);
  connect(BPreview, &QPushButton::clicked, this, &TReceiptBaseWnd::BPreviewClick);
  connect(BPrint, &QPushButton::clicked, this, &TReceiptBaseWnd::BPrintClick);
  InitForm();
}

Zkdataspace::TBasicDocument* TReceiptBaseWnd::Receipt() const
{
  return dynamic_cast<Zkdataspace::TBasicDocument*>(FObject);
}

void TReceiptBaseWnd::AddRow(QLabel*& label, const char* name, QWidget* field)
{
  label = MakeComponent<QLabel>(this, name);
  label->setBuddy(field);
  FForm->addRow(label, field);
}

void TReceiptBaseWnd::FinishLayout(int width, int height)
{
  AddRow(LRemarks, "LRemarks", MRemarks);
  FForm->addRow(QString(), CBBooked);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(FForm, 1);
  layout->addLayout(MakeButtonRow());
  resize(width, height);
}

void TReceiptBaseWnd::ShowCommonFields(Currency amount)
{
  const Zkdataspace::TBasicDocument* receipt = Receipt();
  if (receipt == nullptr || receipt->DocumentData == nullptr) return;
  EAmount->SetValue(amount);
  MRemarks->setPlainText(receipt->DocumentData->Remarks.AsString());
  CBBooked->setChecked(static_cast<std::uint32_t>(receipt->DocumentData->BookItem) != 0);
}

// The booked mark the program writes has every bit set.
Currency TReceiptBaseWnd::TakeCommonFields(bool trimRemarks, Currency amount)
{
  if (Zkdataspace::TBasicDocument* receipt = Receipt(); receipt != nullptr && receipt->DocumentData != nullptr) {
    Zkdataspace::TBasicDocumentData& document = *receipt->DocumentData;
    document.SeqNo = SeqNoFrame->GetSeqNo();
    document.IssueDate = IssueDateFrame->GetDate();
    document.Remarks = trimRemarks ? MRemarks->toPlainText().trimmed() : MRemarks->toPlainText();
    document.BookItem = CBBooked->isChecked() ? Zkdataspace::TBasicDocumentData::Booked : 0u;
  }
  return EAmount->IsValid() ? EAmount->Value() : amount;
}

QHBoxLayout* TReceiptBaseWnd::MakeButtonRow()
{
  auto* row = new QHBoxLayout();
  row->addWidget(BPrinter);
  row->addWidget(BPreview);
  row->addWidget(BPrint);
  row->addStretch(1);
  row->addWidget(ButtonsPanel());
  UpdatePrintButtons();
  return row;
}

// The printing service and the receipt printout are installed after this
// window is built: asked again at every showing.
void TReceiptBaseWnd::UpdatePrintButtons()
{
  const bool printing = PrintingAvailable() && ReceiptScriptWriter();
  for (QPushButton* button : {BPrinter, BPreview, BPrint}) button->setEnabled(printing);
}

void TReceiptBaseWnd::FormShow()
{
  TObjectBaseWndEx::FormShow();
  UpdatePrintButtons();
}

QString TReceiptBaseWnd::DropQuestion() const
{
  return VRT_LngStrW("RECEIPTMESSAGES", "DiscardPrompt");
}

void TReceiptBaseWnd::Print(bool saveFirst, bool reload)
{
  const bool printedBefore = FPrinted;
  FPrinted = false;
  TObjectBaseWndEx::Print(saveFirst, reload);
  if (FPrinted && saveFirst) TakeStart();
  FPrinted = FPrinted || printedBefore;
}

void TReceiptBaseWnd::SetTypeFrame(TReceiptTypeFrameBase* frame)
{
  FTypeFrame = frame;
  frame->OnChange = [this](TReceiptTypeFrameBase*) { TypeChanged(); };
  AddRow(LType, "LType", frame);
}

void TReceiptBaseWnd::ShowKindAndNumber()
{
  Zkdataspace::TBasicDocument* receipt = Receipt();
  if (receipt == nullptr || receipt->DocumentData == nullptr) return;
  FOriginalType = receipt->DocumentData->DocumentType;
  if (FTypeFrame != nullptr) FTypeFrame->SetType(FOriginalType);
  SeqNoFrame->ShowSeqNo(*receipt, 0);
  IssueDateFrame->SetDate(static_cast<TDateTime>(receipt->DocumentData->IssueDate));
}

void TReceiptBaseWnd::IssueDateChanged()
{
  Zkdataspace::TBasicDocument* receipt = Receipt();
  if (receipt == nullptr || receipt->DocumentData == nullptr) return;
  receipt->DocumentData->IssueDate = IssueDateFrame->GetDate();
  SeqNoFrame->RefreshSeqNo(*receipt, 0);
}

// A stored receipt shows its own number only under the kind it was loaded
// with; under any other kind it is offered a number of that kind. A number
// the user typed stays either way.
void TReceiptBaseWnd::TypeChanged()
{
  Zkdataspace::TBasicDocument* receipt = Receipt();
  if (receipt == nullptr || receipt->DocumentData == nullptr || FTypeFrame == nullptr) return;
  const std::uint32_t previous = receipt->DocumentData->DocumentType;
  const std::uint32_t kind = FTypeFrame->GetType();
  receipt->DocumentData->DocumentType = kind;
  SeqNoFrame->RefreshSeqNo(*receipt, kind == FOriginalType ? 0 : previous);
  UpdateControls();
}

bool TReceiptBaseWnd::SaveObject()
{
  TWaitCursor wait;
  if (!ControlsToObject(true)) return false;
  Zkdataspace::TBasicDocument* receipt = Receipt();
  if (receipt == nullptr || receipt->DocumentData == nullptr) return false;
  const TReceiptSeqNoConflicts conflicts(receipt->DocumentData->SeqNo.AsString(),
                                         static_cast<std::uint16_t>(FObjectType), FObjectId);
  if (!conflicts.IsEmpty() && !CautiousConfirmMsg(conflicts.Question())) return false;
  if (FObjectId == 0) {
    FObjectId = receipt->Insert(nullptr, nullptr);
  } else {
    TSmartColsRange columns = receipt->GetStoreColumns();
    columns.Include(0);
    receipt->SetStoreColumns(columns);
    receipt->Update(false, nullptr);
  }
  conflicts.DeleteUnbooked();
  SaveDataFile();
  return true;
}

void TReceiptBaseWnd::MakePrintScript(QStringList& lines)
{
  if (Zkdataspace::TBasicDocument* receipt = Receipt(); receipt != nullptr && ReceiptScriptWriter())
    ReceiptScriptWriter()(*receipt, lines);
}

// Cancel, Escape or the close button after a print: the receipt was stored
// by the print, so the caller hears OK, and nothing is stored again.
int TReceiptBaseWnd::ResultAfterDrop(int result)
{
  FClosingAfterPrint = result == mrCancel && FPrinted;
  return FClosingAfterPrint ? mrOk : result;
}

bool TReceiptBaseWnd::CloseWithSave()
{
  if (std::exchange(FClosingAfterPrint, false)) return true;
  return TObjectBaseWndEx::CloseWithSave();
}

void TReceiptBaseWnd::BPrinterClick() { DocumentPrinting().PrinterSetup(this); }

void TReceiptBaseWnd::BPreviewClick() { Preview(true, false); }

void TReceiptBaseWnd::BPrintClick() { Print(true, false); }
