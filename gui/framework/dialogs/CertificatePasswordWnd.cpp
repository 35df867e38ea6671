#include "gui/framework/dialogs/CertificatePasswordWnd.h"

#include "gui/framework/dialogs/DialogControls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCertificatePasswordWnd* CertificatePasswordWnd = nullptr;

TCertificatePasswordWnd::TCertificatePasswordWnd(QWidget* parent)
  : TBaseForm(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TCertificatePasswordWnd::CreateComponents()
{
  LPassword = MakeComponent<QLabel>(this, "LPassword");
  LPassword->setText(QStringLiteral("LPassword"));
  Bevel1 = MakeComponent<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  EPassword = MakeComponent<QLineEdit>(this, "EPassword");
  EPassword->setEchoMode(QLineEdit::Password);
  EPassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                 Qt::ImhNoAutoUppercase);
  EPassword->setContextMenuPolicy(Qt::NoContextMenu);
  EPassword->setMinimumWidth(260);
  LPassword->setBuddy(EPassword);
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LPassword);
  layout->addWidget(EPassword);
  layout->addWidget(Bevel1);
  layout->addLayout(buttons);
  setWindowTitle(QStringLiteral("CertificatePasswordWnd"));
}

void TCertificatePasswordWnd::ConnectEvents()
{
  connect(EPassword, &QLineEdit::textChanged, this, &TCertificatePasswordWnd::EPasswordChange);
  connect(BOK, &QPushButton::clicked, this, &TCertificatePasswordWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TCertificatePasswordWnd::BCancelClick);
  SetOnKeyDown(EPassword, [this](int& key, Qt::KeyboardModifiers shift) { EPasswordKeyDown(key, shift); });
}

QString TCertificatePasswordWnd::GetPassword()
{
  QString password = EPassword->text();
  WipePassword();
  return password;
}

void TCertificatePasswordWnd::WipePassword()
{
  // Overwritten before it is emptied, so the edit's buffer does not keep it;
  // setting the text (unlike clear) also drops the edit's undo history.
  EPassword->setText(QString(EPassword->text().size(), QChar(u'\0')));
  EPassword->setText(QString());
}

void TCertificatePasswordWnd::UpdateButtons()
{
  BOK->setEnabled(!EPassword->text().isEmpty());
}

void TCertificatePasswordWnd::FormShow()
{
  WipePassword();
  UpdateButtons();
  EPassword->setFocus();
}

void TCertificatePasswordWnd::EPasswordChange()
{
  UpdateButtons();
}

void TCertificatePasswordWnd::EPasswordKeyDown(int& key, Qt::KeyboardModifiers)
{
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (!EPassword->text().isEmpty()) BOKClick();
  key = 0;
}

void TCertificatePasswordWnd::BOKClick()
{
  SetModalResult(mrOk);
}

void TCertificatePasswordWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

void TCertificatePasswordWnd::done(int result)
{
  // A password given up on is not kept for a later reading.
  if (result != mrOk) WipePassword();
  TBaseForm::done(result);
}
