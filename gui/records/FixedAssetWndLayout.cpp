// The components of the fixed asset window, their layout on the three pages
// and the connections of their events.
#include "gui/records/FixedAssetWnd.h"

#include "foundation/AmountText.h"
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/NumberEdit.h"
#include "gui/framework/frames/TDateFrame.h"
#include "gui/records/DepreciationModeFrame.h"
#include "gui/records/DepreciationMonthsFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Rates are percentages with four decimals; a multiplier of the declining
// balance method is a small factor.
constexpr int LayoutRateDecimals = 4;
// A rate may be anything from 0 to 100 percent, both ends included, while the multiplier's range
// starts just above 0. CreateComponents gives each edit its own pair of bounds.
const Currency LayoutMaxRate = Currency(100.0);
const Currency LayoutMaxMultiplier = Currency(100.0);
// A multiplier of 0 charges nothing at any rate: the field takes 0,0001 (its
// least step) and up, so 0 is refused where it is typed, naming the range.
const Currency LayoutMinMultiplier = Currency::FromRaw(1);
// In pixels, and shared by the symbol, the date frames, the amounts, the rate and the multiplier,
// so changing it moves all of them together and the columns stay even.
constexpr int LayoutValueWidth = 140;
// The stored texts of the asset are short.
constexpr int LayoutTextLength = 255;

// One row of a form: the label is made first and handed back through the reference, the field is
// returned, and the row goes below those already added. The order of the calls in CreateComponents
// is therefore the order seen on the page. Any widget type MakeComponent can build with a parent
// and a name will do for T.
template <class T>
T* LayoutLabelled(QWidget* page, QFormLayout* form, QLabel*& label, const char* labelName, const char* name)
{
  label = MakeComponent<QLabel>(page, labelName);
  T* field = MakeComponent<T>(page, name);
  // With a buddy set, a shortcut letter in the label's text (marked with an ampersand) takes the
  // focus to the field. Without it, QLabel would show the ampersand as it is.
  label->setBuddy(field);
  form->addRow(label, field);
  return field;
}

// The limit counts characters, and QLineEdit applies it to text set by code as well as to typing:
// a text of 300 characters would show its first 255.
QLineEdit* LayoutTextEdit(QWidget* page, QFormLayout* form, QLabel*& label, const char* labelName, const char* name)
{
  auto* edit = LayoutLabelled<QLineEdit>(page, form, label, labelName, name);
  edit->setMaxLength(LayoutTextLength);
  return edit;
}

// A money edit of fixed width, so that the pages line their amounts up.
// An asset's values and its depreciation are never below zero: a minus is
// refused where it is typed, naming the field and the range.
TMoneyEdit* LayoutMoneyEdit(QWidget* page, QFormLayout* form, QLabel*& label, const char* labelName, const char* name)
{
  auto* edit = LayoutLabelled<TMoneyEdit>(page, form, label, labelName, name);
  edit->SetRange(Currency(), MaxTypedAmount);
  edit->setFixedWidth(LayoutValueWidth);
  return edit;
}

// For figures the window works out itself: the text can be selected and copied but not typed over.
// It is aligned right at the common width, so the digits stand under those of the amounts.
QLineEdit* LayoutShownValue(QWidget* page, QFormLayout* form, QLabel*& label, const char* labelName, const char* name)
{
  auto* edit = LayoutLabelled<QLineEdit>(page, form, label, labelName, name);
  edit->setReadOnly(true);
  // A click still gives the focus, for copying, but Tab passes the field by. That is why neither
  // of the two sums made with this helper is in the tab chains below.
  edit->setFocusPolicy(Qt::ClickFocus);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit->setFixedWidth(LayoutValueWidth);
  return edit;
}

// The row's field and the label's buddy are the frame as a whole, not the edit inside it, so code
// that needs the edit or the buttons reaches them through the frame.
TTDateFrame* LayoutDateField(QWidget* page, QFormLayout* form, QLabel*& label, const char* labelName, const char* name)
{
  auto* frame = LayoutLabelled<TTDateFrame>(page, form, label, labelName, name);
  frame->SetEditable(true);
  frame->setFixedWidth(LayoutValueWidth);
  return frame;
}

// Tabs stand in the order of the calls. The page is made with the window as parent, but addTab
// moves it into the tab widget, which shows and hides it from then on. The tab's first caption is
// the component's own name.
QWidget* LayoutPage(QTabWidget* tabs, QWidget* owner, const char* name)
{
  QWidget* page = MakeComponent<QWidget>(owner, name);
  tabs->addTab(page, QLatin1String(name));
  return page;
}

}  // namespace

// Builds the whole window and fills in no data of the asset. It has to run before ConnectEvents,
// which uses the pointers set here without checking them. Each page is made first, then its
// layout, then its rows, since the helpers need both the page and the form.
void TFixedAssetWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("FixedAssetWnd"));
  PageControl = MakeComponent<QTabWidget>(this, "PageControl");

  // The asset: what it is, where it came from, its registration and end.
  TSAsset = LayoutPage(PageControl, this, "TSAsset");
  // A layout constructed with a widget installs itself on it and is owned by it, so no pointer to
  // it is kept in the window.
  auto* asset = new QFormLayout(TSAsset);
  EName = LayoutTextEdit(TSAsset, asset, LName, "LName", "EName");
  ESymbol = LayoutTextEdit(TSAsset, asset, LSymbol, "LSymbol", "ESymbol");
  ESymbol->setFixedWidth(LayoutValueWidth);
  AcquisitionDateFrame = LayoutDateField(TSAsset, asset, LAcquisitionDate, "LAcquisitionDate", "AcquisitionDateFrame");
  EDocument = LayoutTextEdit(TSAsset, asset, LDocument, "LDocument", "EDocument");
  UseDateFrame = LayoutDateField(TSAsset, asset, LUseDate, "LUseDate", "UseDateFrame");
  RegistrationDateFrame = LayoutDateField(TSAsset, asset, LRegistrationDate, "LRegistrationDate", "RegistrationDateFrame");
  CBLiquidated = MakeComponent<QCheckBox>(TSAsset, "CBLiquidated");
  // A row of one widget spans both columns: a check box carries its own text and needs no label
  // beside it.
  asset->addRow(CBLiquidated);
  LiquidationDateFrame = LayoutDateField(TSAsset, asset, LLiquidationDate, "LLiquidationDate", "LiquidationDateFrame");
  // Of the five date frames built here only this one is asked to show its clear button.
  // ConnectEvents listens to that button too, so a date taken away is handled like one entered.
  LiquidationDateFrame->SetShowClear(true);
  ELiquidationReason = LayoutTextEdit(TSAsset, asset, LLiquidationReason, "LLiquidationReason", "ELiquidationReason");

  // Values and the depreciation settings, with what they lead to.
  TSValues = LayoutPage(PageControl, this, "TSValues");
  auto* values = new QFormLayout(TSValues);
  EInitialValue = LayoutMoneyEdit(TSValues, values, LInitialValue, "LInitialValue", "EInitialValue");
  EUpdatedInitialValue =
      LayoutMoneyEdit(TSValues, values, LUpdatedInitialValue, "LUpdatedInitialValue", "EUpdatedInitialValue");
  EImprovementValue = LayoutMoneyEdit(TSValues, values, LImprovementValue, "LImprovementValue", "EImprovementValue");
  DepreciationModeFrame = LayoutLabelled<TDepreciationModeFrame>(TSValues, values, LDepreciationMode, "LDepreciationMode",
                                                           "DepreciationModeFrame");
  DepreciationFrequencyFrame = LayoutLabelled<TDepreciationFrequencyFrame>(
      TSValues, values, LDepreciationFrequency, "LDepreciationFrequency", "DepreciationFrequencyFrame");
  // Wide enough for the longest item, no wider than the amounts below.
  for (QWidget* frame : std::initializer_list<QWidget*>{DepreciationModeFrame, DepreciationFrequencyFrame})
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  EDepreciationRate =
      LayoutLabelled<TNumberEdit>(TSValues, values, LDepreciationRate, "LDepreciationRate", "EDepreciationRate");
  EDepreciationRate->SetDecimals(LayoutRateDecimals);
  // Zero is accepted here, unlike in the multiplier below.
  EDepreciationRate->SetRange(Currency(), LayoutMaxRate);
  EDepreciationRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EDepreciationRate->setFixedWidth(LayoutValueWidth);
  EDepreciationMultiplier = LayoutLabelled<TNumberEdit>(TSValues, values, LDepreciationMultiplier,
                                                  "LDepreciationMultiplier", "EDepreciationMultiplier");
  EDepreciationMultiplier->SetDecimals(LayoutRateDecimals);
  EDepreciationMultiplier->SetRange(LayoutMinMultiplier, LayoutMaxMultiplier);
  EDepreciationMultiplier->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EDepreciationMultiplier->setFixedWidth(LayoutValueWidth);
  DepreciationStartFrame =
      LayoutDateField(TSValues, values, LDepreciationStart, "LDepreciationStart", "DepreciationStartFrame");
  EPreviousDepreciation =
      LayoutMoneyEdit(TSValues, values, LPreviousDepreciation, "LPreviousDepreciation", "EPreviousDepreciation");
  ETotalBookedDepreciation = LayoutShownValue(TSValues, values, LTotalBookedDepreciation, "LTotalBookedDepreciation",
                                        "ETotalBookedDepreciation");
  EPendingDepreciationAmount = LayoutShownValue(TSValues, values, LPendingDepreciationAmount,
                                          "LPendingDepreciationAmount", "EPendingDepreciationAmount");
  BCalculator = MakeComponent<QPushButton>(TSValues, "BCalculator");
  // In a Qt dialog a push button is auto-default unless told otherwise, and takes Enter over while
  // it has the focus. Switched off here and on the other buttons, it leaves Enter to BOK; Space
  // still presses the focused button.
  BCalculator->setAutoDefault(false);
  auto* calculator = new QHBoxLayout();
  calculator->addWidget(BCalculator);
  // The stretch takes the spare width, so the button keeps its natural size at the left instead of
  // filling the row.
  calculator->addStretch(1);
  values->addRow(calculator);

  // The plan: one year at a time, month by month.
  TSPlan = LayoutPage(PageControl, this, "TSPlan");
  auto* plan = new QVBoxLayout(TSPlan);
  auto* years = new QHBoxLayout();
  LDepreciationYears = MakeComponent<QLabel>(TSPlan, "LDepreciationYears");
  CBDepreciationYears = MakeComponent<QComboBox>(TSPlan, "CBDepreciationYears");
  // The list has no items yet, so its own size hint says little about the width a year needs.
  CBDepreciationYears->setMinimumWidth(90);
  LDepreciationYears->setBuddy(CBDepreciationYears);
  BAddNextDepreciationYear = MakeComponent<QPushButton>(TSPlan, "BAddNextDepreciationYear");
  BAddNextDepreciationYear->setAutoDefault(false);
  BDeleteDepreciationYear = MakeComponent<QPushButton>(TSPlan, "BDeleteDepreciationYear");
  BDeleteDepreciationYear->setAutoDefault(false);
  years->addWidget(LDepreciationYears);
  years->addWidget(CBDepreciationYears);
  years->addWidget(BAddNextDepreciationYear);
  years->addWidget(BDeleteDepreciationYear);
  years->addStretch(1);
  plan->addLayout(years);
  LDepreciationMonths = MakeComponent<QLabel>(TSPlan, "LDepreciationMonths");
  plan->addWidget(LDepreciationMonths);
  DepreciationMonthsFrame = new TDepreciationMonthsFrame(TSPlan);
  DepreciationMonthsFrame->setMinimumHeight(300);
  // The stretch of 1 gives the table all the height left over when the window grows; the labels
  // and the row of years keep theirs.
  plan->addWidget(DepreciationMonthsFrame, 1);
  LBookedAfterSale = MakeComponent<QLabel>(TSPlan, "LBookedAfterSale");
  LBookedAfterSale->setWordWrap(true);
  // A hidden widget takes no room in the layout, so the table reaches the bottom of the page until
  // the label is shown.
  LBookedAfterSale->hide();
  plan->addWidget(LBookedAfterSale);

  // These buttons are children of the window, not of a page, so they stay in view whichever tab is
  // open.
  BPreview = MakeComponent<QPushButton>(this, "BPreview");
  BPrint = MakeComponent<QPushButton>(this, "BPrint");
  BPdf = MakeComponent<QPushButton>(this, "BPdf");
  BPrinter = MakeComponent<QPushButton>(this, "BPrinter");
  for (QPushButton* button : {BPreview, BPrint, BPdf, BPrinter}) button->setAutoDefault(false);
  BOK = MakeComponent<QPushButton>(this, "BOK");
  BOK->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(BPreview);
  buttons->addWidget(BPrint);
  buttons->addWidget(BPdf);
  buttons->addWidget(BPrinter);
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);
  resize(620, 500);

  // Tab follows each page down its form, then the buttons under the pages.
  // A date or code frame goes into the chain whole: its edit or list put
  // there alone left the frame's buttons behind, and Tab from those went
  // back through the frame into the edit, round four controls for good.
  const auto tabChain = [](std::initializer_list<QWidget*> controls) {
    // Each call places one control right after another, so the pairs must be linked from first to
    // last: for A, B, C it is A to B, then B to C. The first control has nothing before it and is
    // only remembered. Both widgets of a pair must already be in the same window, so the chains
    // come after the layouts.
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
      if (previous != nullptr) setTabOrder(previous, control);
      previous = control;
    }
  };
  tabChain({EName, ESymbol, AcquisitionDateFrame, EDocument, UseDateFrame, RegistrationDateFrame, CBLiquidated,
            LiquidationDateFrame, ELiquidationReason});
  tabChain({EInitialValue, EUpdatedInitialValue, EImprovementValue, DepreciationModeFrame, DepreciationFrequencyFrame,
            EDepreciationRate, EDepreciationMultiplier, DepreciationStartFrame, EPreviousDepreciation, BCalculator});
  // The plan page's controls are in no chain and keep the order Qt gave them as they were made.
  tabChain({BPreview, BPrint, BPdf, BPrinter, BOK, BCancel});
}

// Run it once, after CreateComponents: a second run would connect every signal again and call each
// slot twice. The OnChange and OnValueChanged members hold a single handler, so a later assignment
// replaces the one set here.
void TFixedAssetWnd::ConnectEvents()
{
  UseDateFrame->OnChange = [this](TTDateFrame*) { UseDateChanged(); };
  DepreciationStartFrame->OnChange = [this](TTDateFrame*) { DepreciationStartChange(); };
  LiquidationDateFrame->OnChange = [this](TTDateFrame*) { LiquidationDateChange(); };
  // The date is accepted when its typing ends or the calendar closes.
  connect(LiquidationDateFrame->EDate, &QLineEdit::editingFinished, this, &TFixedAssetWnd::TellLiquidation);
  // Checked when typing ends, not at each key, so a half-typed coefficient raises no message. The
  // signal can come again when the message box takes the focus; TellCoefficientFault stores the
  // text in FToldCoefficient before showing it, so the same fault is not told twice.
  connect(EDepreciationMultiplier, &QLineEdit::editingFinished, this, &TFixedAssetWnd::TellCoefficientFault);
  connect(LiquidationDateFrame->BChange, &QToolButton::clicked, this, &TFixedAssetWnd::TellLiquidation);
  // Clearing an edit from code emits no editingFinished, so the button needs a connection of its
  // own.
  connect(LiquidationDateFrame->BClear, &QToolButton::clicked, this, &TFixedAssetWnd::TellLiquidation);
  DepreciationModeFrame->OnChange = [this](TDepreciationCodeFrame*) { DepreciationModeChanged(); };
  DepreciationFrequencyFrame->OnChange = [this](TDepreciationCodeFrame*) { DepreciationFrequencyChanged(); };
  DepreciationMonthsFrame->OnValueChanged = [this](TObjectsFrame*, TBasicDataObject*, int) { MonthsChanged(); };

  connect(BOK, &QPushButton::clicked, this, &TFixedAssetWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TFixedAssetWnd::BCancelClick);
  // Emitted only when the user picks an item, even the one already shown. Filling the list or
  // setting its index from code does not call the slot.
  connect(CBDepreciationYears, &QComboBox::activated, this, &TFixedAssetWnd::CBDepreciationYearsSelect);
  connect(BAddNextDepreciationYear, &QPushButton::clicked, this, &TFixedAssetWnd::BAddNextDepreciationYearClick);
  connect(BDeleteDepreciationYear, &QPushButton::clicked, this, &TFixedAssetWnd::BDeleteDepreciationYearClick);
  connect(DepreciationMonthsFrame->BRecalculate, &QPushButton::clicked, this, &TFixedAssetWnd::BRecalculateClick);
  // Emitted at every change of the text, by typing or by code, so the slot also runs while the
  // window fills its edits.
  for (TMoneyEdit* edit : {EInitialValue, EUpdatedInitialValue, EImprovementValue})
    connect(edit, &QLineEdit::textChanged, this, &TFixedAssetWnd::EInitialValueChange);
  connect(EPreviousDepreciation, &QLineEdit::textChanged, this, &TFixedAssetWnd::EPreviousDepreciationChange);
  // Both edits share one slot, which runs at each keystroke, while the check of the coefficient
  // above waits for the end of typing. ConfirmCoefficientChange raises FLoading around
  // ShowDepreciationSettings when it puts the old rate back, to mark that change as not the
  // user's.
  for (TNumberEdit* edit : {EDepreciationRate, EDepreciationMultiplier})
    connect(edit, &QLineEdit::textChanged, this, &TFixedAssetWnd::EDepreciationMultiplierChange);
  // Unlike toggled, clicked is not emitted when code calls setChecked, so showing an asset's
  // stored state does not count as the user's click.
  connect(CBLiquidated, &QCheckBox::clicked, this, &TFixedAssetWnd::CBLiquidatedClick);
  connect(BCalculator, &QPushButton::clicked, this, &TFixedAssetWnd::BCalculatorClick);
  connect(BPreview, &QPushButton::clicked, this, &TFixedAssetWnd::BPreviewClick);
  connect(BPrint, &QPushButton::clicked, this, &TFixedAssetWnd::BPrintClick);
  connect(BPdf, &QPushButton::clicked, this, &TFixedAssetWnd::BPdfClick);
  connect(BPrinter, &QPushButton::clicked, this, &TFixedAssetWnd::BPrinterClick);
}
