/*
 * Asks for the month, the books, the purpose and the taxpayer of a JPK_VAT file. FormShow runs
 * Initialize if it has not run yet, which loads the books and fills FCompany from the settings;
 * the controls are a copy of FCompany until ControlsToCompany writes them back. Clicks, ticks and
 * typing go through UpdateControls, which decides whether the create button is open. BCreateClick
 * checks the period, then the taxpayer, copies the ids of the ticked books to FSelectedBooks and
 * answers mrOk. Initialize clears FSelectedBooks, so the list has to be assigned after it.
 */
#include "gui/declarations/NewJpkVatWnd.h"

#include "app/CompanySettings.h"
#include "declarations/Zkjpk.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/declarations/JpkTaxpayerFields.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/ledger/BooksFrame.h"
#include "gui/ledger/LawPeriodTexts.h"
#include "gui/records/TaxationPeriodFrame.h"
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
#include <QVBoxLayout>

#include <vector>

namespace {

// Makes a sunken horizontal line that separates groups of fields; the parent widget owns it.
QFrame* MakeVatBevel(QWidget* parent, const char* name)
{
  auto* bevel = new QFrame(parent);
  bevel->setObjectName(QLatin1String(name));
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  return bevel;
}

// A correction number: digits only, at least 1.
int CorrectionNumberOf(const QString& text)
{
  const QString trimmed = text.trimmed();
  bool ok = false;
  // The conversion fails for empty text and for a number too large for an int, and both end as 0.
  const int number = trimmed.toInt(&ok);
  // The conversion alone would accept a sign, so each character is checked too: "+3" gives 0,
  // while " 12 " gives 12 and "007" gives 7. Digits of other scripts satisfy isDigit and are
  // refused by the second test.
  for (const QChar c : trimmed)
    if (!c.isDigit() || c.unicode() > 0x7F) return 0;
  return ok && number >= 1 ? number : 0;
}

}  // namespace

TNewJpkVatWnd::TNewJpkVatWnd(QWidget* parent)
  : TAsksBeforeDropping(parent),
    FBooks(std::make_unique<Zkdataspace::TBooksList>()),
    FCompany(std::make_unique<Zkdataspace::TCompany>())
{
  CreateComponents();
  ConnectEvents();
  InitForm();
  // Nothing is loaded yet; this only brings the controls into line with the default choices.
  UpdateControls();
}

TNewJpkVatWnd::~TNewJpkVatWnd() = default;

void TNewJpkVatWnd::CreateComponents()
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  PageControl = MakeComponent<QTabWidget>(this, "PageControl");

  TSGeneral = MakeComponent<QWidget>(PageControl, "TSGeneral");
  GBPeriod = MakeComponent<QGroupBox>(TSGeneral, "GBPeriod");
  TaxationPeriodFrame = new TTaxationPeriodFrame(GBPeriod);
  LOneMonth = MakeComponent<QLabel>(GBPeriod, "LOneMonth");
  LOneMonth->setWordWrap(true);
  // The window keeps its size whether the notice shows or not.
  QSizePolicy oneMonthPolicy = LOneMonth->sizePolicy();
  oneMonthPolicy.setRetainSizeWhenHidden(true);
  LOneMonth->setSizePolicy(oneMonthPolicy);
  auto* period = new QVBoxLayout(GBPeriod);
  period->addWidget(TaxationPeriodFrame);
  period->addWidget(LOneMonth);
  GroupBox2 = MakeComponent<QGroupBox>(TSGeneral, "GroupBox2");
  BooksFrame = new TBooksFrame(GroupBox2);
  BooksFrame->VatBooksOnly = true;
  BooksFrame->setMinimumHeight(150);
  auto* books = new QVBoxLayout(GroupBox2);
  books->addWidget(BooksFrame);
  GroupBox1 = MakeComponent<QGroupBox>(TSGeneral, "GroupBox1");
  Label3 = MakeComponent<QLabel>(GroupBox1, "Label3");
  RBDeclaration = MakeComponent<QRadioButton>(GroupBox1, "RBDeclaration");
  // Qt lets one radio button be ticked among those with the same parent, so this pair in GroupBox1
  // and the legal form pair on TSCompany do not disturb each other.
  RBDeclaration->setChecked(true);
  RBCorrection = MakeComponent<QRadioButton>(GroupBox1, "RBCorrection");
  LCorrectionNo = MakeComponent<QLabel>(GroupBox1, "LCorrectionNo");
  CBCorrectionNo = MakeComponent<QComboBox>(GroupBox1, "CBCorrectionNo");
  CBCorrectionNo->setEditable(true);
  // A typed number is used but does not join the list. The list offers 1 to 8; a higher number can
  // be typed.
  CBCorrectionNo->setInsertPolicy(QComboBox::NoInsert);
  for (int i = 1; i <= 8; ++i) CBCorrectionNo->addItem(QString::number(i));
  CBCorrectionNo->setCurrentIndex(0);
  CBCorrectionNo->setMinimumWidth(70);
  LCorrectionNo->setBuddy(CBCorrectionNo);
  auto* purpose = new QHBoxLayout(GroupBox1);
  purpose->addWidget(Label3);
  purpose->addWidget(RBDeclaration);
  purpose->addWidget(RBCorrection);
  purpose->addSpacing(16);
  purpose->addWidget(LCorrectionNo);
  purpose->addWidget(CBCorrectionNo);
  purpose->addStretch(1);
  auto* general = new QVBoxLayout(TSGeneral);
  general->addWidget(GBPeriod);
  general->addWidget(GroupBox2, 1);
  general->addWidget(GroupBox1);
  PageControl->addTab(TSGeneral, QStringLiteral("TSGeneral"));

  TSCompany = MakeComponent<QWidget>(PageControl, "TSCompany");
  LLegalShape = MakeComponent<QLabel>(TSCompany, "LLegalShape");
  RBPerson = MakeComponent<QRadioButton>(TSCompany, "RBPerson");
  RBPerson->setChecked(true);
  RBPartnership = MakeComponent<QRadioButton>(TSCompany, "RBPartnership");
  // Creates a label and its field and stores them in the members passed by reference. A maxLength
  // of 0 leaves Qt's own limit in place.
  auto edit = [this](QLabel*& label, const char* labelName, QLineEdit*& field, const char* editName, int maxLength) {
    label = MakeComponent<QLabel>(TSCompany, labelName);
    field = MakeComponent<QLineEdit>(TSCompany, editName);
    if (maxLength > 0) field->setMaxLength(maxLength);
    label->setBuddy(field);
  };
  edit(LFullName, "LFullName", EFullName, "EFullName", 240);
  edit(LFirstName, "LFirstName", EFirstName, "EFirstName", 0);
  edit(LLastName, "LLastName", ELastName, "ELastName", 0);
  // Room for a NIP written with its separators; the letters and digits count.
  edit(Label1, "Label1", EVatid, "EVatid", 13);
  edit(Label2, "Label2", EEmail, "EEmail", 50);
  Bevel1 = MakeVatBevel(TSCompany, "Bevel1");
  Bevel2 = MakeVatBevel(TSCompany, "Bevel2");
  LCompanyNotice = MakeComponent<QLabel>(TSCompany, "LCompanyNotice");
  Label4 = MakeComponent<QLabel>(TSCompany, "Label4");
  auto* shape = new QHBoxLayout();
  shape->addWidget(RBPerson);
  shape->addWidget(RBPartnership);
  shape->addStretch(1);
  auto* form = new QFormLayout();
  form->addRow(LLegalShape, shape);
  form->addRow(Bevel1);
  form->addRow(LFullName, EFullName);
  form->addRow(LFirstName, EFirstName);
  form->addRow(LLastName, ELastName);
  form->addRow(Label1, EVatid);
  form->addRow(Label2, EEmail);
  EVatid->setMaximumWidth(160);
  auto* company = new QVBoxLayout(TSCompany);
  company->addLayout(form);
  company->addStretch(1);
  company->addWidget(Bevel2);
  company->addWidget(LCompanyNotice);
  company->addWidget(Label4);
  PageControl->addTab(TSCompany, QStringLiteral("TSCompany"));

  BCreate = MakeComponent<QPushButton>(this, "BCreate");
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  for (QPushButton* button : {BCreate, BCancel}) {
    // Enter presses the button that has the focus; none is the default.
    button->setAutoDefault(true);
    button->setDefault(false);
  }
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BCreate);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);

  resize(646, 460);  // the design size; the form scales it to the screen's dpi
  setTabOrder(PageControl, TaxationPeriodFrame);
  setTabOrder(GroupBox2, BooksFrame);
  setTabOrder(RBCorrection, CBCorrectionNo);
  setTabOrder(CBCorrectionNo, BCreate);
  setTabOrder(BCreate, BCancel);
}

void TNewJpkVatWnd::ConnectEvents()
{
  connect(BCreate, &QPushButton::clicked, this, &TNewJpkVatWnd::BCreateClick);
  connect(BCancel, &QPushButton::clicked, this, &TNewJpkVatWnd::BCancelClick);
  // The clicked signal comes from the user's action and not from setChecked, so code that ticks
  // these buttons has to call UpdateControls itself, as Initialize does.
  connect(RBPerson, &QRadioButton::clicked, this, &TNewJpkVatWnd::RBPersonClick);
  connect(RBPartnership, &QRadioButton::clicked, this, &TNewJpkVatWnd::RBPersonClick);
  connect(RBDeclaration, &QRadioButton::clicked, this, &TNewJpkVatWnd::RBDeclarationClick);
  // Unlike clicked, toggled also reports a change made by code, so the notice about one month
  // follows the frame however the quarter gets chosen.
  connect(TaxationPeriodFrame->RBQuarter, &QRadioButton::toggled, this, [this] { UpdateControls(); });
  connect(RBCorrection, &QRadioButton::clicked, this, &TNewJpkVatWnd::RBDeclarationClick);
  // Fires for typing as well as for picking from the list, so the button and the colour follow
  // each keystroke.
  connect(CBCorrectionNo, &QComboBox::editTextChanged, this, [this] { UpdateControls(); });
  BooksFrame->OnValueChanged = [this](TObjectsFrame*, TBasicDataObject*, int) { BooksValueChanged(); };
  BooksFrame->OnMultiCheck = [this](TObjectsFrame*) { BooksMultiChecked(); };
  TaxationPeriodFrame->OnYearChanging = [this](TTaxationPeriodFrame*, int year) { PeriodYearChanging(year); };
}

bool TNewJpkVatWnd::CorrectionNumberValid() const
{
  // For a first submission the text in the number box does not matter; for a correction it must
  // give at least 1.
  return !IsCorrection() || GetCorrectionNumber() >= 1;
}

void TNewJpkVatWnd::UpdateControls()
{
  const bool correction = IsCorrection();
  // Several books may be ticked here; at least one is needed.
  BCreate->setEnabled(BooksFrame->GetCheckedCount() > 0 && CorrectionNumberValid());
  // The first and last names belong to a natural person only. The full name stays open for both
  // legal forms.
  EFirstName->setEnabled(RBPerson->isChecked());
  ELastName->setEnabled(RBPerson->isChecked());
  CBCorrectionNo->setEnabled(correction);
  LCorrectionNo->setEnabled(correction);
  LOneMonth->setVisible(IsQuarterly());
  // A correction number that is no whole number of at least 1 is shown as invalid.
  QPalette palette = CBCorrectionNo->palette();
  // The valid case takes the window's own text colour, which removes the red left by an earlier
  // wrong number.
  palette.setColor(QPalette::Text, CorrectionNumberValid() ? this->palette().color(QPalette::Text) : QColor(Qt::red));
  CBCorrectionNo->setPalette(palette);
  // The text is drawn by the line edit inside the box, so it is given the palette directly as
  // well.
  if (CBCorrectionNo->lineEdit() != nullptr) CBCorrectionNo->lineEdit()->setPalette(palette);
}

void TNewJpkVatWnd::LoadBooks()
{
  // The books are loaded before the frame gets the list and rebuilds its rows, and the selection
  // by the year of the period's start comes last, on the new rows.
  FBooks->Load(0);
  BooksFrame->VatBooksOnly = true;
  BooksFrame->SetObjectList(FBooks.get());
  BooksFrame->RefreshRows();
  BooksFrame->CheckBooksOfYear(YearOf(GetDateFrom()));
}

void TNewJpkVatWnd::BooksValueChanged() { UpdateControls(); }

void TNewJpkVatWnd::BooksMultiChecked() { UpdateControls(); }

void TNewJpkVatWnd::PeriodYearChanging(int year)
{
  // Uses the year handed over by the event and does not ask the frame for its own.
  BooksFrame->CheckBooksOfYear(year);
  UpdateControls();
}

TDateTime TNewJpkVatWnd::GetDateFrom() const { return TaxationPeriodFrame->GetPeriodStart(); }
TDateTime TNewJpkVatWnd::GetDateTo() const { return TaxationPeriodFrame->GetPeriodEnd(); }
int TNewJpkVatWnd::GetPeriodNumber() const { return TaxationPeriodFrame->GetPeriodNo(); }
int TNewJpkVatWnd::GetYear() const { return TaxationPeriodFrame->GetYear(); }
bool TNewJpkVatWnd::IsQuarterly() const { return TaxationPeriodFrame->IsQuarterly(); }
// The reference leads to the window's own object: the typed values are in it only after
// ControlsToCompany, and it lives no longer than the window.
Zkdataspace::TCompany& TNewJpkVatWnd::GetCompany() { return *FCompany; }
bool TNewJpkVatWnd::IsCorrection() const { return RBCorrection->isChecked(); }

void TNewJpkVatWnd::CompanyToControls()
{
  EFirstName->setText(FCompany->FirstName.AsString());
  ELastName->setText(FCompany->LastName.AsString());
  EFullName->setText(FCompany->FullName.AsString());
  EVatid->setText(FCompany->VatId.AsString());
  EEmail->setText(FCompany->Email.AsString());
  // Ticking one button of the pair unticks the other, so only the chosen one is set.
  if (static_cast<bool>(FCompany->Partnership))
    RBPartnership->setChecked(true);
  else
    RBPerson->setChecked(true);
}

void TNewJpkVatWnd::ControlsToCompany()
{
  FCompany->FullName = EFullName->text().trimmed();
  FCompany->FirstName = EFirstName->text().trimmed();
  FCompany->LastName = ELastName->text().trimmed();
  // Only the outer spaces go; separators inside the NIP stay as typed.
  FCompany->VatId = EVatid->text().trimmed();
  FCompany->Email = EEmail->text().trimmed();
  FCompany->Partnership = RBPartnership->isChecked();
}

int TNewJpkVatWnd::GetCorrectionNumber() const
{
  // Gives 0 for a number that is not valid, and does not look at the purpose: with a first
  // submission chosen it still returns what the box holds, so ask IsCorrection first.
  return CorrectionNumberOf(CBCorrectionNo->currentText());
}

void TNewJpkVatWnd::Initialize()
{
  FSelectedBooks = nullptr;
  LoadBooks();
  // The e-mail is no company field of the settings: the one of the last
  // file written is offered, kept with the other declaration settings.
  ClientCalls::SettingsToCompany(*Settings(), *FCompany);
  // Set after SettingsToCompany, so that the filling of the company cannot replace it, and before
  // CompanyToControls, which shows it.
  FCompany->Email = Settings()->JpkVatEmail();
  CompanyToControls();
  FInitialized = true;
  // The setters in CompanyToControls do not report a click, so the name fields are opened or
  // closed for the loaded legal form here.
  UpdateControls();
}

void TNewJpkVatWnd::KeepTypedData()
{
  // Takes the e-mail from FCompany and not from the field, so it is the one accepted at the last
  // ControlsToCompany. The other taxpayer data is not stored by this window.
  Settings()->SetJpkVatEmail(FCompany->Email.AsString());
}

void TNewJpkVatWnd::FormShow()
{
  if (!FInitialized) Initialize();
  // Shown again after its report, it stays on the page the user left.
  if (!ShownAgain()) PageControl->setCurrentIndex(0);
  UpdateControls();
}

bool TNewJpkVatWnd::CheckPeriod() const
{
  // A quarter is refused before the law period is looked at, since the file covers one month. Each
  // refusal shows its own message, so the caller has only to stop.
  if (IsQuarterly()) {
    ErrorMsg(VRT_LngStrW("JPKMESSAGES", "JpkVatOneMonth"));
    return false;
  }
  const Zkdataspace::TLawPeriod law = Zkdataspace::JpkVatLawPeriod();
  const TDateTime first = GetDateFrom();
  // Both ends of the period have to lie within the law's dates; otherwise the message depends on
  // whether the period starts before them.
  if (law.HoldsDates(first, GetDateTo())) return true;
  // Before its first period the file had earlier versions and was not yet
  // due from every taxpayer: the message says what applied then.
  ShowOutsideLaw(law, "JPKMESSAGES", StartsBeforeLaw(law, first) ? "NoJpkVatLawBefore" : "NoJpkVatLaw",
                 SettlementPeriodText(first, GetDateTo()));
  return false;
}

void TNewJpkVatWnd::BCreateClick()
{
  // Repeats the conditions that open the button, so that a call from elsewhere cannot get past
  // them.
  if (BooksFrame->GetCheckedCount() == 0 || !CorrectionNumberValid()) return;
  // The year boxes are checked before CheckPeriod, which works with dates built from the year.
  if (!DialogControls::CheckYearBoxes(this)) return;
  if (!CheckPeriod()) {
    PageControl->setCurrentWidget(TSGeneral);
    return;
  }
  // The checks below read FCompany, so the fields are copied first. What was typed stays in
  // FCompany even if one of them ends the click.
  ControlsToCompany();
  const Zkdataspace::TCompany& company = *FCompany;
  const bool person = !static_cast<bool>(company.Partnership);
  const auto blankText = [](const auto& text) { return text.AsString().trimmed().isEmpty(); };
  const bool noFirstName = blankText(company.FirstName);
  const bool noLastName = blankText(company.LastName);
  // The file names the taxpayer by the name (a person by it and the first
  // and last names) and the NIP: without either the schema refuses it, so
  // the window refuses at once, naming the fields.
  std::vector<QLineEdit*> blank;
  // A partnership has nothing but its full name to be named by, so a blank one is refused.
  if (blankText(company.FullName) && !person) blank.push_back(EFullName);
  // A person is refused only when the full name and both other names are blank. With just "Jan" as
  // the first name this passes and leads to the question below. The assignment loses nothing: the
  // line above adds a field only for a partnership.
  if (blankText(company.FullName) && person && noFirstName && noLastName) blank = {EFirstName, ELastName};
  if (blankText(company.VatId)) blank.push_back(EVatid);
  if (!blank.empty()) PageControl->setCurrentWidget(TSCompany);
  if (!RequiredTaxpayerFieldsFilled(blank)) return;
  // A person's name without the first or the last name still makes a file.
  if (person && (noFirstName || noLastName)) {
    // Also reached by a person who has a full name but lacks the first or last name; declining the
    // question leaves the window open on this page.
    PageControl->setCurrentWidget(TSCompany);
    if (!KeepIncompleteMsg(VRT_LngStrW("JPKMESSAGES", "IncompleteTaxpayerPrompt"))) return;
  }
  // Without a list the window still answers mrOk and hands over no books.
  if (FSelectedBooks != nullptr) {
    FSelectedBooks->Clear();
    for (int i = 0; i < FBooks->GetCount(); ++i) {
      Zkdataspace::TBook* book = FBooks->GetItem(i);
      // The ticked books are handed over by id alone, in the order of FBooks. With books 4, 7 and
      // 9 loaded and 4 and 9 ticked, the list receives 4 and then 9.
      if (!BooksFrame->IsObjectChecked(book)) continue;
      FSelectedBooks->AddNewItem()->Id = book->Id;
    }
  }
  SetModalResult(mrOk);
}

void TNewJpkVatWnd::BCancelClick() { SetModalResult(mrCancel); }
void TNewJpkVatWnd::RBPersonClick() { UpdateControls(); }
void TNewJpkVatWnd::RBDeclarationClick() { UpdateControls(); }
