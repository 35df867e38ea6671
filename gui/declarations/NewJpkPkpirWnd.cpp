#include "gui/declarations/NewJpkPkpirWnd.h"

#include "foundation/Clock.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MultiVar.h"
#include "foundation/MySettings.h"
#include "foundation/TaxIdentifiers.h"
#include "gui/declarations/JpkTaxOfficeFrame.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/ledger/BooksFrame.h"
#include "ledger/Book.h"
#include "ledger/Company.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString PkpirEditText(const QLineEdit* edit)
{
  return edit->text().trimmed();
}

const Zkdataspace::TBook* FirstCheckedBook(const Zkdataspace::TBooksList& books, TBooksFrame& frame)
{
  for (int i = 0; i < books.GetCount(); ++i) {
    Zkdataspace::TBook* book = books.GetItem(i);
    if (frame.IsObjectChecked(book)) return book;
  }
  return nullptr;
}

}  // namespace

TNewJpkPkpirWnd::TNewJpkPkpirWnd(QWidget* parent)
  : TBaseForm(parent),
    FBooks(std::make_unique<Zkdataspace::TBooksList>())
{
  CreateComponents();
  const TDateTime today = Date();
  BeginDateFrame->SetDate(FirstDayOfMonth(today));
  EndDateFrame->SetDate(LastDayOfMonth(today));
  JpkTaxOfficeFrame->FillItems();
  ConnectEvents();
  InitForm();
  UpdateControls();
}

TNewJpkPkpirWnd::~TNewJpkPkpirWnd() = default;

QLineEdit* TNewJpkPkpirWnd::MakeEdit(QLabel*& label, const char* labelName, QLineEdit*& edit, const char* editName,
                                     int maxLength, bool centred)
{
  label = MakeComponent<QLabel>(TSCompany, labelName);
  edit = MakeComponent<QLineEdit>(TSCompany, editName);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  if (centred) edit->setAlignment(Qt::AlignCenter);
  label->setBuddy(edit);
  return edit;
}

void TNewJpkPkpirWnd::CreateComponents()
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  PageControl = MakeComponent<QTabWidget>(this, "PageControl");

  TSGeneral = MakeComponent<QWidget>(PageControl, "TSGeneral");
  GBPeriod = MakeComponent<QGroupBox>(TSGeneral, "GBPeriod");
  LBegin = MakeComponent<QLabel>(GBPeriod, "LBegin");
  BeginDateFrame = new TTDateFrame(GBPeriod);
  BeginDateFrame->setObjectName(QStringLiteral("BeginDateFrame"));
  LEnd = MakeComponent<QLabel>(GBPeriod, "LEnd");
  EndDateFrame = new TTDateFrame(GBPeriod);
  EndDateFrame->setObjectName(QStringLiteral("EndDateFrame"));
  for (TTDateFrame* frame : {BeginDateFrame, EndDateFrame}) {
    frame->SetEditable(false);
    frame->SetShowClear(true);
    frame->setMinimumWidth(150);
  }
  LBegin->setBuddy(BeginDateFrame->BChange);
  LEnd->setBuddy(EndDateFrame->BChange);
  auto* period = new QHBoxLayout(GBPeriod);
  period->addWidget(LBegin);
  period->addWidget(BeginDateFrame);
  period->addSpacing(24);
  period->addWidget(LEnd);
  period->addWidget(EndDateFrame);
  period->addStretch(1);

  GBTaxOffice = MakeComponent<QGroupBox>(TSGeneral, "GBTaxOffice");
  LTaxOffice = MakeComponent<QLabel>(GBTaxOffice, "LTaxOffice");
  JpkTaxOfficeFrame = new TJpkTaxOfficeFrame(GBTaxOffice);
  JpkTaxOfficeFrame->setObjectName(QStringLiteral("JpkTaxOfficeFrame"));
  LTaxOffice->setBuddy(JpkTaxOfficeFrame->CBDictionary);
  LPurpose = MakeComponent<QLabel>(GBTaxOffice, "LPurpose");
  RBDeclaration = MakeComponent<QRadioButton>(GBTaxOffice, "RBDeclaration");
  RBDeclaration->setChecked(true);
  RBDeclaration->setEnabled(false);
  RBCorrection = MakeComponent<QRadioButton>(GBTaxOffice, "RBCorrection");
  RBCorrection->setEnabled(false);
  auto* office = new QGridLayout(GBTaxOffice);
  office->addWidget(LTaxOffice, 0, 0);
  office->addWidget(JpkTaxOfficeFrame, 0, 1, 1, 3);
  office->addWidget(LPurpose, 1, 0);
  office->addWidget(RBDeclaration, 1, 1);
  office->addWidget(RBCorrection, 1, 2);
  office->setColumnStretch(3, 1);

  GroupBox2 = MakeComponent<QGroupBox>(TSGeneral, "GroupBox2");
  BooksFrame = new TBooksFrame(GroupBox2);
  BooksFrame->setMinimumHeight(140);
  auto* books = new QVBoxLayout(GroupBox2);
  books->addWidget(BooksFrame);
  auto* general = new QVBoxLayout(TSGeneral);
  general->addWidget(GBPeriod);
  general->addWidget(GBTaxOffice);
  general->addWidget(GroupBox2, 1);
  PageControl->addTab(TSGeneral, QStringLiteral("TSGeneral"));

  TSCompany = MakeComponent<QWidget>(PageControl, "TSCompany");
  MakeEdit(LFullName, "LFullName", EFullName, "EFullName", 240);
  // Room for a NIP written with its separators; the letters and digits count.
  MakeEdit(LNIP, "LNIP", ENIP, "ENIP", 13);
  MakeEdit(LREGON, "LREGON", EREGON, "EREGON", 14);
  Bevel1 = new QFrame(TSCompany);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  MakeEdit(LCountry, "LCountry", EState, "EState", 0);
  EState->setEnabled(false);
  MakeEdit(LVoivodship, "LVoivodship", EVoivodship, "EVoivodship", 36);
  MakeEdit(LCounty, "LCounty", ECounty, "ECounty", 36);
  MakeEdit(LCommune, "LCommune", ECommune, "ECommune", 36);
  MakeEdit(LStreet, "LStreet", EStreet, "EStreet", 65);
  MakeEdit(LHouse, "LHouse", EHouse, "EHouse", 9, true);
  MakeEdit(LFlat, "LFlat", EFlat, "EFlat", 10, true);
  MakeEdit(LCity, "LCity", ECity, "ECity", 56);
  MakeEdit(LZip, "LZip", EZip, "EZip", 8, true);
  MakeEdit(LPost, "LPost", EPost, "EPost", 56);
  LCompanyNotice = MakeComponent<QLabel>(TSCompany, "LCompanyNotice");
  for (QLineEdit* narrow : {ENIP, EREGON, EHouse, EFlat, EZip}) narrow->setMaximumWidth(140);

  auto* grid = new QGridLayout();
  int row = 0;
  grid->addWidget(LFullName, row, 0);
  grid->addWidget(EFullName, row++, 1, 1, 3);
  grid->addWidget(LNIP, row, 0);
  grid->addWidget(ENIP, row, 1);
  grid->addWidget(LREGON, row, 2);
  grid->addWidget(EREGON, row++, 3);
  grid->addWidget(Bevel1, row++, 0, 1, 4);
  grid->addWidget(LCountry, row, 0);
  grid->addWidget(EState, row, 1);
  grid->addWidget(LVoivodship, row, 2);
  grid->addWidget(EVoivodship, row++, 3);
  grid->addWidget(LCounty, row, 0);
  grid->addWidget(ECounty, row, 1);
  grid->addWidget(LCommune, row, 2);
  grid->addWidget(ECommune, row++, 3);
  grid->addWidget(LStreet, row, 0);
  grid->addWidget(EStreet, row++, 1, 1, 3);
  grid->addWidget(LHouse, row, 0);
  grid->addWidget(EHouse, row, 1);
  grid->addWidget(LFlat, row, 2);
  grid->addWidget(EFlat, row++, 3);
  grid->addWidget(LCity, row, 0);
  grid->addWidget(ECity, row, 1);
  grid->addWidget(LZip, row, 2);
  grid->addWidget(EZip, row++, 3);
  grid->addWidget(LPost, row, 0);
  grid->addWidget(EPost, row++, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  auto* company = new QVBoxLayout(TSCompany);
  company->addLayout(grid);
  company->addStretch(1);
  company->addWidget(LCompanyNotice);
  PageControl->addTab(TSCompany, QStringLiteral("TSCompany"));

  BNext = MakeComponent<QPushButton>(this, "BNext");
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  for (QPushButton* button : {BNext, BCancel}) {
    // Enter presses the button that has the focus; none is the default.
    button->setAutoDefault(true);
    button->setDefault(false);
  }
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BNext);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);

  resize(646, 451);  // the design size; the form scales it to the screen's dpi
  setTabOrder(EFullName, ENIP);
  setTabOrder(ENIP, EREGON);
  setTabOrder(EREGON, EVoivodship);
  setTabOrder(EVoivodship, ECounty);
  setTabOrder(ECounty, ECommune);
  setTabOrder(ECommune, EStreet);
  setTabOrder(EStreet, EHouse);
  setTabOrder(EHouse, EFlat);
  setTabOrder(EFlat, ECity);
  setTabOrder(ECity, EZip);
  setTabOrder(EZip, EPost);
  setTabOrder(BNext, BCancel);
}

void TNewJpkPkpirWnd::ConnectEvents()
{
  connect(BNext, &QPushButton::clicked, this, &TNewJpkPkpirWnd::BNextClick);
  connect(BCancel, &QPushButton::clicked, this, &TNewJpkPkpirWnd::BCancelClick);
  BooksFrame->OnValueChanged = [this](TObjectsFrame*, TBasicDataObject*, int) { BooksValueChanged(); };
  BooksFrame->OnMultiCheck = [this](TObjectsFrame*) { BooksMultiChecked(); };
  BeginDateFrame->OnChange = [this](TTDateFrame*) { BeginDateChanged(); };
  EndDateFrame->OnChange = [this](TTDateFrame*) { EndDateChanged(); };
}

TDateTime TNewJpkPkpirWnd::GetDateFrom() const { return BeginDateFrame->GetDate(); }
TDateTime TNewJpkPkpirWnd::GetDateTo() const { return EndDateFrame->GetDate(); }

QString TNewJpkPkpirWnd::GetTaxOfficeCode() const
{
  return JpkTaxOfficeFrame->GetValue().AsString();
}

QString TNewJpkPkpirWnd::GetFullName() const { return PkpirEditText(EFullName); }

QString TNewJpkPkpirWnd::GetVatid() const
{
  return QString::fromLatin1(KeepAlphanumeric(ENIP->text().toUtf8()));
}

QString TNewJpkPkpirWnd::GetRegon() const
{
  return QString::fromLatin1(KeepDigits(EREGON->text().toUtf8()));
}

QString TNewJpkPkpirWnd::GetVoivodship() const { return PkpirEditText(EVoivodship); }
QString TNewJpkPkpirWnd::GetCounty() const { return PkpirEditText(ECounty); }
QString TNewJpkPkpirWnd::GetCommune() const { return PkpirEditText(ECommune); }
QString TNewJpkPkpirWnd::GetStreet() const { return PkpirEditText(EStreet); }
QString TNewJpkPkpirWnd::GetHouse() const { return PkpirEditText(EHouse); }
QString TNewJpkPkpirWnd::GetFlat() const { return PkpirEditText(EFlat); }
QString TNewJpkPkpirWnd::GetCity() const { return PkpirEditText(ECity); }
QString TNewJpkPkpirWnd::GetZip() const { return PkpirEditText(EZip); }
QString TNewJpkPkpirWnd::GetPost() const { return PkpirEditText(EPost); }

void TNewJpkPkpirWnd::UpdateControls()
{
  BNext->setEnabled(BooksFrame->GetCheckedCount() > 0);
}

void TNewJpkPkpirWnd::LoadBooks()
{
  FBooks->Load(0);
  BooksFrame->VatBooksOnly = false;
  BooksFrame->SetObjectList(FBooks.get());
  BooksFrame->RefreshRows();
  BooksFrame->CheckBooksOfYear(YearOf(GetDateFrom()));
}

void TNewJpkPkpirWnd::BookToControls()
{
  const Zkdataspace::TBook* book = FirstCheckedBook(*FBooks, *BooksFrame);
  if (book == nullptr || book->Company == nullptr) {
    ClearCompanyControls();
    return;
  }
  const Zkdataspace::TCompany& company = *book->Company;
  EFullName->setText(company.FullName.AsString());
  ENIP->setText(company.VatId.AsString());
  EREGON->setText(company.Regon.AsString());
  EVoivodship->setText(company.Voivodship.AsString());
  ECounty->setText(company.County.AsString());
  ECommune->setText(company.Commune.AsString());
  EStreet->setText(company.Street.AsString());
  EHouse->setText(company.House.AsString());
  EFlat->setText(company.Flat.AsString());
  ECity->setText(company.City.AsString());
  EZip->setText(company.Zip.AsString());
  EPost->setText(company.Post.AsString());
}

void TNewJpkPkpirWnd::ClearCompanyControls()
{
  for (QLineEdit* edit : {EFullName, ENIP, EREGON, EVoivodship, ECounty, ECommune, EStreet, EHouse, EFlat, ECity, EZip,
                          EPost})
    edit->clear();
}

void TNewJpkPkpirWnd::LoadTaxOffice()
{
  JpkTaxOfficeFrame->SetValue(TMultiVar(Settings()->JpkPkpirTaxOffice()));
}

void TNewJpkPkpirWnd::SaveTaxOffice()
{
  Settings()->SetJpkPkpirTaxOffice(GetTaxOfficeCode());
}

void TNewJpkPkpirWnd::BooksValueChanged()
{
  BookToControls();
  UpdateControls();
}

void TNewJpkPkpirWnd::BooksMultiChecked()
{
  BookToControls();
  UpdateControls();
}

void TNewJpkPkpirWnd::BeginDateChanged()
{
  BooksFrame->CheckBooksOfYear(YearOf(GetDateFrom()));
  UpdateControls();
}

void TNewJpkPkpirWnd::EndDateChanged()
{
  BooksFrame->CheckBooksOfYear(YearOf(GetDateTo()));
  UpdateControls();
}

void TNewJpkPkpirWnd::Initialize()
{
  FSelectedBooks = nullptr;
  LoadBooks();
  BookToControls();
  LoadTaxOffice();
  FInitialized = true;
}

void TNewJpkPkpirWnd::FormShow()
{
  if (!FInitialized) Initialize();
  PageControl->setCurrentIndex(0);
  UpdateControls();
  if (BeginDateFrame->BChange->isEnabled()) BeginDateFrame->BChange->setFocus();
}

void TNewJpkPkpirWnd::BNextClick()
{
  if (GetDateFrom() > GetDateTo()) {
    ErrorMsg(VRT_LngStrW("JPKMESSAGES", "ErrorRangeReversed"));
    PageControl->setCurrentWidget(TSGeneral);
    BeginDateFrame->BChange->setFocus();
    return;
  }
  if (BooksFrame->GetCheckedCount() != 1) {
    ErrorMsg(VRT_LngStrW("JPKMESSAGES", "ErrorOneBook"));
    PageControl->setCurrentWidget(TSGeneral);
    BooksFrame->setFocus();
    return;
  }
  if (GetTaxOfficeCode().isEmpty()) {
    PageControl->setCurrentWidget(TSGeneral);
    JpkTaxOfficeFrame->CBDictionary->setFocus();
    ErrorMsg(VRT_LngStrW("JPKMESSAGES", "ErrorNoTaxOffice"));
    return;
  }
  const Zkdataspace::TBook* book = FirstCheckedBook(*FBooks, *BooksFrame);
  if (FSelectedBooks != nullptr) {
    FSelectedBooks->Clear();
    if (book != nullptr) FSelectedBooks->AddNewItem()->Id = book->Id;
  }
  const std::int32_t year = book != nullptr ? static_cast<std::int32_t>(book->Year) : 0;
  if (YearOf(GetDateFrom()) != year || YearOf(GetDateTo()) != year) {
    PageControl->setCurrentWidget(TSGeneral);
    BeginDateFrame->BChange->setFocus();
    if (!ConfirmMsg(VRT_LngStrW("JPKMESSAGES", "RangeOutsideBookPrompt"))) return;
  }
  if (GetFullName().isEmpty() || GetVatid().isEmpty() || GetCity().isEmpty()) {
    PageControl->setCurrentWidget(TSCompany);
    if (MsgBox(VRT_LngStrW("JPKMESSAGES", "IncompleteTaxpayerPrompt"), MB_YESNO | MB_ICONWARNING) != IDYES) return;
  }
  SaveTaxOffice();
  SetModalResult(mrOk);
}

void TNewJpkPkpirWnd::BCancelClick() { SetModalResult(mrCancel); }
