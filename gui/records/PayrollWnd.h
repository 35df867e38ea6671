#pragma once
// TPayrollWnd: the company's employees. It edits the one payroll (object
// type 48, id 1, stored first when the company has none yet) with its
// employees, their salary terms and monthly pay, all in memory; "Zapisz"
// stores the whole payroll and writes the company's data file, any other
// way out asks whether to discard the changes when something was changed
// since the window opened (TAsksBeforeDropping). "Zapisz" first keeps, for
// each employee renamed since the window opened, the former names her pay
// is booked under (PayrollBookedNames.h): the entries under them stay hers
// in every later sitting. Once "Zapisz" has stored the payroll, the book's
// entries whose amounts it no longer gives for the months changed since the
// window opened (a month, a settlement year or an employee deleted;
// PayrollEntries.h) are named with the booked and the new amounts, and
// each employee's pay with no entry, every one of them, in one warning: the
// book does not follow by itself; an entry of a closed month names the
// month and how to open it. Entries that may have been typed by hand are
// named once, apart, with no amount to correct them to.
// Where the difference is (in part) the pay or the contributions of an
// employee deleted from the list, the entry says how much and whose, and
// "Zastąp" is not advised for that month: it would take them out of one
// column and leave them in the other.
// The employees can be searched by name, address, PESEL and NIP. The window
// has no printout.
#include "gui/framework/edit/ContentMark.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/edit/ObjectBaseWnd.h"

#include <cstdint>
#include <memory>

class TBasicDataObject;
class TEmployeesFrame;
class TObjectsCheckFrame;

namespace Zkdataspace {
class TPayroll;
class TPayrollChange;
}

class TPayrollWnd : public TAsksBeforeDropping<TObjectBaseWndEx> {
  Q_OBJECT
public:
  explicit TPayrollWnd(QWidget* parent = nullptr);
  ~TPayrollWnd() override;

  bool ControlsToObject(bool validate) override;
  void ObjectToControls() override;
  void SetMode(int mode) override;
  // Whether the employee's field (931 name, 932 address, 915 PESEL, 914
  // NIP) contains the phrase, whatever the case; objects other than
  // employees leave `match` as it is.
  virtual void MatchSearchRow(TObjectsCheckFrame* sender, TBasicDataObject* object, std::int32_t field,
                              const QString& phrase, bool& match);

  Zkdataspace::TPayroll* Payroll() const;

  TEmployeesFrame* EmployeesFrame = nullptr;

protected:
  void FormActivate() override;
  void FormCloseQuery(bool& canClose) override;
  bool WorkChanged() override;
  QString DropQuestion() const override;
  void FormClose(TCloseAction& action) override;

private:
  TContentMark FOpened;  // the payroll as the window opened it
  // What the bookings took from the payroll as the window opened it.
  std::unique_ptr<Zkdataspace::TPayrollChange> FChange;
};
