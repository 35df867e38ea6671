#include "gui/framework/lists/ListFilter.h"

#include "datacore/SelectResult.h"
#include "gui/framework/lists/internal/ColumnTypes.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "foundation/TextOrder.h"

#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

enum : std::int32_t { fkText = 0, fkInteger = 1, fkFloat = 2, fkBoolean = 3, fkDate = 4, fkDateRange = 23 };

bool IsDateColumn(std::int32_t type)
{
  return type == ctDateTime || type == ctDate || type == ctTime;
}

}  // namespace

QString FilterRowText(const QString& stored, const QString& display, std::int32_t kind, std::int32_t columnType)
{
  if (kind == fkText && !IsDateColumn(columnType) && !display.isEmpty()) return display;
  return stored;
}

// ---- TListFilterBaseFrame ----------------------------------------------------

TListFilterBaseFrame::TListFilterBaseFrame(QWidget* parent)
  : QWidget(parent)
{
}

void TListFilterBaseFrame::DoChange()
{
  if (FOnChange) FOnChange(this);
}

void TListFilterBaseFrame::CollectColumnValues(const TSelectResult& result, std::int32_t columnId,
                                               QStringList& list) const
{
  list.clear();
  const int position = result.IndexOfColumn(columnId);
  if (position < 0) return;
  const std::int32_t type = result.GetColumnType(static_cast<unsigned>(position));
  const bool stored = (FFilter != nullptr && FFilter->FKind != fkText) || IsDateColumn(type);
  // Distinct values first (the first spelling of a value wins), then only
  // those are put in alphabetical order: a column holds far fewer distinct
  // values than rows.
  QSet<QString> seen;
  seen.reserve(result.GetRecordCount());
  std::vector<std::pair<QString, QString>> values;  // lower-cased, as found
  values.reserve(static_cast<std::size_t>(result.GetRecordCount()));
  for (int r = 0; r < result.GetRecordCount(); ++r) {
    const TSelectField* field = result.GetRecord(static_cast<unsigned>(r))->GetField(static_cast<unsigned>(position));
    if (field == nullptr) continue;
    QString text = stored || field->DisplayText.isEmpty() ? field->Value.trimmed() : field->DisplayText;
    QString lower = text.toLower();
    if (seen.contains(lower)) continue;
    seen.insert(lower);
    values.emplace_back(std::move(lower), std::move(text));
  }
  SortByTextOrder(values.begin(), values.end(), [](const auto& value) { return QStringView(value.first); });
  list.reserve(static_cast<qsizetype>(values.size()));
  for (auto& value : values) list.append(std::move(value.second));
}

// ---- TListFilter -------------------------------------------------------------

bool TListFilter::Matches(const TSelectRecord& record) const
{
  if (FColumnIndex < 0) return true;
  const TSelectField* field = record.GetField(static_cast<unsigned>(FColumnIndex));
  if (field == nullptr) return MatchesText(QString());
  const std::int32_t type =
      record.Result != nullptr ? record.Result->GetColumnType(static_cast<unsigned>(FColumnIndex)) : 0;
  return MatchesText(FilterRowText(field->Value, field->DisplayText, FKind, type));
}

bool TListFilter::Equals(const QString& rowText, const QString& value, bool partial) const
{
  switch (FKind) {
  case fkBoolean:
    return (SafeStrToInt(rowText) != 0) == (SafeStrToInt(value) != 0);
  case fkInteger:
    return SafeStrToInt(rowText) == SafeStrToInt(value);
  case fkFloat:
    return DbStrToFloat(rowText) == DbStrToFloat(value);
  case fkDate:
    return DbStrToDate(rowText) == DbStrToDate(value);
  case fkText:
    if (!partial) return rowText == value.toLower();
    return MatchesPart(rowText, FWnd->FValuesLowerCase ? value : value.toLower());
  default:
    return false;
  }
}

bool TListFilter::MatchesPart(const QString& rowText, const QString& value) const
{
  switch (FWnd->FTextMatchMode) {
  case 0:
    return !value.isEmpty() && rowText.contains(value);
  case 1:
    return rowText.startsWith(value);
  case 2:
    return rowText.endsWith(value);
  case 3: {
    const QStringList lines = rowText.split(QRegularExpression(QStringLiteral("[\r\n]")));
    return lines.contains(value);
  }
  default:
    return false;
  }
}

void TListFilter::Prepare()
{
  Release();
  if (FWnd == nullptr || FKind != fkText) return;
  FValueCount = FWnd->GetValueCount();
  FExclusionTest =
      FWnd->FHasExcludedValues && FWnd->FAllowExclusionTest && FWnd->GetExcludedValueCount() < FValueCount;
  if (FExclusionTest) {
    for (int i = 0; i < FWnd->GetExcludedValueCount(); ++i) FLowerExcluded.insert(FWnd->GetExcludedValue(i).toLower());
  } else if (!FWnd->FPartialMatch) {
    for (int i = 0; i < FValueCount; ++i) FLowerValues.insert(FWnd->GetValue(i).toLower());
  } else {
    // Partial matching walks the values, each lower-cased once.
    for (int i = 0; i < FValueCount; ++i) {
      const QString value = FWnd->GetValue(i);
      FPartValues.append(FWnd->FValuesLowerCase ? value : value.toLower());
    }
    FPreparedPart = true;
    return;
  }
  // A few whole values are walked instead of looked up, so that a row's
  // text needs no lower-cased copy.
  const QSet<QString>& whole = FExclusionTest ? FLowerExcluded : FLowerValues;
  if (whole.size() <= 8) FFewWholeValues = QStringList(whole.begin(), whole.end());
  FPrepared = true;
}

void TListFilter::Release()
{
  FPrepared = false;
  FFewWholeValues.clear();
  FPreparedPart = false;
  FPartValues.clear();
  FLowerValues.clear();
  FLowerExcluded.clear();
}

bool TListFilter::MatchesText(const QString& text) const
{
  if (FWnd == nullptr) return true;
  if (FPreparedPart && FWnd->FTextMatchMode >= 0 && FWnd->FTextMatchMode <= 2) {
    // Compared with the values by Unicode case folding, without a lower-cased
    // copy of every row text.
    for (const QString& value : FPartValues) {
      switch (FWnd->FTextMatchMode) {
      case 0:
        if (!value.isEmpty() && text.contains(value, Qt::CaseInsensitive)) return true;
        break;
      case 1:
        if (text.startsWith(value, Qt::CaseInsensitive)) return true;
        break;
      default:
        if (text.endsWith(value, Qt::CaseInsensitive)) return true;
        break;
      }
    }
    return false;
  }
  if (FPrepared && !FFewWholeValues.isEmpty()) {
    bool found = false;
    for (const QString& value : FFewWholeValues)
      if (text.compare(value, Qt::CaseInsensitive) == 0) found = true;
    return FExclusionTest ? !found : found;
  }
  const QString rowText = text.toLower();
  if (FPrepared) {
    return FExclusionTest ? !FLowerExcluded.contains(rowText) : FLowerValues.contains(rowText);
  }
  if (FPreparedPart) {
    for (const QString& value : FPartValues)
      if (MatchesPart(rowText, value)) return true;
    return false;
  }
  const int n = FWnd->GetValueCount();
  if (n >= 2 && FKind == fkDateRange) {
    TDateTime a = DbStrToDate(FWnd->GetValue(0));
    TDateTime b = DbStrToDate(FWnd->GetValue(1));
    if (a > b) std::swap(a, b);
    const TDateTime date = DbStrToDate(rowText);
    return a <= date && date <= b;
  }
  if (n >= 2 && (FKind == 21 || FKind == 22 || FKind == 24 || FKind == 25)) return false;
  if (FWnd->FHasExcludedValues && FWnd->FAllowExclusionTest && FWnd->GetExcludedValueCount() < n) {
    // Fewer values left out than taken: a row passes unless it holds one of
    // the left-out values.
    for (int i = 0; i < FWnd->GetExcludedValueCount(); ++i)
      if (Equals(rowText, FWnd->GetExcludedValue(i), false)) return false;
    return true;
  }
  for (int i = 0; i < n; ++i)
    if (Equals(rowText, FWnd->GetValue(i), FWnd->FPartialMatch)) return true;
  return false;
}
