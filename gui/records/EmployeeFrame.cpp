#include "gui/records/EmployeeFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/DateTime.h"
#include "gui/framework/frames/TDateFrame.h"
#include "ledger/Employee.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

QString EmployeeFieldText(const QLineEdit* edit)
{
  QString text = edit->text();
  text.replace(QLatin1String("\r\n"), QStringLiteral(" "));
  text.replace(u'\r', u' ').replace(u'\n', u' ');
  return text.trimmed();
}

}  // namespace

TEmployeeFrame::TEmployeeFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("EmployeeFrame"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setColumnMinimumWidth(2, 16);
  EFirstName = AddEdit("EFirstName", "LFirstName", 0, 0);
  ELastName = AddEdit("ELastName", "LLastName", 0, 2);
  ENip = AddEdit("ENip", "LNip", 1, 0);
  EPesel = AddEdit("EPesel", "LPesel", 1, 2);
  auto* birthLabel = MakeComponent<QLabel>(this, "LBirthDate");
  BirthDateFrame = MakeComponent<TTDateFrame>(this, "BirthDateFrame");
  BirthDateFrame->SetEditable(true);
  BirthDateFrame->SetShowClear(true);
  LimitToBirthDates(*BirthDateFrame);
  birthLabel->setBuddy(BirthDateFrame->EDate);
  grid->addWidget(birthLabel, 2, 0);
  grid->addWidget(BirthDateFrame, 2, 1);
  EState = AddEdit("EState", "LState", 3, 0);
  EVoivodship = AddEdit("EVoivodship", "LVoivodship", 3, 2);
  ECounty = AddEdit("ECounty", "LCounty", 4, 0);
  ECommune = AddEdit("ECommune", "LCommune", 4, 2);
  EStreet = AddEdit("EStreet", "LStreet", 5, 0);
  EHouse = AddEdit("EHouse", "LHouse", 6, 0);
  EFlat = AddEdit("EFlat", "LFlat", 6, 2);
  ECity = AddEdit("ECity", "LCity", 7, 0);
  EZip = AddEdit("EZip", "LZip", 8, 0);
  EPost = AddEdit("EPost", "LPost", 8, 2);
  QWidget* order[] = {EFirstName, ELastName, ENip, EPesel, BirthDateFrame, EState, EVoivodship, ECounty,
                      ECommune, EStreet, EHouse, EFlat, ECity, EZip, EPost};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

QLineEdit* TEmployeeFrame::AddEdit(const char* name, const char* label, int row, int column)
{
  auto* caption = MakeComponent<QLabel>(this, label);
  auto* edit = MakeComponent<QLineEdit>(this, name);
  caption->setBuddy(edit);
  auto* grid = static_cast<QGridLayout*>(layout());
  grid->addWidget(caption, row, column);
  grid->addWidget(edit, row, column + 1);
  return edit;
}

void TEmployeeFrame::ObjectToControls()
{
  if (Employee == nullptr) return;
  EFirstName->setText(Employee->FirstName.AsString());
  ELastName->setText(Employee->LastName.AsString());
  ENip->setText(Employee->VatId.AsString());
  EPesel->setText(Employee->Pesel.AsString());
  BirthDateFrame->SetDate(static_cast<TDateTime>(Employee->BirthDate));
  EState->setText(Employee->State.AsString());
  EVoivodship->setText(Employee->Voivodship.AsString());
  ECounty->setText(Employee->County.AsString());
  ECommune->setText(Employee->Commune.AsString());
  EStreet->setText(Employee->Street.AsString());
  EHouse->setText(Employee->House.AsString());
  EFlat->setText(Employee->Flat.AsString());
  ECity->setText(Employee->City.AsString());
  EZip->setText(Employee->Zip.AsString());
  EPost->setText(Employee->Post.AsString());
}

void TEmployeeFrame::ControlsToObject()
{
  if (Employee == nullptr) return;
  Employee->VatId = EmployeeFieldText(ENip);
  Employee->FirstName = EmployeeFieldText(EFirstName);
  Employee->LastName = EmployeeFieldText(ELastName);
  Employee->Pesel = EmployeeFieldText(EPesel);
  // Text that reads as no date keeps the stored date.
  if (BirthDateFrame->IsDateValid()) Employee->BirthDate = std::floor(BirthDateFrame->GetDate());
  Employee->State = EmployeeFieldText(EState);
  Employee->Voivodship = EmployeeFieldText(EVoivodship);
  Employee->County = EmployeeFieldText(ECounty);
  Employee->Commune = EmployeeFieldText(ECommune);
  Employee->Street = EmployeeFieldText(EStreet);
  Employee->House = EmployeeFieldText(EHouse);
  Employee->Flat = EmployeeFieldText(EFlat);
  Employee->City = EmployeeFieldText(ECity);
  Employee->Zip = EmployeeFieldText(EZip);
  Employee->Post = EmployeeFieldText(EPost);
}
