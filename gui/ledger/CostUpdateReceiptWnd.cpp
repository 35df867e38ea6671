/*
 * Edits one cost-update receipt on top of the common receipt window. ObjectToControls fills the
 * controls from the receipt, UpdateControls enables those that apply to the chosen kind, and
 * ControlsToObject writes them back and, when validating, may refuse the save. FReceipt, set by
 * ObjectToControls, is the receipt the other direction writes to, so showing has to come before
 * saving. The kind decides whether a proof of payment is shown as editable, stored and required.
 */
#include "gui/ledger/CostUpdateReceiptWnd.h"

#include "foundation/Clock.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/StoredTextLimit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/ledger/ReceiptTypeFrames.h"
#include "gui/ledger/SeqNoFrame.h"
#include "gui/ledger/StoredBookYears.h"
#include "ledger/CostUpdateReceipt.h"
#include "ledger/YearRanges.h"
#include "ledger/ZkObjectTypes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The one kind that takes a proof of payment; the number has to agree with what the type frame
// returns.
constexpr std::uint32_t CostIncrease24d = 4;
constexpr int ReceiptMonthCount = 12;

}  // namespace

TCostUpdateReceiptWnd::TCostUpdateReceiptWnd(QWidget* parent)
  : TReceiptBaseWnd(parent)
{
  FObjectType = Zkdataspace::ZkType::CostUpdateReceipt;
  CreateComponents();
  InitForm();
}

void TCostUpdateReceiptWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("CostUpdateReceiptWnd"));
  TypeFrame = new TCostUpdateReceiptTypeFrame(this);
  SetTypeFrame(TypeFrame);
  EInvoice = MakeComponent<QLineEdit>(this, "EInvoice");
  LimitToStoredText(EInvoice);
  EPaymentReceipt = MakeComponent<QLineEdit>(this, "EPaymentReceipt");
  LimitToStoredText(EPaymentReceipt);
  CBUpdateMonth = MakeComponent<QComboBox>(this, "CBUpdateMonth");
  for (int month = 1; month <= ReceiptMonthCount; ++month) CBUpdateMonth->addItem(QString::number(month));
  EUpdateYear = MakeComponent<TYearBox>(this, "EUpdateYear");
  EUpdateYear->SetNamedWith(CBUpdateMonth);
  UDUpdateYear = EUpdateYear;
  auto* period = new QWidget(this);
  auto* periodLayout = new QHBoxLayout(period);
  periodLayout->setContentsMargins(0, 0, 0, 0);
  periodLayout->addWidget(CBUpdateMonth);
  periodLayout->addWidget(EUpdateYear);
  periodLayout->addStretch(1);
  AddRow(LAmount, "LAmount", EAmount);
  AddRow(LInvoice, "LInvoice", EInvoice);
  AddRow(LPaymentReceipt, "LPaymentReceipt", EPaymentReceipt);
  AddRow(LUpdateMonth, "LUpdateMonth", period);
  // The row's field is the container of month and year, so the label is tied to the month box by
  // hand. AddRow has to come first, as the label is null until then.
  LUpdateMonth->setBuddy(CBUpdateMonth);
  FinishLayout(560, 420);
}

void TCostUpdateReceiptWnd::ObjectToControls()
{
  FCaption = VRT_LngStrW("COSTUPDATERECEIPTWND", "CostUpdateReceiptWnd");
  FReceipt = dynamic_cast<Zkdataspace::TCostUpdateReceipt*>(FObject);
  // A receipt lacking either of its data parts fills no controls, and ControlsToObject refuses it
  // by the same test.
  if (FReceipt == nullptr || FReceipt->DocumentData == nullptr || FReceipt->ReceiptData == nullptr) return;
  ShowKindAndNumber();
  const Zkdataspace::TCostUpdateReceiptData& data = *FReceipt->ReceiptData;
  // The years of the books; a stored receipt of another year, or one made
  // for a ledger month, keeps its own, a new one is proposed the nearest
  // year of a book.
  const auto year = static_cast<int>(static_cast<std::uint32_t>(data.UpdateYear));
  Zkdataspace::TYearRange years = BookYears();
  if (FReceipt->Id != 0 || FUpdatePeriodFixed) years = years.Including(year);
  UDUpdateYear->SetYears(years.First, years.Last, year);
  const auto month = static_cast<std::uint32_t>(data.UpdateMonth);
  // Months 1 to 12 sit at indexes 0 to 11, so March is index 2. A stored month above 12 has no
  // entry, and the current month is proposed instead.
  if (month > static_cast<std::uint32_t>(CBUpdateMonth->count())) CBUpdateMonth->setCurrentIndex(MonthOf(Date()) - 1);
  else CBUpdateMonth->setCurrentIndex(static_cast<int>(month) - 1);
  EInvoice->setText(data.Invoice.AsString());
  EPaymentReceipt->setText(data.PaymentReceipt.AsString());
  ShowCommonFields(static_cast<Currency>(data.Amount));
  UpdateControls();
}

void TCostUpdateReceiptWnd::UpdateControls()
{
  const bool increase = TypeFrame->GetType() == CostIncrease24d;
  LPaymentReceipt->setEnabled(increase);
  EPaymentReceipt->setEnabled(increase);
  // A fixed period locks month and year together; their values are still written back on saving.
  CBUpdateMonth->setEnabled(!FUpdatePeriodFixed);
  EUpdateYear->setEnabled(!FUpdatePeriodFixed);
}

bool TCostUpdateReceiptWnd::ControlsToObject(bool validate)
{
  if (FReceipt == nullptr || FReceipt->DocumentData == nullptr || FReceipt->ReceiptData == nullptr) return false;
  // An amount that is no amount, or a year that is none of the update
  // year's range, stops the save before anything is written.
  if (validate && (!CheckNumberEdits(this) || !CheckDateFrames(this) || !DialogControls::CheckYearBoxes(this)))
    return false;
  Zkdataspace::TBasicDocumentData& document = *FReceipt->DocumentData;
  Zkdataspace::TCostUpdateReceiptData& data = *FReceipt->ReceiptData;
  const std::uint32_t kind = TypeFrame->GetType();
  // From here on the receipt is written to, and the tests below read the values just stored. A
  // refusal there therefore leaves the edits in the object.
  document.DocumentType = kind;
  data.Amount = TakeCommonFields(true, static_cast<Currency>(data.Amount));
  data.Invoice = EInvoice->text().trimmed();
  data.UpdateMonth = static_cast<std::uint32_t>(CBUpdateMonth->currentIndex() + 1);
  data.UpdateYear = static_cast<std::uint32_t>(UDUpdateYear->value());
  // A decrease stores an empty proof of payment even if the disabled edit still holds text from
  // before the kind was changed.
  data.PaymentReceipt = kind == CostIncrease24d ? EPaymentReceipt->text().trimmed() : QString();
  if (!validate) return true;
  const auto refuse = [](const char* key, QWidget* control) {
    ErrorMsg(VRT_LngStrW("RECEIPTMESSAGES", key));
    // A disabled control cannot take the focus, so the message alone has to do.
    if (control->isEnabled()) control->setFocus();
    return false;
  };
  if (document.SeqNo.AsString().isEmpty()) return refuse("ErrorNoSeqNo", SeqNoFrame);
  if (data.Invoice.AsString().isEmpty()) return refuse("ErrorNoInvoice", EInvoice);
  if (kind == CostIncrease24d && data.PaymentReceipt.AsString().isEmpty())
    return refuse("ErrorNoPaymentReceipt", EPaymentReceipt);
  // A negative amount is allowed once confirmed: -5.00 asks, while 0.00 passes without a question.
  if (static_cast<Currency>(data.Amount) < Currency() &&
      !ConfirmMsg(VRT_LngStrW("RECEIPTMESSAGES", "NegativeAmountPrompt")))
    return false;
  return true;
}
