#include "gui/framework/dialogs/SaveFileWnd.h"

#include "foundation/ErrorTexts.h"
#include "foundation/FileDialogs.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/DialogControls.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TSaveFileWnd::TSaveFileWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TSaveFileWnd::CreateComponents()
{
  EPath = MakeComponent<QLineEdit>(this, "EPath");
  EPath->setMinimumWidth(360);
  SBPath = DialogControls::MakeToolButton(this, "SBPath", "document-open", QStyle::SP_DirOpenIcon);
  CBOpen = MakeComponent<QCheckBox>(this, "CBOpen");
  CBOpen->setText(QStringLiteral("CBOpen"));
  FOptionsArea = new QWidget(this);
  auto* options = new QVBoxLayout(FOptionsArea);
  options->setContentsMargins(0, 0, 0, 0);
  Bevel1 = MakeComponent<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BSave, "BSave", BCancel, true);

  auto* path = new QHBoxLayout;
  path->addWidget(EPath, 1);
  path->addWidget(SBPath);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(path);
  layout->addWidget(CBOpen);
  layout->addWidget(FOptionsArea);
  layout->addStretch();
  layout->addWidget(Bevel1);
  layout->addLayout(buttons);
  setWindowTitle(QStringLiteral("SaveFileWnd"));
}

void TSaveFileWnd::ConnectEvents()
{
  connect(EPath, &QLineEdit::textChanged, this, &TSaveFileWnd::EPathChange);
  connect(SBPath, &QToolButton::clicked, this, &TSaveFileWnd::SBPathClick);
  connect(BSave, &QPushButton::clicked, this, &TSaveFileWnd::BSaveClick);
  connect(BCancel, &QPushButton::clicked, this, &TSaveFileWnd::BCancelClick);
}

QString TSaveFileWnd::GetFileName() const
{
  return EPath->text().trimmed();
}

void TSaveFileWnd::SetFileName(const QString& path)
{
  EPath->setText(path);
}

bool TSaveFileWnd::GetOpenAfterSave() const
{
  return CBOpen->isChecked();
}

void TSaveFileWnd::UpdateButtons()
{
  BSave->setEnabled(!GetFileName().isEmpty());
}

void TSaveFileWnd::FormShow()
{
  EPath->end(false);
  EPath->setFocus();
  UpdateButtons();
}

void TSaveFileWnd::done(int result)
{
  TAsksBeforeDropping::done(result == mrOk ? mrOk : mrCancel);
}

void TSaveFileWnd::EPathChange()
{
  UpdateButtons();
}

void TSaveFileWnd::SBPathClick()
{
  TSaveDialog dialog(this);
  dialog.FileName = GetFileName();
  dialog.DefaultExt = FDefaultExt;
  dialog.Filter = FFilter;
  // The question about an existing file is asked once, by Save.
  if (!dialog.Execute(this)) return;
  EPath->setText(dialog.FileName);
  EPath->end(false);
}

void TSaveFileWnd::BSaveClick()
{
  const QString path = GetFileName();
  if (path.isEmpty()) return;
  if (!ConfirmSaveTarget(path)) {
    EPath->setFocus();
    return;
  }
  SetModalResult(mrOk);
}

void TSaveFileWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

bool ConfirmSaveTarget(const QString& path)
{
  if (RefuseKeptFile(path)) return false;
  if (QFileInfo(path).isDir()) {
    ErrorMsg(VRT_LngStrW("SAVEFILE", "ErrorFolder", path));
    return false;
  }
  if (!ConfirmTargetFolder(path)) return false;
  return !QFileInfo::exists(path) || CautiousConfirmMsg(VRT_LngStrW("SAVEFILE", "OverwritePrompt", path));
}

bool ConfirmTargetFolder(const QString& path)
{
  const QString folder = QFileInfo(path).absolutePath();
  if (QFileInfo(folder).isDir()) return true;
  // In the words a writer uses when the folder goes before it is written.
  ErrorMsg(AsSentence(VRT_LngStrW("GENERAL", "SaveFailedNoFolder", path)));
  return false;
}
