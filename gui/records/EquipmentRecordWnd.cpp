/*
 * Shows the one stored equipment record in a modal window where its items are edited, searched,
 * printed and exported. OpenEquipmentRecord updates the items, then SetMode and RunModal bring up
 * a window that is shared by all openings. ObjectToControls hands the record's item list to the
 * grid, and ControlsToObject has the grid store its rows back. The print buttons call the base
 * window, for which MakePrintScript supplies the lines. FormClose takes the list away from the
 * grid again, so each opening has to pass it anew.
 */
#include "gui/records/EquipmentRecordWnd.h"

#include "app/ClientCalls.h"
#include "foundation/ErrorTexts.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MySettings.h"
#include "gui/framework/edit/DocumentPrinting.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/records/EquipmentRecordItemWnd.h"
#include "gui/records/EquipmentRecordItemsFrame.h"
#include "ledger/EquipmentRecord.h"
#include "ledger/ZkObjectTypes.h"
#include "platform/Exception.h"
#include "printing/DocPreprocessorBase.h"
#include "printing/EquipmentRecordScript.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr std::uint32_t EquipmentRecordObjectId = 1;

// These codes tie two places together: ObjectToControls registers them as search fields, and
// MatchesSearch compares the field it receives with them. A further searchable column needs a code
// handled in both.
enum EquipmentSearchField : std::int32_t { EquipmentSearchDocument = 443, EquipmentSearchName = 444 };

}  // namespace

TEquipmentRecordWnd::TEquipmentRecordWnd(QWidget* parent)
  : TRecordBaseWnd(parent, "EQUIPMENTRECORDMESSAGES", AskWhenChanged)
{
  setWindowTitle(QStringLiteral("EquipmentRecordWnd"));
  FObjectType = Zkdataspace::ZkType::EquipmentRecord;
  FObjectId = EquipmentRecordObjectId;
  EquipmentRecordItemsFrame = new TEquipmentRecordItemsFrame(this);
  EquipmentRecordItemsFrame->SetShowSearch(true);
  EquipmentRecordItemsFrame->OnSearchRow = [this](TObjectsCheckFrame* sender, TBasicDataObject* object,
                                                  std::int32_t field, const QString& phrase, bool& match) {
    MatchesSearch(sender, object, field, phrase, match);
  };
  BExport = MakeComponent<QPushButton>(this, "BExport");
  BPdf = MakeComponent<QPushButton>(this, "BPdf");
  BPreview = MakeComponent<QPushButton>(this, "BPreview");
  BPrint = MakeComponent<QPushButton>(this, "BPrint");
  BPrinter = MakeComponent<QPushButton>(this, "BPrinter");
  // The panel's layout has to be a QBoxLayout, because insertWidget belongs to that class and not
  // to QLayout.
  auto* row = qobject_cast<QBoxLayout*>(ButtonsPanel()->layout());
  int at = 0;
  // Counting up from 0 puts the buttons ahead of what the panel already holds, in the order of
  // this list: BExport at 0, BPrinter at 4.
  for (QPushButton* button : {BExport, BPdf, BPreview, BPrint, BPrinter}) {
    button->setAutoDefault(false);
    row->insertWidget(at++, button);
  }
  // The exports stay out of the panel; their commands are reached through
  // the menu's actions.
  BExport->hide();
  ExportMenu = MakeComponent<QMenu>(this, "ExportMenu");
  popXLS = MakeComponent<QAction>(ExportMenu, "popXLS");
  popCSV = MakeComponent<QAction>(ExportMenu, "popCSV");
  popHTML = MakeComponent<QAction>(ExportMenu, "popHTML");
  ExportMenu->addActions({popXLS, popCSV, popHTML});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(EquipmentRecordItemsFrame, 1);
  layout->addWidget(ButtonsPanel());
  setMinimumSize(560, 440);
  resize(1320, 560);
  connect(BExport, &QPushButton::clicked, this, &TEquipmentRecordWnd::BExportClick);
  connect(BPdf, &QPushButton::clicked, this, &TEquipmentRecordWnd::BPdfClick);
  connect(BPreview, &QPushButton::clicked, this, &TEquipmentRecordWnd::BPreviewClick);
  connect(BPrint, &QPushButton::clicked, this, &TEquipmentRecordWnd::BPrintClick);
  connect(BPrinter, &QPushButton::clicked, this, &TEquipmentRecordWnd::BPrinterClick);
  connect(popXLS, &QAction::triggered, this, &TEquipmentRecordWnd::popXLSClick);
  connect(popCSV, &QAction::triggered, this, &TEquipmentRecordWnd::popCSVClick);
  connect(popHTML, &QAction::triggered, this, &TEquipmentRecordWnd::popHTMLClick);
  InitForm();
}

Zkdataspace::TEquipmentRecord* TEquipmentRecordWnd::Record() const
{
  // A null FObject and an object of another type both give null, so callers test the result before
  // using it.
  return dynamic_cast<Zkdataspace::TEquipmentRecord*>(FObject);
}

bool TEquipmentRecordWnd::ControlsToObject(bool validate)
{
  return EquipmentRecordItemsFrame->StoreRows(validate);
}

void TEquipmentRecordWnd::MakePrintScript(QStringList& lines)
{
  // Without a record the lines stay untouched and the paper is not checked.
  Zkdataspace::TEquipmentRecord* record = Record();
  if (record == nullptr) return;
  if (!IsPaperA4()) throw Exception(RecordMessage("PaperA4"));
  TEquipmentRecordScript script;
  script.LoadPageLayout(*Settings());
  script.Record = record;
  script.Make(lines);
}

void TEquipmentRecordWnd::ObjectToControls()
{
  FCaption = VRT_LngStrW("EQUIPMENTRECORDWND", "EquipmentRecordWnd");
  // The two fields are added on every call, so the earlier ones are cleared first.
  EquipmentRecordItemsFrame->ClearSearchFields();
  EquipmentRecordItemsFrame->AddSearchField(EquipmentSearchName, RecordMessage("ColName"));
  EquipmentRecordItemsFrame->AddSearchField(EquipmentSearchDocument, RecordMessage("ColDocument"));
  EquipmentRecordItemsFrame->FillSearchFields();
  Zkdataspace::TEquipmentRecord* record = Record();
  EquipmentRecordItemsFrame->SetObjectList(record != nullptr ? record->Items : nullptr);
  EquipmentRecordItemsFrame->RefreshRows();
  const bool printing = PrintingAvailable();
  for (QPushButton* button : {BPreview, BPrint, BPdf, BPrinter}) button->setEnabled(printing);
}

void TEquipmentRecordWnd::SetMode(int mode)
{
  // Comes before the base class takes over, so that the id set next names a record that is stored.
  Zkdataspace::EnsureEquipmentRecordStored();
  FObjectId = EquipmentRecordObjectId;
  TRecordBaseWnd::SetMode(mode);
}

void TEquipmentRecordWnd::MatchesSearch(TObjectsCheckFrame*, TBasicDataObject* object, std::int32_t field,
                                        const QString& phrase, bool& match)
{
  const auto* item = dynamic_cast<const Zkdataspace::TEquipmentRecordItem*>(object);
  if (item == nullptr) return;
  QString value;
  // A field code other than these two leaves the value empty, and an empty text contains no phrase
  // but an empty one.
  if (field == EquipmentSearchDocument) value = item->DocumentNo.AsString();
  if (field == EquipmentSearchName) value = item->Name.AsString();
  // Both sides are lowered, so "abc" finds "XABC1". An empty phrase matches every item.
  match = value.toLower().contains(phrase.toLower());
}

void TEquipmentRecordWnd::BPreviewClick()
{
  Preview(true, false);
}

void TEquipmentRecordWnd::BPrintClick()
{
  Print(true, false);
}

// Vector pages, as the book's: a register of thousands of rows is written in
// seconds and its text can be searched and copied.
void TEquipmentRecordWnd::BPdfClick()
{
  ExportPdf(true, false, false, false, false);
}

void TEquipmentRecordWnd::BPrinterClick()
{
  DocumentPrinting().PrinterSetup(this);
}

void TEquipmentRecordWnd::BExportClick()
{
}

void TEquipmentRecordWnd::FormActivate()
{
  TRecordBaseWnd::FormActivate();
  EquipmentRecordItemsFrame->ArrangeRows();
}

void TEquipmentRecordWnd::FormClose(TCloseAction& action)
{
  TRecordBaseWnd::FormClose(action);
  // The record goes with the window: the grid lets go of its items.
  EquipmentRecordItemsFrame->SetObjectList(nullptr);
  EquipmentRecordItemsFrame->RefreshRows();
}

// ---- the windows ---------------------------------------------------------------------

void CreateEquipmentWindows()
{
  // The results are dropped on purpose: EquipmentRecordWnd makes its window at the first call, and
  // making it is all that is wanted here.
  EquipmentRecordItemWnd();
  EquipmentRecordWnd();
}

TEquipmentRecordWnd* EquipmentRecordWnd()
{
  // Later calls return this same window, which this code never deletes. The first call has to come
  // after the QApplication exists, as Qt requires for a widget.
  static auto* window = new TEquipmentRecordWnd();
  return window;
}

void OpenEquipmentRecord()
{
  try {
    // Runs before the window is touched, so a failure leaves the window as it was.
    ClientCalls::UpdateEquipmentRecord();
  } catch (const Exception& error) {
    ErrorMsg(UserErrorText(error));
    return;
  }
  TEquipmentRecordWnd& window = *EquipmentRecordWnd();
  // SetMode ensures the stored record and sets its id, so it has to precede the showing.
  window.SetMode(1);
  RunModal(window);
}
