/*
 * Edits a booking template: its name, the entry it holds, that entry's customer and its VAT record
 * with lines. ObjectToControls loads the tabs and then takes a snapshot of the content;
 * WorkChanged compares with that snapshot, so changes already written into the object count too.
 * ControlsToObject copies the other way, with checks when saving and without them when the line
 * list needs the object up to date. The list of VAT lines comes from a hook and may be absent, so
 * the code using it tests for null. UpdateControls derives what is enabled from the current
 * choices.
 */
#include "gui/ledger/BookItemTemplateWnd.h"

#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/StoredTextLimit.h"
#include "gui/framework/items/ObjectsFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookAccountFrame.h"
#include "gui/ledger/CustomerFrame.h"
#include "gui/ledger/VatLineQuestions.h"
#include "gui/ledger/VatRecordFrames.h"
#include "ledger/BookItem.h"
#include "ledger/BookItemTemplate.h"
#include "ledger/Classifiers.h"
#include "ledger/Customer.h"
#include "ledger/LedgerCodes.h"
#include "ledger/VatRecord.h"
#include "ledger/ZkObjectTypes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// The limit on typed characters, shared by the text fields that the line helper makes.
constexpr int TemplateTextLength = 255;

}  // namespace

// The hook may be empty. The button is disabled then, and its handler tests the hook once more
// before the call.
const TSpecialVatMarksEdit& SpecialVatMarksEdit() { return LedgerHooks().EditSpecialVatMarks; }

TBookItemTemplateWnd::TBookItemTemplateWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  FObjectType = Zkdataspace::ZkType::BookItemTemplate;
  CreateComponents();
  InitForm();
}

// Stores the new page in the caller's member and returns it as well, so that the layout can be
// built on it in the same statement. The member is therefore set before the fields of the page are
// made.
QWidget* TBookItemTemplateWnd::MakePage(QWidget*& page, const char* name)
{
  page = MakeComponent<QWidget>(this, name);
  PageControl->addTab(page, QString());
  return page;
}

void TBookItemTemplateWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("BookItemTemplateWnd"));
  PageControl = MakeComponent<QTabWidget>(this, "PageControl");
  // Makes a label and edit pair on the page but puts neither in a layout; the caller adds the
  // rows, in an order that may differ from the order of making.
  const auto line = [this](QWidget* page, QLabel*& label, const char* labelName, QLineEdit*& edit,
                           const char* editName) {
    label = MakeComponent<QLabel>(page, labelName);
    edit = MakeComponent<QLineEdit>(page, editName);
    edit->setMaxLength(TemplateTextLength);
    LimitToStoredText(edit);
    label->setBuddy(edit);
  };

  auto* templatePage = new QFormLayout(MakePage(TSTemplate, "TSTemplate"));
  line(TSTemplate, LTemplateName, "LTemplateName", ETemplateName, "ETemplateName");
  templatePage->addRow(LTemplateName, ETemplateName);

  auto* booking = new QFormLayout(MakePage(TSBooking, "TSBooking"));
  line(TSBooking, LEventDescription, "LEventDescription", EEventDescription, "EEventDescription");
  LAmount = MakeComponent<QLabel>(TSBooking, "LAmount");
  EAmount = MakeComponent<TMoneyEdit>(TSBooking, "EAmount");
  LAmount->setBuddy(EAmount);
  LBookAccount = MakeComponent<QLabel>(TSBooking, "LBookAccount");
  BookAccountFrame = new TBookAccountFrame(TSBooking);
  LBookAccount->setBuddy(BookAccountFrame);
  line(TSBooking, LResearchAndDevelopmentDescription, "LResearchAndDevelopmentDescription",
       EResearchAndDevelopmentDescription, "EResearchAndDevelopmentDescription");
  line(TSBooking, LRemarks, "LRemarks", ERemarks, "ERemarks");
  booking->addRow(LEventDescription, EEventDescription);
  booking->addRow(LAmount, EAmount);
  booking->addRow(LBookAccount, BookAccountFrame);
  booking->addRow(LRemarks, ERemarks);
  // The label and the edit take a row each, which gives the edit the full width of the form.
  booking->addRow(LResearchAndDevelopmentDescription);
  booking->addRow(EResearchAndDevelopmentDescription);

  auto* customer = new QVBoxLayout(MakePage(TSCustomer, "TSCustomer"));
  CBUndefinedCustomer = MakeComponent<QCheckBox>(TSCustomer, "CBUndefinedCustomer");
  CustomerFrame = new TCustomerFrame(TSCustomer);
  customer->addWidget(CBUndefinedCustomer);
  customer->addWidget(CustomerFrame);
  customer->addStretch(1);

  auto* vat = new QFormLayout(MakePage(TSVat, "TSVat"));
  vat->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  CBSkipVatAccounting = MakeComponent<QCheckBox>(TSVat, "CBSkipVatAccounting");
  LVatQualification = MakeComponent<QLabel>(TSVat, "LVatQualification");
  VatQualificationFrame = new TVatQualificationFrame(TSVat);
  LVatQualification->setBuddy(VatQualificationFrame);
  BSpecialVatQualifications = MakeComponent<QPushButton>(TSVat, "BSpecialVatQualifications");
  auto* qualification = new QHBoxLayout();
  qualification->addWidget(VatQualificationFrame, 1);
  qualification->addWidget(BSpecialVatQualifications);
  LVatSalesType = MakeComponent<QLabel>(TSVat, "LVatSalesType");
  VatSalesTypeFrame = new TVatSalesTypeFrame(TSVat);
  LVatSalesType->setBuddy(VatSalesTypeFrame);
  vat->addRow(CBSkipVatAccounting);
  vat->addRow(LVatQualification, qualification);
  vat->addRow(LVatSalesType, VatSalesTypeFrame);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  layout->addWidget(ButtonsPanel());
  setTabOrder(EEventDescription, EAmount);
  setTabOrder(EAmount, BookAccountFrame);
  setTabOrder(BookAccountFrame, ERemarks);
  setTabOrder(ERemarks, EResearchAndDevelopmentDescription);
  resize(600, 420);

  BookAccountFrame->OnChange = [this](TBookAccountFrame*) { UpdateControls(); };
  VatQualificationFrame->OnChange = [this](TCodeChoiceFrame*) { UpdateControls(); };
  // The clicked signal comes from the user alone, not from setChecked, so loading a template does
  // not run these handlers and ObjectToControls has to update the controls itself.
  connect(CBUndefinedCustomer, &QCheckBox::clicked, this, &TBookItemTemplateWnd::CBUndefinedCustomerClick);
  connect(CBSkipVatAccounting, &QCheckBox::clicked, this, &TBookItemTemplateWnd::CBSkipVatAccountingClick);
  connect(BSpecialVatQualifications, &QPushButton::clicked, this,
          &TBookItemTemplateWnd::BSpecialVatQualificationsClick);
}

// Gives null both when no object is set and when it is of another type; the callers test for that
// before they touch the template.
Zkdataspace::TBookItemTemplate* TBookItemTemplateWnd::Template() const
{
  return dynamic_cast<Zkdataspace::TBookItemTemplate*>(FObject);
}

void TBookItemTemplateWnd::ObjectToControls()
{
  FCaption = VRT_LngStrW("BOOKITEMTEMPLATEWND", "BookItemTemplateWnd");
  const Zkdataspace::TBookItemTemplate* itemTemplate = Template();
  if (itemTemplate == nullptr || itemTemplate->Template == nullptr) return;
  const Zkdataspace::TBookItem& item = *itemTemplate->Template;
  ETemplateName->setText(itemTemplate->Name.AsString());
  EEventDescription->setText(item.EventDescription.AsString());
  EAmount->SetValue(item.Amount);
  BookAccountFrame->SetBookAccount(item.Account);
  EResearchAndDevelopmentDescription->setText(item.ResearchDescription.AsString());
  ERemarks->setText(item.Remarks.AsString());
  CBUndefinedCustomer->setChecked(item.UndefinedCustomer);
  CustomerFrame->Customer = item.Customer;
  CustomerFrame->ObjectToControls();
  if (const Zkdataspace::TVatRecord* vat = item.VatRecord) {
    CBSkipVatAccounting->setChecked(vat->NoVatSettlement);
    VatQualificationFrame->SetQualification(vat->Qualification);
    VatSalesTypeFrame->SetSalesType(vat->SalesType);
  }
  // Made on loading and not in the constructor, so a window built before the hook was installed
  // still gets its list at the next load.
  EnsureVatItemsFrame();
  if (VatItemsFrame != nullptr) {
    // The old list is let go first. A template without a VAT record then shows no lines instead of
    // those of the template loaded before.
    VatItemsFrame->SetObjectList(nullptr);
    if (item.VatRecord != nullptr) VatItemsFrame->SetObjectList(item.VatRecord->Items);
    VatItemsFrame->RefreshRows();
  }
  UpdateControls();
  // Taken last, from the object as loaded; from here on a difference in its content counts as the
  // user's work.
  FStart.TakeContent(itemTemplate);
}

bool TBookItemTemplateWnd::WorkChanged()
{
  const Zkdataspace::TBookItemTemplate* itemTemplate = Template();
  // A read-only template has no work to lose, so closing it raises no question. The template being
  // found also proves that FObject is not null.
  if (itemTemplate == nullptr || FObject->ReadOnly) return false;
  // The second test is needed for changes that go straight into the object, such as the special
  // marks or a line added to the list, and may leave no trace in the edits of this window.
  return TAsksBeforeDropping::WorkChanged() || FStart.ContentChanged(itemTemplate);
}

// With validate the call serves a save and returns false to stop it; without, it copies what can
// be read and asks nothing. The amount and the line cells are checked before the first field is
// written, the name and the sums of the lines after the copying, so those two refusals leave the
// typed values in the object.
bool TBookItemTemplateWnd::ControlsToObject(bool validate)
{
  Zkdataspace::TBookItemTemplate* itemTemplate = Template();
  if (itemTemplate == nullptr || itemTemplate->Template == nullptr) return false;
  // An amount that is no amount stops the save before anything is written.
  if (validate && !CheckNumberEdits(this)) return false;
  Zkdataspace::TBookItem& item = *itemTemplate->Template;
  if (validate && VatItemsFrame != nullptr && item.VatRecord != nullptr) {
    // The refused cell is named and focused on its page.
    if (VatItemsFrame->ListView()->FirstInvalidCell() != nullptr) PageControl->setCurrentWidget(TSVat);
    // Storing the rows is itself the check of the cells. The page was turned beforehand, because a
    // cell on a hidden page could not take the focus.
    if (!VatItemsFrame->StoreRows(true)) return false;
  }
  itemTemplate->Name = ETemplateName->text().trimmed();
  item.EventDescription = EEventDescription->text().trimmed();
  // Matters for the call without checks: an unreadable amount leaves the stored one as it was.
  if (EAmount->IsValid()) item.Amount = EAmount->Value();
  const std::uint32_t account = BookAccountFrame->GetBookAccount();
  item.Account = account;
  // The description belongs to the research account alone. With another account it is stored
  // empty, even if the disabled edit still shows a text typed earlier.
  item.ResearchDescription = account == Zkdataspace::BookAccount::ResearchAndDevelopment
                                 ? EResearchAndDevelopmentDescription->text()
                                 : QString();
  item.Remarks = ERemarks->text().trimmed();
  item.UndefinedCustomer = CBUndefinedCustomer->isChecked();
  if (item.Customer != nullptr) {
    // Ticking the box empties the stored customer, so details entered before do not linger in a
    // template that says it has none.
    if (CBUndefinedCustomer->isChecked()) item.Customer->ClearValues();
    else CustomerFrame->ControlsToObject();
  }
  if (Zkdataspace::TVatRecord* vat = item.VatRecord) {
    vat->NoVatSettlement = CBSkipVatAccounting->isChecked();
    // In a call without checks this is the one place where the rows are written, and its result is
    // not looked at, so a cell that cannot be read does not stop the rest.
    if (VatItemsFrame != nullptr) VatItemsFrame->StoreRows(false);
    vat->Qualification = VatQualificationFrame->GetQualification();
    vat->SalesType = VatSalesTypeFrame->GetSalesType();
  }
  // Tests the name as stored, after trimming, so a name of three blanks is refused like an empty
  // one. The page is turned before the message and the focus, so the user sees the field meant.
  if (validate && itemTemplate->Name.AsString().isEmpty()) {
    PageControl->setCurrentWidget(TSTemplate);
    ErrorMsg(VRT_LngStrW("BOOKITEMTEMPLATEWNDMESSAGES", "ErrorNoName"));
    ETemplateName->setFocus();
    return false;
  }
  // A template hands its lines on whole: net, VAT and gross that agree.
  if (validate && VatItemsFrame != nullptr) {
    const std::vector<Zkdataspace::TVatItem*> lines = VatLinesToConfirm(item.VatRecord);
    // Lines that agree pass without a question. Otherwise the user may accept the difference, and
    // declining stops the save with the VAT page in front.
    if (!VatLinesAddUp(lines)) {
      PageControl->setCurrentWidget(TSVat);
      if (!ConfirmVatLineAmounts(lines, VatItemsFrame)) return false;
    }
  }
  return true;
}

// Works from the controls and not from the object, so it can run after any change before anything
// is stored. It alters enabled states only, never a value.
void TBookItemTemplateWnd::UpdateControls()
{
  CustomerFrame->SetEnabled(!CBUndefinedCustomer->isChecked());
  const bool research = BookAccountFrame->GetBookAccount() == Zkdataspace::BookAccount::ResearchAndDevelopment;
  LResearchAndDevelopmentDescription->setEnabled(research);
  EResearchAndDevelopmentDescription->setEnabled(research);
  const bool settled = !CBSkipVatAccounting->isChecked();
  LVatQualification->setEnabled(settled);
  VatQualificationFrame->SetEnabled(settled);
  BSpecialVatQualifications->setEnabled(settled && static_cast<bool>(SpecialVatMarksEdit()));
  if (VatItemsFrame != nullptr) VatItemsFrame->SetEnabled(settled);
  // The sales type needs two things at once: VAT settled and a purchase qualification. Skipping
  // the settlement disables it whatever qualification is chosen.
  const bool purchase = settled && Zkdataspace::IsPurchaseQualification(VatQualificationFrame->GetQualification());
  LVatSalesType->setEnabled(purchase);
  VatSalesTypeFrame->SetEnabled(purchase);
}

void TBookItemTemplateWnd::EnsureVatItemsFrame()
{
  // Does nothing once the frame exists, so loading again adds no second list. While the hook is
  // missing it returns as well, and a later load tries again.
  if (VatItemsFrame != nullptr || !LedgerHooks().MakeVatItemsFrame) return;
  // A line is added to the values shown.
  VatItemsFrame = LedgerHooks().MakeVatItemsFrame(TSVat, [this] { ControlsToObject(false); });
  if (VatItemsFrame == nullptr) return;
  // Room for about nine lines of text, following the font: at a height of 16 pixels the list gets
  // at least 144.
  VatItemsFrame->setMinimumHeight(VatItemsFrame->fontMetrics().height() * 9);
  if (auto* form = qobject_cast<QFormLayout*>(TSVat->layout())) form->addRow(VatItemsFrame);
}

void TBookItemTemplateWnd::CBUndefinedCustomerClick() { UpdateControls(); }

void TBookItemTemplateWnd::CBSkipVatAccountingClick() { UpdateControls(); }

void TBookItemTemplateWnd::BSpecialVatQualificationsClick()
{
  const TSpecialVatMarksEdit& edit = SpecialVatMarksEdit();
  Zkdataspace::TBookItemTemplate* itemTemplate = Template();
  if (!edit || itemTemplate == nullptr || itemTemplate->Template == nullptr ||
      itemTemplate->Template->VatRecord == nullptr)
    return;
  Zkdataspace::TVatRecord& vat = *itemTemplate->Template->VatRecord;
  // The dialog works on a copy, which goes back into the record when it returns true; a cancelled
  // dialog leaves the marks untouched.
  std::uint32_t marks = vat.SpecialQualifications;
  if (edit(*this, marks)) vat.SpecialQualifications = marks;
}

void TBookItemTemplateWnd::FormShow()
{
  // The base class shows the form first; the page and the focus are set after it, so the window
  // opens on the name whichever tab was last in front.
  TObjectBaseWndEx::FormShow();
  PageControl->setCurrentWidget(TSTemplate);
  ETemplateName->setFocus();
}

void RunNewBookItemTemplate(TBookItemTemplateWnd& window, Zkdataspace::TBookItemTemplate& itemTemplate)
{
  // The template stays the caller's. The lending object lives to the end of the function and so
  // spans the whole modal run; it must stay a named variable, as a temporary would end at once.
  const TLentObject lent(window, &itemTemplate);
  window.FObjectId = itemTemplate.Id;
  window.FReadOnly = false;
  window.SetMode(3);
  // Comes last because it does not return until the window closes: the object, its Id and the mode
  // have to be in place by then.
  RunModal(window);
}
