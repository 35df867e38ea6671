/*
 * Builds the login's password prompt on the shared password dialog; the edit is wiped before
 * UpdateButtons runs, so the buttons start from an empty entry.
 */
#include "gui/backup/OnlineBackupPasswordWnd.h"

#include "platform/AnsiCodePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOnlineBackupPasswordWnd::TOnlineBackupPasswordWnd(QWidget* parent) : TPasswordWnd(parent)
{
  CreateComponents();
  WipePassword();
  UpdateButtons();
  InitForm();
}

void TOnlineBackupPasswordWnd::CreateComponents()
{
  MakePasswordComponents();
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
}

bool TOnlineBackupPasswordWnd::Accepts(const QString& typed) const
{
  // Blanks at the ends do not count: "  " is refused, " a " is accepted and handed over as "a".
  return !typed.trimmed().isEmpty();
}

QByteArray TOnlineBackupPasswordWnd::GetPassword()
{
  QString typed = EPassword->text();
  // Converted before WipePassword, which empties the edit the text came from.
  QByteArray password = Platform::UnicodeToAnsi(QStringView(typed).trimmed());
  WipePassword();
  return password;
}

void TOnlineBackupPasswordWnd::FormShow()
{
  TPasswordWnd::FormShow();
  raise();
  activateWindow();
}
