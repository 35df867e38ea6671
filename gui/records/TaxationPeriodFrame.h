#pragma once
// TTaxationPeriodFrame: the choice of a VAT settlement period, one month or
// one quarter of a year, in the windows that build a VAT register, a VAT-7
// declaration or a JPK_VAT file. Each kind has its own year, a year box of
// the years of a book (LedgerYears, 2000 to 2100); both start on today's
// month, quarter and year.
//
// The host reads the period through the getters and may listen to
// OnYearChanging, which hears the new year of either box before the box
// shows it (stepped) or once it is typed, and not the same year again
// (Enter, the focus leaving the box). Choosing the month, the quarter
// or the kind reports nothing. A typed text that is no year of the range
// stays in its box as typed and changes no year: the host refuses it with
// DialogControls::CheckYearBoxes before it reads the period (the box of the
// kind not chosen is disabled, and so never refused).
#include "foundation/DateTime.h"
#include "gui/framework/dialogs/YearBox.h"

#include <QFrame>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TTaxationPeriodFrame;

// The year box of the frame: reports a step before taking it.
class TTaxationYearUpDown : public TYearBox {
  Q_OBJECT
public:
  explicit TTaxationYearUpDown(QWidget* parent = nullptr);
  std::function<void(int NewValue)> OnChangingEx;
  void stepBy(int steps) override;

private:
  bool FStepping = false;
  int FReported = 0;  // the year last reported
};

class TTaxationPeriodFrame : public QFrame {
  Q_OBJECT
public:
  using TYearChanging = std::function<void(TTaxationPeriodFrame* Sender, int Year)>;

  explicit TTaxationPeriodFrame(QWidget* parent = nullptr);

  // --- in slot order
  // Enables the controls of the chosen kind and disables the other's.
  virtual void UpdateControls();
  virtual TDateTime GetPeriodStart() const;
  // The last day of the period, without time.
  virtual TDateTime GetPeriodEnd() const;
  // The month (1-12) or the quarter (1-4).
  virtual int GetPeriodNo() const;
  virtual int GetYear() const;
  virtual bool IsQuarterly() const;

  TYearChanging OnYearChanging;

  QRadioButton* RBMonth = nullptr;
  QLabel* LMonth = nullptr;
  QComboBox* CBMonth = nullptr;
  QLabel* LYearM = nullptr;
  TTaxationYearUpDown* UDYearM = nullptr;  // with its edit EYearM
  QLineEdit* EYearM = nullptr;
  QRadioButton* RBQuarter = nullptr;
  QLabel* LQuarter = nullptr;
  QComboBox* CBQuarter = nullptr;
  QLabel* LYearQ = nullptr;
  TTaxationYearUpDown* UDYearQ = nullptr;  // with its edit EYearQ
  QLineEdit* EYearQ = nullptr;

private:
  void CreateComponents();
  TTaxationYearUpDown* MakeYear(const char* upDownName, const char* editName, QLineEdit*& edit);
  void RBMonthClick();
  void UDYearQChangingEx(int NewValue);
};
