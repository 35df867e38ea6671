#pragma once
// TBookFrame: the book's own settings: year, first month, whether the book
// continues a record kept earlier in the year outside the program (then the
// carried-in totals of the money columns and the first entry number), and
// whether the VAT settlement is kept with the book. Year, first month and
// the carried-in choice are fixed once the book is stored.
//
// The owner sets FBook before each ObjectToControls or ControlsToObject, and
// refuses to store while an amount or the entry number holds no number
// (CheckNumberEdits).
#include <QFrame>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TMoneyEdit;
class TNumberEdit;
class TYearBox;

namespace Zkdataspace {
class TBook;
}

class TBookFrame : public QFrame {
  Q_OBJECT
public:
  explicit TBookFrame(QWidget* parent = nullptr);

  virtual void UpdateControls();
  virtual void ObjectToControls();
  // Writes the controls into FBook; months before the first month become
  // "n/d". A field that holds no number leaves the book's value as it was.
  virtual void ControlsToObject();
  void RBNoExternalPredecessorClick();

  Zkdataspace::TBook* FBook = nullptr;  // not owned

  TYearBox* UDYear = nullptr;
  QComboBox* CBFirstMonth = nullptr;
  QCheckBox* CBVatTaxable = nullptr;
  QRadioButton* RBNoExternalPredecessor = nullptr;
  QRadioButton* RBHasExternalPredecessor = nullptr;
  TMoneyEdit* EInitialSales = nullptr;
  TMoneyEdit* EInitialOtherRevenues = nullptr;
  TMoneyEdit* EInitialGoodsAcquisition = nullptr;
  TMoneyEdit* EInitialAcquisitionSideCosts = nullptr;
  TMoneyEdit* EInitialWages = nullptr;
  TMoneyEdit* EInitialOtherExpenses = nullptr;
  TMoneyEdit* EInitialResearchAndDevelopment = nullptr;
  TNumberEdit* EInitialItemPos = nullptr;
  QLabel* LYear = nullptr;
  QLabel* LFirstMonth = nullptr;
  QLabel* LInitialItemPos = nullptr;

private:
  // The carried-in rows: label and edit of each money column, then the
  // first entry number.
  std::vector<std::pair<QLabel*, TNumberEdit*>> FInitialRows;
};
