/*
 * Shows the company's one fixed-assets record in a searchable grid with ticks and turns it, or the
 * ticked part of it, into a printout for one year. OpenFixedAssetsRecord sets the mode, which
 * first makes sure the record is stored, and runs the shared window modally. ObjectToControls
 * fills the grid, the notes under it and the years of the print dialog. Preview, print and PDF
 * each run that dialog first, and MakePrintScript reads the choices back from it. Closing detaches
 * the grid from the record's assets.
 */
#include "gui/records/FixedAssetsRecordWnd.h"

#include "foundation/Clock.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MySettings.h"
#include "gui/framework/dialogs/YearBox.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/StoredBookYears.h"
#include "gui/records/FixedAssetWnd.h"
#include "gui/records/FixedAssetsFrame.h"
#include "ledger/AssetRegisterFigures.h"
#include "ledger/Book.h"
#include "ledger/FixedAsset.h"
#include "ledger/ItemLists.h"
#include "ledger/YearRanges.h"
#include "ledger/ZkObjectTypes.h"
#include "printing/DocPreprocessorBase.h"
#include "platform/Exception.h"
#include "printing/AssetRateTexts.h"
#include "printing/FixedAssetsRecordScript.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr std::uint32_t FixedAssetsRecordId = 1;

// AddSearchField registers these values and MatchesSearch compares the field it is given with
// them, so both sides must keep to the same numbers.
enum RegisterSearchField : std::int32_t { AssetSearchName = 825, AssetSearchSymbol = 826 };

// The year the printout proposes: the company's latest book not later than
// the current year, else its earliest book, else the current year.
int ProposedRegisterYear()
{
  const int current = YearOf(Date());
  Zkdataspace::TBooksList books;
  books.Load(0);
  // Zero means no such year was found yet. With books for 2021, 2023 and 2026 and a current year
  // of 2024, before ends as 2023 and after as 2026, and 2023 is returned; with only 2026 and 2027,
  // before stays 0 and 2026 is returned. The order of the list does not matter.
  int before = 0;
  int after = 0;
  for (int i = 0; i < books.GetCount(); ++i) {
    const int year = static_cast<int>(books.GetItem(i)->Year);
    if (year <= current && year > before) before = year;
    if (year > current && (after == 0 || year < after)) after = year;
  }
  return before != 0 ? before : after != 0 ? after : current;
}

}  // namespace

// ---- the print dialog ------------------------------------------------------------

TFixedAssetsRecordPrintSettingsWnd::TFixedAssetsRecordPrintSettingsWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  RBAll = MakeComponent<QRadioButton>(this, "RBAll");
  // Radio buttons under one parent exclude each other, so GetSelectedOnly needs to look at
  // RBSelected alone.
  RBAll->setChecked(true);
  RBSelected = MakeComponent<QRadioButton>(this, "RBSelected");
  LYear = MakeComponent<QLabel>(this, "LYear");
  UDYear = MakeComponent<TYearBox>(this, "UDYear");
  const Zkdataspace::TYearRange years = Zkdataspace::LedgerYears();
  // A first range and year only: the register's ObjectToControls replaces both with those of the
  // company's books.
  UDYear->SetYears(years.First, years.Last, YearOf(Date()));
  UDYear->setMinimumWidth(90);
  if (auto* edit = UDYear->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly); edit != nullptr)
    edit->setObjectName(QStringLiteral("Edit1"));
  BNext = MakeComponent<QPushButton>(this, "BNext");
  BNext->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BNext);
  buttons->addWidget(BCancel);
  LYear->setBuddy(UDYear);
  auto* year = new QHBoxLayout();
  year->addWidget(LYear);
  year->addWidget(UDYear);
  year->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RBAll);
  layout->addWidget(RBSelected);
  layout->addLayout(year);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(RBAll, RBSelected);
  setTabOrder(RBSelected, UDYear);
  setTabOrder(UDYear, BNext);
  setTabOrder(BNext, BCancel);
  connect(BNext, &QPushButton::clicked, this, [this] {
    // Without a modal result the dialog stays open, so a refused year can be corrected in place.
    if (DialogControls::CheckYearBoxes(this)) SetModalResult(mrOk);
  });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  InitForm();
}

bool TFixedAssetsRecordPrintSettingsWnd::GetSelectedOnly() const
{
  return RBSelected->isChecked();
}

std::uint32_t TFixedAssetsRecordPrintSettingsWnd::GetYear() const
{
  return static_cast<std::uint32_t>(UDYear->value());
}

void TFixedAssetsRecordPrintSettingsWnd::FormShow()
{
  CenterOnDesktop();
  (RBAll->isChecked() ? RBAll : RBSelected)->setFocus();
}

// ---- the register ------------------------------------------------------------------

TFixedAssetsRecordWnd::TFixedAssetsRecordWnd(QWidget* parent)
  : TRecordBaseWnd(parent, "FIXEDASSETSRECORDMESSAGES", AskWhenChanged)
{
  setWindowTitle(QStringLiteral("FixedAssetsRecordWnd"));
  FObjectType = Zkdataspace::ZkType::FixedAssetsRecord;
  FObjectId = FixedAssetsRecordId;
  FixedAssetsFrame = new TFixedAssetsFrame(this);
  FixedAssetsFrame->SetShowSearch(true);
  FixedAssetsFrame->OnSearchRow = [this](TObjectsCheckFrame* sender, TBasicDataObject* object, std::int32_t field,
                                         const QString& phrase, bool& match) {
    MatchesSearch(sender, object, field, phrase, match);
  };
  FixedAssetsFrame->OnObjectsChanged = [this](TObjectsFrame*) { ShowNotes(); };
  FixedAssetsFrame->OnObjectAdded = [this](TObjectsFrame*, TBasicDataObject*) { ShowNotes(); };
  LNotes = MakeComponent<QLabel>(this, "LNotes");
  LNotes->setWordWrap(true);
  LNotes->setTextInteractionFlags(Qt::TextSelectableByMouse);
  LNotes->setVisible(false);
  FPrintSettingsWnd = new TFixedAssetsRecordPrintSettingsWnd(this);
  BPreview = MakeComponent<QPushButton>(this, "BPreview");
  BPrint = MakeComponent<QPushButton>(this, "BPrint");
  BPdf = MakeComponent<QPushButton>(this, "BPdf");
  BPrinter = MakeComponent<QPushButton>(this, "BPrinter");
  auto* row = qobject_cast<QBoxLayout*>(ButtonsPanel()->layout());
  int at = 0;
  for (QPushButton* button : {BPreview, BPrint, BPdf, BPrinter}) {
    button->setAutoDefault(false);
    // Positions 0 to 3 put the four ahead of the buttons already in the panel, in the order
    // listed.
    row->insertWidget(at++, button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FixedAssetsFrame, 1);
  layout->addWidget(LNotes);
  layout->addWidget(ButtonsPanel());
  resize(1320, 560);
  connect(BPreview, &QPushButton::clicked, this, &TFixedAssetsRecordWnd::BPreviewClick);
  connect(BPrint, &QPushButton::clicked, this, &TFixedAssetsRecordWnd::BPrintClick);
  connect(BPdf, &QPushButton::clicked, this, &TFixedAssetsRecordWnd::BPdfClick);
  connect(BPrinter, &QPushButton::clicked, this, &TFixedAssetsRecordWnd::BPrinterClick);
  InitForm();
}

// Null both when no object is held and when it is of another type, so callers test the result
// before using it.
Zkdataspace::TFixedAssetsRecord* TFixedAssetsRecordWnd::Record() const
{
  return dynamic_cast<Zkdataspace::TFixedAssetsRecord*>(FObject);
}

bool TFixedAssetsRecordWnd::ControlsToObject(bool)
{
  // The grid holds no editable cells.
  return true;
}

// Fills lines from the record in memory and the print dialog's current choices. Without a record,
// or when the paper is refused, lines stays as it was.
void TFixedAssetsRecordWnd::MakePrintScript(QStringList& lines)
{
  Zkdataspace::TFixedAssetsRecord* record = Record();
  if (record == nullptr) return;
  if (!IsPaperA4()) throw Exception(RecordMessage("PaperA4"));
  TFixedAssetsRecordScript script;
  script.LoadPageLayout(*Settings());
  script.Record = record;
  script.SelectedOnly = FPrintSettingsWnd->GetSelectedOnly();
  script.Year = FPrintSettingsWnd->GetYear();
  // The tick alone does not decide: of three ticked assets with one marked deleted, two are added.
  // With none ticked the script still gets SelectedOnly, but no asset.
  if (script.SelectedOnly) {
    for (int i = 0; i < record->Assets->GetCount(); ++i) {
      auto* asset = dynamic_cast<Zkdataspace::TFixedAsset*>(record->Assets->GetItem(i));
      if (asset != nullptr && !asset->Deleted && FixedAssetsFrame->IsObjectChecked(asset)) script.AddSelectedAsset(asset);
    }
  }
  script.Make(lines);
}

void TFixedAssetsRecordWnd::ObjectToControls()
{
  FCaption = VRT_LngStrW("FIXEDASSETSRECORDWND", "FixedAssetsRecordWnd");
  FixedAssetsFrame->ClearSearchFields();
  FixedAssetsFrame->AddSearchField(AssetSearchName, RecordMessage("ColName"));
  FixedAssetsFrame->AddSearchField(AssetSearchSymbol, RecordMessage("ColSymbol"));
  FixedAssetsFrame->FillSearchFields();
  Zkdataspace::TFixedAssetsRecord* record = Record();
  FixedAssetsFrame->SetObjectList(record != nullptr ? record->Assets : nullptr);
  FixedAssetsFrame->RefreshRows();
  ShowNotes();
  const Zkdataspace::TYearRange years = BookYears();
  FPrintSettingsWnd->UDYear->SetYears(years.First, years.Last, ProposedRegisterYear());
  const bool printing = PrintingAvailable();
  for (QPushButton* button : {BPreview, BPrint, BPdf, BPrinter}) button->setEnabled(printing);
}

void TFixedAssetsRecordWnd::SetMode(int mode)
{
  // This must come before the base class acts on the mode: FObjectId would otherwise name a record
  // that a new company does not have yet.
  Zkdataspace::EnsureFixedAssetsRecordStored();
  FObjectId = FixedAssetsRecordId;
  TRecordBaseWnd::SetMode(mode);
}

void TFixedAssetsRecordWnd::MatchesSearch(TObjectsCheckFrame*, TBasicDataObject* object, std::int32_t field,
                                          const QString& phrase, bool& match)
{
  const auto* asset = dynamic_cast<const Zkdataspace::TFixedAsset*>(object);
  if (asset == nullptr) return;
  // A field that is neither of the two ids leaves value empty, which only an empty phrase matches.
  // Both sides are lowered first: the name "Laptop" with the phrase "LAP" compares "laptop" with
  // "lap" and matches.
  QString value;
  if (field == AssetSearchName) value = asset->Name.AsString();
  if (field == AssetSearchSymbol) value = asset->KstSymbol.AsString();
  match = value.toLower().contains(phrase.toLower());
}

void TFixedAssetsRecordWnd::ShowNotes()
{
  QStringList notes;
  const Zkdataspace::TFixedAssetsRecord* record = Record();
  if (record != nullptr && record->Assets != nullptr) {
    // Counts the active assets, not the notes: if only the third has something to note, its note
    // carries 3. One asset can add two notes, which then share the number.
    int number = 0;
    for (const Zkdataspace::TFixedAsset* asset : Zkdataspace::ActiveItems<Zkdataspace::TFixedAsset>(*record->Assets)) {
      ++number;
      const Zkdataspace::TAssetRegisterFigures figures = Zkdataspace::AssetRegisterFiguresOf(*asset);
      if (figures.HasNotedMonths()) notes << AssetRegisterNotes(*asset, number, figures);
      const std::vector<Zkdataspace::TRateRun> runs = Zkdataspace::RateRunsOf(*asset);
      // Rates are noted for either of two reasons: the rate changed between runs, or the asset has
      // a text on its declining switch.
      if (AssetRateChanged(runs) || !AssetDecliningSwitchText(*asset, UINT32_MAX).isEmpty())
        notes << AssetRateRunsNote(*asset, number, runs);
    }
  }
  for (QString& note : notes) note.prepend(AssetRegisterNoteMark() + u' ');
  LNotes->setText(notes.join(u'\n'));
  LNotes->setVisible(!notes.isEmpty());
}

// Only mrOk lets the callers go on. They pass no choices along, since MakePrintScript reads them
// from the dialog.
bool TFixedAssetsRecordWnd::AskPrintSettings()
{
  return RunModal(*FPrintSettingsWnd) == mrOk;
}

void TFixedAssetsRecordWnd::BPreviewClick()
{
  if (AskPrintSettings()) Preview(true, false);
}

void TFixedAssetsRecordWnd::BPrintClick()
{
  if (AskPrintSettings()) Print(true, false);
}

// Vector pages, as the book's: a register of thousands of rows is written in
// seconds and its text can be searched and copied.
void TFixedAssetsRecordWnd::BPdfClick()
{
  if (AskPrintSettings()) ExportPdf(true, false, false, false, false);
}

void TFixedAssetsRecordWnd::BPrinterClick()
{
  DocumentPrinting().PrinterSetup(this);
}

void TFixedAssetsRecordWnd::FormActivate()
{
  TRecordBaseWnd::FormActivate();
  FixedAssetsFrame->ArrangeRows();
}

void TFixedAssetsRecordWnd::FormCloseQuery(bool& canClose)
{
  // Refused before the base class is asked, so no question about changes appears while an asset is
  // still being edited.
  if (FixedAssetsFrame->Editing()) {
    canClose = false;
    return;
  }
  TRecordBaseWnd::FormCloseQuery(canClose);
}

void TFixedAssetsRecordWnd::FormClose(TCloseAction& action)
{
  TRecordBaseWnd::FormClose(action);
  // The record goes with the window: the grid lets go of its assets.
  FixedAssetsFrame->SetObjectList(nullptr);
  // Dropping the list is not enough: the rows shown were made from it, and are refreshed so that
  // none refers to an asset that is gone.
  FixedAssetsFrame->RefreshRows();
}

// ---- the windows ---------------------------------------------------------------------

void CreateFixedAssetsWindows()
{
  FixedAssetWnd();
  FixedAssetsRecordWnd();
}

TFixedAssetsRecordWnd* FixedAssetsRecordWnd()
{
  // Initialised on the first call and returned again by later ones; nothing here deletes it, and
  // callers do not own it.
  static auto* window = new TFixedAssetsRecordWnd();
  return window;
}

TFixedAssetWnd* FixedAssetWnd()
{
  static auto* window = new TFixedAssetWnd();
  return window;
}

void OpenFixedAssetsRecord()
{
  TFixedAssetsRecordWnd& window = *FixedAssetsRecordWnd();
  // The mode is set first because RunModal returns only once the window is closed.
  window.SetMode(1);
  RunModal(window);
}
