#include "gui/ledger/CustomerWnd.h"

#include "datacore/DuplicationParams.h"
#include "datacore/NetworkExceptions.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/NipCheck.h"
#include "gui/framework/windows/DataFileSave.h"
#include "ledger/Customer.h"
#include "ledger/ZkObjectTypes.h"
#include "storage/DatabaseClient.h"
#include "storage/StorageErrors.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Duplicate modes of the store: refuse the object, or delete the stored
// duplicates first; compared within the customers' dictionary.
constexpr std::uint32_t RefuseDuplicates = 1;
constexpr std::uint32_t DeleteDuplicates = 2;
constexpr std::uint32_t DictionaryScope = 1;

}  // namespace

TCustomerWnd::TCustomerWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  FObjectType = Zkdataspace::ZkType::Customer;
  CreateComponents();
  InitForm();
}

void TCustomerWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("CustomerWnd"));
  LName = MakeComponent<QLabel>(this, "LName");
  EName = MakeComponent<QLineEdit>(this, "EName");
  LAddress = MakeComponent<QLabel>(this, "LAddress");
  MAddress = MakeComponent<QPlainTextEdit>(this, "MAddress");
  MAddress->setTabChangesFocus(true);
  MAddress->setFixedHeight(MAddress->fontMetrics().lineSpacing() * 4 + 12);
  LNIP = MakeComponent<QLabel>(this, "LNIP");
  ENIP = MakeComponent<QLineEdit>(this, "ENIP");
  LName->setBuddy(EName);
  LAddress->setBuddy(MAddress);
  LNIP->setBuddy(ENIP);

  auto* fields = new QFormLayout();
  fields->setLabelAlignment(Qt::AlignLeft);
  fields->addRow(LName, EName);
  fields->addRow(LAddress, MAddress);
  fields->addRow(LNIP, ENIP);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch(1);
  layout->addWidget(ButtonsPanel());
  setTabOrder(EName, MAddress);
  setTabOrder(MAddress, ENIP);
  setTabOrder(ENIP, BSave);
  setTabOrder(BSave, BCancel);
  resize(480, 220);
}

Zkdataspace::TCustomer* TCustomerWnd::Customer() const { return dynamic_cast<Zkdataspace::TCustomer*>(FObject); }

void TCustomerWnd::ObjectToControls()
{
  FCaption = VRT_LngStrW("CUSTOMERWND", "CustomerWnd");
  if (const Zkdataspace::TCustomer* customer = Customer()) {
    EName->setText(customer->Name.AsString());
    MAddress->setPlainText(customer->Address.AsString());
    ENIP->setText(customer->VatId.AsString());
  }
}

bool TCustomerWnd::WorkChanged()
{
  return FObject != nullptr && !FObject->ReadOnly && TAsksBeforeDropping::WorkChanged();
}

bool TCustomerWnd::ControlsToObject(bool)
{
  Zkdataspace::TCustomer* customer = Customer();
  if (customer == nullptr) return false;
  customer->Name = EName->text().trimmed();
  customer->Address = MAddress->toPlainText().trimmed();
  customer->VatId = ENIP->text().trimmed();
  if (customer->IsIdentified()) return true;
  ErrorMsg(VRT_LngStrW("CUSTOMERWNDMESSAGES", "ErrorNotIdentified"));
  return false;
}

bool TCustomerWnd::SaveObject()
{
  if (!ControlsToObject(true)) return false;
  // A mistyped NIP would reach the JPK files; the user may still keep it
  // (a number not yet issued, a foreign one typed without its prefix).
  if (!ConfirmTypedNip(ENIP, "CUSTOMERWNDMESSAGES", "SuspectNipPrompt")) return false;
  if (FEditMode != 1 && FEditMode != 3) return true;
  if (!Store(RefuseDuplicates)) {
    if (!CautiousConfirmMsg(VRT_LngStrW("CUSTOMERWNDMESSAGES", "DuplicatePrompt"))) return false;
    Store(DeleteDuplicates);
  }
  SaveDataFile();
  return true;
}

bool TCustomerWnd::Store(std::uint32_t duplicates)
{
  const TDuplicationParams duplication{duplicates, DictionaryScope};
  try {
    if (FObjectId == 0) {
      const std::uint32_t dictionary = DictionaryScope;
      FObjectId = FObject->Insert(&duplication, &dictionary);
    } else {
      TSmartColsRange columns = FObject->GetStoreColumns();
      columns.Include(0);
      FObject->SetStoreColumns(columns);
      FObject->Update(true, &duplication);
    }
  } catch (const Network::EDatabaseError&) {
    if (Network::DatabaseClient().GetLastErrorCode() != static_cast<std::int32_t>(Dbstorage::ErrorDuplicatedObject)) throw;
    return false;
  }
  return true;
}

void TCustomerWnd::FormShow()
{
  TObjectBaseWndEx::FormShow();
  if (EName->isEnabled()) EName->setFocus();
}
