#pragma once
// The VAT register format: the font and page margins of every VAT register
// printout and PDF. Process-wide; taken from the settings (section REPORTS,
// keys VatRegister*) after they are read or restored and copied back before
// they are written. The font size stays within 1 to 10 points whatever is
// set or loaded; margins are millimetres, never negative. The defaults are
// fixed and serve the reset button of the format window. Nothing here throws.
#include <QString>

class TReportFormatWnd;

QString GetVatRegisterFontName();
void SetVatRegisterFontName(const QString& value);
int GetVatRegisterFontSize();
void SetVatRegisterFontSize(int value);
int GetVatRegisterMarginLeft();
void SetVatRegisterMarginLeft(int value);
int GetVatRegisterMarginTop();
void SetVatRegisterMarginTop(int value);
int GetVatRegisterMarginRight();
void SetVatRegisterMarginRight(int value);
int GetVatRegisterMarginBottom();
void SetVatRegisterMarginBottom(int value);

QString GetDefaultVatRegisterFontName();
int GetDefaultVatRegisterFontSize();
int GetDefaultVatRegisterMarginLeft();
int GetDefaultVatRegisterMarginTop();
int GetDefaultVatRegisterMarginRight();
int GetDefaultVatRegisterMarginBottom();

// The largest font size of a VAT register printout.
constexpr int MaxVatRegisterFontSize = 10;

// The format into and out of a print format window.
void LoadVatRegisterFormat(TReportFormatWnd& window);
void StoreVatRegisterFormat(const TReportFormatWnd& window);

// The format from the program's settings, and back into them.
void VatRegisterFormatFromSettings();
void VatRegisterFormatToSettings();
