#pragma once
// TMultiLingualDictionaryEditWnd: edits the texts of one dictionary entry,
// one row for the default text and one per language registered for public
// dictionaries. The entry's first property holds the default text; each
// language's text sits in the entry's property at the language's position
// (counted from 1). The dictionary combo frame opens it to add or edit an
// entry: it sets FEntry, calls LoadEntry, shows the window and, on OK, calls
// StoreEntry. Cancel asks before it drops changed texts (TAsksBeforeDropping).
//
// Ownership: the window owns its rows (FLanguageRows, made anew by every
// LoadEntry); the entry is the caller's. Nothing here throws.
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/frames/DictionaryComboFrm.h"

#include <memory>

class QPushButton;
class TBasicDataObject;
class TBasicObjectList;
class TMultiLingualDictionaryEditFrame;

class TMultiLingualDictionaryEditWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TMultiLingualDictionaryEditWnd(QWidget* parent = nullptr);
  ~TMultiLingualDictionaryEditWnd() override;

  void OnBeforeShellLoad() override {}
  void OnShellLoaded() override {}

  // Rows from FEntry's texts, shown in the frame.
  virtual void LoadEntry();
  // The rows' texts (trimmed) back into FEntry; nothing without rows.
  virtual void StoreEntry();

  TMultiLingualDictionaryEditFrame* MultiLingualDictionaryEditFrame = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

  std::unique_ptr<TBasicObjectList> FLanguageRows;
  TBasicDataObject* FEntry = nullptr;  // the caller's

protected:
  void FormShow() override;
  void FormActivate() override;

private:
  void CreateComponents();
  void ConnectEvents();
  void BOKClick();
  void BCancelClick();
};

// The entry editor of the dictionary combo frames over the window: true when
// the user confirmed, with the texts stored into the entry.
TDictionaryEntryEditor MultiLingualDictionaryEntryEditor(TMultiLingualDictionaryEditWnd& window);
