/*
 * Holds the default font and margins of three layouts and moves them to and from an INI section.
 * Each constructor calls its own class's Reset, which fills all the fields through SetValues, so
 * an object has usable values before anything is read. LoadFromIni uses those current values as
 * fallbacks and then checks ranges, while SaveToIni writes the values as they stand. Prolifer
 * builds a fresh object of the same class through MakeCopy and assigns the source to it.
 */
#include "foundation/MySettingsLayouts.h"

#include "foundation/IniFile.h"
#include "foundation/SettingsBase.h"

namespace {

// SaveToIni and LoadFromIni share these names. Renaming one makes a value stored under the old
// name unreadable, and the load then keeps the current value.
const QString KeyFontName = QStringLiteral("FontName");
const QString KeyFontSize = QStringLiteral("FontSize");
const QString KeyMarginTop = QStringLiteral("MarginTop");
const QString KeyMarginLeft = QStringLiteral("MarginLeft");
const QString KeyMarginBottom = QStringLiteral("MarginBottom");
const QString KeyMarginRight = QStringLiteral("MarginRight");

constexpr qint32 LargestFontSize = 20;
constexpr qint32 LargestMargin = 50;

// The constructor of T sets that class's own maximum font size, and Assign then overwrites the
// rest. A maximum changed on the source by SetMaxFontSize is therefore not carried into the copy.
template <class T>
std::unique_ptr<TPageLayoutParams> MakeCopy(const TPageLayoutParams& source)
{
  auto copy = std::make_unique<T>();
  copy->Assign(source);
  return copy;
}

} // namespace

TPageLayoutParams::TPageLayoutParams()
{
  TPageLayoutParams::Reset();
}

void TPageLayoutParams::SetValues(const QString& fontName, qint32 fontSize, qint32 top, qint32 left, qint32 bottom,
                                  qint32 right, qint32 maxFontSize)
{
  FFontName = fontName;
  FFontSize = fontSize;
  FMarginTop = top;
  FMarginLeft = left;
  FMarginBottom = bottom;
  FMarginRight = right;
  FMaxFontSize = maxFontSize;
}

void TPageLayoutParams::Assign(const TPageLayoutParams& source)
{
  FFontName = source.FFontName;
  FFontSize = source.FFontSize;
  FMarginTop = source.FMarginTop;
  FMarginLeft = source.FMarginLeft;
  FMarginBottom = source.FMarginBottom;
  FMarginRight = source.FMarginRight;
}

void TPageLayoutParams::Reset()
{
  SetValues(QStringLiteral("Arial"), 10, 15, 15, 15, 15, 0);
}

std::unique_ptr<TPageLayoutParams> TPageLayoutParams::Prolifer() const
{
  return MakeCopy<TPageLayoutParams>(*this);
}

void TPageLayoutParams::SaveToIni(TMemIniFile& ini, const QString& section) const
{
  ini.WriteString(section, KeyFontName, FFontName);
  ini.WriteInteger(section, KeyFontSize, FFontSize);
  ini.WriteInteger(section, KeyMarginTop, FMarginTop);
  ini.WriteInteger(section, KeyMarginLeft, FMarginLeft);
  ini.WriteInteger(section, KeyMarginBottom, FMarginBottom);
  ini.WriteInteger(section, KeyMarginRight, FMarginRight);
}

void TPageLayoutParams::LoadFromIni(const TMemIniFile& ini, const QString& section)
{
  FFontName = ini.ReadString(section, KeyFontName, FFontName);
  FFontSize = ini.ReadInteger(section, KeyFontSize, FFontSize);
  // The object's own maximum comes first, then the general limit. With a maximum of 10, a stored
  // 12 becomes 1 here and passes the next check unchanged; with a maximum of 0 this step is
  // skipped and 12 is kept.
  if (FMaxFontSize > 0) FFontSize = TAppSettingsBase::EnsureIntegralRange(FFontSize, 1, FMaxFontSize);
  FFontSize = TAppSettingsBase::EnsureIntegralRange(FFontSize, 1, LargestFontSize);
  FMarginTop = TAppSettingsBase::EnsureIntegralRange(ini.ReadInteger(section, KeyMarginTop, FMarginTop), 0, LargestMargin);
  FMarginLeft = TAppSettingsBase::EnsureIntegralRange(ini.ReadInteger(section, KeyMarginLeft, FMarginLeft), 0, LargestMargin);
  FMarginBottom =
      TAppSettingsBase::EnsureIntegralRange(ini.ReadInteger(section, KeyMarginBottom, FMarginBottom), 0, LargestMargin);
  FMarginRight =
      TAppSettingsBase::EnsureIntegralRange(ini.ReadInteger(section, KeyMarginRight, FMarginRight), 0, LargestMargin);
}

TBookLayoutParams::TBookLayoutParams()
{
  // The base constructor has already filled in the general defaults; this call replaces all of
  // them, including the maximum of 0.
  TBookLayoutParams::Reset();
}

void TBookLayoutParams::Reset()
{
  SetValues(QStringLiteral("Times New Roman"), 7, 15, 10, 15, 10, 10);
}

std::unique_ptr<TPageLayoutParams> TBookLayoutParams::Prolifer() const
{
  return MakeCopy<TBookLayoutParams>(*this);
}

TFixedAssetsLayoutParams::TFixedAssetsLayoutParams()
{
  TFixedAssetsLayoutParams::Reset();
}

void TFixedAssetsLayoutParams::Reset()
{
  SetValues(QStringLiteral("Times New Roman"), 7, 15, 10, 15, 10, 10);
}

std::unique_ptr<TPageLayoutParams> TFixedAssetsLayoutParams::Prolifer() const
{
  return MakeCopy<TFixedAssetsLayoutParams>(*this);
}
