#pragma once
// TCompanyFrame: the taxpayer's identification and address. It edits one
// company object in place: ObjectToControls fills the controls from
// FCompany, ControlsToObject writes them back trimmed; nothing is validated
// here. The legal form decides which controls are enabled: the person's
// names, PESEL and birth date only for a natural person; the full name for a
// partnership, or for both forms once FFullNameEditable is set. The legal
// form itself is fixed once the company's book is stored.
//
// FCompany is not owned; the embedding window sets it before each load and
// store and keeps the object alive. Nothing here throws.
#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
class TTDateFrame;

namespace Zkdataspace {
class TCompany;
}

class TCompanyFrame : public QFrame {
  Q_OBJECT
public:
  using TNotifyEvent = std::function<void(TCompanyFrame* sender)>;

  explicit TCompanyFrame(QWidget* parent = nullptr);

  virtual void UpdateControls();
  virtual bool IsPartnership() const;
  virtual void ObjectToControls();
  virtual void ControlsToObject();
  // The owner's PESEL may be stored: the company is a partnership (it keeps
  // none), or the PESEL is no suspect one, or the user answers Yes to the
  // question `key` of language section `section` (gui/framework/edit/NipCheck.h:
  // No the default, No puts the focus on the PESEL and answers false).
  bool ConfirmOwnPesel(const char* section, const char* key);

  void RBPartnershipClick();
  void FrameEnter();

  QLabel* LLegalShape = nullptr;
  QRadioButton* RBPerson = nullptr;
  QRadioButton* RBPartnership = nullptr;
  QLabel* LFirstName = nullptr;
  QLineEdit* EFirstName = nullptr;
  QLabel* LLastName = nullptr;
  QLineEdit* ELastName = nullptr;
  QLabel* LFullName = nullptr;
  QLineEdit* EFullName = nullptr;
  QLabel* LVatid = nullptr;
  QLineEdit* EVatid = nullptr;
  QLabel* LRegon = nullptr;
  QLineEdit* ERegon = nullptr;
  QLabel* LPesel = nullptr;
  QLineEdit* EPesel = nullptr;
  QLabel* LBirthDate = nullptr;
  TTDateFrame* BirthDateFrame = nullptr;
  QLabel* LState = nullptr;
  QLineEdit* EState = nullptr;
  QLabel* LVoivodship = nullptr;
  QLineEdit* EVoivodship = nullptr;
  QLabel* LCounty = nullptr;
  QLineEdit* ECounty = nullptr;
  QLabel* LCommune = nullptr;
  QLineEdit* ECommune = nullptr;
  QLabel* LStreet = nullptr;
  QLineEdit* EStreet = nullptr;
  QLabel* LHouse = nullptr;
  QLineEdit* EHouse = nullptr;
  QLabel* LFlat = nullptr;
  QLineEdit* EFlat = nullptr;
  QLabel* LCity = nullptr;
  QLineEdit* ECity = nullptr;
  QLabel* LZip = nullptr;
  QLineEdit* EZip = nullptr;
  QLabel* LPost = nullptr;
  QLineEdit* EPost = nullptr;

  Zkdataspace::TCompany* FCompany = nullptr;
  bool FLoading = false;
  bool FFullNameEditable = false;
  TNotifyEvent OnLegalFormChange;

protected:
  void focusInEvent(QFocusEvent* event) override;
};
