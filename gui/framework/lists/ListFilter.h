#pragma once
// Column filters of the result list: TListFilterBaseFrame, the base of every
// filter window (the user's choice of values and the questions asked about
// it), and TListFilter, the link the result frame makes between one result
// column and one filter window, which decides whether a record passes.
//
// A filter window is owned by whoever created it (a list window's panel, or
// the result frame for a header filter); a TListFilter is owned by the result
// frame and never owns its window. Nothing here throws or shows a message:
// texts that are no number or date read as 0.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class TListFilter;
class TSelectRecord;
class TSelectResult;

class TListFilterBaseFrame : public QWidget {
  Q_OBJECT
public:
  using TNotifyEvent = std::function<void(QObject* sender)>;

  explicit TListFilterBaseFrame(QWidget* parent = nullptr);

  // True while the window's choice is in force; a window that is off is
  // passed over by the list.
  virtual bool IsFilterOn() const = 0;
  virtual void SetFilterOn(bool on) = 0;
  // The values of the current choice (numbers as decimal text, dates as
  // "yyyy-mm-dd").
  virtual int GetValueCount() const = 0;
  virtual QString GetValue(int index) const = 0;
  // Values the choice leaves out (the unticked values of multi-value windows).
  virtual int GetExcludedValueCount() const = 0;
  virtual QString GetExcludedValue(int index) const = 0;
  // Every distinct value of the column once, letter case ignored, in
  // alphabetical order; empty when the result lacks the column. Reads the kind
  // of the window's filter: the window must be attached.
  virtual void CollectColumnValues(const TSelectResult& result, std::int32_t columnId, QStringList& list) const;
  virtual void SetReadOnly(bool readOnly) = 0;
  virtual QString GetDescription() const = 0;
  virtual void SetDescription(const QString& text) = 0;
  // Refreshes the offered values from a new result.
  virtual void LoadColumnValues(const TSelectResult& result, std::int32_t columnId) = 0;
  // Makes the text the choice; most windows then fire FOnChange.
  virtual void SetValue(const QString& text) = 0;
  // Removes the choice where there is one to remove; fires nothing.
  virtual void ClearValue() = 0;

  // Fired whenever the choice changes in a way that must re-filter the list;
  // set by the result frame that attaches the window.
  TNotifyEvent FOnChange;
  bool FReadOnly = false;
  // Text values match a part of the row text (by FTextMatchMode): 0 contains,
  // 1 starts with, 2 ends with, 3 equals one line of the row text.
  bool FPartialMatch = false;
  // The window keeps excluded values beside its values.
  bool FHasExcludedValues = false;
  bool FAllowExclusionTest = true;
  std::int32_t FTextMatchMode = 0;
  // The values are lower-case already.
  bool FValuesLowerCase = false;
  // The filter the window is attached to; set by the result frame.
  TListFilter* FFilter = nullptr;

protected:
  void DoChange();
};

class TListFilter {
public:
  virtual ~TListFilter() = default;
  // Whether the record passes the window's current choice. A filter without
  // a column in the current result passes every record.
  virtual bool Matches(const TSelectRecord& record) const;
  // The comparison of a row text with the window's values.
  bool MatchesText(const QString& text) const;
  // Takes the window's values once before many records are matched: text
  // values compared whole are then looked up instead of walked, and values
  // matched in part are lower-cased once. Release drops them; the window must
  // not change in between.
  void Prepare();
  void Release();

  TListFilterBaseFrame* FWnd = nullptr;
  // How values compare: 0 text ignoring case, 1 whole numbers, 2 decimal
  // numbers, 3 yes/no, 4 dates, 23 date range; any other kind never equals.
  std::int32_t FKind = 0;
  std::int32_t FColumn = 0;
  // The column whose values fill the window's choice; 0: FColumn.
  std::int32_t FValueColumn = 0;
  // Position of FColumn in the current result; -1 when it lacks the column.
  std::int32_t FColumnIndex = -1;
  // 0 required, 1 one of a group of alternatives, 2 exactly one of a group.
  std::int32_t FGroup = 0;
  // The result frame's handler of the window's end (which clears FWnd);
  // the frame cuts it before it frees the filter.
  QMetaObject::Connection FWndGone;

private:
  bool Equals(const QString& rowText, const QString& value, bool partial) const;
  bool MatchesPart(const QString& rowText, const QString& value) const;

  bool FPrepared = false;
  int FValueCount = 0;
  bool FExclusionTest = false;
  // Lower-cased values, resp. excluded values, for whole-text comparison.
  QSet<QString> FLowerValues;
  QSet<QString> FLowerExcluded;
  // Lower-cased values matched in part, when prepared; and the few values
  // compared whole, kept as a list too, when there are few enough to walk.
  QStringList FPartValues;
  QStringList FFewWholeValues;
  bool FPreparedPart = false;
};

// The text a filter examines in a field: the display text for a text filter
// on a column that is no date, date-time or time and has one, else the
// stored text.
QString FilterRowText(const QString& stored, const QString& display, std::int32_t kind, std::int32_t columnType);
