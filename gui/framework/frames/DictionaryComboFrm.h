#pragma once
// TDictionaryComboFrm: a drop-down list of dictionary entries (a key and a
// text each), loaded by the frame's own query (a stored query by number, or
// the two result columns of key and text), from a dictionary, or from an
// object list; it answers the key or the text of the chosen entry. With
// FEditable its three buttons add, edit and delete entries: an entry's text
// is edited per language when the entry's class keeps a text per language
// and a multilingual editor is installed, else as one text in the value
// window. Additions, edits and deletions reach the objects of FList, which
// SaveEntries stores.
//
// Ownership: the frame owns FDictionary, and FList unless it is the caller's
// list (AttachList), which must then outlive the frame or be detached. The
// combo box items carry the entries. The loads pass on the store's errors
// (EDatabaseError); nothing else throws.
#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class TBasicDataObject;
class TBasicObjectList;
class TDictionary;
class TDictionaryItem;
class TSelectQuery;

// Edits the texts of a dictionary object per language (the multilingual
// entry window); true when confirmed with the values stored into the object.
// The program installs it as FrameworkHooks().EditDictionaryEntry; without
// one, entries are edited as one text.
using TDictionaryEntryEditor = std::function<bool(TBasicDataObject* object)>;

class TDictionaryComboFrm : public QFrame {
  Q_OBJECT
public:
  using TChangeEvent = std::function<void(TDictionaryComboFrm* sender, TDictionaryComboFrm* frame)>;

  explicit TDictionaryComboFrm(QWidget* parent = nullptr);
  ~TDictionaryComboFrm() override;

  // Chooses the first entry with the key; without one, the empty entry when
  // the list has it, else nothing.
  virtual void SelectByKey(std::int32_t key);
  // 0 when nothing or the empty entry is chosen.
  virtual std::int32_t GetSelectedKey() const;
  virtual int GetItemCount() const;
  // Empty when nothing or the empty entry is chosen.
  virtual QString GetText() const;
  // Shows or hides the add, edit and delete buttons.
  virtual void SetEditable(bool value);
  // Chooses the first entry with exactly the text; without one, the empty
  // entry (and no text) when the list has it, else nothing, the text kept
  // as the list's text. Nothing for an attached list.
  virtual void SelectByText(const QString& text);
  virtual void UpdateControls();
  virtual void SetSorted(bool value);
  virtual bool GetSorted() const;
  // The stored query's number, or the two columns when it is 0.
  virtual void PrepareQuery(TSelectQuery& query) const;
  virtual int GetItemIndex() const;
  virtual void SetItemIndex(int index);
  virtual void SetEmptyCaption(const QString& text);
  // Display style: the chosen entry's text in a read-only box instead of the
  // list.
  virtual void SetFreeText(bool value);
  virtual bool IsFreeText() const;
  // Chooses the first item (none in an empty list) and shows its text.
  virtual void SyncValueEdit();
  // Entries are edited per language: languages are registered, there is a
  // list, and its objects keep a default text and one text per language.
  virtual bool CanEditDictionary() const;
  // Asks for a new entry's text; object is set when the multilingual editor
  // made the new object (then owned by FList).
  virtual bool NewEntry(TBasicDataObject*& object, QString& text);
  virtual bool EditEntry(TDictionaryItem* entry, QString& text);
  virtual void LoadFromList(const TDictionary& dictionary);
  // Item type 0: the frame's query by PrepareQuery; else a list of that type
  // loaded by FQueryId.
  virtual void LoadFromDatabase(std::uint16_t itemType);
  // Entries from the list's objects, not linked to them.
  virtual void SetDictionary(const TBasicObjectList& list);
  // Entries from the caller's list, linked to its objects.
  virtual bool AttachList(TBasicObjectList* list);
  virtual void DetachList();
  virtual void SaveEntries();
  virtual void RevertEntries();
  virtual void ResetDictionary(std::uint16_t itemType);
  // Null when the list is attached or an entry has the key.
  virtual TDictionaryItem* AddKeyedEntry(std::int32_t key, const QString& text);
  virtual void DeleteEntryByKey(std::int32_t key);
  virtual void DeleteEntry(TDictionaryItem* entry);
  virtual void DeleteSelectedEntry();
  // The frame, then its controls.
  virtual void SetEnabled(bool value);

  void SetKeyColumn(std::int32_t value) { FKeyColumn = value; }
  void SetTextColumn(std::int32_t value) { FTextColumn = value; }
  void SetQueryId(std::int32_t value) { FQueryId = value; }
  void SetHasEmptyEntry(bool value) { FHasEmptyEntry = value; }
  const TDictionary* Dictionary() const { return FDictionary.get(); }
  TBasicObjectList* List() const { return FList; }
  // The text the list shows: the chosen item's, or the text kept by
  // SelectByText.
  QString ListText() const;

  QComboBox* CBDictionary = nullptr;
  QLineEdit* EValue = nullptr;
  QToolButton* SBAdd = nullptr;
  QToolButton* SBEdit = nullptr;
  QToolButton* SBDelete = nullptr;
  TChangeEvent OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  void CBDictionarySelect();
  void SBAddClick();
  void SBEditClick();
  void SBDeleteClick();
  void FrameEnter();
  // Empties the list (the empty entry first, when it has one) and lists the
  // dictionary's entries.
  void FillCombo();
  void ReplaceDictionary(std::unique_ptr<TDictionary> dictionary);
  // Drops FList when the frame owns it.
  void DropList();
  void ShowListText();
  TDictionaryItem* ChosenEntry() const;
  // The text the value window or the multilingual editor gives, or nothing.
  bool AskText(TBasicDataObject* object, const QString& current, QString& text) const;

  bool FEditable = false;
  std::unique_ptr<TDictionary> FDictionary;
  TBasicObjectList* FList = nullptr;
  std::unique_ptr<TBasicObjectList> FOwnedList;
  std::int32_t FKeyColumn = 0;
  std::int32_t FTextColumn = 0;
  std::int32_t FQueryId = 0;
  bool FHasEmptyEntry = false;
  QString FEmptyCaption;
  bool FAttached = false;
  bool FSorted = false;
  QString FUnmatchedText;
};
