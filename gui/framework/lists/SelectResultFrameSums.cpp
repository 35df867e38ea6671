// TSelectResultFrame: the sum panel, column sums and the rows written as
// separated text.
#include "gui/framework/lists/SelectResultFrame.h"

#include "datacore/SelectQuery.h"
#include "datacore/SelectResult.h"
#include "foundation/DateTimeText.h"
#include "foundation/DisplayTexts.h"
#include "foundation/FormatSettings.h"
#include "foundation/GuiTalvero.h"
#include "foundation/NumberParsing.h"
#include "foundation/StorageTexts.h"
#include "gui/framework/lists/SumCells.h"
#include "gui/framework/lists/internal/ColumnTypes.h"
#include "gui/framework/windows/WaitCursor.h"
#include "platform/Textmorf.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

TSelectResultFrame::TSumCell::~TSumCell()
{
  delete FPanel;
}

// ---- Sum panel ---------------------------------------------------------------

void TSelectResultFrame::CreateSumPanel()
{
  FSumCells.clear();
  SumPanel->setVisible(FShowSums);
  const TSelectResult* result = Result();
  if (!FShowSums || result == nullptr) return;
  QFont font = GetListFont();
  font.setBold(true);
  SumCaption->setFont(font);
  for (int i = 0; i < result->GetColumnCount(); ++i) {
    if (!IsShownColumn(i)) continue;
    const auto index = static_cast<unsigned>(i);
    const std::int32_t type = result->GetColumnType(index);
    const std::int32_t id = result->GetColumnSymbol(index);
    if (type < 0 || type > 12 || !FSumTypes.test(static_cast<std::size_t>(type))) continue;
    if (!FSumColumns.Contains(0) && !FSumColumns.Contains(static_cast<unsigned>(id))) continue;
    auto cell = std::make_unique<TSumCell>();
    cell->FPanel = new QLabel(SumPanel);
    cell->FPanel->setObjectName(QStringLiteral("SumCell%1").arg(id));
    cell->FPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cell->FPanel->setFont(font);
    cell->FColumnId = static_cast<std::uint32_t>(id);
    cell->FColumnType = static_cast<std::uint32_t>(type);
    FSumCells.push_back(std::move(cell));
  }
}

void TSelectResultFrame::UpdateSumPanel()
{
  if (!FShowSums || FLoading) return;
  SumPanel->setVisible(GetRecordCount() > 0);
  if (GetRecordCount() == 0) return;
  const QHeaderView* header = List->horizontalHeader();
  // The caption takes the room from the first column to the first sum cell.
  int captionLeft = 0;
  int captionRight = -1;
  for (int i = 0; i < static_cast<int>(FColumnIds.size()); ++i) {
    const auto id = static_cast<std::uint32_t>(FColumnIds[static_cast<std::size_t>(i)]);
    // The list's viewport position of the section, in the panel's coordinates,
    // so the cells follow horizontal scrolling.
    const int x = List->viewport()->mapTo(this, QPoint(header->sectionViewportPosition(i), 0)).x() -
                  SumPanel->geometry().left();
    if (i == 0) captionLeft = x;
    const auto found = std::find_if(FSumCells.begin(), FSumCells.end(),
                                    [id](const std::unique_ptr<TSumCell>& c) { return c->FColumnId == id; });
    if (found == FSumCells.end()) continue;
    if (captionRight < 0) captionRight = x;
    QLabel* panel = (*found)->FPanel;
    const TColumnAlignment alignment = FAlignments.size() == FColumnIds.size()
                                           ? FAlignments[static_cast<std::size_t>(i)]
                                           : TColumnAlignment::taLeftJustify;
    const QString text = panel->text().trimmed();
    switch (alignment) {
    case TColumnAlignment::taLeftJustify:
      panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      panel->setText(u' ' + text);
      break;
    case TColumnAlignment::taRightJustify:
      panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      panel->setText(text + u' ');
      break;
    case TColumnAlignment::taCenter:
      panel->setAlignment(Qt::AlignCenter);
      panel->setText(text);
      break;
    }
    PlaceSumCell(*List->horizontalHeader(), i, *panel, x, SumPanel->height());
    panel->show();
  }
  // Scrolled to the right, the caption keeps to the panel's left edge rather
  // than leave with the first column; where it has no room, the cells'
  // hints say what they sum.
  captionLeft = std::max(captionLeft, 0);
  const QMargins margins = SumCaption->contentsMargins();
  const int room = captionRight - captionLeft;
  const bool fits = captionRight >= 0 && SumCaption->fontMetrics().horizontalAdvance(SumCaption->text()) +
                                                 margins.left() + margins.right() <= room;
  if (fits) SumCaption->setGeometry(captionLeft, 0, room, SumPanel->height());
  SumCaption->setVisible(fits);
}

// A bookkeeper reads the row under a list as the list's total: so it is,
// unless several rows are selected, and then the caption says so.
void TSelectResultFrame::UpdateSums()
{
  const bool selectedOnly = GetSelectedCount() > 1;
  const QString caption = VRT_LngStrW("SELECTRESULTFRAMEMESSAGES", selectedOnly ? "SumSelected" : "SumAll");
  SumCaption->setText(caption);
  bool compute = true;
  if (FOnCanSum) FOnCanSum(this, compute);
  for (const auto& cell : FSumCells) cell->FPanel->setToolTip(caption);
  if (!compute) {
    for (const auto& cell : FSumCells) cell->FPanel->setText(QStringLiteral("-"));
  } else if (!FSumCells.empty()) {
    std::unique_ptr<TWaitCursor> wait;
    if (selectedOnly) wait = std::make_unique<TWaitCursor>();
    for (const auto& cell : FSumCells) cell->FPanel->setText(CellSumText(*cell, selectedOnly));
  }
  UpdateSumPanel();
}

QString TSelectResultFrame::CellSumText(const TSumCell& cell, bool selectedOnly)
{
  bool show = true;
  if (FOnShowSum) FOnShowSum(this, static_cast<std::int32_t>(cell.FColumnId), show);
  if (!show) return QStringLiteral("-");
  const Currency total = GetColumnSum(static_cast<std::int32_t>(cell.FColumnId), selectedOnly);
  switch (cell.FColumnType) {
  case ctCurrency:
    return QString::fromUtf8(CurrToDisplayStr(total, 2, true, false));
  case ctDouble:
    return QString::fromUtf8(FloatToDisplayStr(total.ToDouble(), 2, true, false));
  case ctInteger:
  case ctUnsigned:
    return QString::number(total.Raw() / Currency::Scale);
  default:
    return {};
  }
}

QString TSelectResultFrame::SumText(std::int32_t columnId, bool selectedOnly)
{
  const auto found = std::find_if(FSumCells.begin(), FSumCells.end(), [columnId](const std::unique_ptr<TSumCell>& c) {
    return c->FColumnId == static_cast<std::uint32_t>(columnId);
  });
  if (found == FSumCells.end()) return {};
  bool compute = true;
  if (FOnCanSum) FOnCanSum(this, compute);
  return compute ? CellSumText(**found, selectedOnly) : QStringLiteral("-");
}

// ---- Sums and text output ------------------------------------------------------

namespace {

// The amount of a stored number text ("-1234.5", "1E-5"), to 4 decimals,
// the last rounded half to even; 0 for a text that is no number or no amount.
Currency StoredAmount(const QString& text)
{
  // The common form "-123.45" is read here; anything else (an exponent, more
  // than four decimals, blanks) by the full reader.
  const qsizetype size = text.size();
  if (size > 0 && size <= 14) {  // at most 14 digits: no overflow below
    qsizetype i = text[0] == u'-' ? 1 : 0;
    const bool negative = i == 1;
    std::int64_t raw = 0;
    int digits = 0;
    int decimals = -1;
    for (; i < size; ++i) {
      const char16_t c = text[i].unicode();
      if (c >= u'0' && c <= u'9') {
        raw = raw * 10 + (c - u'0');
        ++digits;
        if (decimals >= 0) ++decimals;
      } else if (c == u'.' && decimals < 0) {
        decimals = 0;
      } else {
        break;
      }
    }
    if (i == size && digits > 0 && decimals <= 4) {
      for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) raw *= 10;
      return Currency::FromRaw(negative ? -raw : raw);
    }
  }
  static const TFormatSettings storage = [] {
    TFormatSettings settings;
    settings.DecimalSeparator = u'.';
    settings.ThousandSeparator = QChar();
    return settings;
  }();
  Currency value;
  Currency::TryParse(text, storage, value);
  return value;
}

}  // namespace

Currency TSelectResultFrame::GetColumnSum(std::int32_t columnId, bool selectedOnly)
{
  const TSelectResult* result = Result();
  const int position = result != nullptr ? result->IndexOfColumn(columnId) : -1;
  if (position < 0) return Currency();
  std::vector<std::pair<int, int>> ranges;
  if (selectedOnly) ranges = SelectedRowRanges();
  else if (!FRows.empty()) ranges.emplace_back(0, GetRecordCount() - 1);
  const bool wasSuspended = FFetchSuspended;
  FFetchSuspended = true;
  Currency total;
  try {
    for (const auto& [first, last] : ranges) {
      for (int row = first; row <= last; ++row) {
        // The values are read without unpacking the rows into cells.
        TSelectRecord* record = FRows[static_cast<std::size_t>(row)];
        if (position >= record->Count()) continue;
        bool include = true;
        if (FOnSumRow) FOnSumRow(this, record, include);
        if (include) total += StoredAmount(record->GetValue(static_cast<unsigned>(position)));
      }
    }
  } catch (...) {
    FFetchSuspended = wasSuspended;
    throw;
  }
  FFetchSuspended = wasSuspended;
  return total;
}

QByteArray TSelectResultFrame::FloatToText(double value, char decimalChar) const
{
  if (!std::isfinite(value)) return QByteArray();
  // The shortest digits that read back as the value, never with an exponent.
  QByteArray text = QByteArray::number(value, 'f', QLocale::FloatingPointShortest);
  if (text == "-0") text = "0";
  text.replace('.', decimalChar);
  return text;
}

namespace {

// One CSV line built in place: every value goes into the output's character
// set and onto the line through one reused buffer.
class TCsvLine {
public:
  TCsvLine(char separator, std::uint8_t code)
    : FSeparator(CSVSeparatorByte(QChar::fromLatin1(separator).unicode())), FCode(code)
  {
  }
  void AddText(QStringView text)
  {
    FValue.clear();
    AppendFromUnicode(FValue, text, FCode);
    AddBytes(FValue);
  }
  // An 8-bit text read as Latin-1, as a number's text is.
  void AddLatin1(const QByteArray& text)
  {
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return byte != 0 && byte < 0x80;
    });
    if (ascii) AddBytes(text);
    else AddText(QString::fromLatin1(text));
  }
  // The finished line; the next value starts a new one.
  QByteArray Take()
  {
    // A zero separator ends the 8-bit line after its first value.
    if (FSeparator == '\0' && FLine.contains('\0')) FLine.truncate(FLine.indexOf('\0'));
    QByteArray line = std::move(FLine);
    FLine = QByteArray();
    FLine.reserve(line.size() + 64);
    FFirst = true;
    return line;
  }

private:
  void AddBytes(const QByteArray& value)
  {
    if (!FFirst) FLine.append(FSeparator);
    FFirst = false;
    CSVAppendValue(FLine, std::string_view(value.constData(), static_cast<std::size_t>(value.size())), FSeparator);
  }

  const char FSeparator;
  const std::uint8_t FCode;
  QByteArray FLine;
  QByteArray FValue;
  bool FFirst = true;
};

}  // namespace

void TSelectResultFrame::WriteRowsAsText(QList<QByteArray>& lines, const TSelectResultFrameCsvSettings& settings)
{
  TSelectResult* result = Result();
  if (result == nullptr) return;
  std::vector<unsigned> columns;
  for (int i = 0; i < result->GetColumnCount(); ++i) {
    const auto id = static_cast<unsigned>(result->GetColumnSymbol(static_cast<unsigned>(i)));
    if (settings.FColumns.IsEmpty() || settings.FColumns.Contains(id))
      columns.push_back(static_cast<unsigned>(i));
  }
  TCsvLine line(settings.FSeparator, static_cast<std::uint8_t>(settings.FCharset));
  if (settings.FHeaderRow) {
    for (unsigned column : columns) line.AddText(result->GetColumnAlias(column));
    lines.append(line.Take());
  }
  const TDateTimeFormat dateFormat(QString::fromLatin1(settings.FDateFormat));
  const TDateTimeFormat timeFormat(QStringLiteral("hh:nn:ss.zzz"));
  QString text;  // a date's or time's text, its buffer reused
  const bool wasSuspended = FFetchSuspended;
  FFetchSuspended = true;
  std::vector<int> types;
  for (unsigned column : columns) types.push_back(result->GetColumnType(column));
  lines.reserve(lines.size() + GetRecordCount());
  for (int row = 0; row < GetRecordCount(); ++row) {
    if (settings.FSelectedOnly && !IsRowSelected(row)) continue;
    TSelectRecord* record = FRows[static_cast<std::size_t>(row)];
    // The typed columns are written from the stored values, the others as
    // the list shows them; neither unpacks a row the list has not shown.
    const int count = record->Count();
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const unsigned column = columns[k];
      if (static_cast<int>(column) >= count) {
        line.AddText({});
        continue;
      }
      switch (types[k]) {
      case ctDouble:
      case ctCurrency: {
        // A cell without a value stays empty, as the list shows it.
        const QString stored = record->GetValue(column);
        if (stored.isEmpty()) {
          line.AddText({});
        } else {
          line.AddLatin1(FloatToText(DbStrToFloat(stored), settings.FDecimalChar));
        }
        break;
      }
      case ctDateTime:
      case ctDate:
      case ctTime: {
        const int type = types[k];
        const QString stored = record->GetValue(column);
        const TDateTime value = type == ctTime ? DbStrToTime(stored) : DbStrToDateTime(stored);
        text.clear();
        if (value != 0) {
          if (type != ctTime) dateFormat.AppendTo(text, value);
          if (type == ctDateTime) text += u' ';
          if (type != ctDate) timeFormat.AppendTo(text, value);
        }
        line.AddText(text);
        break;
      }
      case ctBoolean:
        line.AddLatin1(SafeStrToInt(record->GetValue(column)) != 0 ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
        break;
      default:
        line.AddText(ExportCellText(record, static_cast<int>(column)));
        break;
      }
    }
    lines.append(line.Take());
  }
  FFetchSuspended = wasSuspended;
}
