#pragma once
// TValueWnd: asks for one line of text, as the text of a new or changed
// dictionary entry. One instance, ValueWnd, is made at start-up and shown
// modally; OK or Cancel is its result, and Cancel asks before it drops a
// changed text (TAsksBeforeDropping). Section [VALUEWND].
#include "gui/framework/edit/DiscardAskingForm.h"

class QLineEdit;
class QPushButton;

class TValueWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TValueWnd(QWidget* parent = nullptr);

  // The typed text without leading and trailing blanks.
  virtual QString GetValue() const;
  virtual void SetValue(const QString& text);
  // OK is enabled for a non-blank text, or always while empty values are
  // allowed (the default).
  virtual void UpdateButtons();
  virtual void SetAllowEmpty(bool value);

  QLineEdit* EValue = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void EValueChange();
  void EValueKeyDown(int& key, Qt::KeyboardModifiers shift);
  void BOKClick();
  void BCancelClick();

  bool FAllowEmpty = true;
};

// The shared instance; made by the start-up.
extern TValueWnd* ValueWnd;
