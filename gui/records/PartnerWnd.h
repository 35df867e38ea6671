#pragma once
// TPartnerWnd: the editor of one partner of a partnership ("Wspólnik"): the
// personal data and the share in the company, typed as a percentage. The
// caller sets the partner (owned by the company's partners list), calls
// ObjectToControls and shows the window modally; "Zapisz" takes the controls
// into the partner, any other way out leaves it as it was.
//
// Nothing is required. The share keeps four decimals of a percent, from 0
// to 100; an empty share is 0, and text that is no number or a share above
// 100 is marked invalid and refused with a message, the window staying open.
// Whether the partners' shares add up is asked where the book is saved.
// "Zapisz" with a NIP that cannot be a Polish one asks before keeping it.
// Leaving without saving asks first when anything was typed since the
// partner was shown (TAsksBeforeDropping; No keeps the window).
#include "gui/framework/edit/DiscardAskingForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TNumberEdit;
class TTDateFrame;

namespace Zkdataspace {
class TPartner;
}

class TPartnerWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TPartnerWnd(QWidget* parent = nullptr);

  // False when a field holds text that is no number (nothing is taken then).
  virtual bool ControlsToObject();
  virtual void ObjectToControls();

  void SetPartner(Zkdataspace::TPartner* partner) { FPartner = partner; }
  Zkdataspace::TPartner* Partner() const { return FPartner; }

  QLineEdit* EFirstName = nullptr;
  QLineEdit* ELastName = nullptr;
  TTDateFrame* BirthDateFrame = nullptr;
  QLineEdit* EVatid = nullptr;
  QLineEdit* ERegon = nullptr;
  QLineEdit* EPesel = nullptr;
  QLineEdit* EStreet = nullptr;
  QLineEdit* EHouse = nullptr;
  QLineEdit* EFlat = nullptr;
  QLineEdit* ECity = nullptr;
  QLineEdit* EZip = nullptr;
  QLineEdit* EPost = nullptr;
  QLineEdit* EState = nullptr;
  QLineEdit* EVoivodship = nullptr;
  QLineEdit* ECounty = nullptr;
  QLineEdit* ECommune = nullptr;
  TNumberEdit* EShare = nullptr;
  QPushButton* BSave = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void BSaveClick();
  void BCancelClick();

  Zkdataspace::TPartner* FPartner = nullptr;
};

// The partner editor, made once and reused.
TPartnerWnd* PartnerWnd();
// Edits the partner in the window, modally; true when the user saved it.
bool RunPartnerWnd(TPartnerWnd& window, Zkdataspace::TPartner& partner);
