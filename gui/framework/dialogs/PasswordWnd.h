#pragma once
// TPasswordWnd: the base of the program's password prompts (the signing
// certificate's, the online backup account's). The edit is masked and offers
// nothing to copy, undo or predict; every showing starts empty; when the
// password is handed over, and when the window closes other than with OK,
// the typed characters are overwritten in the edit's own buffer, so the
// password stays nowhere in the window. Enter in the edit accepts while OK
// is enabled; OK or Cancel is the modal result. A prompt builds its label,
// edit and buttons with MakePasswordComponents, lays them out as it likes,
// and says which text it accepts.
#include "foundation/BaseForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TPasswordWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TPasswordWnd(QWidget* parent = nullptr);

  // OK is enabled for a password the prompt accepts.
  virtual void UpdateButtons();
  // Closing other than with OK (Cancel, Escape, the close box) wipes the edit.
  void done(int result) override;

  // Masks an edit as the prompts' own, and overwrites an edit's characters
  // before emptying it (setting the text, unlike clear, also drops the undo
  // history); for the other password edits of the program's dialogs.
  static void MakePasswordEdit(QLineEdit* edit);
  static void WipePasswordEdit(QLineEdit* edit);

  QLabel* LPassword = nullptr;
  QLineEdit* EPassword = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
  // Makes LPassword, EPassword, BOK and BCancel (Enter is the edit's, no
  // button takes it by default) and connects them.
  void MakePasswordComponents();
  // Whether OK may take this text; by default any text at all.
  virtual bool Accepts(const QString& typed) const;
  void WipePassword();

private:
  void EPasswordChange();
  void EPasswordKeyDown(int& key, Qt::KeyboardModifiers shift);
  void BOKClick();
  void BCancelClick();
};
