/*
 * Builds the pages of the settings window and moves values between their controls and the
 * Settings() object. Each page makes its controls in its constructor; LoadSettings must then run
 * before SaveSettings, or the controls' initial state would be written over the settings. Printout
 * layouts are edited through frames that point straight at the settings' layout objects, while the
 * company page goes through a TCompany of its own. The book and documents pages also depend on
 * shell hooks, which may not be installed yet; without its hook a value keeps what the settings
 * hold.
 */
#include "app/SettingsPages.h"

#include "app/CompanyFrame.h"
#include "app/CompanySettings.h"
#include "app/PageLayoutFrame.h"
#include "app/ShellHooks.h"
#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"
#include "foundation/HintPages.h"
#include "foundation/MySettings.h"
#include "foundation/VatRateTexts.h"
#include "gui/framework/edit/NipCheck.h"
#include "gui/framework/frames/SeqNoModeFrame.h"
#include "ledger/Company.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The mode of SeqNoModeFrame in which the numbering templates can be opened.
constexpr int SeqNoModeAutomatic = 2;

// A titled group holding the widgets one under another.
QGroupBox* Group(QWidget* page, const char* name, std::initializer_list<QWidget*> widgets)
{
  auto* group = MakeComponent<QGroupBox>(page, name);
  auto* layout = new QVBoxLayout(group);
  for (QWidget* widget : widgets) {
    // The widgets come in as children of the page; from here on the group owns them and they are
    // shown, hidden and deleted with it.
    widget->setParent(group);
    layout->addWidget(widget);
  }
  return group;
}

// The margins are zero so that the page adds no border of its own around its groups.
QVBoxLayout* PageLayout(QWidget* page)
{
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}

QLabel* Note(QWidget* parent, const char* name)
{
  auto* label = MakeComponent<QLabel>(parent, name);
  label->setWordWrap(true);
  return label;
}

TPageLayoutFrame* LayoutFrame(QWidget* parent, const char* name)
{
  auto* frame = new TPageLayoutFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  return frame;
}

// The frame keeps the address of the layout, not a copy, so the object passed must outlive the
// frame's use of it.
void LoadLayout(TPageLayoutFrame* frame, TPageLayoutParams& layout)
{
  frame->FLayout = &layout;
  frame->LoadControls();
}

// The frame is pointed at the target again before writing, so the controls go into the layout
// given here even if another one was loaded.
void SaveLayout(TPageLayoutFrame* frame, TPageLayoutParams& layout)
{
  frame->FLayout = &layout;
  frame->ControlsToLayout();
}

}  // namespace

// ---- company

TSettingsPageCompany::TSettingsPageCompany(QWidget* parent)
  : TAppSettingsFrame(parent), FCompany(std::make_unique<Zkdataspace::TCompany>(nullptr, 0, true))
{
  setObjectName(QStringLiteral("SettingsPageCompany"));
  CompanyFrame = new TCompanyFrame(this);
  CompanyFrame->FFullNameEditable = true;
  // The NIP is asked about on OK, not warned about as the field is left.
  AskAboutNipAtSaveOnly(CompanyFrame->EVatid);
  GBCompany = Group(this, "GBCompany", {CompanyFrame});
  auto* layout = PageLayout(this);
  layout->addWidget(GBCompany);
  layout->addStretch();
}

// Defined here because the header only declares TCompany, and the unique_ptr needs the complete
// type to delete it.
TSettingsPageCompany::~TSettingsPageCompany() = default;

// The checks run in order and stop at the first that fails: after a No to the NIP question the
// PESEL is not asked about. The base class check comes first, so no question is asked when it
// already refuses.
bool TSettingsPageCompany::ValidateSettings()
{
  return TAppSettingsFrame::ValidateSettings() &&
         ConfirmOwnNip(CompanyFrame->EVatid, "SETTINGSPAGECOMPANYMESSAGES", "SuspectNipPrompt") &&
         CompanyFrame->ConfirmOwnPesel("SETTINGSPAGECOMPANYMESSAGES", "SuspectPeselPrompt");
}

// The values pass from the settings into FCompany and from there into the controls. The frame gets
// its company before ObjectToControls, which has to have an object to read.
void TSettingsPageCompany::LoadSettings()
{
  ClientCalls::SettingsToCompany(*Settings(), *FCompany);
  CompanyFrame->FCompany = FCompany.get();
  CompanyFrame->ObjectToControls();
}

// The reverse road: the controls fill FCompany first, and only then is it copied to the settings.
// Swapping the two would save the values of the last load.
void TSettingsPageCompany::SaveSettings()
{
  CompanyFrame->FCompany = FCompany.get();
  CompanyFrame->ControlsToObject();
  ClientCalls::CompanyToSettings(*FCompany, *Settings());
}

// ---- book

TSettingsPageBook::TSettingsPageBook(QWidget* parent)
  : TAppSettingsFrame(parent)
{
  setObjectName(QStringLiteral("SettingsPageBook"));
  BookPageLayoutFrame = LayoutFrame(this, "BookPageLayoutFrame");
  LLayoutNote = Note(this, "LLayoutNote");
  GBLayout = Group(this, "GBLayout", {BookPageLayoutFrame, LLayoutNote});
  CBTaxRate = MakeComponent<QComboBox>(this, "CBTaxRate");
  // Editable, so a rate missing from the list can be typed; saving parses the text and not the
  // chosen item.
  CBTaxRate->setEditable(true);
  for (const char* rate : {"23", "8", "7", "5", "4", "0", "zw.", "n.p."}) CBTaxRate->addItem(QString::fromLatin1(rate));
  LTaxRate = MakeComponent<QLabel>(this, "LTaxRate");
  LTaxRate->setBuddy(CBTaxRate);
  // The parent of all form rows. CreateAccountFrames finds it again through the layout and makes
  // later rows as its children.
  auto* entry = new QWidget(this);
  FEntryForm = new QFormLayout(entry);
  FEntryForm->setContentsMargins(0, 0, 0, 0);
  FEntryForm->addRow(LTaxRate, CBTaxRate);
  GBDefaultEntry = Group(this, "GBDefaultEntry", {entry});
  auto* layout = PageLayout(this);
  layout->addWidget(GBLayout);
  layout->addWidget(GBDefaultEntry);
  layout->addStretch();
  // Has to come after the form and the VAT rate controls are made, since it lays them out again.
  // Makers not installed by now get another chance in LoadSettings.
  CreateAccountFrames();
}

// Can be called repeatedly: what exists is kept, and the form is rebuilt only when a call made
// something new.
void TSettingsPageBook::CreateAccountFrames()
{
  QWidget* entry = FEntryForm->parentWidget();
  bool made = false;
  // The rows stand in a fixed order above the VAT rate, whichever kind of
  // choice comes first.
  const auto add = [&](const TBookAccountChoiceMaker& make, TBookAccountChoice& choice, QLabel*& label,
                       QWidget*& frame, const char* labelName, const char* frameName) {
    // The frame marks a choice as made. Without this test every load would make a second frame and
    // lose the code chosen in the first.
    if (!make || choice.Frame != nullptr) return;
    // An installed maker has to return a frame, as it is named and made the label's buddy at once.
    choice = make(entry);
    frame = choice.Frame;
    frame->setObjectName(QLatin1String(frameName));
    label = MakeComponent<QLabel>(entry, labelName);
    label->setBuddy(frame);
    made = true;
  };
  add(ShellHooks().BookAccountChoice, FSalesAccount, LSalesAccount, SalesBookAccountFrame, "LSalesAccount",
      "SalesBookAccountFrame");
  add(ShellHooks().BookAccountChoice, FPurchaseAccount, LPurchaseAccount, PurchaseBookAccountFrame, "LPurchaseAccount",
      "PurchaseBookAccountFrame");
  add(ShellHooks().VatQualificationChoice, FSalesVatQualification, LSalesVatQualification, SalesVatQualificationFrame,
      "LSalesVatQualification", "SalesVatQualificationFrame");
  add(ShellHooks().VatQualificationChoice, FPurchaseVatQualification, LPurchaseVatQualification,
      PurchaseVatQualificationFrame, "LPurchaseVatQualification", "PurchaseVatQualificationFrame");
  add(ShellHooks().VatSalesTypeChoice, FVatSalesType, LVatSalesType, VatSalesTypeFrame, "LVatSalesType",
      "VatSalesTypeFrame");
  if (!made) return;
  // Lay the rows out anew in their order, the VAT rate last.
  while (FEntryForm->rowCount() > 0) FEntryForm->takeRow(0);
  // takeRow only detached the rows; removeRow would have deleted their widgets, which are added
  // again below.
  QWidget* previous = nullptr;
  // The order on screen is the order of this table. With only the book account maker installed the
  // form shows sales account, purchase account, VAT rate; once the VAT qualification maker is
  // there too, its two rows come between the purchase account and the rate.
  const std::pair<QLabel*, QWidget*> rows[] = {{LSalesAccount, SalesBookAccountFrame},
                                               {LPurchaseAccount, PurchaseBookAccountFrame},
                                               {LSalesVatQualification, SalesVatQualificationFrame},
                                               {LPurchaseVatQualification, PurchaseVatQualificationFrame},
                                               {LVatSalesType, VatSalesTypeFrame},
                                               {LTaxRate, CBTaxRate}};
  for (const auto& [label, field] : rows) {
    // A choice whose maker is not installed has neither label nor frame yet and takes no row.
    if (field == nullptr) continue;
    FEntryForm->addRow(label, field);
    // Tab order follows creation by default, which would put the rate, made first, before the
    // choices. Chaining each field to the one above makes it follow the rows.
    if (previous != nullptr) setTabOrder(previous, field);
    previous = field;
  }
  // Made after the page was translated: their texts come now.
  if (IsGUITalveroLoaded()) VRT_UpdateMe(this);
}

void TSettingsPageBook::LoadSettings()
{
  // The hooks may have been installed after the page was made, so missing choices are made now,
  // before the codes are put into them.
  CreateAccountFrames();
  // Set is empty for a choice not made; its code then stays in the settings only.
  const auto load = [](TBookAccountChoice& choice, std::uint32_t code) {
    if (choice.Set) choice.Set(code);
  };
  load(FSalesAccount, Settings()->BookItemSalesAccount());
  load(FPurchaseAccount, Settings()->BookItemPurchaseAccount());
  load(FSalesVatQualification, Settings()->BookItemSalesVatQualification());
  load(FPurchaseVatQualification, Settings()->BookItemPurchaseVatQualification());
  load(FVatSalesType, Settings()->BookItemVatSalesType());
  // The selection is cleared first because that also empties the edit text; the other way round
  // the stored rate would be wiped. It also keeps the combo from holding an item that no longer
  // matches the text.
  CBTaxRate->setCurrentIndex(-1);
  CBTaxRate->setEditText(QString::fromUtf8(VatRateToStr(Settings()->BookItemVatRate(), true, false)));
  LoadLayout(BookPageLayoutFrame, Settings()->BookLayout());
}

void TSettingsPageBook::SaveSettings()
{
  // A choice not made, or with nothing chosen, keeps the stored code.
  const auto store = [](const TBookAccountChoice& choice, void (TMySettings::*set)(quint32)) {
    // With 12 stored and Get answering 0, the setter is not called and 12 stays. A code can
    // therefore be changed on this page but not set back to 0.
    if (choice.Get && choice.Get() != 0) (Settings()->*set)(choice.Get());
  };
  store(FSalesAccount, &TMySettings::SetBookItemSalesAccount);
  store(FPurchaseAccount, &TMySettings::SetBookItemPurchaseAccount);
  store(FSalesVatQualification, &TMySettings::SetBookItemSalesVatQualification);
  store(FPurchaseVatQualification, &TMySettings::SetBookItemPurchaseVatQualification);
  store(FVatSalesType, &TMySettings::SetBookItemVatSalesType);
  // Unlike the codes above, the rate is written on every save, whatever the text is.
  Settings()->SetBookItemVatRate(StrToVatRate(CBTaxRate->currentText().toUtf8()));
  SaveLayout(BookPageLayoutFrame, Settings()->BookLayout());
}

// ---- documents

TSettingsPageDocuments::TSettingsPageDocuments(QWidget* parent)
  : TAppSettingsFrame(parent)
{
  setObjectName(QStringLiteral("SettingsPageDocuments"));
  SeqNoModeFrame = new TSeqNoModeFrame(this);
  BSerialNoTemplates = MakeComponent<QPushButton>(this, "BSerialNoTemplates");
  GBNumbering = Group(this, "GBNumbering", {SeqNoModeFrame, BSerialNoTemplates});
  InternalReceiptPageLayoutFrame = LayoutFrame(this, "InternalReceiptPageLayoutFrame");
  GBLayout = Group(this, "GBLayout", {InternalReceiptPageLayoutFrame});
  auto* layout = PageLayout(this);
  layout->addWidget(GBNumbering);
  layout->addWidget(GBLayout);
  layout->addStretch();
  // Connected through a callback member of the frame, not a Qt signal; it captures this page,
  // which is the frame's owner through the group.
  SeqNoModeFrame->OnChange = [this](TSeqNoModeFrame*) { SeqNoModeChanged(); };
  connect(BSerialNoTemplates, &QPushButton::clicked, this, &TSettingsPageDocuments::BSerialNoTemplatesClick);
}

void TSettingsPageDocuments::LoadSettings()
{
  SeqNoModeFrame->SetMode(static_cast<int>(Settings()->SeqNoMode()));
  // The templates are handed over to their window here, so that it opens with the settings'
  // current ones. Without the hook they stay untouched.
  if (ShellHooks().LoadSeqNoTemplates) ShellHooks().LoadSeqNoTemplates(Settings()->SeqNoTemplates());
  LoadLayout(InternalReceiptPageLayoutFrame, Settings()->InternalReceiptLayout());
  // A fresh load makes window and settings agree again, so an earlier OK no longer counts as a
  // change.
  FTemplatesEdited = false;
  // Called directly so that the button fits the loaded mode without going through
  // SeqNoModeChanged, which may show the hint.
  UpdateButtons();
}

// The templates are edited in another window, so comparing this page's controls would miss a
// change to them. Saving does not reset the flag; the next load does.
bool TSettingsPageDocuments::ChangedOutsideControls() const
{
  return FTemplatesEdited;
}

void TSettingsPageDocuments::SaveSettings()
{
  Settings()->SetSeqNoMode(static_cast<quint32>(SeqNoModeFrame->GetMode()));
  // The counterpart of the hook in LoadSettings: it fills the settings' own templates object in
  // place.
  if (ShellHooks().StoreSeqNoTemplates) ShellHooks().StoreSeqNoTemplates(Settings()->SeqNoTemplates());
  SaveLayout(InternalReceiptPageLayoutFrame, Settings()->InternalReceiptLayout());
}

// Reads the mode from the frame and not from the settings, so the button follows a choice that is
// not saved yet.
void TSettingsPageDocuments::UpdateButtons()
{
  BSerialNoTemplates->setEnabled(SeqNoModeFrame->GetMode() == SeqNoModeAutomatic);
}

// The hint belongs to a change to automatic numbering; changes to other modes only update the
// button.
void TSettingsPageDocuments::SeqNoModeChanged()
{
  UpdateButtons();
  if (SeqNoModeFrame->GetMode() == SeqNoModeAutomatic) ShowAutonumberingHint();
}

// The flag is only ever raised here: after one OK, a later cancel does not take the change back.
// Without the hook a click does nothing.
void TSettingsPageDocuments::BSerialNoTemplatesClick()
{
  if (ShellHooks().ShowSeqNoTemplates && ShellHooks().ShowSeqNoTemplates()) FTemplatesEdited = true;
}

// ---- declarations

TSettingsPageDeclarations::TSettingsPageDeclarations(QWidget* parent)
  : TAppSettingsFrame(parent)
{
  setObjectName(QStringLiteral("SettingsPageDeclarations"));
  auto* box = new QWidget(this);
  auto* form = new QVBoxLayout(box);
  form->setContentsMargins(0, 0, 0, 0);
  // Makes a label with its edit below and stores both through the references into the page's
  // members. The order of the calls is the order on the page.
  auto field = [&](QLabel*& label, const char* labelName, QLineEdit*& edit, const char* editName) {
    label = MakeComponent<QLabel>(box, labelName);
    edit = MakeComponent<QLineEdit>(box, editName);
    label->setBuddy(edit);
    form->addWidget(label);
    form->addWidget(edit);
  };
  field(LVat7TaxOffice, "LVat7TaxOffice", EVat7TaxOffice, "EVat7TaxOffice");
  // This label has no edit of its own, so it is made without the helper and gets no buddy.
  LVat7Person = MakeComponent<QLabel>(box, "LVat7Person");
  form->addWidget(LVat7Person);
  field(LVat7FirstName, "LVat7FirstName", EVat7FirstName, "EVat7FirstName");
  field(LVat7LastName, "LVat7LastName", EVat7LastName, "EVat7LastName");
  field(LVat7Phone, "LVat7Phone", EVat7Phone, "EVat7Phone");
  GBVat7 = Group(this, "GBVat7", {box});
  auto* layout = PageLayout(this);
  layout->addWidget(GBVat7);
  layout->addStretch();
}

void TSettingsPageDeclarations::LoadSettings()
{
  EVat7TaxOffice->setText(Settings()->Vat7TaxOffice());
  EVat7FirstName->setText(Settings()->Vat7FirstName());
  EVat7LastName->setText(Settings()->Vat7LastName());
  EVat7Phone->setText(Settings()->Vat7Phone());
}

// Outer spaces are cut, so " Jan " is stored as "Jan"; text of spaces alone becomes empty.
void TSettingsPageDeclarations::SaveSettings()
{
  Settings()->SetVat7TaxOffice(EVat7TaxOffice->text().trimmed());
  Settings()->SetVat7FirstName(EVat7FirstName->text().trimmed());
  Settings()->SetVat7LastName(EVat7LastName->text().trimmed());
  Settings()->SetVat7Phone(EVat7Phone->text().trimmed());
}

// ---- records

TSettingsPageRecords::TSettingsPageRecords(QWidget* parent)
  : TAppSettingsFrame(parent)
{
  setObjectName(QStringLiteral("SettingsPageRecords"));
  FixedAssetsPageLayoutFrame = LayoutFrame(this, "FixedAssetsPageLayoutFrame");
  GBFixedAssets = Group(this, "GBFixedAssets", {FixedAssetsPageLayoutFrame});
  EquipmentPageLayoutFrame = LayoutFrame(this, "EquipmentPageLayoutFrame");
  GBEquipment = Group(this, "GBEquipment", {EquipmentPageLayoutFrame});
  auto* layout = PageLayout(this);
  layout->addWidget(GBFixedAssets);
  layout->addWidget(GBEquipment);
  layout->addStretch();
}

// Each frame is tied to its own layout object; the pairs here must match those in SaveSettings, or
// one record's layout would overwrite the other's.
void TSettingsPageRecords::LoadSettings()
{
  LoadLayout(FixedAssetsPageLayoutFrame, Settings()->FixedAssetsLayout());
  LoadLayout(EquipmentPageLayoutFrame, Settings()->EquipmentLayout());
}

void TSettingsPageRecords::SaveSettings()
{
  SaveLayout(FixedAssetsPageLayoutFrame, Settings()->FixedAssetsLayout());
  SaveLayout(EquipmentPageLayoutFrame, Settings()->EquipmentLayout());
}

// ---- database

TSettingsPageDatabase::TSettingsPageDatabase(QWidget* parent)
  : TAppSettingsFrame(parent)
{
  setObjectName(QStringLiteral("SettingsPageDatabase"));
  LAutobackupInfo = Note(this, "LAutobackupInfo");
  CBDoAutobackup = MakeComponent<QCheckBox>(this, "CBDoAutobackup");
  CBCompressAutobackup = MakeComponent<QCheckBox>(this, "CBCompressAutobackup");
  LAutobackupNote = Note(this, "LAutobackupNote");
  GBAutobackup = Group(this, "GBAutobackup", {LAutobackupInfo, CBDoAutobackup, CBCompressAutobackup, LAutobackupNote});
  CBCustomersAutoSave = MakeComponent<QCheckBox>(this, "CBCustomersAutoSave");
  GBUpdates = Group(this, "GBUpdates", {CBCustomersAutoSave});
  auto* layout = PageLayout(this);
  layout->addWidget(GBAutobackup);
  layout->addWidget(GBUpdates);
  layout->addStretch();
  // clicked comes from the user only; setChecked does not emit it, which is why LoadSettings calls
  // the slot itself.
  connect(CBDoAutobackup, &QCheckBox::clicked, this, &TSettingsPageDatabase::CBDoAutobackupClick);
}

void TSettingsPageDatabase::LoadSettings()
{
  CBDoAutobackup->setChecked(Settings()->DoAutobackup());
  CBCompressAutobackup->setChecked(Settings()->CompressAutobackup());
  // Must follow the setChecked of CBDoAutobackup, whose new state decides whether the compression
  // box is enabled.
  CBDoAutobackupClick();
  CBCustomersAutoSave->setChecked(Settings()->CustomersAutoSave());
}

void TSettingsPageDatabase::SaveSettings()
{
  Settings()->SetDoAutobackup(CBDoAutobackup->isChecked());
  // A disabled box keeps its check mark, so the compression choice is saved as it stands even
  // while backups are off, and returns when they are switched on.
  Settings()->SetCompressAutobackup(CBCompressAutobackup->isChecked());
  Settings()->SetCustomersAutoSave(CBCustomersAutoSave->isChecked());
}

// Changes only whether the box can be used, not whether it is checked.
void TSettingsPageDatabase::CBDoAutobackupClick()
{
  CBCompressAutobackup->setEnabled(CBDoAutobackup->isChecked());
}
