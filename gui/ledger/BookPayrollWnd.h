#pragma once
// TBookPayrollWnd: confirms the booking of a month's salaries (one entry in
// total or one per employee) or of the employer's social-insurance
// contributions into a ledger month, with the booking day, the title and,
// optionally, internal receipts as the entries' documents. The amounts come
// from the caller's payroll; the window stores nothing.
//
// The source period (the month whose pay is booked) may differ from the
// booking month (Month and Year). Calling order: SetSrcYear and SetSrcMonth
// (the booking month as the first proposal); set Month, Year, Payroll and
// LatestEntryDay; Recalculate; show modally; on OK read GetBookingKind,
// GetSrcMonth, GetSrcYear, GetBookingDay, GetTitle and GetGenerateReceipts.
// "Zaksięguj" closes with OK only for a day of the booking month, and
// never with the receipt option while documents are not numbered
// automatically. The source year is any year of a book, so the booking
// month is proposed as it is; for a source month whose payroll rules the
// program lacks, "Zaksięguj" says so in the law's words (the months it has
// rules for) and stays open. With a payroll it books nothing of a source
// month with nothing to book: it says so, naming the month (whose pay was
// not worked out, or whose amount is 0,00), and stays open; when the month
// of some employees still employed was not worked out, it names them,
// says where one no longer employed is marked archival (then never asked
// about), and asks first (No, the default, stays open). The amount is shown, never
// typed. Cancel, Escape and the close box ask before they drop a changed
// proposal (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "foundation/Currency.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TYearBox;

namespace Zkdataspace {
class TPayroll;
}

class TBookPayrollWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  // What is booked.
  enum TBookingKind : int {
    bkTotalSalaries = 0,
    bkIndividualSalaries = 1,
    bkEmployerContributions = 2,
  };

  explicit TBookPayrollWnd(QWidget* parent = nullptr);

  // --- in slot order
  // 1 to 12.
  virtual int GetSrcMonth() const;
  virtual int GetSrcYear() const;
  // 0 or a month over 12 selects the current month.
  virtual void SetSrcMonth(int month);
  virtual void SetSrcYear(int year);
  virtual int GetBookingKind() const;
  // The title is the user's only for bookings of one entry.
  virtual void UpdateControls();
  virtual bool GetGenerateReceipts() const;
  // The day typed; 0 when it is not a number.
  virtual int GetBookingDay() const;
  // The title as typed.
  virtual QString GetTitle() const;
  // Fills the amount, the proposed title and booking day for the kind and
  // the source period.
  virtual void Recalculate();

  void FormShow() override;
  void RBTotalSalariesClick();
  void CBSrcMonthSelect();
  void EYearMChange();
  void BBookClick();
  void BCancelClick();

  std::uint16_t Month = 0;
  std::uint16_t Year = 0;
  const Zkdataspace::TPayroll* Payroll = nullptr;  // the caller's
  // The day of the booking month's latest entry, 0 for none. The employer's
  // contributions are proposed on the 15th or, where the month holds a
  // later entry, on its day: appended after it, they keep the month in date
  // order. The salaries are proposed on the month's last day.
  int LatestEntryDay = 0;

  QRadioButton* RBTotalSalaries = nullptr;
  QRadioButton* RBIndividualSalaries = nullptr;
  QRadioButton* RBEmployerContributions = nullptr;
  QLabel* LSrcPeriod = nullptr;
  QComboBox* CBSrcMonth = nullptr;
  // The year edit and its up-down are one year box, of a book's years.
  TYearBox* EYearM = nullptr;
  TYearBox* UDSrcYear = nullptr;
  QLabel* LBookingDay = nullptr;
  QLineEdit* EBookingDay = nullptr;
  QLabel* LAmount = nullptr;
  QLineEdit* EAmount = nullptr;
  QLabel* LTitle = nullptr;
  QLineEdit* ETitle = nullptr;
  QCheckBox* CBInternalReceipt = nullptr;
  QPushButton* BBook = nullptr;
  QPushButton* BCancel = nullptr;

private:
  void CreateComponents();
  // The last day of the booking month; 0 without one.
  int LastBookingDay() const;
  // What the kind books of the source period; 0 without a payroll.
  Currency SourceAmount() const;
  // The source month's checks of "Zaksięguj"; false: nothing is booked.
  bool ConfirmSourceMonth() const;
  // The source month has payroll rules; else the window says so.
  bool CheckPayrollRules() const;

  bool FUpdating = false;
};
