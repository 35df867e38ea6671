#include "printing/vat7/DeclarationScript.h"

#include "foundation/DisplayTexts.h"
#include "foundation/StrUtils.h"
#include "platform/AnsiCodePage.h"
#include "printing/PrinterService.h"
#include "printing/PrintoutText.h"

#include <algorithm>
#include <cstdint>

namespace {

// The template's lines as texts. The resource reader gives each byte as one
// character of the 8-bit code page; the templates are UTF-8, and the output
// lines are texts that the printing service writes out as UTF-8, so the bytes
// are taken back and read as UTF-8. A missing template, or one of blank lines
// only, would give a document without its form: that is an error.
void LoadTemplate(int resId, QStringList& lines)
{
  lines.clear();
  if (resId > 0 && resId <= 0xFFFF)
    LoadStringsFromRCDataId(lines, std::uint16_t(resId));
  bool blank = true;
  for (QString& line : lines) {
    line = QString::fromUtf8(Platform::UnicodeToAnsi(line));
    blank = blank && line.trimmed().isEmpty();
  }
  if (blank)
    throw EDeclarationPrintout(DeclarationPrintoutMessage("MissingTemplate", {QString::number(resId)}));
}

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The digits of `line` from `at`; the index after them.
qsizetype SkipDigits(QStringView line, qsizetype at)
{
  while (at < line.size() && IsDigit(line[at]))
    ++at;
  return at;
}

}  // namespace

// ---- Texts ------------------------------------------------------------------------------

QString DeclarationPrintoutText(const char* key)
{
  return PrintoutText(DeclarationPrintoutSection, key);
}

QString DeclarationPrintoutMessage(const char* key, const QStringList& args)
{
  // The arguments go with the key: the translation library answers a text
  // holding "%s" only together with them. A language without the text still
  // names the fault.
  const QString text = PrintoutText(DeclarationPrintoutSection, key, args);
  return text.isEmpty() ? (QString::fromLatin1(key) + QLatin1Char(' ') + args.join(QLatin1Char(' '))).trimmed() : text;
}

// ---- TDeclarationScript ---------------------------------------------------------------

TDeclarationScript::TDeclarationScript() = default;
TDeclarationScript::~TDeclarationScript() = default;

void TDeclarationScript::CheckSources() const {}

void TDeclarationScript::Make(QStringList& output)
{
  output.clear();
  FOutput = &output;
  CheckSources();
  Printer().SetOrientation(TPrinterOrientation::poPortrait);
  SetMetrics();
  FMarginLeft = FMarginTop = FMarginRight = FMarginBottom = 0;
  FFontName = QStringLiteral("Arial");
  LoadTemplate(FClassSheetResId, FStyles);
  GenerateHeader();
  QStringList body;
  LoadTemplate(FBodyResId, body);
  // One Make, one set of pairs: pairs left by an earlier Make would win over
  // the new ones.
  FValues.clear();
  BuildValues();
  const TPlaceholderFiller filler(FValues);
  for (QString& line : body)
    filler.Fill(line);
  output.append(body);
  GenerateFooter();
}

void TDeclarationScript::AddValue(const QString& placeholder, const QString& value)
{
  FValues.emplace_back(placeholder, value);
}

void TDeclarationScript::AddCells(int group, const QString& source, int count)
{
  AppendCells(FValues, group, source, count);
}

void AppendCells(std::vector<TDeclarationValue>& values, int group, const QString& source, int count)
{
  for (int cell = 1; cell <= count; ++cell)
    values.emplace_back(QStringLiteral("#%1.%2#").arg(group).arg(cell), CellText(source, cell));
}

// ---- Placeholders -------------------------------------------------------------------------

qsizetype FindPlaceholder(QStringView line, qsizetype from, qsizetype& length)
{
  for (qsizetype at = line.indexOf(u'#', from); at >= 0; at = line.indexOf(u'#', at + 1)) {
    qsizetype end = SkipDigits(line, at + 1);
    if (end == at + 1)
      continue;
    if (end < line.size() && line[end] == u'.') {
      const qsizetype cellEnd = SkipDigits(line, end + 1);
      if (cellEnd == end + 1)
        continue;
      end = cellEnd;
    }
    if (end < line.size() && line[end] == u'#') {
      length = end + 1 - at;
      return at;
    }
  }
  length = 0;
  return -1;
}

TPlaceholderFiller::TPlaceholderFiller(const std::vector<TDeclarationValue>& values)
{
  FMarkup.reserve(qsizetype(values.size()));
  for (const TDeclarationValue& value : values) {
    if (!FMarkup.contains(value.Placeholder()))
      FMarkup.insert(value.Placeholder(), QString::fromUtf8(StrForRender(value.Value())));
  }
}

void TPlaceholderFiller::Fill(QString& line) const
{
  qsizetype length = 0;
  qsizetype at = FindPlaceholder(line, 0, length);
  if (at < 0)
    return;
  QString result;
  result.reserve(line.size());
  qsizetype copied = 0;
  while (at >= 0) {
    const auto found = FMarkup.constFind(line.sliced(at, length));
    if (found != FMarkup.cend()) {
      result += QStringView(line).sliced(copied, at - copied);
      result += found.value();
      copied = at + length;
    }
    at = FindPlaceholder(line, at + length, length);
  }
  result += QStringView(line).sliced(copied);
  line = result;
}

// ---- Value formats -----------------------------------------------------------------------------

QString WholeAmountText(Currency value, const TFormatSettings& settings)
{
  const std::int64_t raw = value.Raw();
  std::int64_t whole = raw / Currency::Scale;
  const std::int64_t rest = raw % Currency::Scale;
  if (rest >= Currency::Scale / 2)
    ++whole;
  else if (rest <= -Currency::Scale / 2)
    --whole;
  // The magnitude as unsigned, which also holds that of the lowest amount.
  std::uint64_t magnitude = whole < 0 ? std::uint64_t(0) - std::uint64_t(whole) : std::uint64_t(whole);
  const QChar separator = settings.ThousandSeparator.isNull() ? QChar(u' ') : settings.ThousandSeparator;
  QString reversed;
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0)
      reversed += separator;
    reversed += QChar(u'0' + int(magnitude % 10));
    magnitude /= 10;
    ++digits;
  } while (magnitude != 0);
  if (whole < 0)
    reversed += u'-';
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

QString CheckMarkText(bool marked) { return marked ? QStringLiteral("X") : QString(); }

QString CellText(const QString& source, int cell)
{
  return cell >= 1 && cell <= source.size() ? QString(source.at(cell - 1)) : QString();
}

QString DecimalText(quint32 value) { return QString::number(value); }

QString TwoDigitText(quint32 value) { return PadLeft(DecimalText(value), u'0', 2); }

QString DateDigitsText(TDateTime date)
{
  int year = 0;
  int month = 0;
  int day = 0;
  DecodeDate(date, year, month, day);
  return QStringLiteral("%1%2%3")
      .arg(day, 2, 10, QLatin1Char('0'))
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(year, 4, 10, QLatin1Char('0'));
}

QString DisplayDateText(TDateTime date) { return DateToDisplayStr(date, false); }

QString TrimmedText(const QString& text)
{
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text.at(first) <= u' ')
    ++first;
  while (last > first && text.at(last - 1) <= u' ')
    --last;
  return text.sliced(first, last - first);
}
