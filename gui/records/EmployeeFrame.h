#pragma once
// TEmployeeFrame: an employee's personal data and address. The owner sets
// Employee, then shows it (ObjectToControls) or stores the controls into it
// (ControlsToObject): texts trimmed, line breaks as blanks, the birth date
// as a date.
#include <QFrame>

class QLabel;
class QLineEdit;
class TTDateFrame;

namespace Zkdataspace {
class TEmployee;
}

class TEmployeeFrame : public QFrame {
  Q_OBJECT
public:
  explicit TEmployeeFrame(QWidget* parent = nullptr);

  void ObjectToControls();
  void ControlsToObject();

  Zkdataspace::TEmployee* Employee = nullptr;  // not owned

  QLineEdit* EFirstName = nullptr;
  QLineEdit* ELastName = nullptr;
  QLineEdit* ENip = nullptr;
  QLineEdit* EPesel = nullptr;
  TTDateFrame* BirthDateFrame = nullptr;
  QLineEdit* EState = nullptr;
  QLineEdit* EVoivodship = nullptr;
  QLineEdit* ECounty = nullptr;
  QLineEdit* ECommune = nullptr;
  QLineEdit* EStreet = nullptr;
  QLineEdit* EHouse = nullptr;
  QLineEdit* EFlat = nullptr;
  QLineEdit* ECity = nullptr;
  QLineEdit* EZip = nullptr;
  QLineEdit* EPost = nullptr;

private:
  // A labelled edit at a place of the frame's grid.
  QLineEdit* AddEdit(const char* name, const char* label, int row, int column);
};
