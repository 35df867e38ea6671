/*
 * Builds the modal windows in which the user goes between one company and several, and opens,
 * adds, renames, deletes or brings back companies. Most of them change nothing in the storage: a
 * button puts the choice into a field and closes with mrOk, and the caller reads the field and
 * acts on it. The window that lists the companies is different, since it edits, adds and deletes
 * items in the storage itself and leaves its last action in FAction. A fresh showing clears these
 * fields, so a caller has to read them after one run and before the next. Texts, enabled buttons
 * and lists are worked out again from the controls and the storage at each showing.
 */
#include "app/MultiCompanyWnds.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include "app/CompaniesFrame.h"
#include "app/CompaniesWithoutInfo.h"
#include "app/CompanyPairState.h"
#include "app/MultiCompanyGUI.h"
#include "foundation/FileUtils.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/lists/ListWndParts.h"
#include "gui/framework/windows/ModalRun.h"
#include "platform/Exception.h"
#include "storage/MultiStorage.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using Multistorage::MultiStorage;
using Multistorage::TMultiStorageItem;

// These stay null until CreateMultiCompanyWindows has run, and the code below uses them without a
// test. One object serves all showings of its window, so what a control held last time is still
// there unless FormShow or the caller resets it.
TSingleCompanyWnd* SingleCompanyWnd = nullptr;
TSingleToMultipleCompaniesWnd* SingleToMultipleCompaniesWnd = nullptr;
TNewCompanyParamsWnd* NewCompanyParamsWnd = nullptr;
TNewCompanyWnd* NewCompanyWnd = nullptr;
TEditCompanyWnd* EditCompanyWnd = nullptr;
TMultipleCompaniesWnd* MultipleCompaniesWnd = nullptr;
TMultipleToSingleCompanyWnd* MultipleToSingleCompanyWnd = nullptr;

namespace {

// The name serves both as the component's name and as its first text, so a label whose text
// nothing replaces shows its own name. MakeButton and MakeRadio work the same way.
QLabel* MakeLabel(QWidget* owner, const char* name, bool wrap = false)
{
  QLabel* label = MakeComponent<QLabel>(owner, name);
  label->setText(QLatin1String(name));
  label->setWordWrap(wrap);
  return label;
}

QPushButton* MakeButton(QWidget* owner, const char* name)
{
  QPushButton* button = MakeComponent<QPushButton>(owner, name);
  button->setText(QLatin1String(name));
  // Qt makes push buttons in a dialog auto-default, which lets Enter press one of them from
  // another control. With that off, Enter in a list or a field does not start an action such as a
  // delete.
  button->setAutoDefault(false);
  return button;
}

QRadioButton* MakeRadio(QWidget* owner, const char* name)
{
  QRadioButton* radio = MakeComponent<QRadioButton>(owner, name);
  radio->setText(QLatin1String(name));
  return radio;
}

QString CompanyWndText(const char* section, const char* key)
{
  return VRT_LngStrW(section, key);
}

}  // namespace

// ---- TSingleCompanyWnd -------------------------------------------------------------

TSingleCompanyWnd::TSingleCompanyWnd(QWidget* parent) : TBaseForm(parent)
{
  LHeader = MakeLabel(this, "LHeader");
  QFont bold = LHeader->font();
  bold.setBold(true);
  LHeader->setFont(bold);
  LInformation = MakeLabel(this, "LInformation", true);
  LInformation->setMinimumWidth(420);
  BSwitch = MakeButton(this, "BSwitch");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LHeader);
  layout->addWidget(LInformation);
  layout->addWidget(BSwitch, 0, Qt::AlignLeft);
  connect(BSwitch, &QPushButton::clicked, this, [this] {
    // Set before the window closes, so that the caller can tell this button from any other way of
    // closing.
    FSwitch = 1;
    SetModalResult(mrOk);
  });
  setWindowTitle(QStringLiteral("SingleCompanyWnd"));
  InitForm();
}

void TSingleCompanyWnd::FormShow()
{
  // The window object is reused: without this a 1 from an earlier showing would read as a new
  // request to switch.
  FSwitch = 0;
  BSwitch->setFocus();
}

// ---- TSingleToMultipleCompaniesWnd ---------------------------------------------------

TSingleToMultipleCompaniesWnd::TSingleToMultipleCompaniesWnd(QWidget* parent) : TAsksBeforeDropping(parent)
{
  LInformation = MakeLabel(this, "LInformation");
  RBCreateWithImport = MakeRadio(this, "RBCreateWithImport");
  RBCreateEmpty = MakeRadio(this, "RBCreateEmpty");
  RBSwitchOnly = MakeRadio(this, "RBSwitchOnly");
  LStorageInfo = MakeLabel(this, "LStorageInfo", true);
  LStorageInfo->setMinimumWidth(480);
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BNext, "BNext", BCancel, true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LInformation);
  layout->addWidget(RBCreateWithImport);
  layout->addWidget(RBCreateEmpty);
  layout->addWidget(RBSwitchOnly);
  layout->addWidget(LStorageInfo);
  layout->addLayout(buttons);
  connect(BNext, &QPushButton::clicked, this, [this] {
    // 1 is a company created with import, 2 an empty one, 3 the switch alone. With RBCreateEmpty
    // checked the first test fails, the second holds and FChoice becomes 2; 3 is what remains when
    // neither of the first two is checked.
    FChoice = RBCreateWithImport->isChecked() ? 1 : RBCreateEmpty->isChecked() ? 2 : 3;
    SetModalResult(mrOk);
  });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  setWindowTitle(QStringLiteral("SingleToMultipleCompaniesWnd"));
  InitForm();
}

void TSingleToMultipleCompaniesWnd::FormShow()
{
  // Switching alone needs a company to switch to, so with an item count of 0 only the two creating
  // choices can be picked. This stands before the early return because the count has to be looked
  // up on a repeated showing as well.
  RBSwitchOnly->setEnabled(MultiStorage().ItemCount() > 0);
  // Shown again after Nie to the warning: the choice stays.
  if (ShownAgain()) return;
  RBCreateWithImport->setChecked(true);
  // 0 means that nothing has been confirmed yet; BNext replaces it with 1 to 3.
  FChoice = 0;
  RBCreateWithImport->setFocus();
}

// ---- TCompanyNameWnd, TNewCompanyParamsWnd ----------------------------------------------

TCompanyNameWnd::TCompanyNameWnd(QWidget* parent) : TAsksBeforeDropping(parent)
{
  LName = MakeLabel(this, "LName");
  EName = MakeComponent<QLineEdit>(this, "EName");
  EName->setMinimumWidth(340);
  LName->setBuddy(EName);
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel, true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LName);
  layout->addWidget(EName);
  layout->addLayout(buttons);
  connect(EName, &QLineEdit::textChanged, this, &TCompanyNameWnd::UpdateButtons);
  connect(BOK, &QPushButton::clicked, this, [this] {
    // The name is tested again at the click, so this handler cannot report mrOk with a blank name
    // even if the button's state were out of step with the field.
    if (!GetName().isEmpty()) SetModalResult(mrOk);
  });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  InitForm();
}

// The name without white space at its ends: "  Abc " gives "Abc", and a field with nothing but
// spaces gives an empty name, which keeps BOK disabled.
QString TCompanyNameWnd::GetName() const
{
  return EName->text().trimmed();
}

void TCompanyNameWnd::SetName(const QString& name)
{
  EName->setText(name);
}

void TCompanyNameWnd::UpdateButtons()
{
  BOK->setEnabled(!GetName().isEmpty());
}

void TCompanyNameWnd::FormShow()
{
  // A text set to what the field already holds emits no textChanged, so the button's state is
  // worked out here too and does not rest on the signal alone.
  UpdateButtons();
  EName->setFocus();
  EName->selectAll();
}

TNewCompanyParamsWnd::TNewCompanyParamsWnd(QWidget* parent) : TCompanyNameWnd(parent)
{
  setWindowTitle(QStringLiteral("NewCompanyParamsWnd"));
  // The base constructor has already called InitForm, but at that moment the object was still a
  // plain TCompanyNameWnd without this title. This call runs it on the finished window.
  InitForm();
}

// ---- TNewCompanyWnd --------------------------------------------------------------------

TNewCompanyWnd::TNewCompanyWnd(QWidget* parent) : TAsksBeforeDropping(parent)
{
  LInformation = MakeLabel(this, "LInformation");
  LName = MakeLabel(this, "LName");
  EName = MakeComponent<QLineEdit>(this, "EName");
  LName->setBuddy(EName);
  RBCreateEmpty = MakeRadio(this, "RBCreateEmpty");
  RBCreateEmpty->setChecked(true);
  RBImportFromSingle = MakeRadio(this, "RBImportFromSingle");
  RBImportFromDirectory = MakeRadio(this, "RBImportFromDirectory");
  EImportDirectory = MakeComponent<QLineEdit>(this, "EImportDirectory");
  EImportDirectory->setMinimumWidth(400);
  SBImportDirectory = MakeComponent<QToolButton>(this, "SBImportDirectory");
  SBImportDirectory->setText(QStringLiteral("..."));
  LDisabledReason = MakeComponent<QLabel>(this, "LDisabledReason");
  LDisabledReason->setWordWrap(true);
  LDisabledReason->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room for the longest reason (three lines), kept while none is shown.
  LDisabledReason->setMinimumHeight(LDisabledReason->fontMetrics().lineSpacing() * 3 + 2);
  QSizePolicy reasonPolicy = LDisabledReason->sizePolicy();
  reasonPolicy.setRetainSizeWhenHidden(true);
  LDisabledReason->setSizePolicy(reasonPolicy);
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel, true);
  auto* folder = new QHBoxLayout;
  folder->setContentsMargins(20, 0, 0, 0);
  folder->addWidget(EImportDirectory);
  folder->addWidget(SBImportDirectory);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LName);
  layout->addWidget(EName);
  layout->addSpacing(6);
  layout->addWidget(LInformation);
  layout->addWidget(RBCreateEmpty);
  layout->addWidget(RBImportFromSingle);
  layout->addWidget(RBImportFromDirectory);
  layout->addLayout(folder);
  layout->addWidget(LDisabledReason);
  layout->addLayout(buttons);
  // The choice stays from one showing to the next: closing drops only the
  // typed name and folder.
  for (QRadioButton* radio : {RBCreateEmpty, RBImportFromSingle, RBImportFromDirectory}) {
    // clicked is not emitted when code calls setChecked, unlike toggled. A choice set from code
    // therefore takes effect only with a call of UpdateControls, which FormShow makes.
    connect(radio, &QRadioButton::clicked, this, &TNewCompanyWnd::UpdateControls);
    MarkNotData(radio);
  }
  connect(EName, &QLineEdit::textChanged, this, &TNewCompanyWnd::UpdateControls);
  // A folder typed counts as one chosen: the reason shown follows it.
  connect(EImportDirectory, &QLineEdit::textChanged, this, &TNewCompanyWnd::UpdateControls);
  connect(SBImportDirectory, &QToolButton::clicked, this, &TNewCompanyWnd::SBImportDirectoryClick);
  // Turns the radio buttons into the number that BNewClick reads: 1 for an empty company, 2 for
  // the files of the working folder, 3 for the folder typed. While a reason is shown BOK is
  // disabled and the window does not close with mrOk.
  connect(BOK, &QPushButton::clicked, this, [this] {
    if (!BOK->isEnabled()) return;
    FChoice = RBCreateEmpty->isChecked() ? 1 : RBImportFromSingle->isChecked() ? 2 : 3;
    SetModalResult(mrOk);
  });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  setWindowTitle(QStringLiteral("NewCompanyWnd"));
  InitForm();
}

QString TNewCompanyWnd::GetName() const
{
  return EName->text().trimmed();
}

QString TNewCompanyWnd::GetImportDirectory() const
{
  return EImportDirectory->text().trimmed();
}

void TNewCompanyWnd::SetName(const QString& name)
{
  EName->setText(name);
}

void TNewCompanyWnd::SetImportDirectory(const QString& folder)
{
  EImportDirectory->setText(folder);
}

// Gives the first reason that keeps BOK disabled, or an empty string when the window may be
// accepted. The order matters to the user: a missing name is told before any trouble with the
// folder, and the folder is looked at only when RBImportFromDirectory is checked, so a bad path
// left in the field does not block the other two choices.
QString TNewCompanyWnd::DisabledReason() const
{
  if (GetName().isEmpty()) return CompanyWndText("NEWCOMPANYWND", "ReasonNoName");
  if (!RBImportFromDirectory->isChecked()) return QString();
  const QString folder = GetImportDirectory();
  if (folder.isEmpty()) return CompanyWndText("NEWCOMPANYWND", "ReasonNoFolder");
  // The folder as the note has room for it: a long path loses its middle.
  const int room = std::max(EImportDirectory->width(), EImportDirectory->minimumWidth()) * 2 / 3;
  // For a field 400 pixels wide the room is 400 * 2 / 3 = 266 pixels. The shortened text is for
  // the messages only; the tests below use the full path.
  const QString shown =
      LDisabledReason->fontMetrics().elidedText(QDir::toNativeSeparators(folder), Qt::ElideMiddle, room);
  const QFileInfo info(folder);
  if (!info.exists()) return VRT_LngStrW("NEWCOMPANYWND", "ReasonFolderMissing", shown);
  if (!info.isDir()) return VRT_LngStrW("NEWCOMPANYWND", "ReasonNotAFolder", shown);
  // A company's folder holds the files a company switch moves: its data
  // file or its settings.
  const QDir dir(folder);
  // One such file is enough, and it has to be a file: a subfolder with the same name does not
  // count. When none is found the reason below is given.
  for (const QString& name : MultiStorage().GetSwitchedFiles())
    if (QFileInfo(dir.filePath(name)).isFile()) return QString();
  return VRT_LngStrW("NEWCOMPANYWND", "ReasonNoCompanyData", shown);
}

// Brings the folder controls, BOK and the reason in line with the radio buttons and the typed
// text. It keeps no state of its own, so it can be called at any time and as often as needed.
void TNewCompanyWnd::UpdateControls()
{
  const bool fromFolder = RBImportFromDirectory->isChecked();
  EImportDirectory->setEnabled(fromFolder);
  SBImportDirectory->setEnabled(fromFolder);
  const QString reason = DisabledReason();
  BOK->setEnabled(reason.isEmpty());
  LDisabledReason->setText(reason);
  // Its room stays while it is hidden, so nothing below it moves.
  LDisabledReason->setVisible(!reason.isEmpty());
  // The window grows to show a reason longer than its room.
  if (QLayout* form = layout(); form != nullptr && isVisible()) {
    // Changing the label's text or visibility only asks for a later layout pass. Activating the
    // layout now makes the height measured next take the new reason into account.
    form->activate();
    const int need = form->totalHeightForWidth(width());
    // The window only grows here. A need of 430 at a height of 400 resizes it to 430, while a need
    // of 380 leaves it at 400, so it does not jump as reasons come and go during typing.
    if (need > height()) resize(width(), need);
  }
}

void TNewCompanyWnd::FormShow()
{
  // Needed at each showing because files in the folder may have come or gone since the last one,
  // and no signal tells of that.
  UpdateControls();
  FChoice = 0;
  EName->setFocus();
}

void TNewCompanyWnd::SBImportDirectoryClick()
{
  QString folder;
  // A cancelled browse returns here with the typed folder untouched.
  if (!BrowseForFolder(this, CompanyWndText("NEWCOMPANYWND", "ImportDirectoryTitle"), GetImportDirectory(), folder)) return;
  SetImportDirectory(folder);
  // Picking the folder that is already in the field changes no text and emits no signal, so the
  // folder is tested again by this call.
  UpdateControls();
}

// ---- TEditCompanyWnd -------------------------------------------------------------------

TEditCompanyWnd::TEditCompanyWnd(QWidget* parent) : TCompanyNameWnd(parent)
{
  setWindowTitle(QStringLiteral("EditCompanyWnd"));
  InitForm();
}

// Fills the field from the item set with SetItem; with no item the field is emptied, which leaves
// BOK disabled.
void TEditCompanyWnd::ObjectToControls()
{
  EName->setText(FItem != nullptr ? FItem->GetDescription() : QString());
}

// Changes the item in memory only. The caller has to run WriteInfo afterwards for the new name to
// be stored, as BEditClick does.
void TEditCompanyWnd::ControlsToObject()
{
  if (FItem != nullptr) FItem->SetDescription(GetName());
}

void TEditCompanyWnd::FormShow()
{
  // The name has to be in the field before the base FormShow runs, since that one selects the
  // whole text and setting a text drops the selection.
  ObjectToControls();
  TCompanyNameWnd::FormShow();
}

// ---- TMultipleCompaniesWnd -------------------------------------------------------------

TMultipleCompaniesWnd::TMultipleCompaniesWnd(QWidget* parent) : TBaseForm(parent)
{
  LHeader = MakeLabel(this, "LHeader");
  QFont bold = LHeader->font();
  bold.setBold(true);
  LHeader->setFont(bold);
  LInformation = MakeLabel(this, "LInformation", true);
  LInformation->setMinimumWidth(480);
  CompaniesFrame = new TCompaniesFrame(this);
  BOpen = MakeButton(this, "BOpen");
  BEdit = MakeButton(this, "BEdit");
  BDelete = MakeButton(this, "BDelete");
  BNew = MakeButton(this, "BNew");
  LApart = MakeLabel(this, "LApart", true);
  CBApart = MakeComponent<QComboBox>(this, "CBApart");
  LApart->setBuddy(CBApart);
  BBringBack = MakeButton(this, "BBringBack");
  BLeaveDeleted = MakeButton(this, "BLeaveDeleted");
  BSwitch = MakeButton(this, "BSwitch");
  auto* row = new QHBoxLayout;
  for (QPushButton* button : {BOpen, BEdit, BDelete, BNew}) row->addWidget(button);
  row->addStretch();
  auto* apartRow = new QHBoxLayout;
  for (QPushButton* button : {BBringBack, BLeaveDeleted}) apartRow->addWidget(button);
  apartRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LHeader);
  layout->addWidget(LInformation);
  layout->addWidget(CompaniesFrame);
  layout->addLayout(row);
  layout->addSpacing(8);
  layout->addWidget(LApart);
  layout->addWidget(CBApart);
  layout->addLayout(apartRow);
  layout->addSpacing(8);
  layout->addWidget(BSwitch, 0, Qt::AlignLeft);
  connect(CompaniesFrame->CBCompanies, &QComboBox::currentIndexChanged, this, &TMultipleCompaniesWnd::UpdateButtons);
  connect(BOpen, &QPushButton::clicked, this, &TMultipleCompaniesWnd::BOpenClick);
  connect(BEdit, &QPushButton::clicked, this, &TMultipleCompaniesWnd::BEditClick);
  connect(BDelete, &QPushButton::clicked, this, &TMultipleCompaniesWnd::BDeleteClick);
  connect(BNew, &QPushButton::clicked, this, &TMultipleCompaniesWnd::BNewClick);
  connect(BBringBack, &QPushButton::clicked, this, &TMultipleCompaniesWnd::BBringBackClick);
  connect(BLeaveDeleted, &QPushButton::clicked, this, &TMultipleCompaniesWnd::BLeaveDeletedClick);
  connect(BSwitch, &QPushButton::clicked, this, [this] {
    // Only the request is recorded; going back to one company is the caller's work once the window
    // has closed.
    FAction = ActionSwitch;
    SetModalResult(mrOk);
  });
  setWindowTitle(QStringLiteral("MultipleCompaniesWnd"));
  InitForm();
}

TMultiStorageItem* TMultipleCompaniesWnd::GetSelectedItem() const
{
  return CompaniesFrame->GetSelectedItem();
}

// Opening, editing and deleting need a selected company. BNew is left out because a company can be
// added with nothing selected.
void TMultipleCompaniesWnd::UpdateButtons()
{
  const bool selected = GetSelectedItem() != nullptr;
  for (QPushButton* button : {BOpen, BEdit, BDelete}) button->setEnabled(selected);
}

void TMultipleCompaniesWnd::FormShow()
{
  // The list is filled before UpdateButtons, which asks it for the selected item.
  CompaniesFrame->Reload();
  ReloadApart();
  UpdateButtons();
  FAction = ActionNone;
  CompaniesFrame->CBCompanies->setFocus();
}

// Lists the folders returned by GetFoldersWithoutInfo. Each row shows a text describing the
// folder's company but carries the bare folder name as its data, and it is this name that
// BBringBackClick and BLeaveDeletedClick pass on. With no such folder the label, the list and both
// buttons are hidden together.
void TMultipleCompaniesWnd::ReloadApart()
{
  CBApart->clear();
  for (const QString& name : MultiStorage().GetFoldersWithoutInfo()) {
    const QString folder = MultiStorage().GetRootFolder() + u'/' + name;
    CBApart->addItem(FolderCompanyText(FolderCompany(folder), name), name);
  }
  const bool any = CBApart->count() > 0;
  for (QWidget* widget : std::initializer_list<QWidget*>{LApart, CBApart, BBringBack, BLeaveDeleted})
    widget->setVisible(any);
  if (QLayout* form = layout(); form != nullptr && isVisible()) {
    form->activate();
    // Sets the height both ways, so the window also shrinks once the last folder is gone and its
    // controls are hidden.
    resize(width(), form->totalHeightForWidth(width()));
  }
}

void TMultipleCompaniesWnd::BBringBackClick()
{
  const QString name = CBApart->currentData().toString();
  TMultiStorageItem* item = BringCompanyBack(name);
  // Null means that no company was brought back; the lists and FAction stay as they were.
  if (item == nullptr) return;
  CompaniesFrame->Reload();
  // Rows are found by the item's address held as a void pointer, so the list has to be reloaded
  // first to contain the new item. findData gives -1 for an address it does not hold, which would
  // leave nothing selected.
  CompaniesFrame->CBCompanies->setCurrentIndex(CompaniesFrame->CBCompanies->findData(QVariant::fromValue(static_cast<void*>(item))));
  ReloadApart();
  UpdateButtons();
  FAction = ActionBroughtBack;
  CompaniesFrame->CBCompanies->setFocus();
}

void TMultipleCompaniesWnd::BLeaveDeletedClick()
{
  if (CBApart->currentIndex() < 0) return;
  const QString question = VRT_LngStrW("MULTIPLECOMPANIESWND", "LeaveDeletedPrompt", CBApart->currentText());
  // No is the default button, so a hasty Enter does not confirm. BDeleteClick asks in the same
  // way.
  if (MsgBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return;
  LeaveCompanyDeleted(CBApart->currentData().toString());
  // FAction is left alone here: this step by itself does not turn a cancelled window into mrOk.
  ReloadApart();
  UpdateButtons();
}

// Once something has been done, the window reports mrOk however it is closed, so the caller does
// not miss a change. After an edit followed by Cancel or Esc the result passed in is a cancel, but
// mrOk goes out with FAction at ActionEdited. FAction holds the last action alone: an edit
// followed by a delete leaves ActionDeleted.
void TMultipleCompaniesWnd::done(int result)
{
  TBaseForm::done(FAction != ActionNone ? int(mrOk) : result);
}

void TMultipleCompaniesWnd::BOpenClick()
{
  TMultiStorageItem* item = GetSelectedItem();
  if (item == nullptr) return;
  // The open company that was not opened for work is loaded again.
  if (item == MultiStorage().GetSelectedItem() && !CompanyNotRead()) {
    ErrorMsg(CompanyWndText("MULTIPLECOMPANIESWND", "ErrorOpeningActiveCompany"));
    return;
  }
  if (MsgBox(CompanyWndText("MULTIPLECOMPANIESWND", "OpenCompanyPrompt"), MB_YESNO | MB_ICONQUESTION) == IDNO) return;
  // Nothing is opened here. The caller finds the company through GetSelectedItem after the window
  // has closed, so the selection must not change in between.
  FAction = ActionOpen;
  SetModalResult(mrOk);
}

void TMultipleCompaniesWnd::BEditClick()
{
  TMultiStorageItem* item = GetSelectedItem();
  if (item == nullptr) return;
  // The item has to be set before the window runs, because its FormShow copies the name from it.
  EditCompanyWnd->SetItem(item);
  const int result = RunModal(*EditCompanyWnd);
  // This has to come before the item is cleared, since ControlsToObject does nothing without one
  // and the typed name would be lost.
  if (result == mrOk) EditCompanyWnd->ControlsToObject();
  EditCompanyWnd->SetItem(nullptr);  // the storage may drop the item later
  if (result != mrOk) return;
  item->WriteInfo();
  CompaniesFrame->RefreshTexts();
  UpdateButtons();
  FAction = ActionEdited;
}

void TMultipleCompaniesWnd::BDeleteClick()
{
  Multistorage::TMultiStorage& storage = MultiStorage();
  TMultiStorageItem* item = GetSelectedItem();
  if (item == nullptr) return;
  if (item == storage.GetSelectedItem()) {
    ErrorMsg(CompanyWndText("MULTIPLECOMPANIESWND", "ErrorDeletingActiveCompany"));
    return;
  }
  // Reached when the company is not the open one. With two companies the count is 2 and the delete
  // goes on to the question; a single company that is not open is stopped here, so at least one
  // always stays in the list.
  if (storage.ItemCount() <= 1) {
    ErrorMsg(CompanyWndText("MULTIPLECOMPANIESWND", "ErrorDeletingLastCompany"));
    return;
  }
  // The question names the company as the list shows it.
  const QString question = NamedDeleteQuestion("MULTIPLECOMPANIESWND", "DeleteCompanyPrompt", {item->GetDescription()});
  if (MsgBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return;
  if (!storage.DeleteItem(item)) ErrorMsg(CompanyWndText("MULTIPLECOMPANIESWND", "ErrorDeletingCompany"));
  // Done after a failed delete too, so the list shows what the storage really holds. From the
  // delete on, item is not used any more.
  CompaniesFrame->Reload();
  UpdateButtons();
  FAction = ActionDeleted;
}

// Asks for the name and the source, and adds a company only after both have passed. The checks run
// inside the loop of ShowUntilAccepted, so a refusal costs the user nothing typed. After AddItem
// each way out that fails has to delete the item again, or a half-made company would stay in the
// storage.
void TMultipleCompaniesWnd::BNewClick()
{
  Multistorage::TMultiStorage& storage = MultiStorage();
  // The window keeps its fields from the last run, so the name and folder are emptied here; the
  // radio choice is left as it was.
  NewCompanyWnd->SetName(QString());
  NewCompanyWnd->SetImportDirectory(QString());
  const bool named = ShowUntilAccepted(*NewCompanyWnd, [&storage] {
    // The duplicate check comes before the one on the source, so a name already taken is told
    // first.
    if (storage.FindByDescription(NewCompanyWnd->GetName()) != nullptr) {
      ErrorMsg(CompanyWndText("MULTIPLECOMPANIESWND", "ErrorCompanyAlreadyExists"));
      return false;
    }
    // Files that may be two companies' are not taken: the choice comes back.
    const int choice = NewCompanyWnd->Choice();
    // Choice 2 gives the working folder, 3 the typed one. Choice 1 copies nothing, so the source
    // stays empty and no refusal is asked for.
    const QString source = choice == 2   ? storage.GetWorkingFolder()
                           : choice == 3 ? NewCompanyWnd->GetImportDirectory()
                                         : QString();
    const QString refusal = source.isEmpty() ? QString() : CompanyCopyRefusal(source);
    if (refusal.isEmpty()) return true;
    ErrorMsg(refusal);
    return false;
  });
  if (!named) return;
  TMultiStorageItem* item = storage.AddItem();
  item->SetDescription(NewCompanyWnd->GetName());
  // Starts as true because an empty company imports nothing and must pass the test below.
  bool imported = true;
  QString refusal;
  try {
    if (NewCompanyWnd->Choice() == 2) imported = item->ImportFromWorkingFolder();
    if (NewCompanyWnd->Choice() == 3) imported = item->ImportFrom(NewCompanyWnd->GetImportDirectory());
  } catch (const Multistorage::ECompanyCopyPairApart& refused) {
    // This exception brings its own reason, which is kept for the message. Any other failure,
    // thrown or returned as false, leaves refusal empty and gets the general import message.
    imported = false;
    refusal = CompanyCopyRefusalText(refused);
  } catch (const Exception&) {
    imported = false;
  }
  if (!imported) {
    ErrorMsg(refusal.isEmpty() ? CompanyWndText("MULTIPLECOMPANIESWND", "ErrorImporingData") : refusal);
    storage.DeleteItem(item);
    return;
  }
  // The company's information is written only after its files have been copied, so a failed import
  // does not get this far.
  if (!item->WriteInfo()) {
    ErrorMsg(CompanyWndText("MULTIPLECOMPANIESWND", "ErrorSavingCompanyInformation"));
    storage.DeleteItem(item);
    return;
  }
  CompaniesFrame->Reload();
  // Set only on success: after a failure an earlier action, or none, is still what the caller
  // sees.
  FAction = ActionCreated;
  UpdateButtons();
  NotifyMsg(CompanyWndText("MULTIPLECOMPANIESWND", "CompanySuccessfullyCreated"));
}

// ---- TMultipleToSingleCompanyWnd -------------------------------------------------------

TMultipleToSingleCompanyWnd::TMultipleToSingleCompanyWnd(QWidget* parent) : TAsksBeforeDropping(parent)
{
  LInformation = MakeLabel(this, "LInformation");
  RBImport = MakeRadio(this, "RBImport");
  CompaniesFrame = new TCompaniesFrame(this);
  RBSwitchOnly = MakeRadio(this, "RBSwitchOnly");
  QHBoxLayout* buttons = DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel, true);
  auto* frame = new QHBoxLayout;
  frame->setContentsMargins(20, 0, 0, 0);
  frame->addWidget(CompaniesFrame);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LInformation);
  layout->addWidget(RBImport);
  layout->addLayout(frame);
  layout->addWidget(RBSwitchOnly);
  layout->addLayout(buttons);
  // "Dalej" follows the choice and the company chosen while the window is
  // open: switching only needs no company.
  for (QRadioButton* radio : {RBImport, RBSwitchOnly})
    connect(radio, &QRadioButton::toggled, this, &TMultipleToSingleCompanyWnd::UpdateControls);
  connect(CompaniesFrame->CBCompanies, &QComboBox::currentIndexChanged, this,
          &TMultipleToSingleCompanyWnd::UpdateControls);
  connect(BOK, &QPushButton::clicked, this, [this] {
    if (!BOK->isEnabled()) return;
    // 1 asks to bring a company's data along, 2 to switch alone. The selected company matters to
    // the caller only with 1.
    FChoice = RBImport->isChecked() ? 1 : 2;
    SetModalResult(mrOk);
  });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  setWindowTitle(QStringLiteral("MultipleToSingleCompanyWnd"));
  InitForm();
}

TMultiStorageItem* TMultipleToSingleCompanyWnd::GetSelectedItem() const
{
  return CompaniesFrame->GetSelectedItem();
}

// BOK is disabled in one case: import is chosen and no company is selected. With RBSwitchOnly
// checked the list is disabled and BOK enabled whatever the list holds.
void TMultipleToSingleCompanyWnd::UpdateControls()
{
  CompaniesFrame->SetEnabled(RBImport->isChecked());
  BOK->setEnabled(!RBImport->isChecked() || GetSelectedItem() != nullptr);
}

void TMultipleToSingleCompanyWnd::FormShow()
{
  // Shown again after Nie to the warning: the choice and the company stay.
  if (ShownAgain()) {
    // The list is not reloaded on this path, since that could lose the company the user had
    // picked.
    UpdateControls();
    return;
  }
  RBImport->setChecked(true);
  FChoice = 0;
  CompaniesFrame->Reload();
  // Checking the radio button above may already have run this through its signal, but with the old
  // list. This call settles the buttons for the list just loaded.
  UpdateControls();
  RBImport->setFocus();
}

// ---- TLoadingCompanyWnd ----------------------------------------------------------------

TLoadingCompanyWnd::TLoadingCompanyWnd(QWidget* parent) : TBaseForm(parent)
{
  LMessage = MakeLabel(this, "LMessage");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  layout->addWidget(LMessage);
  // With CustomizeWindowHint only the hints named here apply, so the title bar has no close button
  // for the user to end the message with.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Non-modal, so that the code showing the message can go on with its work while it is on the
  // screen.
  setModal(false);
  setWindowTitle(QStringLiteral("LoadingCompanyWnd"));
  InitForm();
}

// Makes the windows once. They are created together, so the first pointer stands for the whole set
// and a second call does nothing. They get no parent, so no other widget deletes them. Qt requires
// the QApplication to exist before this runs. TLoadingCompanyWnd is not made here.
void CreateMultiCompanyWindows()
{
  if (SingleCompanyWnd != nullptr) return;
  SingleCompanyWnd = new TSingleCompanyWnd();
  SingleToMultipleCompaniesWnd = new TSingleToMultipleCompaniesWnd();
  NewCompanyParamsWnd = new TNewCompanyParamsWnd();
  NewCompanyWnd = new TNewCompanyWnd();
  EditCompanyWnd = new TEditCompanyWnd();
  MultipleCompaniesWnd = new TMultipleCompaniesWnd();
  MultipleToSingleCompanyWnd = new TMultipleToSingleCompanyWnd();
}
