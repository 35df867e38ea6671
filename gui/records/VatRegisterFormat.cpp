/*
 * Keeps the one VAT register format of the process and moves it between the settings and a format
 * window. Both ways in, from the settings and from a window, pass through the setters, which hold
 * the limits, so the getters can hand out values unchecked.
 */
#include "gui/records/VatRegisterFormat.h"

#include "foundation/MySettings.h"
#include "gui/framework/lists/ListOutputWindows.h"

#include <algorithm>

namespace {

struct TVatRegisterFormat {
  // These initial values bypass the setters, so the defaults must themselves lie within the
  // limits. They hold until a window or the settings are read.
  QString FontName = GetDefaultVatRegisterFontName();
  int FontSize = GetDefaultVatRegisterFontSize();
  int MarginLeft = GetDefaultVatRegisterMarginLeft();
  int MarginTop = GetDefaultVatRegisterMarginTop();
  int MarginRight = GetDefaultVatRegisterMarginRight();
  int MarginBottom = GetDefaultVatRegisterMarginBottom();
};

// Built on first use, so it does not depend on the order in which globals are initialised.
TVatRegisterFormat& VatFormat()
{
  static TVatRegisterFormat format;
  return format;
}

// Raises a negative margin to 0, as -3 to 0; there is no upper limit.
int VatMargin(int value) { return std::max(0, value); }

}  // namespace

QString GetVatRegisterFontName() { return VatFormat().FontName; }
// Trimming serves the test only: a name of blanks gives the default, while any other name is kept
// with its spaces.
void SetVatRegisterFontName(const QString& value)
{
  // An empty name would leave the printout without a font.
  VatFormat().FontName = value.trimmed().isEmpty() ? GetDefaultVatRegisterFontName() : value;
}
int GetVatRegisterFontSize() { return VatFormat().FontSize; }
// A size of 14 becomes 10, and 0 becomes 1.
void SetVatRegisterFontSize(int value) { VatFormat().FontSize = std::clamp(value, 1, MaxVatRegisterFontSize); }
int GetVatRegisterMarginLeft() { return VatFormat().MarginLeft; }
void SetVatRegisterMarginLeft(int value) { VatFormat().MarginLeft = VatMargin(value); }
int GetVatRegisterMarginTop() { return VatFormat().MarginTop; }
void SetVatRegisterMarginTop(int value) { VatFormat().MarginTop = VatMargin(value); }
int GetVatRegisterMarginRight() { return VatFormat().MarginRight; }
void SetVatRegisterMarginRight(int value) { VatFormat().MarginRight = VatMargin(value); }
int GetVatRegisterMarginBottom() { return VatFormat().MarginBottom; }
void SetVatRegisterMarginBottom(int value) { VatFormat().MarginBottom = VatMargin(value); }

QString GetDefaultVatRegisterFontName() { return QStringLiteral("Arial"); }
int GetDefaultVatRegisterFontSize() { return 8; }
int GetDefaultVatRegisterMarginLeft() { return 10; }
int GetDefaultVatRegisterMarginTop() { return 10; }
int GetDefaultVatRegisterMarginRight() { return 10; }
int GetDefaultVatRegisterMarginBottom() { return 10; }

void LoadVatRegisterFormat(TReportFormatWnd& window)
{
  window.SetFontName(GetVatRegisterFontName());
  window.SetFontSize(GetVatRegisterFontSize());
  window.SetMarginLeft(GetVatRegisterMarginLeft());
  window.SetMarginTop(GetVatRegisterMarginTop());
  window.SetMarginRight(GetVatRegisterMarginRight());
  window.SetMarginBottom(GetVatRegisterMarginBottom());
}

// The stored format can differ from what the window holds: a size of 12 there is stored as 10.
void StoreVatRegisterFormat(const TReportFormatWnd& window)
{
  SetVatRegisterFontName(window.GetFontName());
  SetVatRegisterFontSize(window.GetFontSize());
  SetVatRegisterMarginLeft(window.GetMarginLeft());
  SetVatRegisterMarginTop(window.GetMarginTop());
  SetVatRegisterMarginRight(window.GetMarginRight());
  SetVatRegisterMarginBottom(window.GetMarginBottom());
}

void VatRegisterFormatFromSettings()
{
  // Settings() is dereferenced unchecked, so the settings must exist before this or
  // VatRegisterFormatToSettings is called.
  const TMySettings& settings = *Settings();
  SetVatRegisterFontName(settings.VatRegisterFontName());
  SetVatRegisterFontSize(settings.VatRegisterFontSize());
  SetVatRegisterMarginLeft(static_cast<int>(settings.VatRegisterMarginLeft()));
  SetVatRegisterMarginTop(static_cast<int>(settings.VatRegisterMarginTop()));
  SetVatRegisterMarginRight(static_cast<int>(settings.VatRegisterMarginRight()));
  SetVatRegisterMarginBottom(static_cast<int>(settings.VatRegisterMarginBottom()));
}

void VatRegisterFormatToSettings()
{
  TMySettings& settings = *Settings();
  settings.SetVatRegisterFontName(GetVatRegisterFontName());
  settings.SetVatRegisterFontSize(GetVatRegisterFontSize());
  // The setters keep margins at 0 or more, which the cast relies on: -1 would turn into
  // 4294967295.
  settings.SetVatRegisterMarginLeft(static_cast<quint32>(GetVatRegisterMarginLeft()));
  settings.SetVatRegisterMarginTop(static_cast<quint32>(GetVatRegisterMarginTop()));
  settings.SetVatRegisterMarginRight(static_cast<quint32>(GetVatRegisterMarginRight()));
  settings.SetVatRegisterMarginBottom(static_cast<quint32>(GetVatRegisterMarginBottom()));
}
