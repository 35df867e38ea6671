#include "gui/backup/OnlineBackupPasswordWnd.h"

#include "platform/AnsiCodePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOnlineBackupPasswordWnd::TOnlineBackupPasswordWnd(QWidget* parent) : TBaseForm(parent)
{
  CreateComponents();
  ConnectEvents();
  WipePassword();
  UpdateButtons();
  InitForm();
}

void TOnlineBackupPasswordWnd::CreateComponents()
{
  LPassword = MakeComponent<QLabel>(this, "LPassword");
  LPassword->setText(QStringLiteral("LPassword"));
  EPassword = MakeComponent<QLineEdit>(this, "EPassword");
  MakeOnlineBackupPasswordEdit(EPassword);
  LPassword->setBuddy(EPassword);
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setText(QStringLiteral("BOK"));
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BCancel->setText(QStringLiteral("BCancel"));
  // Enter belongs to the edit's own handler: no button takes it by default.
  BOK->setAutoDefault(false);
  BCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LPassword);
  layout->addWidget(EPassword);
  layout->addLayout(buttons);
  setWindowTitle(QStringLiteral("OnlineBackupPasswordWnd"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setTabOrder(EPassword, BOK);
  setTabOrder(BOK, BCancel);
}

void TOnlineBackupPasswordWnd::ConnectEvents()
{
  connect(EPassword, &QLineEdit::textChanged, this, &TOnlineBackupPasswordWnd::EPasswordChange);
  connect(BOK, &QPushButton::clicked, this, &TOnlineBackupPasswordWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TOnlineBackupPasswordWnd::BCancelClick);
  SetOnKeyPress(EPassword, [this](QChar& key) { EPasswordKeyPress(key); });
}

void TOnlineBackupPasswordWnd::UpdateButtons()
{
  BOK->setEnabled(!EPassword->text().trimmed().isEmpty());
}

QByteArray TOnlineBackupPasswordWnd::GetPassword()
{
  QString typed = EPassword->text();
  QByteArray password = Platform::UnicodeToAnsi(QStringView(typed).trimmed());
  typed.fill(QChar(u'\0'));
  WipePassword();
  return password;
}

void MakeOnlineBackupPasswordEdit(QLineEdit* edit)
{
  edit->setEchoMode(QLineEdit::Password);
  edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                            Qt::ImhNoAutoUppercase);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->setMinimumWidth(260);
}

void WipeOnlineBackupPasswordEdit(QLineEdit* edit)
{
  edit->setText(QString(edit->text().size(), QChar(u'\0')));
  edit->setText(QString());
}

void TOnlineBackupPasswordWnd::WipePassword()
{
  WipeOnlineBackupPasswordEdit(EPassword);
}

void TOnlineBackupPasswordWnd::FormShow()
{
  WipePassword();
  EPassword->setFocus();
  UpdateButtons();
  raise();
  activateWindow();
}

void TOnlineBackupPasswordWnd::EPasswordChange()
{
  UpdateButtons();
}

void TOnlineBackupPasswordWnd::EPasswordKeyPress(QChar& key)
{
  if (key != QChar(13)) return;
  if (BOK->isEnabled()) SetModalResult(mrOk);
  key = QChar();
}

void TOnlineBackupPasswordWnd::BOKClick()
{
  SetModalResult(mrOk);
}

void TOnlineBackupPasswordWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

void TOnlineBackupPasswordWnd::done(int result)
{
  // A password given up on is not kept for a later reading.
  if (result != mrOk) WipePassword();
  TBaseForm::done(result);
}
