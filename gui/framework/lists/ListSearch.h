#pragma once
// The list search: TListSearchFrame, the search panel of list windows
// (column choice, phrase, find and find next), and TListSearch, the search
// state a result frame owns, which links the frame's shown rows with the
// panel. A search walks the shown rows downwards from a start row and selects
// the first whose text in the chosen column contains the phrase, ignoring
// letter case; it never wraps around to the top.
#include "datacore/LargeSet.h"

#include <QFrame>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TListSearchFrame;
class TSelectRecord;
class TSelectResult;
class TSelectResultFrame;

class TListSearch {
public:
  explicit TListSearch(TSelectResultFrame* resultFrame) : FResultFrame(resultFrame) {}

  // Selects the first matching row from row `first` on; false when none.
  virtual bool FindFrom(unsigned first);
  virtual bool FindFirst();
  // Continues after the first selected row; false without a selected row.
  virtual bool FindNext();
  // Whether the record's text at the column position contains the phrase
  // (lower-cased already); an empty phrase matches nothing.
  virtual bool Matches(TSelectRecord* record, int columnIndex, const QString& phrase) const;

  TSelectResultFrame* FResultFrame = nullptr;
  // The panel the phrase and column come from; null once it is gone (the
  // panel and the result frame belong to one window and go in either order).
  QPointer<TListSearchFrame> FSearchFrame;
};

class TListSearchFrame : public QFrame {
  Q_OBJECT
public:
  struct TColumn {
    std::int32_t Id = 0;
    QString Caption;
  };

  explicit TListSearchFrame(QWidget* parent = nullptr);

  virtual QString GetPhrase() const;
  // The chosen column's id; 0 when none is chosen.
  virtual std::int32_t GetColumnId() const;
  virtual void UpdateButtons();
  virtual void Find();
  virtual void FindNext();
  virtual void AddColumn(std::int32_t id, const QString& caption);
  virtual bool HasColumn(std::int32_t id) const;
  // The next search starts at the first row.
  virtual void ResetSearch();
  // Offers the text columns of the result that are not left out, keeping the
  // chosen column when it is still there.
  virtual void FillColumns(const TSelectResult& result, const TLargeSet<unsigned int, 0, 4096>& leftOut);
  bool Found() const { return FFound; }

  QComboBox* CBColumn = nullptr;
  QLabel* LColumn = nullptr;
  QLineEdit* EPhrase = nullptr;
  QLabel* LPhrase = nullptr;
  QToolButton* BFind = nullptr;
  QToolButton* BNext = nullptr;

  TListSearch* FSearch = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::vector<TColumn> FColumns;
  bool FFound = false;
};
