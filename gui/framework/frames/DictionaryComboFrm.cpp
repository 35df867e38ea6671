/*
 * Keeps three layers in step: combo box items that point to dictionary entries, the entries in
 * FDictionary, and through each entry's Source the data object in FList that will be stored. A
 * load builds a new dictionary, swaps it in and refills the combo box; the buttons then change all
 * three layers together. The list is either owned by the frame or attached by the caller, and
 * FAttached turns off the loads, SaveEntries and the other calls that would replace or store a
 * caller's list. The selection lives in the combo box, while EValue mirrors its text for the
 * free-text display.
 */
#include "gui/framework/frames/DictionaryComboFrm.h"

#include "datacore/BasicObjectList.h"
#include "datacore/DataObjectFactory.h"
#include "datacore/Dictionary.h"
#include "datacore/ObjectProperty.h"
#include "datacore/PublicDictionary.h"
#include "datacore/SelectQuery.h"
#include "foundation/BaseForm.h"
#include "gui/framework/dialogs/DialogControls.h"
#include "gui/framework/dialogs/ValueWnd.h"
#include "gui/framework/frames/internal/ComboItemsOrder.h"
#include "gui/framework/frames/internal/DictionaryEntries.h"
#include "gui/framework/windows/FrameworkHooks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

using namespace DictionaryEntries;
using DialogControls::MakeToolButton;

namespace {

const THook<bool(TBasicDataObject* object)>& EntryEditor()
{
  return FrameworkHooks().EditDictionaryEntry;
}

// Property 0 is taken as the entry's text throughout this code; an object without properties gives
// an empty text.
QString FirstPropertyText(const TBasicDataObject& object)
{
  const TObjectProperty* property = object.GetProperty(0);
  return property ? property->AsString() : QString();
}

void SetFirstPropertyText(TBasicDataObject& object, const QString& text)
{
  if (TObjectProperty* property = object.GetProperty(0)) property->SetAsString(text);
}

} // namespace

TDictionaryComboFrm::TDictionaryComboFrm(QWidget* parent)
  : QFrame(parent),
    FDictionary(std::make_unique<TDictionary>(0))
{
  setObjectName(QStringLiteral("DictionaryComboFrm"));
  CBDictionary = MakeComponent<QComboBox>(this, "CBDictionary");
  CBDictionary->setMinimumWidth(138);
  EValue = MakeComponent<QLineEdit>(this, "EValue");
  EValue->setReadOnly(true);
  // The box takes the button colour as its background, so it does not look like a field one can
  // type in.
  QPalette readOnly = EValue->palette();
  readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Button));
  EValue->setPalette(readOnly);
  EValue->setMinimumWidth(138);
  SBAdd = MakeToolButton(this, "SBAdd", "list-add", QStyle::SP_FileDialogNewFolder);
  SBEdit = MakeToolButton(this, "SBEdit", "document-edit", QStyle::SP_FileDialogDetailedView);
  SBDelete = MakeToolButton(this, "SBDelete", "list-remove", QStyle::SP_TrashIcon);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(CBDictionary, 1);
  layout->addWidget(EValue, 1);
  layout->addWidget(SBAdd);
  layout->addWidget(SBEdit);
  layout->addWidget(SBDelete);
  // Tab and clicks pass the frame by and go to its controls. A setFocus call on the frame still
  // arrives in focusInEvent, which hands the focus on.
  setFocusPolicy(Qt::NoFocus);

  // The activated signal comes from a choice by the user and not from setCurrentIndex, so
  // selecting from code does not run OnChange.
  connect(CBDictionary, &QComboBox::activated, this, &TDictionaryComboFrm::CBDictionarySelect);
  connect(SBAdd, &QToolButton::clicked, this, &TDictionaryComboFrm::SBAddClick);
  connect(SBEdit, &QToolButton::clicked, this, &TDictionaryComboFrm::SBEditClick);
  connect(SBDelete, &QToolButton::clicked, this, &TDictionaryComboFrm::SBDeleteClick);
  // Comes last because it reaches UpdateControls, which touches the combo box, the value box and
  // the buttons.
  SetEditable(false);
}

TDictionaryComboFrm::~TDictionaryComboFrm()
{
  // The items point into the dictionary.
  CBDictionary->clear();
}

// ---- Choosing

TDictionaryItem* TDictionaryComboFrm::ChosenEntry() const
{
  return EntryAt(*CBDictionary, CBDictionary->currentIndex());
}

// With no item chosen this is the text SelectByText could not find, so an old value that has left
// the dictionary can still be shown.
QString TDictionaryComboFrm::ListText() const
{
  return CBDictionary->currentIndex() >= 0 ? CBDictionary->currentText() : FUnmatchedText;
}

void TDictionaryComboFrm::ShowListText()
{
  EValue->setText(ListText());
}

// Ids are unsigned in the entries and compared as signed keys: an Id of 4294967295 matches key -1.
// The empty item has no entry and is passed over, so key 0 does not find it in the loop but
// reaches it through the fallback, where FillCombo has put it first.
void TDictionaryComboFrm::SelectByKey(std::int32_t key)
{
  FUnmatchedText.clear();
  for (int i = 0; i < CBDictionary->count(); ++i) {
    const TDictionaryItem* entry = EntryAt(*CBDictionary, i);
    if (entry && static_cast<std::int32_t>(entry->Id) == key) {
      CBDictionary->setCurrentIndex(i);
      ShowListText();
      UpdateControls();
      return;
    }
  }
  CBDictionary->setCurrentIndex(FHasEmptyEntry && CBDictionary->count() > 0 ? 0 : -1);
  ShowListText();
  UpdateControls();
}

std::int32_t TDictionaryComboFrm::GetSelectedKey() const
{
  const TDictionaryItem* entry = ChosenEntry();
  return entry ? static_cast<std::int32_t>(entry->Id) : 0;
}

int TDictionaryComboFrm::GetItemCount() const
{
  return CBDictionary->count();
}

QString TDictionaryComboFrm::GetText() const
{
  const TDictionaryItem* entry = ChosenEntry();
  return entry ? entry->Text : QString();
}

void TDictionaryComboFrm::SelectByText(const QString& text)
{
  if (FAttached) return;
  FUnmatchedText.clear();
  for (int i = 0; i < CBDictionary->count(); ++i) {
    const TDictionaryItem* entry = EntryAt(*CBDictionary, i);
    if (entry && entry->Text == text) {
      CBDictionary->setCurrentIndex(i);
      ShowListText();
      UpdateControls();
      return;
    }
  }
  // The unmatched text is kept just for a list without an empty entry. Searching for "abc" in vain
  // there leaves index -1 and ListText "abc", while GetText stays empty because no entry is
  // chosen.
  if (FHasEmptyEntry) {
    CBDictionary->setCurrentIndex(CBDictionary->count() > 0 ? 0 : -1);
  } else {
    CBDictionary->setCurrentIndex(-1);
    FUnmatchedText = text;
  }
  ShowListText();
  UpdateControls();
}

void TDictionaryComboFrm::SyncValueEdit()
{
  FUnmatchedText.clear();
  CBDictionary->setCurrentIndex(CBDictionary->count() > 0 ? 0 : -1);
  ShowListText();
}

// ---- Appearance

void TDictionaryComboFrm::SetEditable(bool value)
{
  FEditable = value;
  SBAdd->setVisible(value);
  SBEdit->setVisible(value);
  SBDelete->setVisible(value);
  UpdateControls();
}

void TDictionaryComboFrm::UpdateControls()
{
  CBDictionary->setEnabled(isEnabled());
  CBDictionary->setVisible(!IsFreeText());
  EValue->setVisible(IsFreeText());
  // isVisibleTo asks whether the button would show if the frame did; isVisible would be false
  // until the window is open and the button states would be skipped.
  if (!SBAdd->isVisibleTo(this)) return;
  const bool chosen = ChosenEntry() != nullptr && isEnabled();
  SBDelete->setEnabled(chosen);
  SBEdit->setEnabled(chosen);
  SBAdd->setEnabled(isEnabled());
}

void TDictionaryComboFrm::SetSorted(bool value)
{
  FSorted = value;
  if (value) SortComboItems(*CBDictionary);
}

bool TDictionaryComboFrm::GetSorted() const
{
  return FSorted;
}

int TDictionaryComboFrm::GetItemIndex() const
{
  return CBDictionary->currentIndex();
}

void TDictionaryComboFrm::SetItemIndex(int index)
{
  CBDictionary->setCurrentIndex(index);
  ShowListText();
}

void TDictionaryComboFrm::SetEmptyCaption(const QString& text)
{
  FEmptyCaption = text;
  // The item without an entry is the empty one. The caption is also kept in FEmptyCaption, so it
  // survives the next FillCombo and may be set before the list is loaded.
  for (int i = 0; i < CBDictionary->count(); ++i)
    if (!EntryAt(*CBDictionary, i)) {
      CBDictionary->setItemText(i, text);
      return;
    }
}

void TDictionaryComboFrm::SetFreeText(bool value)
{
  // The mode is held as a dynamic property of the widget and not in a field; as long as it is
  // unset, IsFreeText reads false.
  setProperty("FreeText", value);
  UpdateControls();
}

bool TDictionaryComboFrm::IsFreeText() const
{
  return property("FreeText").toBool();
}

void TDictionaryComboFrm::SetEnabled(bool value)
{
  // The frame's own state must change first, since UpdateControls derives the controls' states
  // from isEnabled().
  setEnabled(value);
  UpdateControls();
}

// ---- Filling

void TDictionaryComboFrm::FillCombo()
{
  // Refilling loses the previous choice: SyncValueEdit below selects the first item. A caller that
  // wants the old key back must call SelectByKey afterwards.
  CBDictionary->clear();
  FUnmatchedText.clear();
  if (FHasEmptyEntry) CBDictionary->addItem(FEmptyCaption);
  for (int i = 0; i < FDictionary->GetCount(); ++i)
    if (TDictionaryItem* entry = FDictionary->GetItemAt(i); !entry->Deleted) AddItem(*CBDictionary, entry);
  if (FSorted) SortComboItems(*CBDictionary);
  SyncValueEdit();
  UpdateControls();
}

// The items go before the dictionary they point into is destroyed. The combo box is left empty, so
// callers fill it again.
void TDictionaryComboFrm::ReplaceDictionary(std::unique_ptr<TDictionary> dictionary)
{
  CBDictionary->clear();
  FDictionary = std::move(dictionary);
}

void TDictionaryComboFrm::DropList()
{
  if (!FAttached) {
    FOwnedList.reset();
    FList = nullptr;
  }
}

void TDictionaryComboFrm::PrepareQuery(TSelectQuery& query) const
{
  // A query number takes precedence over the two columns.
  if (FQueryId != 0) {
    query.SetQueryId(static_cast<std::uint32_t>(FQueryId));
    return;
  }
  query.AddColumn(FKeyColumn, QString());
  query.AddColumn(FTextColumn, QString());
}

void TDictionaryComboFrm::LoadFromDatabase(std::uint16_t itemType)
{
  if (FAttached) return;
  if (itemType == 0) {
    // Both columns are needed even with a stored query, because the records below are read by
    // these symbols.
    if (FKeyColumn == 0 || FTextColumn == 0) return;
    TSelectQuery query;
    PrepareQuery(query);
    query.Execute(0);
    // Entries are collected in a local dictionary, so an error from Execute leaves the present
    // list and choice as they were.
    auto dictionary = std::make_unique<TDictionary>(0);
    const TSelectResult& result = *query.Result;
    for (int i = 0; i < result.GetRecordCount(); ++i) {
      const TSelectRecord* record = result.GetRecord(static_cast<unsigned>(i));
      const TSelectField* key = record->FindFieldBySymbol(FKeyColumn);
      const TSelectField* text = record->FindFieldBySymbol(FTextColumn);
      // A key that is no number reads as 0.
      AddEntry(*dictionary, key ? key->Value.toUInt() : 0, text ? text->Value : QString(), FTextColumn);
    }
    DropList();
    ReplaceDictionary(std::move(dictionary));
  } else {
    auto list = std::make_unique<TBasicObjectList>(itemType, nullptr, 0, 0);
    list->Query->SetQueryId(static_cast<std::uint32_t>(FQueryId));
    list->Load(FEditable ? 1 : 0);
    auto dictionary = std::make_unique<TDictionary>(itemType);
    for (int i = 0; i < list->GetCount(); ++i) {
      TBasicDataObject* object = list->GetItem(i);
      // Source ties the entry to its object in the list; edits and deletions reach the stored data
      // through it.
      AddEntry(*dictionary, object->Id, FirstPropertyText(*object), FTextColumn)->Source = object;
    }
    // The old dictionary goes before the assignment below destroys the old list, whose objects its
    // entries may still name as Source.
    ReplaceDictionary(std::move(dictionary));
    FOwnedList = std::move(list);
    FList = FOwnedList.get();
  }
  FillCombo();
}

void TDictionaryComboFrm::LoadFromList(const TDictionary& source)
{
  if (FAttached) return;
  // The copy is finished before the old dictionary is dropped, so the source may even be the
  // frame's own Dictionary().
  auto dictionary = std::make_unique<TDictionary>(source.TypeId);
  dictionary->Assign(&source, false);
  ReplaceDictionary(std::move(dictionary));
  FillCombo();
}

// There is no check of FAttached here because AttachList calls this after setting the flag.
void TDictionaryComboFrm::SetDictionary(const TBasicObjectList& list)
{
  auto dictionary = std::make_unique<TDictionary>(list.TypeId);
  for (int i = 0; i < list.GetCount(); ++i) {
    const TBasicDataObject* object = list.GetItem(i);
    AddEntry(*dictionary, object->Id, FirstPropertyText(*object), FTextColumn);
  }
  ReplaceDictionary(std::move(dictionary));
  FillCombo();
}

// The list must not be null, and must not be the frame's own List(), which the first line
// destroys. While attached, the buttons still change the caller's objects, but storing them is
// left to the caller.
bool TDictionaryComboFrm::AttachList(TBasicObjectList* list)
{
  FOwnedList.reset();
  FAttached = true;
  FList = list;
  SetDictionary(*list);
  // SetDictionary made one entry per object in list order, so entry i belongs to object i.
  for (int i = 0; i < FDictionary->GetCount(); ++i)
    FDictionary->GetItemAt(i)->Source = list->GetItem(i);
  return true;
}

void TDictionaryComboFrm::DetachList()
{
  if (!FAttached) return;
  FList = nullptr;
  // The flag has to be cleared before ResetDictionary, which does nothing while a list is
  // attached.
  FAttached = false;
  ResetDictionary(0);
}

void TDictionaryComboFrm::SaveEntries()
{
  // An attached list is the caller's to store; without a list there are no objects to send.
  if (FAttached || !FList) return;
  MarkAllColumns(*FList);
  FList->Update(false, nullptr);
}

void TDictionaryComboFrm::RevertEntries()
{
  if (FAttached || !FList) return;
  FList->Lock();
}

void TDictionaryComboFrm::ResetDictionary(std::uint16_t itemType)
{
  if (FAttached) return;
  ReplaceDictionary(std::make_unique<TDictionary>(itemType));
  if (FHasEmptyEntry) CBDictionary->addItem(FEmptyCaption);
  FOwnedList.reset();
  // A type other than 0 gets an empty list at once, so entries can be added without a load; with
  // type 0 FList is null and SBAddClick returns at once.
  if (itemType != 0) FOwnedList = std::make_unique<TBasicObjectList>(itemType, nullptr, 0, 0);
  FList = FOwnedList.get();
  SyncValueEdit();
  UpdateControls();
}

// ---- Editing

TDictionaryItem* TDictionaryComboFrm::AddKeyedEntry(std::int32_t key, const QString& text)
{
  if (FAttached) return nullptr;
  // The search covers the dictionary and not the combo box, so an entry marked deleted but not yet
  // stored still blocks its key.
  for (int i = 0; i < FDictionary->GetCount(); ++i)
    if (static_cast<std::int32_t>(FDictionary->GetItemAt(i)->Id) == key) return nullptr;
  TDictionaryItem* entry = AddEntry(*FDictionary, static_cast<std::uint32_t>(key), text, FTextColumn);
  AddItem(*CBDictionary, entry);
  if (FList) {
    if (TBasicDataObject* object = FList->AddNewItem()) {
      object->Inserted = true;
      SetFirstPropertyText(*object, text);
      entry->Source = object;
    }
  }
  // The first item becomes the choice, not the new entry; the returned pointer belongs to
  // FDictionary.
  SyncValueEdit();
  UpdateControls();
  return entry;
}

void TDictionaryComboFrm::DeleteEntryByKey(std::int32_t key)
{
  if (FAttached) return;
  for (int i = 0; i < CBDictionary->count(); ++i)
    if (TDictionaryItem* entry = EntryAt(*CBDictionary, i); entry && static_cast<std::int32_t>(entry->Id) == key) {
      DeleteEntry(entry);
      return;
    }
}

void TDictionaryComboFrm::DeleteEntry(TDictionaryItem* entry)
{
  if (entry == nullptr) return;
  // The order matters: the object leaves the list while Source still names it, and the combo item
  // is removed while the entry it points to still exists.
  if (FList && entry->Source) FList->DeleteItem(entry->Source);
  entry->Source = nullptr;
  const int index = IndexOfEntry(*CBDictionary, entry);
  if (index >= 0) CBDictionary->removeItem(index);
  // A new entry goes for good, a stored one is marked deleted.
  FDictionary->DeleteItem(entry);
  if (index < 0) return;
  // Removing the chosen item normally moves the choice to a neighbour; the first item is taken
  // just when nothing is left chosen.
  if (CBDictionary->currentIndex() < 0 && CBDictionary->count() > 0) SyncValueEdit();
  ShowListText();
  UpdateControls();
}

void TDictionaryComboFrm::DeleteSelectedEntry()
{
  DeleteEntry(ChosenEntry());
}

bool TDictionaryComboFrm::CanEditDictionary() const
{
  const int languages = GetPublicDictionaryLanguageCount();
  if (languages == 0 || FList == nullptr) return false;
  // A throwaway object of the list's class is made to count its properties. With 3 languages it
  // needs at least 4: the default text and one for each language.
  const std::unique_ptr<TBasicDataObject> sample(CreateDataObject(FList->TypeId, false));
  return sample && sample->GetPropertyCount() >= languages + 1;
}

// On cancel the answer is false and text is left untouched. The multilingual editor writes into
// the object itself, so the text is read back from it; the value window only returns a text, which
// the caller has to store.
bool TDictionaryComboFrm::AskText(TBasicDataObject* object, const QString& current, QString& text) const
{
  if (object && CanEditDictionary() && EntryEditor()) {
    if (!EntryEditor()(object)) return false;
    text = FirstPropertyText(*object);
    return true;
  }
  // Owns a window made for this one question and closes its life at the end of the method; an
  // existing ValueWnd is reused and not owned.
  std::unique_ptr<TValueWnd> own;
  TValueWnd* window = ValueWnd;
  if (window == nullptr) {
    own = std::make_unique<TValueWnd>(this->window());
    window = own.get();
  }
  window->SetValue(current);
  if (window->ShowModal() != mrOk) return false;
  text = window->GetValue();
  return true;
}

bool TDictionaryComboFrm::NewEntry(TBasicDataObject*& object, QString& text)
{
  object = nullptr;
  if (CanEditDictionary() && EntryEditor()) {
    std::unique_ptr<TBasicDataObject> made(CreateDataObject(FList->TypeId, false));
    // When the editor is cancelled, made destroys the new object and the list has not seen it.
    if (!made || !AskText(made.get(), QString(), text)) return false;
    object = made.release();
    FList->AddItem(object);
    return true;
  }
  return AskText(nullptr, QString(), text);
}

bool TDictionaryComboFrm::EditEntry(TDictionaryItem* entry, QString& text)
{
  if (!AskText(entry->Source, entry->Text, text)) return false;
  // The condition repeats the one in AskText: where the editor ran, the object already holds its
  // texts. Both must be changed together.
  if (entry->Source && !(CanEditDictionary() && EntryEditor())) SetFirstPropertyText(*entry->Source, text);
  return true;
}

void TDictionaryComboFrm::SBAddClick()
{
  if (!FList) return;
  TBasicDataObject* object = nullptr;
  QString text;
  if (!NewEntry(object, text)) return;
  // A new entry has key 0, so GetSelectedKey answers 0 for it just as for the empty entry.
  TDictionaryItem* entry = AddEntry(*FDictionary, 0, text, FTextColumn);
  // After the value window there is no object yet; the multilingual editor's object is already in
  // the list, and adding another would store the entry twice.
  if (object == nullptr) object = FList->AddNewItem();
  if (object) {
    object->Inserted = true;
    SetFirstPropertyText(*object, text);
    entry->Source = object;
  }
  AddItem(*CBDictionary, entry);
  ShowListText();
  if (CBDictionary->currentIndex() < 0) SyncValueEdit();
  UpdateControls();
}

void TDictionaryComboFrm::SBEditClick()
{
  const int index = CBDictionary->currentIndex();
  TDictionaryItem* entry = EntryAt(*CBDictionary, index);
  QString text;
  if (entry == nullptr || !EditEntry(entry, text)) return;
  // EditEntry has taken care of the object; the entry and the item hold their own copies of the
  // text and are updated here.
  entry->Text = text;
  CBDictionary->setItemText(index, text);
  CBDictionary->setCurrentIndex(index);
  ShowListText();
}

void TDictionaryComboFrm::SBDeleteClick()
{
  DeleteSelectedEntry();
}

void TDictionaryComboFrm::CBDictionarySelect()
{
  // A choice by the user replaces any text kept from a failed search. The handler runs last, so it
  // sees the new text and button states.
  FUnmatchedText.clear();
  ShowListText();
  UpdateControls();
  if (OnChange) OnChange(this, this);
}

void TDictionaryComboFrm::focusInEvent(QFocusEvent* event)
{
  QFrame::focusInEvent(event);
  FrameEnter();
}

void TDictionaryComboFrm::FrameEnter()
{
  // In free-text mode the combo box is hidden and the value box takes the focus instead.
  if (CBDictionary->isVisible() && CBDictionary->isEnabled())
    CBDictionary->setFocus();
  else if (EValue->isEnabled())
    EValue->setFocus();
}
