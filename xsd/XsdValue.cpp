#include "xsd/XsdValue.h"

#include "foundation/StrUtils.h"
#include "platform/RegEx.h"
#include "xsd/XmlText.h"
#include "xsd/XsdAtom.h"
#include "xsd/XsdStructure.h"
#include "xsd/internal/XsdNodePool.h"

#include <mutex>
#include <stdexcept>
#include <vector>

EXsdInvalidValueFormat::EXsdInvalidValueFormat() : Exception(QStringLiteral("Invalid value format")) {}

EXsdValueOutOfRange::EXsdValueOutOfRange() : Exception(QStringLiteral("Value out of range")) {}

TXsdEnumeratedItem::TXsdEnumeratedItem(const TMultiVar& value, const QString& description)
    : FValue(value), FDescription(description)
{
}

bool TXsdFacets::MatchPattern(QStringView text, QStringList* groups) const
{
  if (FPattern.isEmpty())
    return true;
  if (!FCompiledOnce || FCompiledFrom != FPattern) {
    FCompiled = Platform::TRegEx::Get(FPattern, Platform::TRegEx::NoOptions);
    FCompiledFrom = FPattern;
    FCompiledOnce = true;
  }
  if (!FCompiled)
    return false;
  QStringList local;
  QStringList& found = groups ? *groups : local;
  found.clear();
  return FCompiled->Match(text, &found) && found.value(0).size() == text.size();
}

// Hands out and takes back the numbers of FacetsPages. A number comes back
// when its facets are destroyed (a value's private copy, mostly) and is
// handed out again.
class TXsdValue::TFacetsTable {
public:
  static constexpr std::uint32_t PageSize = FacetsPageSize;
  static constexpr std::uint32_t PageCount = FacetsPageCount;

  std::uint16_t NumberOf(const TXsdFacets& facets, std::atomic<std::uint16_t>& number)
  {
    std::lock_guard<std::mutex> lock(FMutex);
    if (const std::uint16_t known = number.load(std::memory_order_relaxed))
      return known;
    std::uint16_t given;
    if (!FReturned.empty()) {
      given = FReturned.back();
      FReturned.pop_back();
    } else {
      if (FNext >= PageCount * PageSize)
        throw std::length_error("too many schema facets in use");
      given = std::uint16_t(FNext++);
      auto& page = FacetsPages[given / PageSize];
      if (!page.load(std::memory_order_relaxed))
        page.store(new std::atomic<const TXsdFacets*>[PageSize](), std::memory_order_release);
    }
    FacetsPages[given / PageSize].load(std::memory_order_relaxed)[given % PageSize].store(
        &facets, std::memory_order_release);
    number.store(given, std::memory_order_release);
    return given;
  }

  void Forget(std::atomic<std::uint16_t>& number)
  {
    std::lock_guard<std::mutex> lock(FMutex);
    const std::uint16_t given = number.exchange(0, std::memory_order_relaxed);
    if (given == 0)
      return;
    FacetsPages[given / PageSize].load(std::memory_order_relaxed)[given % PageSize].store(
        nullptr, std::memory_order_release);
    FReturned.push_back(given);
  }

private:
  std::mutex FMutex;
  std::uint32_t FNext = 1;
  std::vector<std::uint16_t> FReturned;
};

// Never destroyed: the types' facets are statics, and some are destroyed
// after any table would be.
TXsdValue::TFacetsTable& TXsdValue::FacetsInUse()
{
  static auto* table = new TFacetsTable;
  return *table;
}

TXsdFacets::~TXsdFacets()
{
  if (FNumber.Value.load(std::memory_order_acquire) != 0)
    TXsdValue::FacetsInUse().Forget(FNumber.Value);
}

std::atomic<std::atomic<const TXsdFacets*>*> TXsdValue::FacetsPages[TXsdValue::FacetsPageCount] = {};

TXsdValue::TXsdValue(TXsdAtom* owner, const TXsdFacets& typeFacets)
    : FWord(reinterpret_cast<std::uintptr_t>(owner))
{
  static_assert(sizeof(std::uintptr_t) == sizeof(std::uint64_t), "a value keeps a 64-bit address");
  if ((FWord & ~OwnerMask) != 0)
    throw std::runtime_error("schema value owner beyond the value's address range");
  SetFacets(&typeFacets, false);
}

TXsdValue::~TXsdValue()
{
  if (OwnsFacets())
    delete &Facets();
}

void* TXsdValue::operator new(std::size_t size)
{
  return XsdNodePool::Allocate(size);
}

void TXsdValue::operator delete(void* value, std::size_t size)
{
  XsdNodePool::Release(value, size);
}

void TXsdValue::SetFacets(const TXsdFacets* facets, bool owned)
{
  std::uint64_t number = facets->FNumber.Value.load(std::memory_order_acquire);
  if (number == 0)
    number = FacetsInUse().NumberOf(*facets, facets->FNumber.Value);
  FWord = (number << FacetsShift) | (FWord & OwnerMask) | (owned ? OwnsFacetsFlag : 0) | (FWord & AssignedFlag);
}

void TXsdValue::UseTypeFacets(const TXsdFacets& facets)
{
  if (OwnsFacets())
    delete &Facets();
  SetFacets(&facets, false);
}

TXsdFacets& TXsdValue::EditFacets()
{
  if (!OwnsFacets())
    SetFacets(new TXsdFacets(Facets()), true);
  return const_cast<TXsdFacets&>(Facets());
}

void TXsdValue::Store(const TMultiVar& value)
{
  StoreValue(value);
  FWord |= AssignedFlag;
}

bool TXsdValue::RouteError(const QString& text)
{
  TXsdAtom* owner = GetOwner();
  TXsdStructure* structure = owner ? owner->GetStructure() : nullptr;
  return structure && !structure->ReportValueError(this, text);
}

void TXsdValue::RaiseInvalidFormat(const QString& text)
{
  if (!RouteError(text))
    throw EXsdInvalidValueFormat();
}

void TXsdValue::RaiseOutOfRange(const QString& text)
{
  if (!RouteError(text))
    throw EXsdValueOutOfRange();
}

void TXsdValue::CheckLength(QString& text)
{
  const TXsdFacets& facets = Facets();
  if (text.size() < facets.FMinLength)
    RaiseInvalidFormat(text);
  if (facets.FMaxLength > 0 && text.size() > facets.FMaxLength) {
    if (facets.FAutoCorrect)
      text.truncate(facets.FMaxLength);
    else
      RaiseInvalidFormat(text);
  }
}

void TXsdValue::ApplyWhiteSpace(QString& text)
{
  if (!text.contains(u'\r') && !text.contains(u'\n'))
    return;
  if (!Facets().FAutoCorrect)
    RaiseInvalidFormat(text);
  text = ReplaceLineBreaks(text, QStringLiteral(" "));
}

void TXsdValue::CheckPattern(const QString& text)
{
  if (!Facets().MatchPattern(text))
    RaiseInvalidFormat(text);
}

bool TXsdValue::InEnumeration(const TMultiVar& candidate) const
{
  const auto& items = Facets().FEnumeration;
  if (items.empty())
    return true;
  for (const TXsdEnumeratedItem& item : items)
    if (candidate == item.FValue)
      return true;
  return false;
}

void TXsdValue::CheckValue(const TMultiVar& candidate)
{
  if (!InEnumeration(candidate))
    RaiseOutOfRange(candidate.AsString());
}

int TXsdValue::GetEnumerationCount() const
{
  return int(Facets().FEnumeration.size());
}

const TXsdEnumeratedItem& TXsdValue::GetEnumerationItem(int index) const
{
  return Facets().FEnumeration[size_t(index)];
}

void TXsdValue::AddEnumerationItem(const TMultiVar& value, const QString& description)
{
  EditFacets().FEnumeration.emplace_back(value, description);
}

bool TXsdValue::SetText(const QString& text)
{
  if (Facets().FFixed)
    return false;
  ParseText(text);
  return true;
}

QString TXsdValue::GetText() const
{
  return FormatValue(GetValue());
}

void TXsdValue::AppendText(std::string& out) const
{
  XmlText::AppendValue(out, GetText());
}

bool TXsdValue::SetValue(const TMultiVar& value)
{
  if (Facets().FFixed)
    return false;
  ConvertValue(value);
  return true;
}

bool TXsdValue::AssignValue(const TMultiVar& value)
{
  if (Facets().FFixed)
    return false;
  return SetValue(value);
}

void TXsdValue::CheckStoredValue()
{
}
