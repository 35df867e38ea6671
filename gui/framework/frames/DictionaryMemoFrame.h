#pragma once
// TDictionaryMemoFrame: a multi-line remark with the saved texts of one
// category below it. The user inserts a saved text (replacing or appending),
// saves the current text as a new saved text, or deletes one; nothing is
// stored until the owner calls SaveDictionary, and RestoreDictionary takes
// back what was changed since BackupDictionary.
//
// Saved texts are stored objects of type 11: column 171 the id, 172 the
// category, 173 the text. The frame owns its dictionary and its backup; a
// combo box item carries its entry. LoadDictionary and SaveDictionary pass
// on the store's errors (EDatabaseError).
#include <QFrame>

#include <cstdint>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QPlainTextEdit;
class QToolButton;
class TDictionary;

class TDictionaryMemoFrame : public QFrame {
  Q_OBJECT
public:
  explicit TDictionaryMemoFrame(QWidget* parent = nullptr);
  ~TDictionaryMemoFrame() override;

  // Revert, append and delete are enabled while a saved text is chosen.
  virtual void UpdateButtons();
  // A saved text not marked deleted is exactly the text (case counts).
  virtual bool TextExists(const QString& text) const;
  // Both without leading and trailing blanks.
  virtual void SetText(const QString& text);
  virtual QString GetText() const;
  virtual void FillCombo();
  // The saved texts of the category, by the store's query 1.
  virtual void LoadDictionary();
  // Copies of the given dictionary's entries of the category.
  virtual void LoadDictionaryFrom(const TDictionary& dictionary);
  // Stores additions and deletions; nothing when there are none.
  virtual void SaveDictionary();
  virtual void BackupDictionary();
  // Back to the last backup; nothing without one.
  virtual void RestoreDictionary();

  std::int32_t GetCategory() const { return FCategory; }
  void SetCategory(std::int32_t value) { FCategory = value; }
  std::int32_t GetOwnerValue() const { return FOwnerValue; }
  void SetOwnerValue(std::int32_t value) { FOwnerValue = value; }
  const TDictionary* Dictionary() const { return FDictionary.get(); }
  // The row of the saved texts list and its buttons, for an owner that puts
  // a caption in front of the list.
  QHBoxLayout* SavedTextsRow() const { return FRow; }

  QPlainTextEdit* MText = nullptr;
  QComboBox* CBDictionary = nullptr;
  QToolButton* SBRevert = nullptr;
  QToolButton* SBAppend = nullptr;
  QToolButton* SBSave = nullptr;
  QToolButton* SBDelete = nullptr;

private:
  void CBDictionarySelect();
  void SBRevertClick();
  void SBAppendClick();
  void SBSaveClick();
  void SBDeleteClick();
  QString ChosenText() const;

  std::int32_t FCategory = 0;
  std::int32_t FOwnerValue = 0;
  std::unique_ptr<TDictionary> FDictionary;
  std::unique_ptr<TDictionary> FBackup;
  QHBoxLayout* FRow = nullptr;
};
