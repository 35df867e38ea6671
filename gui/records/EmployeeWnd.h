#pragma once
// TEmployeeWnd: the editor of one employee of the payroll, edited in place
// (TEmbeddedObjectBaseWnd: a copy taken on opening is put back on Cancel,
// Esc or the close box, undoing also the settlement years and months
// changed meanwhile). Three pages: the person, the salary terms that drive
// the monthly computation, and the settlement years with their months.
//
// Leaving without "Zapisz" asks first when anything was changed since the
// window opened (No is the default); settlement years added meanwhile are
// named in the question, since they go with everything else. "Zapisz" asks
// about a PESEL that is no valid PESEL (eleven digits, check digit), and,
// since a payer has one accident-insurance rate for all its insured, about
// an accident rate other than one another employee still employed holds,
// naming who holds which (Tak, the default, saves; Nie goes to the rate).
//
// Rates are shown as percentages with two decimals and stored as fractions
// (the typed percentage rounded to two decimals, then divided by 100). An
// amount or rate whose text is no number is marked invalid, keeps the
// stored value, and "Zapisz" refuses it with a message; an empty one is 0.
// A note under the tax rate and one beside the accident rate say which
// stored rate stands for the rate of each month (17 or 18: the scale's;
// 1,67: the contribution year's); their tips tell the whole rule.
// For a civil-law contract the tax group holds whether the person is the
// payer's employee too (on a labour contract) in the months not answered
// one by one: "nie wiadomo" until the user says. The month's computation
// asks it of each month that needs it where neither the records (her
// labour contract with pay in the month) nor an answer tell, and keeps
// the answer as the person's for that month. A new person's months see
// her other contracts on the list she joins while she is being made.
// Entries of the book that a change here leaves apart from the payroll are
// named when the payroll is saved (TPayrollWnd).
#include "gui/framework/edit/EmbeddedObjectBaseWnd.h"

#include <QStringList>

#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TEmployeeContributionMonthsFrame;
class TEmployeeFrame;
class TEmploymentTypeFrame;
class TMoneyEdit;
class TNumberEdit;

namespace Zkdataspace {
class TEmployee;
class TEmployeeContributionYear;
class TEmployeesList;
class TSalary;
}  // namespace Zkdataspace

class TEmployeeWnd : public TEmbeddedObjectBaseWnd {
  Q_OBJECT
public:
  explicit TEmployeeWnd(QWidget* parent = nullptr);

  void ObjectToControls(bool force) override;
  bool ControlsToObject(bool validate) override;

  virtual void UpdateControls();
  virtual void EmploymentTypeChanged();
  virtual void FillYears();
  virtual void ShowSelectedYear();
  virtual Zkdataspace::TEmployeeContributionYear* GetSelectedYear() const;
  // Stores the controls before a month is opened, so that its computation
  // sees the salary terms as typed.
  virtual void StoreSalaryTerms();

  QTabWidget* PageControl = nullptr;
  QWidget* TSEmployee = nullptr;
  QWidget* TSSalary = nullptr;
  QWidget* TSContributions = nullptr;

  TEmployeeFrame* EmployeeFrame = nullptr;
  QCheckBox* CBArchival = nullptr;

  TEmploymentTypeFrame* EmploymentTypeFrame = nullptr;
  TMoneyEdit* EAmount = nullptr;
  QRadioButton* RBRateCosts = nullptr;
  QRadioButton* RBFixedCosts = nullptr;
  TNumberEdit* ECostsRate = nullptr;
  QCheckBox* CBCommuter = nullptr;
  QCheckBox* CBRetirement = nullptr;
  QCheckBox* CBDisability = nullptr;
  QCheckBox* CBSickness = nullptr;
  QCheckBox* CBHealth = nullptr;
  QCheckBox* CBAccidental = nullptr;
  TNumberEdit* EAccidentalRate = nullptr;
  QCheckBox* CBFgsp = nullptr;
  QCheckBox* CBFp = nullptr;
  TNumberEdit* ETaxRate = nullptr;
  QCheckBox* CBTaxReduction = nullptr;
  QCheckBox* CBTaxExempted = nullptr;
  QComboBox* CBPayersEmployee = nullptr;
  QPushButton* BCalculator = nullptr;
  QMenu* CalculatorsMenu = nullptr;
  QAction* popLabor = nullptr;
  QAction* popCivil = nullptr;

  QComboBox* CBContributionYears = nullptr;
  QPushButton* BAddNextContributionsYear = nullptr;
  QPushButton* BDeleteContributionsYear = nullptr;
  QLabel* LContributionsMonths = nullptr;
  TEmployeeContributionMonthsFrame* ContributionMonthsFrame = nullptr;

  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
  void FormActivate() override;
  void FormCloseQuery(bool& canClose) override;
  QString DropQuestion() const override;

private:
  void CreateComponents();
  QWidget* CreateSalaryPage();
  QWidget* CreateContributionsPage();
  void ConnectEvents();
  // Greys the calculator button and the calculators of its menu whose
  // programs are missing, each tip saying why.
  void ShowCalculators();
  void BCalculatorClick();
  // Offers a year the program has rules for (the one after the latest, or
  // else the latest one still free; the current one for a first year) and
  // refuses one it has none for or that exists.
  void BAddNextContributionsYearClick();
  // The year offered; 0 when every year with rules is taken.
  std::uint32_t ProposedYear() const;
  void BDeleteContributionsYearClick();
  // The numbers of the settlement years added since the copy was taken, in
  // list order.
  QStringList AddedYears() const;
  // The employees of the edited one's payer: the list holding it, or for a
  // new one the list of the payroll window that opened it; null for none.
  const Zkdataspace::TEmployeesList* PayerEmployees() const;
  // The terms' answer whether the person is the payer's employee; an
  // answer of no known kind shows none.
  void ShowPayersEmployee(const Zkdataspace::TSalary& salary);
  // True where the stored terms hold the payer's one accident rate, or the
  // user keeps another when told who holds which; false, on the rate, when
  // not.
  bool KeepsDifferingAccidentRate();

  Zkdataspace::TEmployee* FEmployee = nullptr;
};
