/*
 * Edits the contribution months and income tax settings of a company, or of each partner of a
 * partnership, directly in the book's company. Init takes a copy of the company first;
 * AfterDropAgreed puts it back when the changes are dropped. ShowContributions fills the controls
 * from one set and ControlsToContributions writes them back, so changing the partner stores the
 * set left behind before the next is shown. OK stores the shown set and then asks its questions
 * about the stored data.
 */
#include "gui/records/ZUSWnd.h"

#include "app/ContributionMonthsFrame.h"
#include "foundation/AmountText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/edit/ContentMark.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/SettlementChangeQuestion.h"
#include "gui/records/PartnersListFrame.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/Contributions.h"
#include "ledger/Partner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

TZUSWnd::TZUSWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  InitForm();
}

// Defined here, where TCompany is fully known, as deleting FBackup needs.
TZUSWnd::~TZUSWnd() = default;

void TZUSWnd::CreateComponents()
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  GroupBox1 = MakeComponent<QGroupBox>(this, "GroupBox1");
  PartnersListFrame = new TPartnersListFrame(GroupBox1);
  PartnersListFrame->OfferOwner = true;
  PartnersListFrame->OnChange = [this](TPartnerPicker*) { PartnerChanged(); };
  // Which set is shown is no change of it.
  MarkNotData(PartnersListFrame->CBPartners);
  auto* picker = new QHBoxLayout(GroupBox1);
  picker->addWidget(PartnersListFrame, 1);

  GroupBox2 = MakeComponent<QGroupBox>(this, "GroupBox2");
  Label1 = MakeComponent<QLabel>(GroupBox2, "Label1");
  Label1->setWordWrap(true);
  ContributionMonthsFrame = new TContributionMonthsFrame(GroupBox2);
  ContributionMonthsFrame->setMinimumHeight(300);
  auto* months = new QVBoxLayout(GroupBox2);
  months->addWidget(Label1);
  months->addWidget(ContributionMonthsFrame, 1);

  GroupBox3 = MakeComponent<QGroupBox>(this, "GroupBox3");
  LTaxMode = MakeComponent<QLabel>(GroupBox3, "LTaxMode");
  RBProgressive = MakeComponent<QRadioButton>(GroupBox3, "RBProgressive");
  RBProgressive->setChecked(true);
  RBFlat = MakeComponent<QRadioButton>(GroupBox3, "RBFlat");
  CBExemptedIncome = MakeComponent<QCheckBox>(GroupBox3, "CBExemptedIncome");
  CBIncludeLoss = MakeComponent<QCheckBox>(GroupBox3, "CBIncludeLoss");
  ELoss = MakeComponent<TMoneyEdit>(GroupBox3, "ELoss");
  // A loss is typed as a positive amount, so the range starts at zero.
  ELoss->SetRange(Currency(0.0), MaxTypedAmount);
  ELoss->setFixedWidth(140);
  auto* rules = new QGridLayout(GroupBox3);
  rules->addWidget(LTaxMode, 0, 0);
  rules->addWidget(RBProgressive, 0, 1);
  rules->addWidget(RBFlat, 0, 2);
  rules->addWidget(CBExemptedIncome, 1, 1, 1, 3);
  rules->addWidget(CBIncludeLoss, 2, 0, 1, 2);
  rules->addWidget(ELoss, 2, 2);
  rules->setColumnStretch(3, 1);

  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2, 1);
  layout->addWidget(GroupBox3);
  layout->addLayout(buttons);
  resize(620, 640);

  setTabOrder(PartnersListFrame->CBPartners, ContributionMonthsFrame);
  setTabOrder(ContributionMonthsFrame, RBProgressive);
  setTabOrder(RBProgressive, RBFlat);
  setTabOrder(RBFlat, CBExemptedIncome);
  setTabOrder(CBExemptedIncome, CBIncludeLoss);
  setTabOrder(CBIncludeLoss, ELoss);
  setTabOrder(ELoss, BOK);
  setTabOrder(BOK, BCancel);

  // The clicked signal comes from the user's clicks, not from setChecked, so filling the controls
  // in ShowContributions does not set it off; that method calls UpdateControls itself.
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{RBProgressive, RBFlat, CBExemptedIncome, CBIncludeLoss})
    connect(button, &QAbstractButton::clicked, this, &TZUSWnd::RBProgressiveClick);
  connect(BOK, &QPushButton::clicked, this, &TZUSWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TZUSWnd::BCancelClick);
}

bool TZUSWnd::IsPartnership() const
{
  return FBook != nullptr && FBook->Company != nullptr && static_cast<bool>(FBook->Company->Partnership);
}

// Must run after SetBook and before each showing, since the window is reused.
void TZUSWnd::Init()
{
  FBackup.reset();
  // Cleared before the picker is filled: if Fill reports a change, PartnerChanged then finds no
  // old set to write into.
  FShown = nullptr;
  FShownPartnerId = 0;
  Zkdataspace::TCompany* company = FBook != nullptr ? FBook->Company : nullptr;
  if (company != nullptr) {
    FBackup = std::make_unique<Zkdataspace::TCompany>();
    FBackup->Assign(company, false);
  }
  PartnersListFrame->Partners = company != nullptr ? company->Partners : nullptr;
  // Comes before ShowContributions, which takes the partner chosen in the picker.
  PartnersListFrame->Fill();
  ShowContributions();
  // Cleared last, because ShowContributions carries over changes found in the controls from the
  // previous use.
  FEdited = false;
}

// The set to be edited: the company's own, or in a partnership that of the chosen partner. Null
// when there is no company, no partner is chosen (id 0), or the partner is deleted or not found.
Zkdataspace::TContributions* TZUSWnd::GetContributions() const
{
  if (FBook == nullptr || FBook->Company == nullptr) return nullptr;
  Zkdataspace::TCompany& company = *FBook->Company;
  if (!company.Partnership) return company.Contributions;
  const std::uint32_t id = PartnersListFrame->GetPartnerId();
  if (id == 0 || company.Partners == nullptr) return nullptr;
  for (int i = 0; i < company.Partners->GetCount(); ++i) {
    Zkdataspace::TPartner* partner = company.Partners->GetItem(i);
    if (partner != nullptr && partner->IsNotDeleted() && partner->Id == id) return partner->Contributions;
  }
  return nullptr;
}

void TZUSWnd::ShowContributions()
{
  // The set left behind keeps what was typed for it; that it was typed is
  // remembered, since the controls show another set from now on.
  FEdited = FEdited || FStart.ShownChanged(this);
  Zkdataspace::TContributions* contributions = GetContributions();
  ContributionMonthsFrame->FBook = FBook;
  if (contributions != nullptr) {
    ContributionMonthsFrame->SetObjectList(contributions->Months);
    ContributionMonthsFrame->RefreshRows();
    const bool progressive =
        static_cast<std::uint32_t>(contributions->TaxationForm) == Zkdataspace::IncomeTaxForm::ProgressiveScale;
    // Both calls are needed. For the flat rate the first does nothing, as a group of radio buttons
    // does not let its checked one be unchecked; the second checks RBFlat and thereby clears the
    // other.
    RBProgressive->setChecked(progressive);
    RBFlat->setChecked(!progressive);
    CBExemptedIncome->setChecked(contributions->ApplyTaxFreeAmount);
    CBIncludeLoss->setChecked(contributions->DeductLoss);
    ELoss->SetValue(contributions->LossAmount);
  } else {
    // With no set the rows and the loss are emptied; the ticks stay as they were, and
    // UpdateControls turns them off for input.
    ContributionMonthsFrame->SetObjectList(nullptr);
    ContributionMonthsFrame->RefreshRows();
    ELoss->clear();
  }
  FShown = contributions;
  FShownPartnerId = PartnersListFrame->GetPartnerId();
  UpdateControls();
  // Taken after everything is filled in, so that filling does not count as the user's change.
  FStart.TakeShown(this);
}

bool TZUSWnd::ControlsToContributions(Zkdataspace::TContributions* contributions)
{
  // No set means nothing to store, which is no failure.
  if (contributions == nullptr) return true;
  // Both checks come before the first assignment below, so a refused entry leaves the tax settings
  // as they were.
  if (!ContributionMonthsFrame->StoreRows(true)) return false;
  if (!CheckNumberEdits(GroupBox3)) return false;
  const bool progressive = RBProgressive->isChecked();
  contributions->TaxationForm =
      progressive ? Zkdataspace::IncomeTaxForm::ProgressiveScale : Zkdataspace::IncomeTaxForm::FlatRate;
  // The flat rate takes no tax-free amount whatever the tick says; the tick
  // is kept as it stands, so that going back to the scale, now or at a
  // later opening, brings it back as the user left it.
  contributions->ApplyTaxFreeAmount = CBExemptedIncome->isChecked();
  contributions->DeductLoss = CBIncludeLoss->isChecked();
  // An empty field is no loss. A word left in the field while it is off
  // keeps the amount there was.
  if (ELoss->IsValid()) contributions->LossAmount = ELoss->Value();
  return true;
}

void TZUSWnd::PartnerChanged()
{
  // The picker already stands on the new partner here, so the set to store is FShown, not what
  // GetContributions would give.
  if (FShown != nullptr && !ControlsToContributions(FShown)) {
    // The previous partner's months hold a text that is no amount: the
    // choice goes back to them so that it can be mended.
    PartnersListFrame->SetPartnerId(FShownPartnerId);
    return;
  }
  ShowContributions();
}

void TZUSWnd::UpdateControls()
{
  const bool shown = FShown != nullptr;
  PartnersListFrame->SetEnabled(IsPartnership());
  ContributionMonthsFrame->setEnabled(shown);
  LTaxMode->setEnabled(shown);
  RBProgressive->setEnabled(shown);
  RBFlat->setEnabled(shown);
  CBIncludeLoss->setEnabled(shown);
  // The tax-free amount can be ticked only under the progressive scale; the loss amount only while
  // its own box is ticked.
  CBExemptedIncome->setEnabled(shown && RBProgressive->isChecked());
  ELoss->setEnabled(shown && CBIncludeLoss->isChecked());
}

void TZUSWnd::RBProgressiveClick()
{
  UpdateControls();
}

// Looks for a negative month in the company's set or in those of the partners not deleted, and
// asks about the first one found. Yes ends the search and covers the remaining sets too; No shows
// the set concerned and keeps the window open.
bool TZUSWnd::ConfirmNegativeAmounts()
{
  if (FBook == nullptr || FBook->Company == nullptr) return true;
  Zkdataspace::TCompany& company = *FBook->Company;
  struct TSet {
    Zkdataspace::TContributions* Contributions;
    std::uint32_t PartnerId;
    QString Name;
  };
  std::vector<TSet> sets;
  if (!company.Partnership) {
    sets.push_back({company.Contributions, 0, VRT_LngStrW("PARTNERSLISTFRAME", "Owner")});
  } else if (company.Partners != nullptr) {
    for (int i = 0; i < company.Partners->GetCount(); ++i) {
      Zkdataspace::TPartner* partner = company.Partners->GetItem(i);
      if (partner != nullptr && partner->IsNotDeleted())
        sets.push_back({partner->Contributions, partner->Id, partner->GetFullName()});
    }
  }
  for (const TSet& set : sets) {
    if (set.Contributions == nullptr || set.Contributions->Months == nullptr) continue;
    const Zkdataspace::TContributionMonth* month = set.Contributions->Months->FirstNegativeMonth();
    if (month == nullptr) continue;
    // Months count from 1 and the text list from 0: March, 3, takes item 2.
    const auto index = static_cast<std::uint32_t>(month->MonthNo) - 1;
    const QString text = VRT_LngStrW("ZUSWNDMESSAGES", "NegativePrompt",
                                     VRT_StrArgsW(VRT_GetListItemW2("NUMBERS", "Months", index), set.Name), 2);
    if (CautiousConfirmMsg(text)) return true;
    // The controls can move to another set without loss, since BOKClick has already stored the
    // shown one. The partner is chosen first because ShowContributions reads the picker.
    if (set.Contributions != FShown) {
      PartnersListFrame->SetPartnerId(set.PartnerId);
      ShowContributions();
    }
    ContributionMonthsFrame->setFocus();
    return false;
  }
  return true;
}

void TZUSWnd::BOKClick()
{
  // Storing comes first, as the two questions below look at the company and not at the controls.
  // Each refusal leaves the window open.
  if (!ControlsToContributions(GetContributions())) return;
  if (!ConfirmNegativeAmounts()) return;
  if (!ConfirmSettlement()) return;
  SetModalResult(mrOk);
}

bool TZUSWnd::ConfirmSettlement()
{
  if (!EditsCopy() || ConfirmSettlementChange(*FBook, *FBackup)) return true;
  // No: the controls show the settings of before the book's year keeps;
  // leaving asks only about what was typed and stays (the later months,
  // another partner's set), all of it written into the company by now.
  ShowContributions();
  // Replaces what ShowContributions made of FEdited: it is now true exactly when the company still
  // differs from the copy taken at the start.
  TContentMark before;
  before.Take(FBackup.get());
  FEdited = before.Differs(FBook->Company);
  (RBProgressive->isChecked() ? RBProgressive : RBFlat)->setFocus();
  return false;
}

void TZUSWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

// True while there is both a company and the copy to put back.
bool TZUSWnd::EditsCopy() const
{
  return FBackup != nullptr && FBook != nullptr && FBook->Company != nullptr;
}

bool TZUSWnd::WorkChanged()
{
  // FEdited remembers changes in sets no longer shown; FStart finds those in the controls now.
  return EditsCopy() && (FEdited || FStart.ShownChanged(this));
}

void TZUSWnd::AfterDropAgreed()
{
  if (!EditsCopy()) return;
  FBook->Company->Assign(FBackup.get(), false);
  // Without the copy EditsCopy is false, so WorkChanged reports nothing more and a second call
  // does nothing.
  FBackup.reset();
  // The rows and FShown let go of the company's objects; the next Init sets them again.
  ContributionMonthsFrame->SetObjectList(nullptr);
  FShown = nullptr;
}

void TZUSWnd::FormShow()
{
  TBaseForm::FormShow();
  CenterOnDesktop();
  // A refused loss is named in its message by the check box it belongs to.
  QString lossName = CBIncludeLoss->text().remove(u'&').trimmed();
  while (lossName.endsWith(u':')) lossName.chop(1);
  // A check box text of "&Loss:" gives the name "Loss".
  ELoss->setAccessibleName(lossName);
  ContributionMonthsFrame->ArrangeRows();
  // A disabled control cannot take the focus, and the picker is enabled only for a partnership.
  if (PartnersListFrame->CBPartners->isEnabled())
    PartnersListFrame->CBPartners->setFocus();
  else
    ContributionMonthsFrame->setFocus();
}

TZUSWnd* ZUSWnd()
{
  static auto* window = new TZUSWnd();
  return window;
}

bool RunZUSWnd(TZUSWnd& window, Zkdataspace::TBook& book)
{
  // Init copies the company of the book set here, so the order matters. On true the changes are
  // already in the book; the window then lets go of it, since it outlives this call.
  window.SetBook(&book);
  window.Init();
  const bool confirmed = RunModal(window) == mrOk;
  window.SetBook(nullptr);
  return confirmed;
}
