/*
 * Collects the certificate path and the three signature texts, with the line edits as their only
 * storage: setters write into them and getters read them back trimmed. Each change of the path
 * leads to UpdateButtons, which alone decides whether BNext can be pressed. The file button passes
 * the path through the open dialog and back into the same edit.
 */
#include "gui/framework/dialogs/DigitalSignatureWnd.h"

#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/dialogs/DialogControls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TDigitalSignatureWnd* DigitalSignatureWnd = nullptr;

TDigitalSignatureWnd::TDigitalSignatureWnd(QWidget* parent)
  : TBaseForm(parent)
{
  // ConnectEvents hands the widgets made by CreateComponents to connect, which would fail on null
  // pointers, so this order has to stay.
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TDigitalSignatureWnd::CreateComponents()
{
  GBCertificateFile = MakeComponent<QGroupBox>(this, "GBCertificateFile");
  GBCertificateFile->setTitle(QStringLiteral("GBCertificateFile"));
  ECertificateFile = MakeComponent<QLineEdit>(GBCertificateFile, "ECertificateFile");
  ECertificateFile->setMinimumWidth(320);
  SBFile = DialogControls::MakeToolButton(GBCertificateFile, "SBFile", "document-open", QStyle::SP_DirOpenIcon);
  auto* file = new QHBoxLayout(GBCertificateFile);
  file->addWidget(ECertificateFile, 1);
  file->addWidget(SBFile);

  GBSignatureOptions = MakeComponent<QGroupBox>(this, "GBSignatureOptions");
  GBSignatureOptions->setTitle(QStringLiteral("GBSignatureOptions"));
  auto* options = new QFormLayout(GBSignatureOptions);
  // The default growth policy depends on the style; this one lets the edits widen with the window
  // in every style.
  options->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  // Takes the member pointers by reference, so each call fills in the label and edit fields of the
  // class. The buddy lets a mnemonic in the label's text move the focus to its edit.
  auto addRow = [&](QLabel*& label, const char* labelName, QLineEdit*& edit, const char* editName) {
    label = MakeComponent<QLabel>(GBSignatureOptions, labelName);
    label->setText(QLatin1String(labelName));
    edit = MakeComponent<QLineEdit>(GBSignatureOptions, editName);
    edit->setMinimumWidth(240);
    label->setBuddy(edit);
    options->addRow(label, edit);
  };
  addRow(LSignatureReason, "LSignatureReason", ESignatureReason, "ESignatureReason");
  addRow(LSignatureLocation, "LSignatureLocation", ESignatureLocation, "ESignatureLocation");
  addRow(LSignatureContact, "LSignatureContact", ESignatureContact, "ESignatureContact");

  OpenDlg = new TOpenDialog(this);
  OpenDlg->setObjectName(QStringLiteral("OpenDlg"));
  // Added to the dialog's options with |=, so those already set remain.
  OpenDlg->Options |= TOpenDialog::ofFileMustExist;

  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BNext, "BNext", BCancel, true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GBCertificateFile);
  layout->addWidget(GBSignatureOptions);
  layout->addStretch();
  layout->addLayout(buttons);
  setWindowTitle(QStringLiteral("DigitalSignatureWnd"));
  // Sets the filter from construction on. It uses OpenDlg, so it has to follow the making of the
  // dialog.
  OnShellLoaded();
}

void TDigitalSignatureWnd::ConnectEvents()
{
  connect(ECertificateFile, &QLineEdit::textChanged, this, &TDigitalSignatureWnd::ECertificateFileChange);
  connect(SBFile, &QToolButton::clicked, this, &TDigitalSignatureWnd::SBFileClick);
  connect(BNext, &QPushButton::clicked, this, &TDigitalSignatureWnd::BNextClick);
  connect(BCancel, &QPushButton::clicked, this, &TDigitalSignatureWnd::BCancelClick);
}

void TDigitalSignatureWnd::OnShellLoaded()
{
  // The filter names its file kinds in the user's language.
  OpenDlg->Filter = VRT_LngStrW("DIGITALSIGNATUREWND", "CertificateFilter");
  // Used when the translation gives no text. It holds two pairs of label and pattern: the PKCS#12
  // kinds, then all files.
  if (OpenDlg->Filter.isEmpty()) OpenDlg->Filter = QStringLiteral("PKCS#12 (*.p12;*.pfx)|*.p12;*.pfx|*.*|*.*");
}

QString TDigitalSignatureWnd::GetCertificateFile() const
{
  return ECertificateFile->text().trimmed();
}

QString TDigitalSignatureWnd::GetReason() const
{
  return ESignatureReason->text().trimmed();
}

QString TDigitalSignatureWnd::GetLocation() const
{
  return ESignatureLocation->text().trimmed();
}

QString TDigitalSignatureWnd::GetContact() const
{
  return ESignatureContact->text().trimmed();
}

void TDigitalSignatureWnd::SetCertificateFile(const QString& value)
{
  // A text that differs signals textChanged, so BNext follows a path set by code just as it
  // follows typing.
  ECertificateFile->setText(value);
}

void TDigitalSignatureWnd::SetReason(const QString& value)
{
  ESignatureReason->setText(value);
}

void TDigitalSignatureWnd::SetLocation(const QString& value)
{
  ESignatureLocation->setText(value);
}

void TDigitalSignatureWnd::SetContact(const QString& value)
{
  ESignatureContact->setText(value);
}

void TDigitalSignatureWnd::UpdateButtons()
{
  // Only blankness is tested: three spaces trim to nothing and keep BNext off, while "a.p12" turns
  // it on.
  BNext->setEnabled(!GetCertificateFile().isEmpty());
}

void TDigitalSignatureWnd::FormShow()
{
  // Needed for a first showing with an empty edit, when no text change has yet set the button.
  UpdateButtons();
}

void TDigitalSignatureWnd::ECertificateFileChange()
{
  UpdateButtons();
}

void TDigitalSignatureWnd::SBFileClick()
{
  OpenDlg->FileName = GetCertificateFile();
  // A cancelled dialog leaves the path in the edit as it was.
  if (!OpenDlg->Execute(this)) return;
  ECertificateFile->setText(OpenDlg->FileName);
  UpdateButtons();
}

void TDigitalSignatureWnd::BNextClick()
{
  SetModalResult(mrOk);
}

void TDigitalSignatureWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
