#include "app/CompanyFrame.h"

#include "foundation/BaseForm.h"
#include "gui/framework/edit/NipCheck.h"
#include "gui/framework/frames/TDateFrame.h"
#include "ledger/Book.h"
#include "ledger/Company.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QString Trimmed(const QLineEdit* edit)
{
  return edit->text().trimmed();
}

}  // namespace

TCompanyFrame::TCompanyFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("CompanyFrame"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  auto addRow = [&](QLabel*& label, const char* labelName, QWidget* field, int column = 0, int span = 3) {
    label = MakeComponent<QLabel>(this, labelName);
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1, 1, span);
  };
  auto edit = [&](QLineEdit*& target, const char* name) {
    target = MakeComponent<QLineEdit>(this, name);
    return target;
  };

  RBPerson = MakeComponent<QRadioButton>(this, "RBPerson");
  RBPartnership = MakeComponent<QRadioButton>(this, "RBPartnership");
  auto* legalForms = new QButtonGroup(this);
  legalForms->addButton(RBPerson);
  legalForms->addButton(RBPartnership);
  auto* legalRow = new QWidget(this);
  auto* legalLayout = new QHBoxLayout(legalRow);
  legalLayout->setContentsMargins(0, 0, 0, 0);
  legalLayout->addWidget(RBPerson);
  legalLayout->addWidget(RBPartnership);
  legalLayout->addStretch();
  addRow(LLegalShape, "LLegalShape", legalRow);
  ++row;
  addRow(LFullName, "LFullName", edit(EFullName, "EFullName"));
  ++row;
  addRow(LFirstName, "LFirstName", edit(EFirstName, "EFirstName"), 0, 1);
  addRow(LLastName, "LLastName", edit(ELastName, "ELastName"), 2, 1);
  ++row;
  addRow(LVatid, "LVatid", edit(EVatid, "EVatid"), 0, 1);
  addRow(LRegon, "LRegon", edit(ERegon, "ERegon"), 2, 1);
  ++row;
  BirthDateFrame = new TTDateFrame(this);
  BirthDateFrame->setObjectName(QStringLiteral("BirthDateFrame"));
  BirthDateFrame->SetShowClear(true);
  BirthDateFrame->SetEditable(true);
  LimitToBirthDates(*BirthDateFrame);
  addRow(LPesel, "LPesel", edit(EPesel, "EPesel"), 0, 1);
  addRow(LBirthDate, "LBirthDate", BirthDateFrame, 2, 1);
  ++row;
  addRow(LState, "LState", edit(EState, "EState"), 0, 1);
  addRow(LVoivodship, "LVoivodship", edit(EVoivodship, "EVoivodship"), 2, 1);
  ++row;
  addRow(LCounty, "LCounty", edit(ECounty, "ECounty"), 0, 1);
  addRow(LCommune, "LCommune", edit(ECommune, "ECommune"), 2, 1);
  ++row;
  addRow(LStreet, "LStreet", edit(EStreet, "EStreet"));
  ++row;
  addRow(LHouse, "LHouse", edit(EHouse, "EHouse"), 0, 1);
  addRow(LFlat, "LFlat", edit(EFlat, "EFlat"), 2, 1);
  ++row;
  addRow(LCity, "LCity", edit(ECity, "ECity"), 0, 1);
  addRow(LZip, "LZip", edit(EZip, "EZip"), 2, 1);
  ++row;
  addRow(LPost, "LPost", edit(EPost, "EPost"), 0, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  RBPerson->setChecked(true);

  const QList<QWidget*> tabOrder{RBPerson, RBPartnership, EFullName, EFirstName, ELastName, EVatid,  ERegon,
                                 EPesel,   BirthDateFrame, EState,   EVoivodship, ECounty,  ECommune, EStreet,
                                 EHouse,   EFlat,          ECity,    EZip,        EPost};
  for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
  setFocusPolicy(Qt::StrongFocus);
  connect(RBPerson, &QRadioButton::clicked, this, &TCompanyFrame::RBPartnershipClick);
  connect(RBPartnership, &QRadioButton::clicked, this, &TCompanyFrame::RBPartnershipClick);
  // The frame has no save to ask at: a mistyped NIP is told as it is left.
  WarnOfSuspectNips(EVatid);
}

void TCompanyFrame::UpdateControls()
{
  const Zkdataspace::TBook* book = FCompany != nullptr ? FCompany->GetBook() : nullptr;
  const bool legalFormOpen = book == nullptr || book->Id == 0;
  RBPerson->setEnabled(legalFormOpen);
  RBPartnership->setEnabled(legalFormOpen);
  const bool person = RBPerson->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(EPesel), static_cast<QWidget*>(LPesel),
                           static_cast<QWidget*>(EFirstName), static_cast<QWidget*>(LFirstName),
                           static_cast<QWidget*>(ELastName), static_cast<QWidget*>(LLastName),
                           static_cast<QWidget*>(LBirthDate)})
    control->setEnabled(person);
  BirthDateFrame->SetEnabled(person);
  const bool fullName = RBPartnership->isChecked() || FFullNameEditable;
  EFullName->setEnabled(fullName);
  LFullName->setEnabled(fullName);
  EVatid->setEnabled(true);
}

bool TCompanyFrame::IsPartnership() const
{
  return RBPartnership->isChecked();
}

void TCompanyFrame::ObjectToControls()
{
  if (FCompany == nullptr) return;
  FLoading = true;
  const Zkdataspace::TCompany& company = *FCompany;
  EFirstName->setText(company.FirstName.AsString());
  ELastName->setText(company.LastName.AsString());
  EFullName->setText(company.FullName.AsString());
  EVatid->setText(company.VatId.AsString());
  EPesel->setText(company.Pesel.AsString());
  BirthDateFrame->SetDate(company.BirthDate);
  ERegon->setText(company.Regon.AsString());
  EState->setText(company.State.AsString());
  EVoivodship->setText(company.Voivodship.AsString());
  ECounty->setText(company.County.AsString());
  ECommune->setText(company.Commune.AsString());
  EStreet->setText(company.Street.AsString());
  EHouse->setText(company.House.AsString());
  EFlat->setText(company.Flat.AsString());
  ECity->setText(company.City.AsString());
  EZip->setText(company.Zip.AsString());
  EPost->setText(company.Post.AsString());
  if (company.Partnership) RBPartnership->setChecked(true);
  else RBPerson->setChecked(true);
  FLoading = false;
  UpdateControls();
}

void TCompanyFrame::ControlsToObject()
{
  if (FCompany == nullptr) return;
  Zkdataspace::TCompany& company = *FCompany;
  const bool partnership = RBPartnership->isChecked();
  company.FullName = partnership || FFullNameEditable ? Trimmed(EFullName) : QString();
  company.FirstName = partnership ? QString() : Trimmed(EFirstName);
  company.LastName = partnership ? QString() : Trimmed(ELastName);
  company.Pesel = partnership ? QString() : Trimmed(EPesel);
  company.BirthDate = partnership ? TDateTime(0) : BirthDateFrame->GetDate();
  company.VatId = Trimmed(EVatid);
  company.Regon = Trimmed(ERegon);
  company.State = Trimmed(EState);
  company.Voivodship = Trimmed(EVoivodship);
  company.County = Trimmed(ECounty);
  company.Commune = Trimmed(ECommune);
  company.Street = Trimmed(EStreet);
  company.House = Trimmed(EHouse);
  company.Flat = Trimmed(EFlat);
  company.City = Trimmed(ECity);
  company.Zip = Trimmed(EZip);
  company.Post = Trimmed(EPost);
  company.Partnership = partnership;
}

bool TCompanyFrame::ConfirmOwnPesel(const char* section, const char* key)
{
  return IsPartnership() || ConfirmTypedPesel(EPesel, section, key);
}

void TCompanyFrame::RBPartnershipClick()
{
  if (FLoading) return;
  UpdateControls();
  if (OnLegalFormChange) OnLegalFormChange(this);
}

void TCompanyFrame::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  FrameEnter();
}

void TCompanyFrame::FrameEnter()
{
  if (!hasFocus()) return;
  for (QWidget* control : {static_cast<QWidget*>(RBPerson), static_cast<QWidget*>(RBPartnership),
                           static_cast<QWidget*>(EFullName), static_cast<QWidget*>(EFirstName),
                           static_cast<QWidget*>(ELastName)}) {
    if (control->isEnabled() && control->isVisible()) {
      control->setFocus();
      return;
    }
  }
}
