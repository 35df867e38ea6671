/*
 * Builds the five-page window, ties one declaration to its frames and lets output through only
 * after checks. ObjectToControls sets FDeclaration and fills the pages; from then on an edit
 * reaches FrameChanged, which has the edited frame read itself back and the others show the
 * declaration anew. Print and ExportPdf first pass ControlsToObject(true), and MakePrintScript
 * turns the same declaration into printout lines. The output buttons go through RunOutput, which
 * looks at FPrinted afterwards. FKeepPage is shared by the checks, the closing and FormActivate to
 * decide which page stays in front.
 */
#include "gui/declarations/Vat7Wnd.h"

#include "app/CompanyFrame.h"
#include "declarations/Vat7.h"
#include "foundation/MessageBoxes.h"
#include "gui/declarations/Vat7AmountFrames.h"
#include "gui/declarations/Vat7Checks.h"
#include "gui/declarations/Vat7OthersFrame.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/frames/TDateFrame.h"
#include "platform/Exception.h"
#include "printing/DocPreprocessorBase.h"
#include "printing/vat7/Vat7DeclarationScript.h"
#include "printing/vat7/Vat7Script.h"
#include "printing/vat7/Vat7v15Script.h"
#include "printing/vat7/Vat7v16Script.h"
#include "printing/vat7/Vat7v17Script.h"
#include "printing/vat7/Vat7v18Script.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <memory>

using Zkdataspace::TVat7Version;

namespace {

// One row for each form version: ObjectType goes to the base's FObjectType, FormNumbers into the
// refusal messages and FramePrefix in front of the amount frames' object names.
struct TVat7WndVersion {
  int ObjectType;
  const char* FormNumbers;  // the monthly and the quarterly form's numbers
  const char* FramePrefix;  // of the frames' names
};

// V18 leaves the switch and takes the return below it, so a version without a case of its own
// would be treated as V18. A new version therefore needs a case here, in MakeVat7Script and in
// Vat7Window.
TVat7WndVersion WndVersion(TVat7Version version)
{
  switch (version) {
    case TVat7Version::Base: return {31, "VAT-7(14) / VAT-7K(8)", "Vat7"};
    case TVat7Version::V15: return {53, "VAT-7(15) / VAT-7K(9)", "Vat7_v15"};
    case TVat7Version::V16: return {55, "VAT-7(16) / VAT-7K(10)", "Vat7_v16"};
    case TVat7Version::V17: return {57, "VAT-7(17) / VAT-7K(11)", "Vat7_v17"};
    case TVat7Version::V18: break;
  }
  return {62, "VAT-7(18) / VAT-7K(12)", "Vat7_v18"};
}

// The caller owns the script. MakePrintScript asks for a fresh one each time, so nothing is
// carried from one printout to the next.
std::unique_ptr<TVat7DeclarationScript> MakeVat7Script(TVat7Version version)
{
  switch (version) {
    case TVat7Version::Base: return std::make_unique<TVat7Script>();
    case TVat7Version::V15: return std::make_unique<TVat7_v15Script>();
    case TVat7Version::V16: return std::make_unique<TVat7_v16Script>();
    case TVat7Version::V17: return std::make_unique<TVat7_v17Script>();
    case TVat7Version::V18: break;
  }
  return std::make_unique<TVat7_v18Script>();
}

// A page of the window: the frame in a scroll area, so that a long page
// stays usable on a small screen.
QWidget* Vat7Page(QTabWidget* tabs, const char* name, const QString& caption, QWidget* frame)
{
  auto* page = MakeComponent<QWidget>(tabs, name);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the scroll area stretch the holder to its own width; otherwise the holder would stay at
  // its size hint when the window is widened.
  scroll->setWidgetResizable(true);
  // The frame keeps its own height at the top of the page.
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  // The layout makes the frame a child of the holder, and setWidget gives the holder to the scroll
  // area. Frames created without a parent get their owner here.
  column->addWidget(frame);
  column->addStretch(1);
  scroll->setWidget(holder);
  layout->addWidget(scroll);
  tabs->addTab(page, caption);
  return page;
}

QPushButton* Vat7Button(QWidget* parent, const char* name, const QString& text)
{
  auto* button = MakeComponent<QPushButton>(parent, name);
  button->setText(text);
  button->setAutoDefault(true);
  // Measured after the text is set, because the hint depends on it: a hint of 60 gives 75, a hint
  // of 92 stays 92.
  button->setMinimumWidth(std::max(75, button->sizeHint().width()));
  return button;
}

// In the order output, input, payable. CreateComponents uses the entries as tab captions and
// CheckAmountsValid quotes them by the same index, so the message names a page as its tab does.
const QString Vat7AmountPageNames[] = {QStringLiteral("Podatek należny"), QStringLiteral("Podatek naliczony"),
                             QStringLiteral("Zobowiązanie podatkowe")};

} // namespace

// The version must be stored before CreateComponents, which picks the frames by it, and
// ConnectEvents must come last because it dereferences the frames and buttons made there.
TVat7WndBase::TVat7WndBase(TVat7Version version, QWidget* parent)
  : TAsksBeforeDropping(parent),
    FVersion(version)
{
  FCaption = QStringLiteral("Deklaracja VAT-7 / VAT-7K");
  FObjectType = WndVersion(version).ObjectType;
  FPrecisePreview = true;
  CreateComponents();
  ConnectEvents();
}

void TVat7WndBase::CreateComponents()
{
  setWindowTitle(FCaption);
  const int dpi = logicalDpiY();
  // Design pixels at 96 dpi to screen pixels, rounded down: 6 gives 6 at 96 dpi, 7 at 120 and 9 at
  // 144.
  auto scaled = [dpi](int pixels) { return pixels * dpi / 96; };
  const QString prefix = QString::fromLatin1(WndVersion(FVersion).FramePrefix);

  PGC = MakeComponent<QTabWidget>(this, "PGC");
  // The frames start without a parent; the Vat7Page calls below place them in the tabs and so give
  // them one. The order of those calls is the order of the tabs.
  CompanyFrame = new TCompanyFrame;
  CompanyFrame->setObjectName(QStringLiteral("CompanyFrame"));
  OutputTaxFrame = CreateVat7AmountFrame(TVat7AmountPage::OutputTax, FVersion);
  OutputTaxFrame->setObjectName(prefix + QStringLiteral("OutputTaxFrame"));
  InputTaxFrame = CreateVat7AmountFrame(TVat7AmountPage::InputTax, FVersion);
  InputTaxFrame->setObjectName(prefix + QStringLiteral("InputTaxFrame"));
  PayableTaxFrame = CreateVat7AmountFrame(TVat7AmountPage::PayableTax, FVersion);
  PayableTaxFrame->setObjectName(prefix + QStringLiteral("PayableTaxFrame"));
  OthersFrame = MakeVat7OthersFrame(FVersion, nullptr);
  TSTaxpayer = Vat7Page(PGC, "TSTaxpayer", QStringLiteral("Podatnik"), CompanyFrame);
  TSOutputTax = Vat7Page(PGC, "TSOutputTax", Vat7AmountPageNames[0], OutputTaxFrame);
  TSInputTax = Vat7Page(PGC, "TSInputTax", Vat7AmountPageNames[1], InputTaxFrame);
  TSPayableTax = Vat7Page(PGC, "TSPayableTax", Vat7AmountPageNames[2], PayableTaxFrame);
  TSOther = Vat7Page(PGC, "TSOther", QStringLiteral("Inne"), OthersFrame);

  BPrinter = Vat7Button(this, "BPrinter", QStringLiteral("Drukarka..."));
  BPreview = Vat7Button(this, "BPreview", QStringLiteral("Podgląd..."));
  BPrint = Vat7Button(this, "BPrint", QStringLiteral("Drukuj"));
  BPDF = Vat7Button(this, "BPDF", QStringLiteral("PDF..."));
  BSave->hide();
  BSave->setDefault(false);
  // A hidden parent hides its children, so BCancel is moved to the window itself before it joins
  // the window's own row of buttons.
  ButtonsPanel()->hide();
  BCancel->setParent(this);
  BCancel->setText(QStringLiteral("Zamknij"));
  BCancel->setAutoDefault(true);
  BCancel->setDefault(false);
  BCancel->setMinimumWidth(std::max(75, BCancel->sizeHint().width()));
  // The tab bar as high as the buttons.
  PGC->tabBar()->setMinimumHeight(BCancel->sizeHint().height());

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {BPrinter, BPreview, BPrint, BPDF, BCancel}) buttons->addWidget(button);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(scaled(6), scaled(6), scaled(6), scaled(6));
  column->addWidget(PGC, 1);
  column->addLayout(buttons);
  // Called before the widths are measured, so that the longer captions it sets on the company
  // frame count in that frame's minimum width. It only sets fixed texts, so running it again
  // changes nothing.
  OnShellLoaded();
  // The design size, wider where a page's rows need it (the long Polish
  // statements of the others page).
  int width = 0;
  for (QWidget* frame : std::initializer_list<QWidget*>{CompanyFrame, OutputTaxFrame, InputTaxFrame, PayableTaxFrame,
                                                        OthersFrame})
    width = std::max(width, frame->minimumSizeHint().width());
  // Around the widest frame come the column's left and right margins, a fixed allowance and room
  // for a vertical scroll bar, so that the bar does not force a horizontal one.
  width += 2 * scaled(6) + scaled(24) + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // In design units: the form scales its size to the screen's dpi.
  resize(std::max(643, width * 96 / dpi), 486);
}

// The frames report through callbacks that pass themselves as the sender, which is how
// FrameChanged tells the pages apart. The three amount frames share one lambda, each holding its
// own copy.
void TVat7WndBase::ConnectEvents()
{
  const auto changed = [this](TVat7AmountFrame* sender) { FrameChanged(sender); };
  OutputTaxFrame->FOnChange = changed;
  InputTaxFrame->FOnChange = changed;
  PayableTaxFrame->FOnChange = changed;
  OthersFrame->FOnChange = [this](QFrame* sender) { FrameChanged(sender); };
  connect(BPrinter, &QPushButton::clicked, this, &TVat7WndBase::BPrinterClick);
  connect(BPreview, &QPushButton::clicked, this, &TVat7WndBase::BPreviewClick);
  connect(BPrint, &QPushButton::clicked, this, &TVat7WndBase::BPrintClick);
  connect(BPDF, &QPushButton::clicked, this, &TVat7WndBase::BPDFClick);
}

void TVat7WndBase::OnShellLoaded()
{
  // The declaration names the taxpayer's kind and the postcode as the form
  // does, over the company frame's own words.
  CompanyFrame->LZip->setText(QStringLiteral("Kod pocztowy:"));
  CompanyFrame->LLegalShape->setText(QStringLiteral("Rodzaj podatnika:"));
  CompanyFrame->RBPartnership->setText(QStringLiteral("Podatnik niebędący osobą fizyczną"));
  BCancel->setText(QStringLiteral("Zamknij"));
  setWindowTitle(FCaption);
}

// Mode 1, the new-object mode, is refused before the base hears of it, so the base keeps the mode
// it had. Other modes pass through unchanged.
void TVat7WndBase::SetMode(int mode)
{
  if (mode == 1)
    throw Exception(QStringLiteral("Okno deklaracji %1 pokazuje tylko deklarację przygotowaną przez program; "
                                   "nie tworzy nowej.")
                        .arg(QString::fromLatin1(WndVersion(FVersion).FormNumbers)));
  TObjectBaseWndEx::SetMode(mode);
}

void TVat7WndBase::ObjectToControls()
{
  // The cast gives null both for no object and for an object of another class, so one test covers
  // the two. The version must match because the frames and the print script were chosen for
  // FVersion.
  auto* declaration = dynamic_cast<Zkdataspace::TVat7Declaration*>(FObject);
  if (declaration == nullptr || declaration->GetVersion() != FVersion || declaration->Vat7Data == nullptr ||
      declaration->GetCompany() == nullptr) {
    // Cleared before the throw, so that FrameChanged and ControlsToObject do nothing afterwards
    // instead of working on the declaration shown before.
    FDeclaration = nullptr;
    throw Exception(QStringLiteral("Okno deklaracji %1 nie może pokazać tego obiektu: potrzebna jest deklaracja "
                                   "tej wersji formularza.")
                        .arg(QString::fromLatin1(WndVersion(FVersion).FormNumbers)));
  }
  FDeclaration = declaration;
  // done leaves this flag set when the window really closes; without the reset the next
  // declaration would open on the page last used.
  FKeepPage = false;
  // The company has to be set first, since the frame fills its controls from it. The other frames
  // likewise get the declaration before they show values.
  CompanyFrame->FCompany = declaration->GetCompany();
  CompanyFrame->ObjectToControls();
  OutputTaxFrame->SetDeclaration(declaration);
  OutputTaxFrame->ShowValues(true);
  InputTaxFrame->SetDeclaration(declaration);
  InputTaxFrame->ShowValues(false);
  PayableTaxFrame->SetDeclaration(declaration);
  PayableTaxFrame->ShowValues(true);
  OthersFrame->FDeclaration = declaration;
  OthersFrame->ShowValues();
  // Asked anew for each declaration shown. Preview and PDF depend on it as well as the printer;
  // BCancel stays enabled.
  const bool printing = PrintingAvailable();
  for (QPushButton* button : {BPrinter, BPreview, BPrint, BPDF}) button->setEnabled(printing);
  PGC->setCurrentWidget(TSTaxpayer);
}

// The sender is read first, because the other frames show what the declaration then holds. An edit
// on the input tax page, for example, reads InputTaxFrame and then refreshes the output, payable
// and others pages. The sender itself is not shown again, so the text being typed is left alone.
void TVat7WndBase::FrameChanged(QFrame* sender)
{
  // A frame may report before a declaration is set or after one was refused; there is nothing to
  // read into then.
  if (FDeclaration == nullptr) return;
  if (sender == OutputTaxFrame || sender == InputTaxFrame || sender == PayableTaxFrame)
    static_cast<TVat7AmountFrame*>(sender)->ReadValues();
  else if (sender == OthersFrame)
    OthersFrame->ReadValues();
  if (sender != OutputTaxFrame) OutputTaxFrame->ShowValues(true);
  if (sender != InputTaxFrame) InputTaxFrame->ShowValues(false);
  if (sender != PayableTaxFrame) PayableTaxFrame->ShowValues(true);
  if (sender != OthersFrame) OthersFrame->ShowValues();
}

// With validate false it only reads the pages back and returns true. With validate true a false
// result means that the output must not go on, and the user has already been told why or has
// declined.
bool TVat7WndBase::ControlsToObject(bool validate)
{
  if (FDeclaration == nullptr) return false;
  // A date typed wrong would print as the last valid one the field held:
  // it is refused before the pages are read back and shown anew.
  if (validate && !CheckDateFrames(this)) return false;
  OutputTaxFrame->ReadValues();
  InputTaxFrame->ReadValues();
  PayableTaxFrame->ReadValues();
  OthersFrame->ReadValues();
  CompanyFrame->ControlsToObject();
  if (!validate) return true;
  // The amounts come first: while one is invalid no question is asked. The questions then judge
  // the values just read from the pages.
  return CheckAmountsValid() && AskQuestions();
}

// The two arrays here and Vat7AmountPageNames run in parallel, so index i must mean the same page
// in all three. Only the first page with invalid text is reported; the next attempt finds the next
// one. Invalid positions 20 and 23 are listed as "poz. 20, poz. 23".
bool TVat7WndBase::CheckAmountsValid()
{
  const TVat7AmountFrame* frames[] = {OutputTaxFrame, InputTaxFrame, PayableTaxFrame};
  QWidget* pages[] = {TSOutputTax, TSInputTax, TSPayableTax};
  for (int i = 0; i < 3; ++i) {
    const std::vector<int> invalid = frames[i]->InvalidPositions();
    if (invalid.empty()) continue;
    QStringList positions;
    for (int position : invalid) positions << QStringLiteral("poz. %1").arg(position);
    // The page with the text stays in front when the window is activated
    // again after the message.
    FKeepPage = true;
    PGC->setCurrentWidget(pages[i]);
    ErrorMsg(QStringLiteral("Na stronie \"%1\" wpisano tekst, który nie jest kwotą (%2). Popraw go, aby wydrukować "
                            "deklarację lub zapisać ją do PDF.")
                 .arg(Vat7AmountPageNames[i], positions.join(QStringLiteral(", "))));
    // Chosen again after the message, since FKeepPage covers a single activation and a further one
    // would have brought the taxpayer page forward. The field can take the focus only on the page
    // in front.
    PGC->setCurrentWidget(pages[i]);
    if (QLineEdit* edit = frames[i]->Edit(invalid.front())) edit->setFocus();
    return false;
  }
  return true;
}

// Needs a declaration, which ControlsToObject has checked. No questions means true, and after a
// refusal the remaining ones are not asked.
bool TVat7WndBase::AskQuestions()
{
  for (TVat7Question question : Vat7Questions(*FDeclaration))
    if (MsgBox(Vat7QuestionText(FVersion, question), MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  return true;
}

void TVat7WndBase::MakePrintScript(QStringList& lines)
{
  // Tested before a script exists, so on too small a paper the exception leaves lines as they came
  // in.
  if (!IsPaperA4())
    throw Exception(QStringLiteral("Aby wydrukować lub zapisać do PDF deklarację podatkową, należy wybrać w "
                                   "ustawieniach drukarki papier o rozmiarze co najmniej A4."));
  std::unique_ptr<TVat7DeclarationScript> script = MakeVat7Script(FVersion);
  script->SetDeclaration(FDeclaration);
  script->Make(lines);
}

// The check sits in the override, so a call through the base class passes it too. When it refuses,
// the base is not reached and FPrinted stays as RunOutput cleared it.
void TVat7WndBase::Print(bool saveFirst, bool reload)
{
  if (ControlsToObject(true)) TObjectBaseWndEx::Print(saveFirst, reload);
}

void TVat7WndBase::ExportPdf(bool saveFirst, bool reload, bool asGraphics, bool sign, bool forEmail)
{
  if (!ControlsToObject(true)) return;
  // Offered under the period it declares, so one period's file never
  // overwrites another's by default.
  FPdfFileName = Vat7PdfName(*FDeclaration);
  TObjectBaseWndEx::ExportPdf(saveFirst, reload, asGraphics, sign, forEmail);
}

void TVat7WndBase::done(int result)
{
  // After the question before dropping what was typed the page the user
  // typed on stays in front.
  FKeepPage = true;
  TAsksBeforeDropping::done(result);
}

void TVat7WndBase::FormActivate()
{
  TObjectBaseWndEx::FormActivate();
  // The flag serves one activation and is then used up; an activation without it returns to the
  // taxpayer page.
  if (FKeepPage) {
    FKeepPage = false;
    return;
  }
  PGC->setCurrentWidget(TSTaxpayer);
}

// The outputs return nothing, so success is read from FPrinted, cleared first lest an earlier
// printout count for this one. A refused or cancelled output, or a preview closed without
// printing, leaves the settings and the starting state untouched, as does an exception. TakeStart
// makes the printed state the one that later changes are measured against.
template <class TOutput>
void TVat7WndBase::RunOutput(TOutput output)
{
  FPrinted = false;
  output();
  if (!FPrinted) return;
  OthersFrame->StoreSignerInSettings();
  TakeStart();
}

void TVat7WndBase::BPrinterClick()
{
  DocumentPrinting().PrinterSetup(this);
}

void TVat7WndBase::BPreviewClick()
{
  // Nothing of this window is stored, so this call and the one for printing ask for neither saving
  // first nor reloading.
  RunOutput([this] { Preview(false, false); });
}

void TVat7WndBase::BPrintClick()
{
  RunOutput([this] { Print(false, false); });
}

void TVat7WndBase::BPDFClick()
{
  // Only the third argument is on: the pages go into the PDF as images, with no signing and no
  // e-mail.
  RunOutput([this] { ExportPdf(false, false, true, false, false); });
}

// InitForm is called in the version constructors, after the base constructor has made the
// components; virtual calls from it are then resolved for the version class.
TVat7Wnd::TVat7Wnd(QWidget* parent) : TVat7WndBase(TVat7Version::Base, parent) { InitForm(); }
TVat7_v15Wnd::TVat7_v15Wnd(QWidget* parent) : TVat7WndBase(TVat7Version::V15, parent) { InitForm(); }
TVat7_v16Wnd::TVat7_v16Wnd(QWidget* parent) : TVat7WndBase(TVat7Version::V16, parent) { InitForm(); }
TVat7_v17Wnd::TVat7_v17Wnd(QWidget* parent) : TVat7WndBase(TVat7Version::V17, parent) { InitForm(); }
TVat7_v18Wnd::TVat7_v18Wnd(QWidget* parent) : TVat7WndBase(TVat7Version::V18, parent) { InitForm(); }

// The version's numeric value is the index, so the values must lie within 0 to 4 and a further
// version needs a longer array. The window is made without a parent and stays in its slot; a
// caller must not delete it, or the slot would point to a dead window.
TVat7WndBase* Vat7Window(TVat7Version version)
{
  static TVat7WndBase* windows[5] = {};
  // A reference to the slot, so the assignments in the switch store the new window in the array.
  TVat7WndBase*& window = windows[static_cast<int>(version)];
  if (window == nullptr) {
    switch (version) {
      case TVat7Version::Base: window = new TVat7Wnd(); break;
      case TVat7Version::V15: window = new TVat7_v15Wnd(); break;
      case TVat7Version::V16: window = new TVat7_v16Wnd(); break;
      case TVat7Version::V17: window = new TVat7_v17Wnd(); break;
      case TVat7Version::V18: window = new TVat7_v18Wnd(); break;
    }
  }
  return window;
}
