/*
 * Arranges the controls made by TPasswordWnd into the certificate prompt and hands the typed
 * password out once. Reading empties the edit, so a second GetPassword finds nothing there.
 */
#include "gui/framework/dialogs/CertificatePasswordWnd.h"

#include "platform/SecretText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCertificatePasswordWnd* CertificatePasswordWnd = nullptr;

TCertificatePasswordWnd::TCertificatePasswordWnd(QWidget* parent)
  : TPasswordWnd(parent)
{
  CreateComponents();
  InitForm();
}

void TCertificatePasswordWnd::CreateComponents()
{
  // Has to run first: the layouts below take the label, edit and buttons it makes.
  MakePasswordComponents();
  Bevel1 = MakeComponent<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LPassword);
  layout->addWidget(EPassword);
  layout->addWidget(Bevel1);
  layout->addLayout(buttons);
  setWindowTitle(QStringLiteral("CertificatePasswordWnd"));
}

QString TCertificatePasswordWnd::GetPassword()
{
  // Characters of its own: the edit's are wiped next.
  QString password = Platform::CopySecret(EPassword->text());
  // Emptying the edit also signals a text change, through which the base class turns OK off again.
  WipePassword();
  return password;
}
