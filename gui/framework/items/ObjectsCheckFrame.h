#pragma once
// TObjectsCheckFrame: the item frame for lists in which the user works on
// checked rows. Its buttons move the one checked row up or down (by value
// exchange, as every move of the base) and delete the checked rows; checked
// rows are coloured, the others striped; an optional search panel finds rows
// whose object matches a phrase in a chosen field, checking the row found.
// The owner decides what a match is (OnSearchRow); without that test
// nothing ever matches.
//
// The search runs with FUpdating set, so the check marks it sets neither
// reach the owner's OnValueChanged nor reset the search; any later change by
// the user (a check mark, an edit, an add, a delete, a new phrase or field)
// resets it.
#include "gui/framework/items/ObjectsFrame.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TObjectsCheckFrame : public TObjectsFrame {
  Q_OBJECT
public:
  struct TSearchField {
    std::int32_t Id = 0;  // handed to the owner's match test
    QString Caption;
  };
  using TSearchRowEvent = std::function<void(TObjectsCheckFrame* Sender, TBasicDataObject* Object,
                                             std::int32_t SearchField, const QString& Phrase, bool& Match)>;

  explicit TObjectsCheckFrame(QWidget* parent = nullptr);
  ~TObjectsCheckFrame() override;

  void DoValueChanged(TSmartListItem* AItem, int AIndex) override;
  void DoObjectAdded(TBasicDataObject* AObject) override;
  void DoObjectsChanged() override;
  void RefreshRows() override;

  // --- added, in slot order
  // Enables the buttons by the check marks and colours every row.
  virtual void UpdateButtons();
  virtual void MultiCheckHandler();
  // A negative index stands for the row's own.
  virtual void GetRowColor(TSmartListItem* AItem, int AIndex);
  virtual void SetShowSearch(bool value);
  virtual bool GetShowSearch() const { return FShowSearch; }
  virtual void FillSearchFields();
  virtual bool RowMatchesSearch(TSmartListItem* AItem);
  // Id of the chosen search field; 0 when none is chosen.
  virtual std::int32_t GetSearchField() const;
  virtual void SelectSearchField(std::int32_t AId);
  virtual void UpdateSearchControls();
  virtual void ResetSearch();
  virtual void UncheckAll();
  // Shown at the next FillSearchFields.
  virtual void AddSearchField(std::int32_t AId, const QString& ACaption);
  virtual void ClearSearchFields();

  // The background of checked rows, and of rows with an even index; odd
  // rows get the base colour a little darker.
  static QColor DefaultCheckedColor() { return QColor(251, 224, 117); }
  static QColor DarkenColor(const QColor& color, int amount);
  TSmartListItem* LastFound() const { return FLastFound; }

  QToolButton* BUp = nullptr;
  QToolButton* BDown = nullptr;
  QToolButton* BDelete = nullptr;
  QFrame* SearchPanel = nullptr;
  QLabel* LSearchField = nullptr;
  QComboBox* CBSearchField = nullptr;
  QLineEdit* ESearchPhrase = nullptr;
  QToolButton* SBSearchItem = nullptr;
  QToolButton* SBSearchNextItem = nullptr;

  TNotifyEvent OnMultiCheck;
  TSearchRowEvent OnSearchRow;
  QColor FCheckedColor = DefaultCheckedColor();
  QColor FBaseColor = Qt::white;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BUpClick();
  void BDownClick();
  void BDeleteClick();
  void SBSearchItemClick();
  void SBSearchNextItemClick();
  void ESearchPhraseChange();
  void CBSearchFieldSelect();
  // Checks the row found, shows it and remembers it.
  void MarkFound(TSmartListItem* AItem);

  std::vector<TSearchField> FSearchFields;
  bool FShowSearch = false;
  TSmartListItem* FLastFound = nullptr;
};
