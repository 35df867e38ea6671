/*
 * Keeps an ordered list of numbering templates, stores it in an INI section by position, and works
 * out the next document number. NextSeqNo first resolves the date tokens in prefix and suffix,
 * then uses SeqNoMatchesTemplate to pick the stored numbers of that series and GetSeqNoCounter to
 * read their counters. Both take the text between prefix and suffix from Middle, so they agree on
 * where the counter lies. The numbering functions are static and use only their arguments, not the
 * list.
 */
#include "foundation/NumberingTemplates.h"

#include "foundation/IniFile.h"
#include "foundation/SettingsBase.h"

namespace {

// Index 0 with "Prefix" gives "Template0Prefix". Reordering the AddItem calls that fill a list
// would thus attach saved values to other templates.
QString KeyOf(int index, const char* what)
{
  return QStringLiteral("Template") + QString::number(index) + QLatin1String(what);
}

// What lies between prefix and suffix, by their lengths; empty when they
// overlap or meet.
QString Middle(const QString& seqNo, const QString& prefix, const QString& suffix)
{
  // For "INV/12/2024" with prefix "INV/" and suffix "/2024" this is 11 - 4 - 5 = 2, giving "12".
  // The sizes are signed, so an overlap yields a negative count that the next line catches.
  const qsizetype count = seqNo.size() - prefix.size() - suffix.size();
  if (count <= 0) return QString();
  return seqNo.mid(prefix.size(), count);
}

QString TwoDigits(int value)
{
  return value < 10 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

} // namespace

TSeqNoTemplate* TSeqNoTemplates::getPointer(int index) const
{
  // The lower bound matters for getLast, which passes -1 when the list is empty.
  if (index < 0 || index >= Count()) return nullptr;
  return FItems[static_cast<size_t>(index)].get();
}

TSeqNoTemplate* TSeqNoTemplates::FindByType(quint32 type) const
{
  for (const auto& item : FItems)
    if (item->DocumentType() == type) return item.get();
  return nullptr;
}

TSeqNoTemplate* TSeqNoTemplates::AddItem(quint32 docType, const QString& prefix, const QString& suffix,
                                         quint32 padding)
{
  auto item = std::make_unique<TSeqNoTemplate>();
  item->SetDocumentType(docType);
  item->SetPrefix(prefix);
  item->SetSuffix(suffix);
  item->SetPadding(padding);
  FItems.push_back(std::move(item));
  // The vector holds owning pointers, so the returned address stays valid when later additions
  // make it grow. Clear, or Copy into this list, destroys the template.
  return FItems.back().get();
}

void TSeqNoTemplates::Copy(const TSeqNoTemplates& src)
{
  // Without this check, copying a list to itself would clear the source before it is read.
  if (&src == this) return;
  FItems.clear();
  for (const auto& item : src.FItems) FItems.push_back(std::make_unique<TSeqNoTemplate>(*item));
}

void TSeqNoTemplates::SaveToIni(TMemIniFile& ini, const QString& section) const
{
  for (int i = 0; i < Count(); ++i) {
    const TSeqNoTemplate& t = *FItems[static_cast<size_t>(i)];
    ini.WriteString(section, KeyOf(i, "Prefix"), TAppSettingsBase::EncodeSpecialChars(t.Prefix()));
    ini.WriteString(section, KeyOf(i, "Suffix"), TAppSettingsBase::EncodeSpecialChars(t.Suffix()));
    ini.WriteInteger(section, KeyOf(i, "LPadding"), static_cast<qint32>(t.Padding()));
  }
}

void TSeqNoTemplates::LoadFromIni(const TMemIniFile& ini, const QString& section)
{
  for (int i = 0; i < Count(); ++i) {
    const QString prefixKey = KeyOf(i, "Prefix");
    const QString suffixKey = KeyOf(i, "Suffix");
    const QString paddingKey = KeyOf(i, "LPadding");
    // A template with an incomplete set of keys keeps all its present values, so a stored prefix
    // is never combined with an old suffix or padding.
    if (!ini.ValueExists(section, prefixKey) || !ini.ValueExists(section, suffixKey) ||
        !ini.ValueExists(section, paddingKey))
      continue;
    TSeqNoTemplate& t = *FItems[static_cast<size_t>(i)];
    t.SetPrefix(TAppSettingsBase::DecodeSpecialChars(
        ini.ReadString(section, prefixKey, TAppSettingsBase::EncodeSpecialChars(t.Prefix()))));
    t.SetSuffix(TAppSettingsBase::DecodeSpecialChars(
        ini.ReadString(section, suffixKey, TAppSettingsBase::EncodeSpecialChars(t.Suffix()))));
    const auto padding = static_cast<quint32>(ini.ReadInteger(section, paddingKey, static_cast<qint32>(t.Padding())));
    // A negative stored padding is covered by the upper bound: -1 turns into 4294967295 as
    // unsigned, which is above MaxPadding and so reads as 0.
    t.SetPadding(TAppSettingsBase::EnsureIntegralRange(padding, 0u, MaxPadding));
  }
}

QString TSeqNoTemplates::TranslateSeqNoTemplate(const QString& tmpl, TDateTime documentDate)
{
  int year = 0, month = 0, day = 0;
  DecodeDate(documentDate, year, month, day);
  const QString y4 = QString::number(year);
  const QString y2 = y4.mid(2, 2);
  const QString m = QString::number(month);
  const QString d = QString::number(day);
  const std::pair<const char*, QString> steps[] = {
      {"#RRRR#", y4}, {"#RR#", y2},           {"#YYYY#", y4}, {"#YY#", y2},
      {"#MM#", TwoDigits(month)}, {"#M#", m}, {"#DD#", TwoDigits(day)}, {"#D#", d},
  };
  QString result = tmpl;
  // Text outside the tokens is kept: "INV/#MM#/#YY#" for 5 March 2024 becomes "INV/03/24".
  for (const auto& [token, value] : steps) result.replace(QLatin1String(token), value, Qt::CaseInsensitive);
  return result;
}

bool TSeqNoTemplates::SeqNoMatchesTemplate(const QString& seqNo, const QString& prefix, const QString& suffix)
{
  if (!prefix.isEmpty() && !seqNo.startsWith(prefix, Qt::CaseSensitive)) return false;
  if (!suffix.isEmpty() && !seqNo.endsWith(suffix, Qt::CaseSensitive)) return false;
  // An empty middle passes the loop, so a number made of just prefix and suffix matches; its
  // counter then reads as 0.
  const QString middle = Middle(seqNo, prefix, suffix);
  for (const QChar c : middle)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

quint32 TSeqNoTemplates::GetSeqNoCounter(const QString& seqNo, const QString& prefix, const QString& suffix)
{
  quint64 value = 0;
  bool any = false;
  for (const QChar c : Middle(seqNo, prefix, suffix)) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
    any = true;
    value = value * 10 + static_cast<quint64>(c.unicode() - u'0');
    // Checking after each digit keeps the 64-bit value from overflowing, however long the digit
    // run is.
    if (value > 2147483647u) return 0;
  }
  return any ? static_cast<quint32>(value) : 0;
}

QString TSeqNoTemplates::NextSeqNo(const QString& prefixTemplate, const QString& suffixTemplate, quint32 padding,
                                   TDateTime documentDate, const QStringList& storedNumbers)
{
  // Stored numbers contain resolved text, so the tokens must be replaced before any comparison.
  const QString prefix = TranslateSeqNoTemplate(prefixTemplate, documentDate);
  const QString suffix = TranslateSeqNoTemplate(suffixTemplate, documentDate);
  quint64 highest = 0;
  for (const QString& number : storedNumbers) {
    if (number.trimmed().isEmpty() || !SeqNoMatchesTemplate(number, prefix, suffix)) continue;
    highest = std::max<quint64>(highest, GetSeqNoCounter(number, prefix, suffix));
  }
  // With no matching number, highest stays 0 and the series starts at 1. The 64-bit sum also lets
  // 2147483647 be followed by 2147483648 without wrapping.
  QString counter = QString::number(highest + 1);
  // Padding only widens: with a padding of 4, 13 becomes "0013", while 12345 stays whole.
  if (static_cast<quint32>(counter.size()) < padding)
    counter.prepend(QString(static_cast<qsizetype>(padding) - counter.size(), QLatin1Char('0')));
  return prefix + counter + suffix;
}

