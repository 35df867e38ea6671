/*
 * Pairs a free text edit with a list of saved texts of one category, which can replace the edit's
 * text, be appended to it, or be extended from it. Additions and deletions stay in FDictionary as
 * marks on its entries until SaveDictionary sends them. BackupDictionary and RestoreDictionary let
 * a caller undo them before that. Combo box items point into the dictionary, so wherever it is
 * replaced the combo box is cleared first and filled again afterwards.
 */
#include "gui/framework/frames/DictionaryMemoFrame.h"

#include "datacore/Dictionary.h"
#include "datacore/MemoDictItem.h"
#include "datacore/SelectQuery.h"
#include "foundation/BaseForm.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/frames/internal/DictionaryEntries.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace DictionaryEntries;
using DialogControls::MakeToolButton;

namespace {

constexpr std::uint32_t SavedTextsQuery = 1;
constexpr std::int32_t IdColumn = 171;

// The one place that sets the item type, so the loaded, copied and backed-up dictionaries are all
// of the same type and can be assigned to one another.
std::unique_ptr<TDictionary> NewDictionary()
{
  return std::make_unique<TDictionary>(TMemoDictItem::TypeNumber);
}

// The frame never changes a stored text in place: only additions and
// deletions are sent when the texts are stored.
void MarkStoredUnchanged(TDictionary& dictionary)
{
  for (int i = 0; i < dictionary.GetCount(); ++i)
    if (TDictionaryItem* entry = dictionary.GetItemAt(i); !entry->Inserted) entry->Changed = false;
}

} // namespace

TDictionaryMemoFrame::TDictionaryMemoFrame(QWidget* parent)
  : QFrame(parent),
    FDictionary(NewDictionary())
{
  setObjectName(QStringLiteral("DictionaryMemoFrame"));
  MText = MakeComponent<QPlainTextEdit>(this, "MText");
  MText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MText->setTabChangesFocus(true);
  MText->setMinimumHeight(97);
  CBDictionary = MakeComponent<QComboBox>(this, "CBDictionary");
  CBDictionary->setMinimumWidth(167);
  SBRevert = MakeToolButton(this, "SBRevert", "edit-undo", QStyle::SP_ArrowBack);
  SBAppend = MakeToolButton(this, "SBAppend", "list-add", QStyle::SP_ArrowDown);
  SBSave = MakeToolButton(this, "SBSave", "document-save", QStyle::SP_DialogSaveButton);
  SBDelete = MakeToolButton(this, "SBDelete", "edit-delete", QStyle::SP_TrashIcon);

  FRow = new QHBoxLayout;
  FRow->setSpacing(1);
  FRow->addWidget(CBDictionary, 1);
  for (QToolButton* button : {SBRevert, SBAppend, SBSave, SBDelete})
    FRow->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(MText, 1);
  layout->addLayout(FRow);
  setFocusProxy(MText);

  connect(CBDictionary, &QComboBox::activated, this, &TDictionaryMemoFrame::CBDictionarySelect);
  connect(SBRevert, &QToolButton::clicked, this, &TDictionaryMemoFrame::SBRevertClick);
  connect(SBAppend, &QToolButton::clicked, this, &TDictionaryMemoFrame::SBAppendClick);
  connect(SBSave, &QToolButton::clicked, this, &TDictionaryMemoFrame::SBSaveClick);
  connect(SBDelete, &QToolButton::clicked, this, &TDictionaryMemoFrame::SBDeleteClick);
  UpdateButtons();
}

TDictionaryMemoFrame::~TDictionaryMemoFrame()
{
  // The combo box's items point into the dictionary.
  CBDictionary->clear();
}

// Replacing, appending and deleting need a chosen text. Saving stays enabled because SBSaveClick
// itself turns down empty and duplicate texts, and the buttons are not updated while the user
// types.
void TDictionaryMemoFrame::UpdateButtons()
{
  const bool chosen = EntryAt(*CBDictionary, CBDictionary->currentIndex()) != nullptr;
  SBRevert->setEnabled(chosen);
  SBAppend->setEnabled(chosen);
  SBDelete->setEnabled(chosen);
  SBSave->setEnabled(true);
}

// The comparison is exact, including case. Entries marked deleted do not count, so a text just
// deleted can be saved again as a new entry.
bool TDictionaryMemoFrame::TextExists(const QString& text) const
{
  for (int i = 0; i < FDictionary->GetCount(); ++i) {
    const TDictionaryItem* entry = FDictionary->GetItemAt(i);
    if (!entry->Deleted && entry->Text == text) return true;
  }
  return false;
}

void TDictionaryMemoFrame::SetText(const QString& text)
{
  MText->setPlainText(text.trimmed());
}

QString TDictionaryMemoFrame::GetText() const
{
  return MText->toPlainText().trimmed();
}

void TDictionaryMemoFrame::FillCombo()
{
  CBDictionary->clear();
  // A saved text deleted and not yet stored is not offered again.
  for (int i = 0; i < FDictionary->GetCount(); ++i)
    if (TDictionaryItem* entry = FDictionary->GetItemAt(i); !entry->Deleted) AddItem(*CBDictionary, entry);
  CBDictionary->setCurrentIndex(CBDictionary->count() > 0 ? 0 : -1);
}

void TDictionaryMemoFrame::LoadDictionary()
{
  TSelectQuery query;
  query.SetQueryId(SavedTextsQuery);
  query.Execute(0);
  auto dictionary = NewDictionary();
  const TSelectResult& result = *query.Result;
  for (int i = 0; i < result.GetRecordCount(); ++i) {
    const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(i));
    const TSelectField* category = record->FindFieldBySymbol(TMemoDictItem::CategoryColumn);
    // The query's records are filtered here by category; one without a category field is skipped.
    if (category == nullptr || category->AsInteger() != FCategory) continue;
    const TSelectField* id = record->FindFieldBySymbol(IdColumn);
    const TSelectField* text = record->FindFieldBySymbol(TMemoDictItem::TextColumn);
    TDictionaryItem* entry = AddEntry(*dictionary, id ? id->Value.toUInt() : 0, text ? text->Value : QString(),
                                      TMemoDictItem::TextColumn);
    // The entry carries its category along, which LoadDictionaryFrom compares when it copies from
    // another dictionary.
    entry->Number = category->AsUnsigned();
    entry->NumberColumn = TMemoDictItem::CategoryColumn;
  }
  // Runs after the entries are filled in, so that filling them does not leave loaded texts marked
  // as changed.
  MarkStoredUnchanged(*dictionary);
  // The assignment below destroys the old entries, and no item may point to them by then.
  CBDictionary->clear();
  FDictionary = std::move(dictionary);
  FillCombo();
  UpdateButtons();
}

void TDictionaryMemoFrame::LoadDictionaryFrom(const TDictionary& source)
{
  auto dictionary = NewDictionary();
  for (int i = 0; i < source.GetCount(); ++i) {
    const TDictionaryItem* item = source.GetItemAt(i);
    // Takes over the entries of this frame's category alone; the source itself is not changed.
    if (static_cast<std::int64_t>(item->Number) != FCategory) continue;
    TDictionaryItem* entry = dictionary->AddNewItem();
    entry->Assign(item, false);
    MarkAllColumns(*entry);
  }
  MarkStoredUnchanged(*dictionary);
  CBDictionary->clear();
  FDictionary = std::move(dictionary);
  FillCombo();
  UpdateButtons();
}

void TDictionaryMemoFrame::SaveDictionary()
{
  // With nothing added or deleted, the store is not called and the user's choice in the list is
  // kept; after an update FillCombo selects the first text.
  if (FDictionary->GetInsertedCount() == 0 && FDictionary->GetDeletedCount() == 0) return;
  FDictionary->Update(false, nullptr);
  FillCombo();
  UpdateButtons();
}

// Copies the present state, pending additions and deletions included as far as Assign carries
// them, and replaces any earlier backup.
void TDictionaryMemoFrame::BackupDictionary()
{
  FBackup = NewDictionary();
  FBackup->Assign(FDictionary.get(), false);
}

void TDictionaryMemoFrame::RestoreDictionary()
{
  if (!FBackup) return;
  auto dictionary = NewDictionary();
  // A copy is put in use and FBackup is kept, so the same state can be restored more than once.
  dictionary->Assign(FBackup.get(), false);
  MarkStoredUnchanged(*dictionary);
  CBDictionary->clear();
  FDictionary = std::move(dictionary);
  FillCombo();
  UpdateButtons();
}

void TDictionaryMemoFrame::CBDictionarySelect()
{
  UpdateButtons();
}

QString TDictionaryMemoFrame::ChosenText() const
{
  const TDictionaryItem* entry = EntryAt(*CBDictionary, CBDictionary->currentIndex());
  return entry ? entry->Text : QString();
}

void TDictionaryMemoFrame::SBRevertClick()
{
  // Replaces the whole text of the edit, whereas SBAppendClick adds the chosen text as a new
  // paragraph at the end.
  if (EntryAt(*CBDictionary, CBDictionary->currentIndex())) MText->setPlainText(ChosenText());
}

void TDictionaryMemoFrame::SBAppendClick()
{
  if (EntryAt(*CBDictionary, CBDictionary->currentIndex())) MText->appendPlainText(ChosenText());
}

void TDictionaryMemoFrame::SBSaveClick()
{
  // GetText trims, so " abc " counts as a duplicate of a saved "abc".
  const QString text = GetText();
  // An empty remark is no text worth offering.
  if (text.isEmpty() || TextExists(text)) return;
  // The new text has no key yet and gets 0; the Inserted mark below is what tells it from a stored
  // one.
  TDictionaryItem* entry = AddEntry(*FDictionary, 0, text, TMemoDictItem::TextColumn);
  entry->Number = static_cast<std::uint32_t>(FCategory);
  entry->NumberColumn = TMemoDictItem::CategoryColumn;
  entry->Inserted = true;
  AddItem(*CBDictionary, entry);
  // Selects the new text, relying on AddItem having put it at the end.
  CBDictionary->setCurrentIndex(CBDictionary->count() - 1);
  UpdateButtons();
}

void TDictionaryMemoFrame::SBDeleteClick()
{
  const int index = CBDictionary->currentIndex();
  TDictionaryItem* entry = EntryAt(*CBDictionary, index);
  if (entry == nullptr) return;
  // The item goes first because RemoveItem below may end the entry it points to.
  CBDictionary->removeItem(index);
  // A text added since the last save is unknown to the store and simply leaves the dictionary. A
  // stored one must stay, marked, so that SaveDictionary can send its deletion; FillCombo and
  // TextExists pass over it meanwhile.
  if (entry->Inserted)
    FDictionary->RemoveItem(entry);
  else
    entry->Deleted = true;
  CBDictionary->setCurrentIndex(CBDictionary->count() > 0 ? 0 : -1);
  UpdateButtons();
}
