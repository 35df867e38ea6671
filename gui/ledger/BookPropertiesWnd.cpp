#include "gui/ledger/BookPropertiesWnd.h"

#include "app/AppSaving.h"
#include "app/CompanyFrame.h"
#include "app/CompanySettings.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/NipCheck.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/items/ObjectsFrame.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookFrame.h"
#include "gui/ledger/LedgerHooks.h"
#include "gui/ledger/SettlementChangeQuestion.h"
#include "gui/ledger/StoredBookYears.h"
#include "ledger/Book.h"
#include "ledger/Company.h"
#include "ledger/Partner.h"
#include "ledger/SettlementChange.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdint>
#include <optional>
#include <utility>

namespace {

// Installed by the partner windows.
const TPartnersFrameMaker& PartnersMaker()
{
  return LedgerHooks().MakePartnersFrame;
}

// What the book page writes into a stored book (its year, first month and
// carried-in choice are fixed).
struct TBookPageValues {
  Zkdataspace::TCarriedIn Carried;
  std::uint32_t StartingItemPos = 0;
  bool VatTaxable = false;

  static TBookPageValues Of(const Zkdataspace::TBook& book)
  {
    return {Zkdataspace::TCarriedIn::Of(book), static_cast<std::uint32_t>(book.StartingItemPos),
            static_cast<bool>(book.VatTaxable)};
  }
  void ApplyTo(Zkdataspace::TBook& book) const
  {
    Carried.ApplyTo(book);
    if (static_cast<std::uint32_t>(book.StartingItemPos) != StartingItemPos) book.StartingItemPos = StartingItemPos;
    if (static_cast<bool>(book.VatTaxable) != VatTaxable) book.VatTaxable = VatTaxable;
  }
};

}  // namespace

TBookPropertiesWnd::TBookPropertiesWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  PGC = MakeComponent<QTabWidget>(this, "PGC");
  TSBook = MakeComponent<QWidget>(this, "TSBook");
  BookFrame = new TBookFrame(TSBook);
  auto* page = new QVBoxLayout(TSBook);
  page->addWidget(BookFrame);
  PGC->addTab(TSBook, QString());
  TSCompany = MakeComponent<QWidget>(this, "TSCompany");
  CompanyFrame = new TCompanyFrame(TSCompany);
  CompanyFrame->FFullNameEditable = true;
  CompanyFrame->OnLegalFormChange = [this](TCompanyFrame*) { LegalFormChanged(); };
  AskAboutNipAtSaveOnly(CompanyFrame->EVatid);
  CBSaveCompanyData = MakeComponent<QCheckBox>(TSCompany, "CBSaveCompanyData");
  auto* companyPage = new QVBoxLayout(TSCompany);
  companyPage->addWidget(CompanyFrame);
  companyPage->addWidget(CBSaveCompanyData);
  companyPage->addStretch(1);
  PGC->addTab(TSCompany, QString());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PGC, 1);
  layout->addLayout(DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel, DialogControls::TRowEnter::Standard));
  connect(BOK, &QPushButton::clicked, this, &TBookPropertiesWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TBookPropertiesWnd::BCancelClick);
  InitForm();
}

TBookPropertiesWnd::~TBookPropertiesWnd() = default;

void TBookPropertiesWnd::EnsurePartnersPage()
{
  if (TSPartners != nullptr || !PartnersMaker()) return;
  TObjectsFrame* frame = PartnersMaker()(nullptr);
  if (frame == nullptr) return;
  TSPartners = MakeComponent<QWidget>(this, "TSPartners");
  PartnersFrame = frame;
  PartnersFrame->setParent(TSPartners);
  auto* page = new QVBoxLayout(TSPartners);
  page->addWidget(PartnersFrame);
  PGC->addTab(TSPartners, QString());
  SetTabTexts();
}

void TBookPropertiesWnd::SetTabTexts()
{
  for (QWidget* tab : {TSBook, TSCompany})
    PGC->setTabText(PGC->indexOf(tab), VRT_LngStrW("BOOKPROPERTIESWND", tab->objectName().toLatin1()));
  // The partners page may be missing: its caption is kept with the messages.
  if (TSPartners != nullptr) PGC->setTabText(PGC->indexOf(TSPartners), VRT_LngStrW("BOOKPROPERTIESMESSAGES", "TSPartners"));
}

void TBookPropertiesWnd::FormShow()
{
  TBaseForm::FormShow();
  PGC->setCurrentWidget(TSBook);
  SetTabTexts();
}

void TBookPropertiesWnd::UpdateControls()
{
  const bool stored = FBook != nullptr && FBook->Id != 0;
  if (TSPartners != nullptr) {
    PGC->setTabVisible(PGC->indexOf(TSPartners), CompanyFrame->IsPartnership());
    PartnersFrame->FConfirmDeleteChecked = stored;
  }
  BOK->setText(stored ? VRT_LngStrW("BOOKPROPERTIESWND", "BOK") : VRT_LngStrW("BOOKPROPERTIESMESSAGES", "BOKCreate"));
}

void TBookPropertiesWnd::LegalFormChanged()
{
  UpdateControls();
}

void TBookPropertiesWnd::LoadBook(Zkdataspace::TBook* book)
{
  FBook = book;
  FSavedCompany.reset();
  Zkdataspace::TCompany* company = book != nullptr ? book->Company : nullptr;
  if (company != nullptr) {
    FSavedCompany = std::make_unique<Zkdataspace::TCompany>();
    FSavedCompany->Assign(company, false);
  }
  BookFrame->FBook = book;
  BookFrame->ObjectToControls();
  CompanyFrame->FCompany = company;
  CompanyFrame->ObjectToControls();
  EnsurePartnersPage();
  if (PartnersFrame != nullptr) {
    PartnersFrame->SetObjectList(company != nullptr ? company->Partners : nullptr);
    PartnersFrame->RefreshRows();
  }
  CBSaveCompanyData->setChecked(!Settings()->CompanyDataFilled());
  UpdateControls();
  FStart.TakeShown(this);
  FStart.TakeContent(company != nullptr ? company->Partners : nullptr);
}

void TBookPropertiesWnd::BOKClick()
{
  // A carried-in amount that is no amount, or a year that is none of the
  // box's range, stops OK before anything is written.
  if (!CheckNumberEdits(this) || !DialogControls::CheckYearBoxes(this)) return;
  // The company's own NIP and its owner's PESEL go to the tax forms and the
  // JPK files: one that cannot be right is kept only when the user insists.
  if (!ConfirmOwnNip(CompanyFrame->EVatid, "BOOKPROPERTIESMESSAGES", "SuspectNipPrompt") ||
      !CompanyFrame->ConfirmOwnPesel("BOOKPROPERTIESMESSAGES", "SuspectPeselPrompt"))
    return;
  // The company is given back by every other way out; the book is not, so
  // its page is written only once nothing can stop OK of a stored book (a
  // new book is not stored when the dialog is left).
  CompanyFrame->ControlsToObject();
  if (PartnersFrame != nullptr && !PartnersFrame->StoreRows(true)) return;
  if (!ConfirmYearShares() || !ConfirmPartnersShares()) return;
  BookFrame->ControlsToObject();
  if (!ConfirmSecondBookOfYear()) return;
  if (CBSaveCompanyData->isChecked() && FBook != nullptr && FBook->Company != nullptr) {
    ClientCalls::CompanyToSettings(*FBook->Company, *Settings());
    SaveChangedSettings();
  }
  if (FBook != nullptr && FBook->Id == 0 && !ConfirmMsg(VRT_LngStrW("BOOKPROPERTIESMESSAGES", "CreatePrompt")))
    return;
  SetModalResult(mrOk);
}

bool TBookPropertiesWnd::ConfirmPartnersShares()
{
  // Each partner's income and tax follow the shares; partners are added one
  // by one, so an incomplete set may still be saved.
  const Zkdataspace::TCompany* company = FBook != nullptr ? FBook->Company : nullptr;
  if (company == nullptr || !company->Partnership || company->Partners == nullptr) return true;
  if (company->Partners->SharesAddUp()) return true;
  const QString total = Zkdataspace::PartnerShareText(company->Partners->SharesTotal());
  if (CautiousConfirmMsg(VRT_LngStrW("BOOKPROPERTIESMESSAGES", "SharesPrompt", total))) return true;
  PGC->setCurrentWidget(TSPartners != nullptr ? TSPartners : TSCompany);
  return false;
}

bool TBookPropertiesWnd::ConfirmYearShares()
{
  if (!EditsCopy() || FBook->Id == 0) return true;
  // The carried-in totals the page shows are asked about with the company's
  // settings: the book holds what the page shows while the question is
  // worked out, and its own values again after it, so that the page is
  // written by OK alone.
  const TBookPageValues saved = TBookPageValues::Of(*FBook);
  BookFrame->ControlsToObject();
  TBookPageValues typed = TBookPageValues::Of(*FBook);
  const bool agreed = ConfirmSettlementChange(*FBook, *FSavedCompany, saved.Carried);
  const bool carriedChanged = !(typed.Carried == saved.Carried);
  if (!agreed && carriedChanged) {
    // No: the page shows the carried-in totals of before again, and what
    // else was typed on it.
    typed.Carried = saved.Carried;
    typed.ApplyTo(*FBook);
    BookFrame->ObjectToControls();
  }
  saved.ApplyTo(*FBook);
  if (agreed) return true;
  // No: the partners hold the shares the book settled the year by.
  if (PartnersFrame != nullptr) PartnersFrame->RefreshRows();
  if (carriedChanged) {
    PGC->setCurrentWidget(TSBook);
    BookFrame->EInitialSales->setFocus();
  } else {
    PGC->setCurrentWidget(TSPartners != nullptr ? TSPartners : TSCompany);
  }
  return false;
}

bool TBookPropertiesWnd::ConfirmSecondBookOfYear()
{
  if (FBook == nullptr || FBook->Id != 0) return true;
  const std::int32_t year = FBook->Year;
  const std::optional<QString> stored = StoredBookOfYear(year);
  if (!stored) return true;
  const QString company = stored->isEmpty() ? VRT_LngStrW("BOOKPROPERTIESMESSAGES", "NoCompanyName") : *stored;
  if (CautiousConfirmMsg(
          LngTextWithArgs("BOOKPROPERTIESMESSAGES", "SecondBookPrompt", {QString::number(year), company})))
    return true;
  PGC->setCurrentWidget(TSBook);
  BookFrame->UDYear->setFocus();
  return false;
}

void TBookPropertiesWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

bool TBookPropertiesWnd::EditsCopy() const
{
  return FSavedCompany && FBook != nullptr && FBook->Company != nullptr;
}

bool TBookPropertiesWnd::WorkChanged()
{
  if (!EditsCopy()) return false;
  const Zkdataspace::TPartnersList* partners = FBook->Company->Partners;
  return FStart.ShownChanged(this) || (partners != nullptr && FStart.ContentChanged(partners));
}

void TBookPropertiesWnd::AfterDropAgreed()
{
  if (!EditsCopy()) return;
  FBook->Company->Assign(FSavedCompany.get(), false);
  FSavedCompany.reset();
}

bool RunBookProperties(TBookPropertiesWnd& window, Zkdataspace::TBook& book)
{
  window.LoadBook(&book);
  return RunModal(window) == mrOk;
}
