#pragma once
// TBookFrame: the book's own settings: year, first month, whether the book
// continues a record kept earlier in the year outside the program (then the
// carried-in totals of the money columns and the first entry number), and
// whether the VAT settlement is kept with the book. Year, first month and
// the carried-in choice are fixed once the book is stored.
//
// The owner sets FBook before each ObjectToControls or ControlsToObject.
#include <QFrame>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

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
  // "n/d". Text that is no number counts as 0.
  virtual void ControlsToObject();
  void RBNoExternalPredecessorClick();

  Zkdataspace::TBook* FBook = nullptr;  // not owned

  QSpinBox* UDYear = nullptr;
  QComboBox* CBFirstMonth = nullptr;
  QCheckBox* CBVatTaxable = nullptr;
  QRadioButton* RBNoExternalPredecessor = nullptr;
  QRadioButton* RBHasExternalPredecessor = nullptr;
  QLineEdit* EInitialSales = nullptr;
  QLineEdit* EInitialOtherRevenues = nullptr;
  QLineEdit* EInitialGoodsAcquisition = nullptr;
  QLineEdit* EInitialAcquisitionSideCosts = nullptr;
  QLineEdit* EInitialWages = nullptr;
  QLineEdit* EInitialOtherExpenses = nullptr;
  QLineEdit* EInitialResearchAndDevelopment = nullptr;
  QLineEdit* EInitialItemPos = nullptr;
  QLabel* LYear = nullptr;
  QLabel* LFirstMonth = nullptr;
  QLabel* LInitialItemPos = nullptr;

private:
  // The carried-in rows: label and edit of each money column, then the
  // first entry number.
  std::vector<std::pair<QLabel*, QLineEdit*>> FInitialRows;
};
