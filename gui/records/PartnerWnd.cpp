#include "gui/records/PartnerWnd.h"

#include "foundation/AmountText.h"
#include "foundation/GuiTalvero.h"
#include "foundation/Rounding.h"
#include "gui/framework/edit/NipCheck.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "ledger/Partner.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int PartnerTextLength = 255;

QLineEdit* PartnerTextField(QWidget* owner, QFormLayout* form, const char* labelName, const char* name)
{
  auto* label = MakeComponent<QLabel>(owner, labelName);
  auto* field = MakeComponent<QLineEdit>(owner, name);
  field->setMaxLength(PartnerTextLength);
  label->setBuddy(field);
  form->addRow(label, field);
  return field;
}

}  // namespace

TPartnerWnd::TPartnerWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  InitForm();
}

void TPartnerWnd::CreateComponents()
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* person = new QFormLayout();
  person->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  EFirstName = PartnerTextField(this, person, "LFirstName", "EFirstName");
  ELastName = PartnerTextField(this, person, "LLastName", "ELastName");
  auto* birthLabel = MakeComponent<QLabel>(this, "LBirthDate");
  BirthDateFrame = MakeComponent<TTDateFrame>(this, "BirthDateFrame");
  BirthDateFrame->SetEditable(true);
  BirthDateFrame->SetShowClear(true);
  LimitToBirthDates(*BirthDateFrame);
  BirthDateFrame->setFixedWidth(140);
  birthLabel->setBuddy(BirthDateFrame);
  person->addRow(birthLabel, BirthDateFrame);
  EVatid = PartnerTextField(this, person, "LVatid", "EVatid");
  ERegon = PartnerTextField(this, person, "LRegon", "ERegon");
  EPesel = PartnerTextField(this, person, "LPesel", "EPesel");
  auto* shareLabel = MakeComponent<QLabel>(this, "LShare");
  EShare = MakeComponent<TNumberEdit>(this, "EShare");
  EShare->SetDecimals(Zkdataspace::PartnerShareDecimals);
  EShare->SetRoundsExtraDecimals(true);
  // No partner holds more than the whole company; the shares of all the
  // partners are weighed against each other where the book is saved.
  EShare->SetRange(Currency(0.0), Currency(Zkdataspace::MaxPartnerShare * 100.0));
  EShare->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EShare->setFixedWidth(140);
  shareLabel->setBuddy(EShare);
  person->addRow(shareLabel, EShare);

  auto* address = new QFormLayout();
  address->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  EStreet = PartnerTextField(this, address, "LStreet", "EStreet");
  EHouse = PartnerTextField(this, address, "LHouse", "EHouse");
  EFlat = PartnerTextField(this, address, "LFlat", "EFlat");
  ECity = PartnerTextField(this, address, "LCity", "ECity");
  EZip = PartnerTextField(this, address, "LZip", "EZip");
  EPost = PartnerTextField(this, address, "LPost", "EPost");
  EState = PartnerTextField(this, address, "LState", "EState");
  EVoivodship = PartnerTextField(this, address, "LVoivodship", "EVoivodship");
  ECounty = PartnerTextField(this, address, "LCounty", "ECounty");
  ECommune = PartnerTextField(this, address, "LCommune", "ECommune");

  BSave = MakeComponent<QPushButton>(this, "BSave");
  BSave->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BSave);
  buttons->addWidget(BCancel);
  auto* columns = new QHBoxLayout();
  columns->addLayout(person, 1);
  columns->addSpacing(12);
  columns->addLayout(address, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  setMinimumWidth(640);

  const QList<QWidget*> order = {EFirstName, ELastName, BirthDateFrame, EVatid,      ERegon,  EPesel,
                                 EShare,     EStreet,   EHouse,         EFlat,       ECity,   EZip,
                                 EPost,      EState,    EVoivodship,    ECounty,     ECommune, BSave, BCancel};
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  connect(BSave, &QPushButton::clicked, this, &TPartnerWnd::BSaveClick);
  connect(BCancel, &QPushButton::clicked, this, &TPartnerWnd::BCancelClick);
}

void TPartnerWnd::ObjectToControls()
{
  if (FPartner == nullptr) return;
  const Zkdataspace::TPartner& partner = *FPartner;
  EFirstName->setText(partner.FirstName.AsString());
  ELastName->setText(partner.LastName.AsString());
  BirthDateFrame->SetDate(partner.BirthDate);
  EVatid->setText(partner.VatId.AsString());
  ERegon->setText(partner.Regon.AsString());
  EPesel->setText(partner.Pesel.AsString());
  EStreet->setText(partner.Street.AsString());
  EHouse->setText(partner.House.AsString());
  EFlat->setText(partner.Flat.AsString());
  ECity->setText(partner.City.AsString());
  EZip->setText(partner.Zip.AsString());
  EPost->setText(partner.Post.AsString());
  EState->setText(partner.State.AsString());
  EVoivodship->setText(partner.Voivodship.AsString());
  ECounty->setText(partner.County.AsString());
  ECommune->setText(partner.Commune.AsString());
  EShare->setText(Zkdataspace::PartnerShareText(partner.Share));
}

bool TPartnerWnd::ControlsToObject()
{
  if (FPartner == nullptr) return false;
  if (!CheckNumberEdits(this)) return false;
  Zkdataspace::TPartner& partner = *FPartner;
  partner.FirstName = EFirstName->text().trimmed();
  partner.LastName = ELastName->text().trimmed();
  partner.BirthDate = std::floor(BirthDateFrame->GetDate());
  partner.VatId = EVatid->text().trimmed();
  partner.Regon = ERegon->text().trimmed();
  partner.Pesel = EPesel->text().trimmed();
  partner.Street = EStreet->text().trimmed();
  partner.House = EHouse->text().trimmed();
  partner.Flat = EFlat->text().trimmed();
  partner.City = ECity->text().trimmed();
  partner.Zip = EZip->text().trimmed();
  partner.Post = EPost->text().trimmed();
  partner.State = EState->text().trimmed();
  partner.Voivodship = EVoivodship->text().trimmed();
  partner.County = ECounty->text().trimmed();
  partner.Commune = ECommune->text().trimmed();
  // The percentage keeps four decimals, rounded half away from zero.
  double percent = 0.0;
  if (ReadFloatText(EShare->text(), percent) != TNumberTextResult::Valid) percent = 0.0;
  partner.Share.SetValue(RoundToDecimals(percent, Zkdataspace::PartnerShareDecimals) / 100.0);
  return true;
}

void TPartnerWnd::BSaveClick()
{
  if (!CheckNumberEdits(this) || !CheckDateFrames(this)) return;
  // The partner's NIP and PESEL reach the annual report and the tax forms; a
  // number not yet issued or a foreign one may still be kept.
  if (!ConfirmTypedNip(EVatid, "PARTNERWNDMESSAGES", "SuspectNipPrompt")) return;
  if (!ConfirmTypedPesel(EPesel, "PARTNERWNDMESSAGES", "SuspectPeselPrompt")) return;
  if (!ControlsToObject()) return;
  SetModalResult(mrOk);
}

void TPartnerWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

void TPartnerWnd::FormShow()
{
  TAsksBeforeDropping::FormShow();
  CenterOnDesktop();
  EFirstName->setFocus();
}

TPartnerWnd* PartnerWnd()
{
  static auto* window = new TPartnerWnd();
  return window;
}

bool RunPartnerWnd(TPartnerWnd& window, Zkdataspace::TPartner& partner)
{
  window.SetPartner(&partner);
  window.ObjectToControls();
  const bool saved = RunModal(window) == mrOk;
  window.SetPartner(nullptr);
  return saved;
}
