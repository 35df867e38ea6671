/*
 * Edits a working list of numbering templates, FTemplates, one entry at a time through a single
 * set of controls. LoadTemplates must come before the window is shown, because FormShow takes the
 * backup, binds the kinds to list positions and fills the controls. From then on each edit goes
 * straight into the selected template and refreshes the example. The backup serves both to detect
 * changes and to undo them, and StoreTemplates hands the list back to the caller.
 */
#include "gui/ledger/SeqNoTemplatesWnd.h"

#include "app/ClientCalls.h"
#include "foundation/Clock.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/edit/EditChanges.h"
#include "gui/framework/windows/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

TSeqNoTemplatesWnd* GlobalWnd = nullptr;

// Compares by position, so equal templates in another order count as different. The count check
// comes first to keep index i within both lists.
bool SameTemplates(const TSeqNoTemplates& a, const TSeqNoTemplates& b)
{
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    const TSeqNoTemplate& x = *a.getPointer(i);
    const TSeqNoTemplate& y = *b.getPointer(i);
    if (x.DocumentType() != y.DocumentType() || x.Prefix() != y.Prefix() || x.Suffix() != y.Suffix() ||
        x.Padding() != y.Padding())
      return false;
  }
  return true;
}

}  // namespace

TSeqNoTemplatesWnd::TSeqNoTemplatesWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TSeqNoTemplatesWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("SeqNoTemplatesWnd"));
  GBDocumentType = MakeComponent<QGroupBox>(this, "GBDocumentType");
  CBDocumentType = MakeComponent<QComboBox>(GBDocumentType, "CBDocumentType");
  // Kind n sits at row n - 1, the row SelectedTemplate falls back on when no position is bound to
  // it.
  for (int kind = 1; kind <= 5; ++kind) CBDocumentType->addItem(QString::number(kind));
  (new QVBoxLayout(GBDocumentType))->addWidget(CBDocumentType);

  GBTemplate = MakeComponent<QGroupBox>(this, "GBTemplate");
  LPrefix = MakeComponent<QLabel>(GBTemplate, "LPrefix");
  EPrefix = MakeComponent<QLineEdit>(GBTemplate, "EPrefix");
  LSuffix = MakeComponent<QLabel>(GBTemplate, "LSuffix");
  ESuffix = MakeComponent<QLineEdit>(GBTemplate, "ESuffix");
  LFixedRemark = MakeComponent<QLabel>(GBTemplate, "LFixedRemark");
  CBLPadding = MakeComponent<QCheckBox>(GBTemplate, "CBLPadding");
  LMinNumbers = MakeComponent<QLabel>(GBTemplate, "LMinNumbers");
  ELPadding = MakeComponent<QSpinBox>(GBTemplate, "ELPadding");
  // The spin box clamps to this range, so the value ControlsToTemplate reads cannot exceed
  // MaxPadding.
  ELPadding->setRange(0, static_cast<int>(TSeqNoTemplates::MaxPadding));
  UDLPadding = ELPadding;
  LPrefix->setBuddy(EPrefix);
  LSuffix->setBuddy(ESuffix);
  LMinNumbers->setBuddy(ELPadding);
  auto* grid = new QGridLayout(GBTemplate);
  grid->addWidget(LPrefix, 0, 0);
  grid->addWidget(EPrefix, 0, 1);
  grid->addWidget(LSuffix, 1, 0);
  grid->addWidget(ESuffix, 1, 1);
  grid->addWidget(LFixedRemark, 2, 1);
  grid->addWidget(CBLPadding, 3, 0, 1, 2);
  auto* padding = new QHBoxLayout();
  padding->addWidget(LMinNumbers);
  padding->addWidget(ELPadding);
  padding->addStretch(1);
  grid->addLayout(padding, 4, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  GBExample = MakeComponent<QGroupBox>(this, "GBExample");
  EExample = MakeComponent<QLineEdit>(GBExample, "EExample");
  EExample->setReadOnly(true);
  // Tab passes over the example, yet a click still lets the user select and copy it.
  EExample->setFocusPolicy(Qt::ClickFocus);
  (new QVBoxLayout(GBExample))->addWidget(EExample);

  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel, DialogControls::TRowEnter::Standard);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GBDocumentType);
  layout->addWidget(GBTemplate);
  layout->addWidget(GBExample);
  layout->addStretch(1);
  layout->addLayout(buttons);
  setMinimumWidth(420);
}

// The signals activated and clicked come only from the user, so filling the controls does not
// raise them. The signals textChanged and valueChanged also follow setText and setValue, which is
// why their handlers check FFilling.
void TSeqNoTemplatesWnd::ConnectEvents()
{
  connect(CBDocumentType, &QComboBox::activated, this, &TSeqNoTemplatesWnd::CBDocumentTypeSelect);
  connect(EPrefix, &QLineEdit::textChanged, this, &TSeqNoTemplatesWnd::EPrefixChange);
  connect(ESuffix, &QLineEdit::textChanged, this, &TSeqNoTemplatesWnd::EPrefixChange);
  connect(CBLPadding, &QCheckBox::clicked, this, &TSeqNoTemplatesWnd::CBLPaddingClick);
  connect(UDLPadding, &QSpinBox::valueChanged, this, &TSeqNoTemplatesWnd::UDLPaddingChanging);
  connect(BOK, &QPushButton::clicked, this, &TSeqNoTemplatesWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TSeqNoTemplatesWnd::BCancelClick);
}

// Null means no kind is selected or the list gave no template; the callers then do nothing.
TSeqNoTemplate* TSeqNoTemplatesWnd::SelectedTemplate() const
{
  const int index = CBDocumentType->currentIndex();
  if (index < 0) return nullptr;
  const QVariant bound = CBDocumentType->itemData(index);
  return FTemplates.getPointer(bound.isValid() ? bound.toInt() : index);
}

void TSeqNoTemplatesWnd::BackupTemplates() { FBackup.Copy(FTemplates); }

void TSeqNoTemplatesWnd::RestoreTemplates() { FTemplates.Copy(FBackup); }

void TSeqNoTemplatesWnd::TemplateToControls()
{
  const TSeqNoTemplate* selected = SelectedTemplate();
  if (selected == nullptr) return;
  // Without the flag, setting the prefix while switching from kind 1 to kind 2 would run
  // ControlsToTemplate and write kind 1's suffix and padding, still in the controls, into kind 2's
  // template. It is cleared before ShowExample, so a store error there cannot leave the edits
  // ignored.
  FFilling = true;
  EPrefix->setText(selected->Prefix());
  ESuffix->setText(selected->Suffix());
  UDLPadding->setValue(static_cast<int>(selected->Padding()));
  CBLPadding->setChecked(selected->Padding() != 0);
  FFilling = false;
  ShowExample();
  UpdateControls();
}

void TSeqNoTemplatesWnd::ControlsToTemplate()
{
  TSeqNoTemplate* selected = SelectedTemplate();
  if (selected == nullptr) return;
  selected->SetPrefix(EPrefix->text());
  selected->SetSuffix(ESuffix->text());
  // An unticked box is stored as padding 0. With 4 in the spin box, unticking stores 0 and ticking
  // again restores 4, but once the kind is selected anew the controls show 0 and no tick.
  selected->SetPadding(CBLPadding->isChecked() ? static_cast<quint32>(UDLPadding->value()) : 0);
  ShowExample();
}

// Runs on every keystroke in the prefix or suffix, each time asking the store. The template is
// already written by then, so an error loses only the example.
void TSeqNoTemplatesWnd::ShowExample()
{
  const TSeqNoTemplate* selected = SelectedTemplate();
  if (selected == nullptr) return;
  TWaitCursor wait;
  EExample->setText(ClientCalls::GetNextTemplateSeqNo(selected->DocumentType(), Date(), selected->Prefix(),
                                                      selected->Suffix(),
                                                      static_cast<std::int32_t>(selected->Padding())));
}

void TSeqNoTemplatesWnd::BindTemplates()
{
  for (int i = 0; i < FTemplates.Count(); ++i)
    if (i < CBDocumentType->count()) CBDocumentType->setItemData(i, i);
}

void TSeqNoTemplatesWnd::UpdateControls()
{
  ELPadding->setEnabled(CBLPadding->isChecked());
  UDLPadding->setEnabled(CBLPadding->isChecked());
}

void TSeqNoTemplatesWnd::LoadTemplates(const TSeqNoTemplates& templates) { FTemplates.Copy(templates); }

void TSeqNoTemplatesWnd::StoreTemplates(TSeqNoTemplates& templates) const { templates.Copy(FTemplates); }

// The backup is taken anew at each showing and before any edit, so cancelling goes back to this
// showing's start. Setting the index does not emit activated, so the controls are filled here
// explicitly.
void TSeqNoTemplatesWnd::FormShow()
{
  TBaseForm::FormShow();
  BackupTemplates();
  BindTemplates();
  if (CBDocumentType->currentIndex() < 0 && CBDocumentType->count() > 0) CBDocumentType->setCurrentIndex(0);
  TemplateToControls();
  CBDocumentType->setFocus();
}

void TSeqNoTemplatesWnd::CBDocumentTypeSelect() { TemplateToControls(); }

void TSeqNoTemplatesWnd::EPrefixChange()
{
  if (!FFilling) ControlsToTemplate();
}

void TSeqNoTemplatesWnd::CBLPaddingClick()
{
  if (FFilling) return;
  ControlsToTemplate();
  // ControlsToTemplate leaves the enabled state alone, so the spin box has to follow the tick
  // here.
  UpdateControls();
}

// The spin box keeps the value at 0 or above itself.
void TSeqNoTemplatesWnd::UDLPaddingChanging(int value)
{
  if (FFilling || value < 0) return;
  TSeqNoTemplate* selected = SelectedTemplate();
  if (selected == nullptr) return;
  // Writes the padding alone; prefix and suffix were stored as they were typed.
  selected->SetPadding(static_cast<quint32>(value));
  ShowExample();
}

void TSeqNoTemplatesWnd::BOKClick()
{
  // Comes before the modal result: if the example's store call throws, the window stays open with
  // the edits kept.
  ControlsToTemplate();
  SetModalResult(mrOk);
}

// Restores nothing itself; the base form's way out asks through WorkChanged and restores through
// AfterDropAgreed.
void TSeqNoTemplatesWnd::BCancelClick() { reject(); }

// Compares contents, so an edit typed back to its old value counts as no change.
bool TSeqNoTemplatesWnd::WorkChanged()
{
  return !SameTemplates(FTemplates, FBackup);
}

TSeqNoTemplatesWnd* SeqNoTemplatesWnd() { return GlobalWnd; }

// Only replaces the pointer; the former window is not deleted.
void SetSeqNoTemplatesWnd(TSeqNoTemplatesWnd* window) { GlobalWnd = window; }
