/*
 * Runs the dialog from building its controls to handing over the chosen books. FormShow loads the
 * books into FBooks and lets the books frame show and tick them; changes of year or ticks come
 * back through callbacks, which refresh the Create button. A press of Create checks the period,
 * then copies the ids of the ticked books into the caller's list and closes with OK. FBooks must
 * outlive the frame's use of it, since the frame works on that list and not on a copy.
 */
#include "gui/declarations/Vat7CreateWnd.h"

#include "declarations/Vat7Layout.h"
#include "foundation/MySettings.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/ledger/BooksFrame.h"
#include "gui/ledger/LawPeriodTexts.h"
#include "gui/records/TaxationPeriodFrame.h"
#include "ledger/Book.h"
#include "ledger/LawPeriod.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The order matters: ConnectEvents uses the controls and frames that CreateComponents makes. The
// books are not loaded here but at the showing.
TVat7CreateWnd::TVat7CreateWnd(QWidget* parent)
  : TAsksBeforeDropping(parent),
    FBooks(std::make_unique<Zkdataspace::TBooksList>())
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

// FBooks is destroyed right after this body, while BooksFrame, a child widget, is deleted only
// later by the QWidget base. Without this step the frame would hold a dangling list in between.
TVat7CreateWnd::~TVat7CreateWnd()
{
  // The rows point into the list; the frame lets go of it first.
  BooksFrame->SetObjectList(nullptr);
}

void TVat7CreateWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("Nowa deklaracja VAT7/7K"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  const int dpi = logicalDpiX();
  // Turns sizes meant for 96 dpi into pixels of the screen: 300 becomes 450 at 144 dpi. The
  // division is by integers and drops the fraction.
  auto scaled = [dpi](int pixels) { return pixels * dpi / 96; };

  Label1 = MakeComponent<QLabel>(this, "Label1");
  Label1->setText(QStringLiteral(
      "Wybierz za jaki okres i na podstawie jakich ksiąg chcesz sporządzić deklarację, a następnie kliknij przycisk "
      "Utwórz. Program uzupełni odpowiednie pola deklaracji na podstawie wskazanego zakresu danych - w razie potrzeby "
      "możesz jednak dokonać również ich ręcznej edycji w kolejnym oknie. Gdy będziesz pewien, że wszystkie wartości "
      "są prawidłowe, możesz wydrukować deklarację."));
  Label1->setWordWrap(true);
  Bevel1 = MakeComponent<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);

  GroupBox1 = MakeComponent<QGroupBox>(this, "GroupBox1");
  GroupBox1->setTitle(QStringLiteral("Miejsce i cel składania deklaracji:"));
  Label2 = MakeComponent<QLabel>(GroupBox1, "Label2");
  Label2->setText(QStringLiteral("Urząd skarbowy, do którego jest adresowana:"));
  ETaxOffice = MakeComponent<QLineEdit>(GroupBox1, "ETaxOffice");
  Label2->setBuddy(ETaxOffice);
  Label3 = MakeComponent<QLabel>(GroupBox1, "Label3");
  Label3->setText(QStringLiteral("Cel złożenia formularza:"));
  RBDeclaration = MakeComponent<QRadioButton>(GroupBox1, "RBDeclaration");
  RBDeclaration->setText(QStringLiteral("Złożenie deklaracji"));
  // Both radio buttons have GroupBox1 as parent, so Qt keeps them exclusive. With one checked from
  // the start, exactly one of IsDeclaration and IsCorrection is true.
  RBDeclaration->setChecked(true);
  RBCorrection = MakeComponent<QRadioButton>(GroupBox1, "RBCorrection");
  RBCorrection->setText(QStringLiteral("Korekta deklaracji"));
  auto* place = new QVBoxLayout(GroupBox1);
  place->addWidget(Label2);
  place->addWidget(ETaxOffice);
  place->addSpacing(scaled(4));
  place->addWidget(Label3);
  // Made without a parent; addLayout below hands it to the group's layout, which then owns it.
  auto* purpose = new QHBoxLayout();
  purpose->addWidget(RBDeclaration);
  purpose->addWidget(RBCorrection);
  purpose->addStretch(1);
  place->addLayout(purpose);

  GroupBox2 = MakeComponent<QGroupBox>(this, "GroupBox2");
  GroupBox2->setTitle(QStringLiteral("Księgi źródłowe:"));
  BooksFrame = new TBooksFrame(GroupBox2);
  BooksFrame->setMinimumSize(scaled(300), scaled(150));
  auto* books = new QVBoxLayout(GroupBox2);
  books->addWidget(BooksFrame);

  GBPeriod = MakeComponent<QGroupBox>(this, "GBPeriod");
  GBPeriod->setTitle(QStringLiteral("Okres rozliczeniowy:"));
  TaxationPeriodFrame = new TTaxationPeriodFrame(GBPeriod);
  auto* period = new QVBoxLayout(GBPeriod);
  period->addWidget(TaxationPeriodFrame);
  period->addStretch(1);

  BCreate = MakeComponent<QPushButton>(this, "BCreate");
  BCreate->setText(QStringLiteral("Utwórz deklarację >>>"));
  BCreate->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BCancel->setText(QStringLiteral("Anuluj"));
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BCreate);
  buttons->addWidget(BCancel);

  auto* middle = new QHBoxLayout();
  // The stretch gives spare width to the books, while the period keeps its own; the stretch on
  // this row in the outer layout gives it the spare height too.
  middle->addWidget(GroupBox2, 1);
  middle->addWidget(GBPeriod);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Bevel1);
  layout->addWidget(GroupBox1);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  resize(620, 520);  // the design size; the form scales it to the screen's dpi

  // Each call places its second widget right after its first, so the calls must run as a chain
  // from the first field to Cancel.
  setTabOrder(ETaxOffice, RBDeclaration);
  setTabOrder(RBDeclaration, RBCorrection);
  setTabOrder(RBCorrection, BooksFrame);
  setTabOrder(BooksFrame, TaxationPeriodFrame);
  setTabOrder(TaxationPeriodFrame, BCreate);
  setTabOrder(BCreate, BCancel);
}

void TVat7CreateWnd::ConnectEvents()
{
  connect(BCreate, &QPushButton::clicked, this, &TVat7CreateWnd::BCreateClick);
  connect(BCancel, &QPushButton::clicked, this, &TVat7CreateWnd::BCancelClick);
  // The frames report through plain callbacks, not signals. The handlers need only the year or the
  // fact of a change, so the other arguments are dropped.
  TaxationPeriodFrame->OnYearChanging = [this](TTaxationPeriodFrame*, int year) { PeriodYearChanging(year); };
  BooksFrame->OnValueChanged = [this](TObjectsFrame*, TBasicDataObject*, int) { BooksValueChanged(); };
  BooksFrame->OnMultiCheck = [this](TObjectsFrame*) { BooksMultiChecked(); };
}

void TVat7CreateWnd::FormShow()
{
  TBaseForm::FormShow();
  // Shown again after the road went back, it stays as the user left it.
  if (ShownAgain()) return;
  // LoadBooks comes before UpdateControls, which counts the ticks it has set.
  LoadBooks();
  ETaxOffice->setText(Settings()->Vat7TaxOffice());
  UpdateControls();
  CenterOnDesktop();
}

QString TVat7CreateWnd::GetTaxOffice() const { return ETaxOffice->text().trimmed(); }

bool TVat7CreateWnd::IsDeclaration() const { return RBDeclaration->isChecked(); }

bool TVat7CreateWnd::IsCorrection() const { return RBCorrection->isChecked(); }

TDateTime TVat7CreateWnd::GetDateFrom() const { return TaxationPeriodFrame->GetPeriodStart(); }

TDateTime TVat7CreateWnd::GetDateTo() const { return TaxationPeriodFrame->GetPeriodEnd(); }

void TVat7CreateWnd::PeriodYearChanging(int year)
{
  // Takes the year from the argument, because the period frame is still changing and its dates may
  // not show the new year yet.
  BooksFrame->CheckBooksOfYear(year);
  UpdateControls();
}

void TVat7CreateWnd::LoadBooks()
{
  FBooks->Load(0);
  // The filter is set before the list is handed over and the rows refreshed, and the ticks come
  // last, once the rows of the new list are there.
  BooksFrame->VatBooksOnly = true;
  BooksFrame->SetObjectList(FBooks.get());
  BooksFrame->RefreshRows();
  BooksFrame->CheckBooksOfYear(YearOf(GetDateFrom()));
}

void TVat7CreateWnd::BooksValueChanged() { UpdateControls(); }

void TVat7CreateWnd::BooksMultiChecked() { UpdateControls(); }

void TVat7CreateWnd::UpdateControls() { BCreate->setEnabled(BooksFrame->GetCheckedCount() > 0); }

// Tells the user itself, so the caller only has to stop when it gets false.
bool TVat7CreateWnd::CheckFormsPeriod() const
{
  const Zkdataspace::TLawPeriod forms = Zkdataspace::Vat7FormsLawPeriod();
  const TDateTime first = GetDateFrom();
  if (forms.HoldsDates(first, GetDateTo())) return true;
  // A period after the forms had newer versions and, later, the JPK_V7
  // files; of one before them the program has no law at all, and says only
  // that its periods start later.
  ShowOutsideLaw(forms, "VAT7MESSAGES", StartsBeforeLaw(forms, first) ? "NoVat7FormsBefore" : "NoVat7Forms",
                 SettlementPeriodText(first, GetDateTo()));
  return false;
}

void TVat7CreateWnd::BCreateClick()
{
  // This method is public and can be called while the button is disabled, so it repeats that test
  // and also returns quietly when no list was set.
  if (BooksFrame->GetCheckedCount() == 0 || FSelectedBooks == nullptr) return;
  // The year boxes are checked first, as the dates tested next depend on the year. A refusal in
  // either leaves the caller's list untouched.
  if (!DialogControls::CheckYearBoxes(this) || !CheckFormsPeriod()) return;
  FSelectedBooks->Clear();
  // Walks the loaded list and not the order of ticking: with ids 4, 7, 9 loaded and 9 then 4
  // ticked, the result is 4, 9.
  for (int i = 0; i < FBooks->GetCount(); ++i) {
    Zkdataspace::TBook* book = FBooks->GetItem(i);
    if (!BooksFrame->IsObjectChecked(book)) continue;
    FSelectedBooks->AddNewItem()->Id = book->Id;
  }
  // Set last, so the list is complete when the caller sees OK.
  SetModalResult(mrOk);
}

void TVat7CreateWnd::BCancelClick() { SetModalResult(mrCancel); }
