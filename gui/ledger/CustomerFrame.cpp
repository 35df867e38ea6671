#include "gui/ledger/CustomerFrame.h"

#include "foundation/BaseForm.h"
#include "gui/framework/edit/StoredTextLimit.h"
#include "ledger/Customer.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

constexpr int NameLength = 255;
constexpr int AddressLength = 255;
constexpr int NipLength = 32;
constexpr std::uint32_t ByName = 202;
constexpr std::uint32_t ByNip = 204;


}  // namespace

const TCustomerPick& CustomerPick() { return LedgerHooks().PickCustomer; }

TCustomerFrame::TCustomerFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("CustomerFrame"));
  LName = MakeComponent<QLabel>(this, "LName");
  EName = MakeComponent<QLineEdit>(this, "EName");
  EName->setMaxLength(NameLength);
  LimitToStoredText(EName);
  SBName = MakeComponent<QToolButton>(this, "SBName");
  SBName->setText(QStringLiteral("..."));
  SBName->setFocusPolicy(Qt::NoFocus);
  LAddress = MakeComponent<QLabel>(this, "LAddress");
  MAddress = MakeComponent<QPlainTextEdit>(this, "MAddress");
  MAddress->setTabChangesFocus(true);
  LimitToStoredText(MAddress, TTextProperty::MaxBytes, AddressLength);
  MAddress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MAddress->setFixedHeight(MAddress->fontMetrics().lineSpacing() * 3 + 12);
  LNIP = MakeComponent<QLabel>(this, "LNIP");
  ENIP = MakeComponent<QLineEdit>(this, "ENIP");
  ENIP->setMaxLength(NipLength);
  SBNIP = MakeComponent<QToolButton>(this, "SBNIP");
  SBNIP->setText(QStringLiteral("..."));
  SBNIP->setFocusPolicy(Qt::NoFocus);
  LName->setBuddy(EName);
  LAddress->setBuddy(MAddress);
  LNIP->setBuddy(ENIP);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(LName, 0, 0);
  layout->addWidget(EName, 0, 1);
  layout->addWidget(SBName, 0, 2);
  layout->addWidget(LAddress, 1, 0, Qt::AlignTop);
  layout->addWidget(MAddress, 1, 1, 1, 2);
  layout->addWidget(LNIP, 2, 0);
  layout->addWidget(ENIP, 2, 1);
  layout->addWidget(SBNIP, 2, 2);
  layout->setColumnStretch(1, 1);
  setFocusProxy(EName);
  setTabOrder(EName, MAddress);
  setTabOrder(MAddress, ENIP);

  connect(SBName, &QToolButton::clicked, this, &TCustomerFrame::SBNameClick);
  connect(SBNIP, &QToolButton::clicked, this, &TCustomerFrame::SBNIPClick);
  UpdateControls();
}

void TCustomerFrame::PickCustomer(std::uint32_t searchColumn)
{
  if (!CustomerPick() || Customer == nullptr) return;
  Zkdataspace::TCustomer picked;
  if (!CustomerPick()(searchColumn, picked)) return;
  Customer->CopyValues(&picked, false, false);
  ObjectToControls();
  if (OnChange) OnChange(this);
}

void TCustomerFrame::UpdateControls()
{
  const bool canPick = static_cast<bool>(CustomerPick());
  SBName->setEnabled(canPick);
  SBNIP->setEnabled(canPick);
}

void TCustomerFrame::ObjectToControls()
{
  if (Customer == nullptr) return;
  EName->setText(Customer->Name.AsString());
  MAddress->setPlainText(Customer->Address.AsString());
  ENIP->setText(Customer->VatId.AsString());
  UpdateControls();
}

void TCustomerFrame::ControlsToObject()
{
  if (Customer == nullptr) return;
  Customer->Name = EName->text().trimmed();
  // The memo has no length limit of its own.
  Customer->Address = MAddress->toPlainText().left(AddressLength).trimmed();
  Customer->VatId = ENIP->text().trimmed();
}

void TCustomerFrame::SetEnabled(bool value)
{
  for (QWidget* control : {static_cast<QWidget*>(LName), static_cast<QWidget*>(EName), static_cast<QWidget*>(SBName),
                           static_cast<QWidget*>(LAddress), static_cast<QWidget*>(MAddress),
                           static_cast<QWidget*>(LNIP), static_cast<QWidget*>(ENIP), static_cast<QWidget*>(SBNIP)})
    control->setEnabled(value);
  if (value) UpdateControls();
  setEnabled(value);
}

void TCustomerFrame::SBNameClick() { PickCustomer(ByName); }
void TCustomerFrame::SBNIPClick() { PickCustomer(ByNip); }
