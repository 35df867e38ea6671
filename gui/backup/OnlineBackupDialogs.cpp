/*
 * Builds the small windows used around online backup: a password typed twice, a one-line
 * description, two HTML windows, two progress windows and a combo box of subfolders. The two entry
 * windows take the same path: the constructor creates the widgets, then connects them, and the
 * buttons end the showing with a modal result. The typed value stays in the edits until
 * GetPassword or GetDescription takes it, and GetPassword wipes the entries as it does so. The
 * subfolder frame keeps only pointers into FStructure and the id of the last chosen folder, from
 * which Reload finds the selection again.
 */
#include "gui/backup/OnlineBackupDialogs.h"

#include "backup/OnlineBackup.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/backup/OnlineBackupPasswordWnd.h"
#include "platform/AnsiCodePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The leading stretch pushes the buttons to the right edge. The row is returned without a parent,
// so the caller must add it to a layout, which then owns it.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
  auto* row = new QHBoxLayout();
  row->addStretch();
  for (QPushButton* button : buttons) row->addWidget(button);
  return row;
}

}  // namespace

// ---- TCreateOnlineBackupPasswordWnd --------------------------------------

TCreateOnlineBackupPasswordWnd::TCreateOnlineBackupPasswordWnd(QWidget* parent) : TBaseForm(parent)
{
  // The widgets must exist before ConnectEvents and UpdateButtons use their pointers.
  CreateComponents();
  ConnectEvents();
  WipeEntries();
  UpdateButtons();
  InitForm();
}

void TCreateOnlineBackupPasswordWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("CreateOnlineBackupPasswordWnd"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  LPassword = MakeComponent<QLabel>(this, "LPassword");
  LPassword->setWordWrap(true);
  LPassword->setMinimumWidth(380);
  EPassword1 = MakeComponent<QLineEdit>(this, "EPassword1");
  TPasswordWnd::MakePasswordEdit(EPassword1);
  LPassword->setBuddy(EPassword1);
  LRepeatPassword = MakeComponent<QLabel>(this, "LRepeatPassword");
  EPassword2 = MakeComponent<QLineEdit>(this, "EPassword2");
  TPasswordWnd::MakePasswordEdit(EPassword2);
  LRepeatPassword->setBuddy(EPassword2);
  CBShowPassword = MakeComponent<QCheckBox>(this, "CBShowPassword");
  LEmail = MakeComponent<QLabel>(this, "LEmail");
  EEmail = MakeComponent<QLineEdit>(this, "EEmail");
  LEmail->hide();
  EEmail->hide();
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  // Enter presses BOK. BCancel gives up auto-default, or it would become the default button
  // whenever it had the focus.
  BOK->setDefault(true);
  BCancel->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LPassword);
  layout->addWidget(EPassword1);
  layout->addWidget(LRepeatPassword);
  layout->addWidget(EPassword2);
  layout->addWidget(CBShowPassword);
  layout->addWidget(LEmail);
  layout->addWidget(EEmail);
  layout->addLayout(ButtonRow({BOK, BCancel}));
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  setTabOrder(EPassword1, EPassword2);
  setTabOrder(EPassword2, CBShowPassword);
  setTabOrder(CBShowPassword, BOK);
  setTabOrder(BOK, BCancel);
}

void TCreateOnlineBackupPasswordWnd::ConnectEvents()
{
  connect(EPassword1, &QLineEdit::textChanged, this, &TCreateOnlineBackupPasswordWnd::EPassword1Change);
  connect(EPassword2, &QLineEdit::textChanged, this, &TCreateOnlineBackupPasswordWnd::EPassword1Change);
  connect(EEmail, &QLineEdit::textChanged, this, &TCreateOnlineBackupPasswordWnd::EPassword1Change);
  connect(CBShowPassword, &QCheckBox::clicked, this, &TCreateOnlineBackupPasswordWnd::CBShowPasswordClick);
  connect(BOK, &QPushButton::clicked, this, &TCreateOnlineBackupPasswordWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TCreateOnlineBackupPasswordWnd::BCancelClick);
}

// Derives the state of BOK and the echo mode of both edits from the current texts and the check
// box. It runs after every change of an entry and keeps no state of its own.
void TCreateOnlineBackupPasswordWnd::UpdateButtons()
{
  // Outer spaces don't count towards the eight characters: seven letters with a space on each side
  // make nine typed but seven counted, and BOK stays disabled. BOKClick and GetPassword take the
  // text untrimmed.
  BOK->setEnabled(EPassword1->text().trimmed().size() >= 8 && EPassword2->text().trimmed().size() >= 8);
  const QLineEdit::EchoMode mode = CBShowPassword->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
  EPassword1->setEchoMode(mode);
  EPassword2->setEchoMode(mode);
}

// Hands the password over once: both entries are wiped before it returns. Call it after the window
// closed with mrOk, since done() wipes them on any other result.
QByteArray TCreateOnlineBackupPasswordWnd::GetPassword()
{
  QString typed = EPassword1->text();
  // The same conversion as in BOKClick, so the bytes returned are those that were verified there.
  const QByteArray password = Platform::UnicodeToAnsi(typed);
  typed.fill(QChar(u'\0'));
  WipeEntries();
  return password;
}

void TCreateOnlineBackupPasswordWnd::WipeEntries()
{
  TPasswordWnd::WipePasswordEdit(EPassword1);
  TPasswordWnd::WipePasswordEdit(EPassword2);
}

// Every showing starts with wiped entries and hidden characters, whatever the previous one left.
void TCreateOnlineBackupPasswordWnd::FormShow()
{
  WipeEntries();
  EEmail->clear();
  CBShowPassword->setChecked(false);
  // setChecked does not emit clicked, so the echo mode has to be brought in line here.
  UpdateButtons();
  EPassword1->setFocus();
}

void TCreateOnlineBackupPasswordWnd::EPassword1Change()
{
  UpdateButtons();
}

void TCreateOnlineBackupPasswordWnd::CBShowPasswordClick()
{
  UpdateButtons();
}

// Closes the window only when both entries are equal and the password passes verification. After a
// failed check the window stays open with its entries, so they can be corrected.
void TCreateOnlineBackupPasswordWnd::BOKClick()
{
  if (EPassword1->text().isEmpty()) return;
  // An exact comparison: "abcdefgh" and "abcdefgh" with a trailing space both enable the button,
  // yet are refused here as different.
  if (EPassword1->text() != EPassword2->text()) {
    ErrorMsg(VRT_LngStrW("CREATEONLINEBACKUPPASSWORDWND", "DifferentPasswordsError"));
    return;
  }
  if (!Onlinebackup::VerifyOnlineBackupPassword(Platform::UnicodeToAnsi(EPassword1->text()))) {
    ErrorMsg(VRT_LngStrW("CREATEONLINEBACKUPPASSWORDWND", "VerifyPasswordError"));
    return;
  }
  SetModalResult(mrOk);
}

void TCreateOnlineBackupPasswordWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

// Entries outlive the window only with mrOk, when GetPassword still has to read them.
void TCreateOnlineBackupPasswordWnd::done(int result)
{
  if (result != mrOk) WipeEntries();
  TBaseForm::done(result);
}

// ---- TOnlineBackupFileDescriptionWnd -------------------------------------

TOnlineBackupFileDescriptionWnd::TOnlineBackupFileDescriptionWnd(QWidget* parent) : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TOnlineBackupFileDescriptionWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("OnlineBackupFileDescriptionWnd"));
  // Replaces the whole set of flags: with CustomizeWindowHint only the title bar asked for
  // remains, without the usual close button or system menu.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  LDescription = MakeComponent<QLabel>(this, "LDescription");
  EDescription = MakeComponent<QLineEdit>(this, "EDescription");
  // The limit holds for text set by SetDescription too: QLineEdit cuts a longer one to this
  // length.
  EDescription->setMaxLength(MaxDescription);
  EDescription->setMinimumWidth(420);
  LDescription->setBuddy(EDescription);
  BClear = MakeComponent<QPushButton>(this, "BClear");
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BOK->setDefault(true);
  // Without auto-default, neither button takes Enter over from BOK when it gets the focus.
  BClear->setAutoDefault(false);
  BCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(BClear);
  buttons->addStretch();
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LDescription);
  layout->addWidget(EDescription);
  layout->addLayout(buttons);
  setTabOrder(EDescription, BClear);
  setTabOrder(BClear, BOK);
  setTabOrder(BOK, BCancel);
}

void TOnlineBackupFileDescriptionWnd::ConnectEvents()
{
  connect(BClear, &QPushButton::clicked, this, &TOnlineBackupFileDescriptionWnd::BClearClick);
  connect(BOK, &QPushButton::clicked, this, &TOnlineBackupFileDescriptionWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TOnlineBackupFileDescriptionWnd::BCancelClick);
}

// A description of spaces alone comes back empty, and BOK accepts an empty one.
QString TOnlineBackupFileDescriptionWnd::GetDescription() const
{
  return EDescription->text().trimmed();
}

void TOnlineBackupFileDescriptionWnd::SetDescription(const QString& description)
{
  EDescription->setText(description);
}

// The text is left as SetDescription put it, but selected, so that typing replaces it at once.
void TOnlineBackupFileDescriptionWnd::FormShow()
{
  EDescription->setFocus();
  EDescription->selectAll();
}

// Empties the field without closing the window; the change counts only once BOK is pressed.
void TOnlineBackupFileDescriptionWnd::BClearClick()
{
  EDescription->clear();
  EDescription->setFocus();
}

void TOnlineBackupFileDescriptionWnd::BOKClick()
{
  SetModalResult(mrOk);
}

void TOnlineBackupFileDescriptionWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

// ---- The HTML windows ----------------------------------------------------

TOnlineBackupInfoWnd::TOnlineBackupInfoWnd(QWidget* parent) : THTMLTipWnd(parent)
{
  CBDontShow->hide();
  InitForm();
}

TOnlineBackupUserMessageWnd::TOnlineBackupUserMessageWnd(QWidget* parent) : THTMLTipWnd(parent)
{
  CBDontShow->hide();
  InitForm();
}

// The lines are joined into one HTML text, where a newline is mere white space: a visible line
// break needs its own markup in the lines.
void TOnlineBackupUserMessageWnd::ShowLines(const QStringList& lines)
{
  // From memory: the browser loads no remote content and runs no script.
  Browser->setHtml(lines.join(QLatin1Char('\n')));
}

// Takes the bytes as UTF-8 first and falls back to the ANSI code page when they are not valid
// UTF-8. The bytes C5 82 decode as one letter, while a lone B3 is an error and sends the whole
// text through AnsiToUnicode.
void TOnlineBackupUserMessageWnd::ShowMessageText(const QByteArray& text)
{
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString message = utf8.decode(text);
  // hasError tells something only after decode has run, so the order of these steps matters.
  if (utf8.hasError()) message = Platform::AnsiToUnicode(text);
  ShowLines({message});
}

// ---- The progress windows ------------------------------------------------

// Wide enough for the long captions in the window's title bar.
constexpr int ProgressWidth = 480;

TOnlineBackupRetrieveProgressWnd::TOnlineBackupRetrieveProgressWnd(QWidget* parent) : TProgressWnd(parent)
{
  setMinimumWidth(ProgressWidth);
  InitForm();
}

TOnlineBackupStoreProgressWnd::TOnlineBackupStoreProgressWnd(QWidget* parent) : TProgressWnd(parent)
{
  setMinimumWidth(ProgressWidth);
  InitForm();
}

// ---- TOnlineBackupSubfoldersListFrame ------------------------------------

TOnlineBackupSubfoldersListFrame::TOnlineBackupSubfoldersListFrame(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("OnlineBackupSubfoldersListFrame"));
  CBSubfolders = MakeComponent<QComboBox>(this, "CBSubfolders");
  CBSubfolders->setEditable(false);
  CBSubfolders->setMinimumContentsLength(20);
  // The width follows the minimum contents length, so a long folder name does not widen the frame.
  CBSubfolders->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBSubfolders);
  layout->addStretch();
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(CBSubfolders);
  // activated is emitted for the user's choice only, not for setCurrentIndex, so Reload does not
  // call OnSubfolderSelect.
  connect(CBSubfolders, &QComboBox::activated, this, &TOnlineBackupSubfoldersListFrame::CBSubfoldersSelect);
}

void TOnlineBackupSubfoldersListFrame::SetEnabled(bool enabled)
{
  setEnabled(enabled);
  CBSubfolders->setEnabled(enabled);
}

// Returns a pointer into the structure, not a copy, or null when nothing is selected. The items
// hold raw pointers, so Reload must follow any change that removes folders from FStructure.
Onlinebackup::TSubfolder* TOnlineBackupSubfoldersListFrame::GetSelectedSubfolder() const
{
  const int index = CBSubfolders->currentIndex();
  if (index < 0) return nullptr;
  return static_cast<Onlinebackup::TSubfolder*>(CBSubfolders->itemData(index).value<void*>());
}

// Refills the box and selects the remembered folder by its id, since its position may have
// changed. With id 7 remembered and folders 3 and 7 listed, index 1 is chosen. If 7 is gone, or
// there is no connection, nothing is selected and null is returned, but 7 stays remembered for a
// later Reload.
Onlinebackup::TSubfolder* TOnlineBackupSubfoldersListFrame::Reload()
{
  {
    // Keeps listeners of the box from seeing the half-filled states while it is cleared and
    // refilled.
    const QSignalBlocker quiet(CBSubfolders);
    CBSubfolders->clear();
    if (FStructure != nullptr && Onlinebackup::OnlineBackup().IsConnected()) {
      for (int i = 0; i < FStructure->Count(); ++i) {
        Onlinebackup::TSubfolder* subfolder = FStructure->Item(i);
        const QString name = subfolder->FName.trimmed();
        // A folder with a blank name is shown under the "AllFiles" text.
        CBSubfolders->addItem(name.isEmpty() ? VRT_LngStrW("ONLINEBACKUPSUBFOLDERSLISTFRAME", "AllFiles") : name,
                              QVariant::fromValue(static_cast<void*>(subfolder)));
      }
    }
    int chosen = -1;
    if (CBSubfolders->count() > 0) {
      // A negative id means that no folder was chosen yet, so the first one is taken.
      if (FSelectedId < 0) {
        chosen = 0;
      } else {
        for (int i = 0; i < CBSubfolders->count() && chosen < 0; ++i)
          if (static_cast<Onlinebackup::TSubfolder*>(CBSubfolders->itemData(i).value<void*>())->FId == FSelectedId)
            chosen = i;
      }
    }
    CBSubfolders->setCurrentIndex(chosen);
  }
  Onlinebackup::TSubfolder* selected = GetSelectedSubfolder();
  // Also stores the id of a folder taken by default, so the next Reload follows that folder even
  // if it is no longer first.
  if (selected != nullptr) FSelectedId = selected->FId;
  return selected;
}

void TOnlineBackupSubfoldersListFrame::CBSubfoldersSelect(int)
{
  // The id is stored before the handler runs, so a Reload called from the handler keeps the new
  // choice.
  if (Onlinebackup::TSubfolder* subfolder = GetSelectedSubfolder()) FSelectedId = subfolder->FId;
  if (OnSubfolderSelect) OnSubfolderSelect();
}

void TOnlineBackupSubfoldersListFrame::focusInEvent(QFocusEvent* event)
{
  QWidget::focusInEvent(event);
  if (CBSubfolders->isEnabled()) CBSubfolders->setFocus();
}
