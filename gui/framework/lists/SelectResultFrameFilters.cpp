// TSelectResultFrame: column filters, header filters, the search link and the
// saved state of the header filters.
#include "gui/framework/lists/SelectResultFrame.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/GuiTalvero.h"
#include "foundation/NumberParsing.h"
#include "gui/framework/lists/ListHeaderMultifilterWnd.h"
#include "gui/framework/lists/ListSearch.h"
#include "gui/framework/lists/internal/SelectResultModel.h"
#include "gui/framework/windows/WaitCursor.h"
#include "platform/Textmorf.h"

#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableView>
#include <QXmlStreamReader>

#include <algorithm>

// ---- Filtering -------------------------------------------------------------

void TSelectResultFrame::FilterRows()
{
  FRows.clear();
  const TSelectResult* result = Result();
  if (result == nullptr) return;
  // Windows do not change while the rows are walked: ask once who is on.
  std::vector<TListFilter*> active;
  for (TListFilter* filter : FFilters) {
    if (filter->FWnd == nullptr || !filter->FWnd->IsFilterOn()) continue;
    // Filters compare display texts: every record needs its own first.
    FormatColumnTexts(filter->FColumn);
    filter->Prepare();
    active.push_back(filter);
  }
  // The prepared values go whatever happens.
  const std::unique_ptr<std::vector<TListFilter*>, void (*)(std::vector<TListFilter*>*)> release(
      &active, [](std::vector<TListFilter*>* filters) {
        for (TListFilter* filter : *filters) filter->Release();
      });
  FRows.reserve(static_cast<std::size_t>(result->GetRecordCount()));
  for (int r = 0; r < result->GetRecordCount(); ++r) {
    TSelectRecord* record = result->GetRecord(static_cast<unsigned>(r));
    bool passes = true;
    int any = -1;
    int one = -1;
    for (const TListFilter* filter : active) {
      const bool matches = filter->Matches(*record);
      if (filter->FGroup == 1) {
        if (any < 0) any = 0;
        if (matches) ++any;
      } else if (filter->FGroup == 2) {
        if (one < 0) one = 0;
        if (matches) ++one;
      } else if (filter->FGroup == 0 && !matches) {
        passes = false;
        break;
      }
    }
    if (passes && (one == -1 || one == 1) && (any == -1 || any >= 1)) FRows.push_back(record);
  }
}

void TSelectResultFrame::FiltersChanged()
{
  TWaitCursor wait;
  FLoading = true;
  FModel->BeginReset();
  try {
    FilterRows();
  } catch (...) {
    FLoading = false;
    FModel->EndReset();
    throw;
  }
  FLoading = false;
  SortRows();
  FModel->EndReset();
  NumberRows();
  PositionHeaderFilters();
  UpdateSums();
  UpdateFilteredOutNote();
  DoRowsChanged();
}

void TSelectResultFrame::UpdateFilteredOutNote()
{
  const TSelectResult* result = Result();
  const int hidden = result != nullptr ? result->GetRecordCount() : 0;
  const bool show = FRows.empty() && hidden > 0;
  if (show)
    LFilteredOut->setText(
        VRT_LngStrW("SELECTRESULTFRAMEMESSAGES", "FilteredOut", QString::number(hidden)));
  LFilteredOut->setVisible(show);
}

// ---- Filters ---------------------------------------------------------------

TListFilter* TSelectResultFrame::NewFilter(std::int32_t columnId, std::int32_t valueKind,
                                           TListFilterBaseFrame* window, std::int32_t mode)
{
  auto* filter = new TListFilter;
  filter->FWnd = window;
  filter->FKind = valueKind;
  filter->FColumn = columnId;
  filter->FGroup = mode;
  const TSelectResult* result = Result();
  filter->FColumnIndex = result != nullptr ? result->IndexOfColumn(columnId) : -1;
  return filter;
}

void TSelectResultFrame::AddFilter(std::int32_t columnId, std::int32_t valueKind, TListFilterBaseFrame* window,
                                   std::int32_t mode)
{
  if (window == nullptr) return;
  TListFilter* filter = NewFilter(columnId, valueKind, window, mode);
  window->FFilter = filter;
  window->FOnChange = [this](QObject*) { FiltersChanged(); };
  FFilters.push_back(filter);
  // An owner may destroy its window first: the filter then passes over it.
  // The handler reaches this filter only, and is cut before the filter goes.
  filter->FWndGone = connect(window, &QObject::destroyed, this, [filter] { filter->FWnd = nullptr; });
}

void TSelectResultFrame::RemoveFilter(std::int32_t columnId)
{
  const auto found = std::find_if(FFilters.begin(), FFilters.end(),
                                  [columnId](const TListFilter* f) { return f->FColumn == columnId; });
  if (found == FFilters.end()) return;
  TListFilter* filter = *found;
  FFilters.erase(found);
  DetachFilter(filter);
}

void TSelectResultFrame::DetachFilter(TListFilter* filter)
{
  if (IsHeaderFilter(filter)) {
    FreeHeaderFilter(filter);
    return;
  }
  UnbindWindow(filter);
  delete filter;
}

void TSelectResultFrame::UnbindWindow(TListFilter* filter)
{
  disconnect(filter->FWndGone);
  if (filter->FWnd == nullptr) return;
  filter->FWnd->FOnChange = nullptr;
  filter->FWnd->FFilter = nullptr;
}

void TSelectResultFrame::AddHeaderFilter(std::int32_t columnId)
{
  auto* window = new TListHeaderMultifilterWnd(nullptr);
  // Values are made of display texts.
  window->FBeforeCollect = [this, columnId] { FormatColumnTexts(columnId); };
  AddFilter(columnId, 0, window, 0);
}

void TSelectResultFrame::FreeHeaderFilter(TListFilter* filter)
{
  if (filter == nullptr) return;
  // Nothing of the frame hears the window go: the filter goes right after.
  UnbindWindow(filter);
  delete filter->FWnd;
  delete filter;
}

bool TSelectResultFrame::IsHeaderFilter(const TListFilter* filter) const
{
  return filter != nullptr && qobject_cast<TListHeaderMultifilterWnd*>(filter->FWnd) != nullptr;
}

bool TSelectResultFrame::HasHeaderFilter(std::int32_t columnId) const
{
  const auto id = static_cast<unsigned>(columnId);
  return FHeaderFilters && !FNoHeaderFilterColumns.Contains(id) && !FHiddenColumns.Contains(id) &&
         !(columnId == FIdColumn && !FShowIdColumn);
}

bool TSelectResultFrame::HeaderFilterExists(std::int32_t columnId) const
{
  return FindHeaderFilter(columnId) != nullptr;
}

TListFilter* TSelectResultFrame::FindHeaderFilter(std::int32_t columnId) const
{
  for (TListFilter* filter : FFilters)
    if (filter->FColumn == columnId && IsHeaderFilter(filter)) return filter;
  return nullptr;
}

TListFilter* TSelectResultFrame::FindFilterByColumn(std::int32_t columnId) const
{
  for (TListFilter* filter : FFilters)
    if (filter->FColumn == columnId) return filter;
  return nullptr;
}

int TSelectResultFrame::GetHeaderFilterCount() const
{
  return static_cast<int>(std::count_if(FFilters.begin(), FFilters.end(),
                                        [this](const TListFilter* f) { return IsHeaderFilter(f); }));
}

TListFilter* TSelectResultFrame::GetHeaderFilter(int n) const
{
  for (TListFilter* filter : FFilters)
    if (IsHeaderFilter(filter) && n-- == 0) return filter;
  return nullptr;
}

void TSelectResultFrame::SyncHeaderFilters()
{
  const TSelectResult* result = Result();
  if (result != nullptr) {
    for (int i = 0; i < result->GetColumnCount(); ++i) {
      const std::int32_t id = result->GetColumnSymbol(static_cast<unsigned>(i));
      if (HasHeaderFilter(id) && !HeaderFilterExists(id)) AddHeaderFilter(id);
    }
  }
  for (auto it = FFilters.begin(); it != FFilters.end();) {
    TListFilter* filter = *it;
    const bool inResult = result != nullptr && result->IndexOfColumn(filter->FColumn) >= 0;
    if (IsHeaderFilter(filter) && (!inResult || !HasHeaderFilter(filter->FColumn))) {
      it = FFilters.erase(it);
      FreeHeaderFilter(filter);
    } else {
      ++it;
    }
  }
}

void TSelectResultFrame::BindFilters()
{
  const TSelectResult* result = Result();
  if (result == nullptr) return;
  // Panel windows take their values now, and values are made of display texts.
  for (const TListFilter* filter : FFilters)
    if (!IsHeaderFilter(filter))
      FormatColumnTexts(filter->FValueColumn != 0 ? filter->FValueColumn : filter->FColumn);
  for (TListFilter* filter : FFilters) {
    filter->FColumnIndex = result->IndexOfColumn(filter->FColumn);
    if (filter->FWnd == nullptr) continue;
    filter->FWnd->LoadColumnValues(*result, filter->FValueColumn != 0 ? filter->FValueColumn : filter->FColumn);
    const QString title =
        filter->FColumnIndex >= 0 ? result->GetColumnAlias(static_cast<unsigned>(filter->FColumnIndex)) : QString();
    filter->FWnd->SetDescription(title + u':');
  }
}

void TSelectResultFrame::PositionHeaderFilters()
{
  if (!FHeaderFilters || FLoading) return;
  QHeaderView* header = List->horizontalHeader();
  for (int i = 0; i < static_cast<int>(FColumnIds.size()); ++i) {
    const TListFilter* filter = FindHeaderFilter(FColumnIds[static_cast<std::size_t>(i)]);
    if (filter == nullptr) continue;
    QWidget* window = filter->FWnd;
    if (window->parentWidget() != header->viewport()) window->setParent(header->viewport());
    window->move(header->sectionViewportPosition(i) + 1, (header->height() - window->height()) / 2);
    window->show();
  }
}

QString TSelectResultFrame::ColumnCaption(int column) const
{
  const TSelectResult* result = Result();
  const int position = ResultColumnOf(column);
  if (result == nullptr || position < 0) return {};
  QString title = result->GetColumnAlias(static_cast<unsigned>(position));
  if (FWordPerLineCaptions) title.replace(u' ', u'\n');
  const TListFilter* filter = FindHeaderFilter(FColumnIds[static_cast<std::size_t>(column)]);
  if (filter == nullptr) return title;
  const QFontMetrics metrics(List->horizontalHeader()->font());
  const int space = metrics.horizontalAdvance(u' ');
  if (space <= 0) return title;
  // The caption starts right of the filter's button, which sits one pixel
  // in from the section's edge, on any screen.
  const int count = (filter->FWnd->width() + 1 + space - 1) / space;
  return QString(count, u' ') + title;
}

// ---- Operations on every window ---------------------------------------------

void TSelectResultFrame::ClearFilters()
{
  for (TListFilter* filter : FFilters)
    if (filter->FWnd != nullptr) filter->FWnd->SetFilterOn(false);
}

void TSelectResultFrame::ResetFilters()
{
  for (TListFilter* filter : FFilters)
    if (filter->FWnd != nullptr) filter->FWnd->ClearValue();
}

void TSelectResultFrame::SetColumnFilter(std::int32_t columnId, const QString& value, bool on)
{
  // A window's change event may re-filter; the list of filters stays.
  const std::vector<TListFilter*> filters = FFilters;
  for (TListFilter* filter : filters) {
    if (filter->FColumn != columnId || filter->FWnd == nullptr) continue;
    filter->FWnd->SetFilterOn(on);
    if (on) filter->FWnd->SetValue(value);
  }
}

void TSelectResultFrame::SetColumnFilterReadOnly(std::int32_t columnId, bool readOnly)
{
  for (TListFilter* filter : FFilters)
    if (filter->FColumn == columnId && filter->FWnd != nullptr) filter->FWnd->SetReadOnly(readOnly);
}

// ---- Search ----------------------------------------------------------------

void TSelectResultFrame::SetSearchFrame(TListSearchFrame* searchFrame, bool enabled)
{
  FSearchFrame = searchFrame;
  FSearch->FSearchFrame = searchFrame;
  if (searchFrame != nullptr) searchFrame->FSearch = FSearch.get();
  FSearchEnabled = enabled;
}

// ---- Saved state of the header filters -----------------------------------------

QByteArray TSelectResultFrame::WriteFilterState() const
{
  QStringList lines{QStringLiteral("<filters>")};
  for (const TListFilter* filter : FFilters) {
    if (!IsHeaderFilter(filter)) continue;
    const TListFilterBaseFrame* window = filter->FWnd;
    const int accepted = window->GetValueCount();
    const int excluded = window->GetExcludedValueCount();
    const bool positive = excluded >= accepted;
    lines << QStringLiteral("<filter column=\"%1\" rows=\"%2\" positive=\"%3\" >")
                 .arg(filter->FColumn)
                 .arg(accepted + excluded)
                 .arg(positive ? 1 : 0);
    const int count = positive ? accepted : excluded;
    for (int i = 0; i < count; ++i) {
      const QString value = positive ? window->GetValue(i) : window->GetExcludedValue(i);
      lines << QStringLiteral("<value>") + FilterEntitiesIn_2(value, 0) + QStringLiteral("</value>");
    }
    lines << QStringLiteral("</filter>");
  }
  lines << QStringLiteral("</filters>");
  return lines.join(QStringLiteral("\r\n")).toUtf8();
}

namespace {

struct TSavedFilter {
  std::int32_t Column = 0;
  int Rows = 0;
  bool Positive = false;
  QStringList Values;
};

// The saved filters of a state text; false when the text is no well-formed
// document with a root element.
bool ParseFilterState(const QByteArray& text, std::vector<TSavedFilter>& saved)
{
  QXmlStreamReader reader(text);
  if (!reader.readNextStartElement()) return false;
  while (reader.readNextStartElement()) {
    const QXmlStreamAttributes attributes = reader.attributes();
    const bool complete = attributes.hasAttribute(QStringLiteral("column")) &&
                          attributes.hasAttribute(QStringLiteral("rows")) &&
                          attributes.hasAttribute(QStringLiteral("positive"));
    TSavedFilter filter;
    if (complete) {
      filter.Column = SafeStrToInt(attributes.value(QStringLiteral("column")).toString());
      filter.Rows = SafeStrToInt(attributes.value(QStringLiteral("rows")).toString());
      filter.Positive = SafeStrToInt(attributes.value(QStringLiteral("positive")).toString()) != 0;
    }
    while (reader.readNextStartElement())
      filter.Values << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    if (complete) saved.push_back(std::move(filter));
  }
  // Read to the end: a fault anywhere makes the whole text unreadable.
  while (!reader.atEnd()) reader.readNext();
  return !reader.hasError();
}

}  // namespace

void TSelectResultFrame::ReadFilterState(const QByteArray& text)
{
  std::vector<TSavedFilter> saved;
  if (!ParseFilterState(text, saved)) return;
  for (const TSavedFilter& entry : saved) {
    if (entry.Rows < entry.Values.size()) continue;
    TListFilter* filter = FindFilterByColumn(entry.Column);
    if (auto* window = filter != nullptr ? qobject_cast<TListHeaderMultifilterWnd*>(filter->FWnd) : nullptr)
      window->RestoreState(entry.Values, entry.Rows, entry.Positive);
  }
  FiltersChanged();
}
