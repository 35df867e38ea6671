/*
 * Runs a masked prompt from showing to closing. Each text change reaches UpdateButtons, where the
 * virtual Accepts decides whether OK is enabled, and Return in the edit obeys that same state. A
 * derived prompt has to call MakePasswordComponents before it is shown or closed, because FormShow
 * and done both use EPassword.
 */
#include "gui/framework/dialogs/PasswordWnd.h"

#include "platform/SecretText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TPasswordWnd::TPasswordWnd(QWidget* parent) : TBaseForm(parent) {}

void TPasswordWnd::MakePasswordComponents()
{
  LPassword = MakeComponent<QLabel>(this, "LPassword");
  LPassword->setText(QStringLiteral("LPassword"));
  EPassword = MakeComponent<QLineEdit>(this, "EPassword");
  MakePasswordEdit(EPassword);
  LPassword->setBuddy(EPassword);
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setText(QStringLiteral("BOK"));
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BCancel->setText(QStringLiteral("BCancel"));
  BOK->setAutoDefault(false);
  BCancel->setAutoDefault(false);
  setTabOrder(EPassword, BOK);
  setTabOrder(BOK, BCancel);
  connect(EPassword, &QLineEdit::textChanged, this, &TPasswordWnd::EPasswordChange);
  connect(BOK, &QPushButton::clicked, this, &TPasswordWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TPasswordWnd::BCancelClick);
  SetOnKeyDown(EPassword, [this](int& key, Qt::KeyboardModifiers shift) { EPasswordKeyDown(key, shift); });
}

void TPasswordWnd::MakePasswordEdit(QLineEdit* edit)
{
  edit->setEchoMode(QLineEdit::Password);
  edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                            Qt::ImhNoAutoUppercase);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->setMinimumWidth(260);
}

void TPasswordWnd::WipePasswordEdit(QLineEdit* edit)
{
  // The edit's text shares its characters: they are overwritten where the
  // edit holds them.
  QString typed = edit->text();
  Platform::WipeText(typed);
  // For EPassword this also signals the change that refreshes OK.
  edit->setText(QString());
}

void TPasswordWnd::WipePassword()
{
  WipePasswordEdit(EPassword);
}

bool TPasswordWnd::Accepts(const QString& typed) const
{
  return !typed.isEmpty();
}

void TPasswordWnd::UpdateButtons()
{
  BOK->setEnabled(Accepts(EPassword->text()));
}

void TPasswordWnd::FormShow()
{
  WipePassword();
  // Called directly because wiping an edit that is already empty signals no change, and OK would
  // keep its former state.
  UpdateButtons();
  EPassword->setFocus();
}

void TPasswordWnd::EPasswordChange()
{
  UpdateButtons();
}

void TPasswordWnd::EPasswordKeyDown(int& key, Qt::KeyboardModifiers)
{
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  // BOKClick is called without going through the button, so the enabled state has to be tested
  // here.
  if (BOK->isEnabled()) BOKClick();
  // Cleared even while OK is off, so a refused Return is not handled further.
  key = 0;
}

void TPasswordWnd::BOKClick()
{
  SetModalResult(mrOk);
}

void TPasswordWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

// After OK the text stays in the edit until the prompt's reader takes and wipes it.
void TPasswordWnd::done(int result)
{
  // A password given up on is not kept for a later reading.
  if (result != mrOk) WipePassword();
  TBaseForm::done(result);
}
