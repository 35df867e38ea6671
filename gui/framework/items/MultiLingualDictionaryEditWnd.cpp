/*
 * Edits the texts of a dictionary entry in a modal window, working on row objects instead of on
 * the entry itself. LoadEntry copies the entry's texts into new TLanguageColumn rows and hands
 * them to the frame; StoreEntry takes the cells back into the rows and from there into the entry.
 * The editor function at the end fixes the order: set FEntry, load, run the window, store only on
 * mrOk, then clear FEntry.
 */
#include "gui/framework/items/MultiLingualDictionaryEditWnd.h"

#include "datacore/BasicObjectList.h"
#include "datacore/PublicDictionary.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/items/MultiLingualDictionaryEditFrame.h"
#include "gui/framework/windows/ModalRun.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The entry's property that holds a language's text; null when it has none.
TObjectProperty* LanguageProperty(const TBasicDataObject& entry, std::int32_t languageIndex)
{
  if (languageIndex == TLanguageColumn::DefaultText) return entry.GetProperty(0);
  const TPublicDictionary::TLanguage* language = GetPublicDictionaryLanguage(languageIndex);
  // Column counts from 1 and 0 means that the language has none, hence the minus one below: column
  // 3 is property 2.
  if (language == nullptr || language->Column == 0) return nullptr;
  return entry.GetProperty(static_cast<int>(language->Column) - 1);
}

}  // namespace

TMultiLingualDictionaryEditWnd::TMultiLingualDictionaryEditWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

TMultiLingualDictionaryEditWnd::~TMultiLingualDictionaryEditWnd()
{
  // The frame's rows point into the list: they go first.
  delete MultiLingualDictionaryEditFrame;
}

void TMultiLingualDictionaryEditWnd::CreateComponents()
{
  setWindowTitle(QStringLiteral("MultiLingualDictionaryEditWnd"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  MultiLingualDictionaryEditFrame = new TMultiLingualDictionaryEditFrame(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 7, 6);
  layout->addWidget(MultiLingualDictionaryEditFrame, 1);
  layout->addLayout(DialogControls::MakeButtonRow(this, BOK, "BOK", BCancel, true));
  resize(341, 192);
}

void TMultiLingualDictionaryEditWnd::ConnectEvents()
{
  connect(BOK, &QPushButton::clicked, this, &TMultiLingualDictionaryEditWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TMultiLingualDictionaryEditWnd::BCancelClick);
}

void TMultiLingualDictionaryEditWnd::FormShow()
{
  TAsksBeforeDropping::FormShow();
  CenterOnDesktop();
}

void TMultiLingualDictionaryEditWnd::FormActivate()
{
  TAsksBeforeDropping::FormActivate();
  MultiLingualDictionaryEditFrame->ArrangeRows();
}

void TMultiLingualDictionaryEditWnd::LoadEntry()
{
  auto rows = std::make_unique<TBasicObjectList>(0, nullptr, 0, 0);
  auto addRow = [&rows](std::int32_t languageIndex, const TObjectProperty* property) {
    auto* row = new TLanguageColumn;
    row->LanguageIndex = languageIndex;
    if (property != nullptr) row->Text = property->AsString();
    rows->AddItem(row);
  };
  // The default text comes first, so language i sits in row i + 1. Without an entry the same rows
  // are made with empty texts.
  addRow(TLanguageColumn::DefaultText, FEntry ? LanguageProperty(*FEntry, TLanguageColumn::DefaultText) : nullptr);
  for (int i = 0; i < GetPublicDictionaryLanguageCount(); ++i)
    addRow(i, FEntry ? LanguageProperty(*FEntry, i) : nullptr);
  // The frame lets go of the former rows before they are destroyed.
  MultiLingualDictionaryEditFrame->SetObjectList(rows.get());
  MultiLingualDictionaryEditFrame->RefreshRows();
  FLanguageRows = std::move(rows);
}

void TMultiLingualDictionaryEditWnd::StoreEntry()
{
  if (!FLanguageRows) return;
  // Brings the cells into the row objects, which the loop below reads. The result can be ignored,
  // as the frame's RowToObject returns true in every case.
  MultiLingualDictionaryEditFrame->StoreRows(true);
  if (FEntry == nullptr) return;
  for (int i = 0; i < FLanguageRows->GetCount(); ++i) {
    const auto* row = static_cast<const TLanguageColumn*>(FLanguageRows->GetItem(i));
    // The row carries its own language index, so the property is found without relying on the
    // row's position. A language without a property is passed over.
    if (TObjectProperty* property = LanguageProperty(*FEntry, row->LanguageIndex))
      property->SetAsString(row->Text.AsString());
  }
}

void TMultiLingualDictionaryEditWnd::BOKClick()
{
  // Only the result is set here. The texts reach the entry when the editor function calls
  // StoreEntry after RunModal, so code that runs the window in another way has to make that call
  // itself.
  SetModalResult(mrOk);
}

void TMultiLingualDictionaryEditWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}

TDictionaryEntryEditor MultiLingualDictionaryEntryEditor(TMultiLingualDictionaryEditWnd& window)
{
  // The window is captured by reference and must outlive the returned editor. One window serves
  // call after call, each loading its own entry.
  return [&window](TBasicDataObject* entry) {
    window.FEntry = entry;
    window.LoadEntry();
    const bool confirmed = RunModal(window) == mrOk;
    if (confirmed) window.StoreEntry();
    // The entry is the caller's and may be gone after the return, so the window keeps no pointer
    // to it.
    window.FEntry = nullptr;
    return confirmed;
  };
}
