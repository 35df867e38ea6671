#pragma once
// The printout script base: a printout is a text in the document markup that
// the document renderer reads. `TFolivarScriptBase` holds a printout's page
// size, margins, fonts and style sheet and writes the document's head and
// tail; derived scripts write the body. `TStandardDocumentScript` and
// `TPrintImageScript` are ready-made scripts; `TDesignedDocumentScript` is the
// base of the printouts built in code, which take their margins and font from
// the user's page layout. The free functions give the page size of the
// current printer (PrinterService.h) and escape texts for the markup.
//
// Scripts write into a string list that the caller owns; they never touch
// files and throw nothing of their own.
#include "platform/Colors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class TPageLayoutParams;
class TMySettings;

// Font styles as a set of bits.
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TFolivarScriptBase {
public:
  TFolivarScriptBase();
  virtual ~TFolivarScriptBase();
  TFolivarScriptBase(const TFolivarScriptBase&) = delete;
  TFolivarScriptBase& operator=(const TFolivarScriptBase&) = delete;

  // Font sizes, line spacing and cell padding from the base size and the
  // interline; the page size from the current printer in its orientation.
  virtual void SetMetrics();
  // The opening lines: title, style sheet, the page element, "<body>".
  virtual void GenerateHeader();
  // The closing line "</body></document>".
  virtual void GenerateFooter();
  // The page element's font attributes: fontcolor, fontbold, fontitalic,
  // fontunderline.
  virtual void MakeFontStr(TColor color, TFontStyles styles, QString& result);
  // Writes the whole document into `output`, replacing what it held.
  virtual void Make(QStringList& output) = 0;

  quint32 PageWidth() const { return FPageWidth; }
  void SetPageWidth(quint32 value) { FPageWidth = value; }
  quint32 PageHeight() const { return FPageHeight; }
  void SetPageHeight(quint32 value) { FPageHeight = value; }
  quint32 MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(quint32 value) { FMarginLeft = value; }
  quint32 MarginTop() const { return FMarginTop; }
  void SetMarginTop(quint32 value) { FMarginTop = value; }
  quint32 MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(quint32 value) { FMarginBottom = value; }
  quint32 MarginRight() const { return FMarginRight; }
  void SetMarginRight(quint32 value) { FMarginRight = value; }
  const QString& FontName() const { return FFontName; }
  void SetFontName(const QString& value) { FFontName = value; }
  quint32 BaseFontSize() const { return FBaseFontSize; }
  void SetBaseFontSize(quint32 value) { FBaseFontSize = value; }
  quint32 Interline() const { return FInterline; }
  void SetInterline(quint32 value) { FInterline = value; }
  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& value) { FTitle = value; }
  bool PageAutoDimensions() const { return FPageAutoDimensions; }
  void SetPageAutoDimensions(bool value) { FPageAutoDimensions = value; }
  bool PageAdjustPadding() const { return FPageAdjustPadding; }
  void SetPageAdjustPadding(bool value) { FPageAdjustPadding = value; }
  TFontStyles FontStyles() const { return FFontStyles; }
  void SetFontStyles(TFontStyles value) { FFontStyles = value; }
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor value) { FFontColor = value; }
  QStringList& Styles() { return FStyles; }

  // Worked out by SetMetrics.
  quint32 BigFontSize() const { return FBigFontSize; }
  quint32 SmallFontSize() const { return FSmallFontSize; }
  double LineOverflow() const { return FLineOverflow; }
  double CellPadding() const { return FCellPadding; }
  double FullLineHeight() const { return FFullLineHeight; }

protected:
  quint32 FPageWidth = 210;
  quint32 FPageHeight = 297;
  quint32 FMarginLeft = 25;
  quint32 FMarginTop = 25;
  quint32 FMarginBottom = 25;
  quint32 FMarginRight = 25;
  QString FFontName = QStringLiteral("Times New Roman");
  quint32 FBaseFontSize = 12;
  quint32 FBigFontSize = 0;
  quint32 FSmallFontSize = 0;
  TFontStyles FFontStyles = 0;
  TColor FFontColor = 0;
  quint32 FInterline = 100;
  double FLineOverflow = 0;
  double FCellPadding = 0;
  double FFullLineHeight = 1.0;
  QString FTitle;
  QStringList* FOutput = nullptr;  // not owned
  bool FPageAutoDimensions = false;
  bool FPageAdjustPadding = false;
  QStringList FStyles;
};

// A script whose Make clears the output and writes header, body and footer.
class TStandardDocumentScript : public TFolivarScriptBase {
public:
  virtual void GenerateBody() = 0;
  void Make(QStringList& output) override;
};

// One picture file fitted to the page.
class TPrintImageScript : public TStandardDocumentScript {
public:
  TPrintImageScript();

  void GenerateBody() override;

  const QByteArray& Path() const { return FPath; }
  void SetPath(const QByteArray& value) { FPath = value; }
  // 0 top, 4 middle, 8 bottom.
  quint32 VertAlign() const { return FVertAlign; }
  void SetVertAlign(quint32 value) { FVertAlign = value; }
  // 0 left, 1 center, 2 right.
  quint32 HorzAlign() const { return FHorzAlign; }
  void SetHorzAlign(quint32 value) { FHorzAlign = value; }

private:
  QByteArray FPath;
  quint32 FVertAlign = 0;
  quint32 FHorzAlign = 1;
};

// Base of the printouts built in code: owns the page layout that the owner
// loads from the settings before Make.
class TDesignedDocumentScript : public TFolivarScriptBase {
public:
  TDesignedDocumentScript();
  ~TDesignedDocumentScript() override;

  void Make(QStringList& output) override = 0;
  // Margins, font name and font size from the page layout; the page size
  // stays as it is.
  virtual void ApplyPageLayout();
  virtual void LoadPageLayout(const TMySettings& settings) = 0;

  TPageLayoutParams& PageLayout() { return *FPageLayout; }

protected:
  std::unique_ptr<TPageLayoutParams> FPageLayout;
};

// ---- Free functions ---------------------------------------------------------

// The current printer's whole sheet in whole millimetres (rounded down).
void GetPrintablePageDimensionsMm(double& width, double& height);
// The same in whole inches.
void GetPrintablePageDimensionsIn(double& width, double& height);
// The sheet in device pixels.
void GetPrintablePageDimensionsPx(quint32& width, quint32& height);
// The sheet holds A4 (or A5) in either orientation.
bool IsPaperA4();
bool IsPaperA5();
// The text escaped for the markup (entities; characters XML forbids dropped),
// as UTF-8.
void StrForRenderW(const QString& text, QByteArray& result);
QByteArray StrForRender(const QString& text);
// The same for 8-bit text in the system code page.
void StrForRenderA(const QByteArray& text, QByteArray& result);
// "#rrggbb", lower case, red from the lowest byte.
void VCLColorToHTMLColorStr(TColor color, QString& result);
// Every occurrence of the pattern replaced, searching again from the start
// after each replacement. A replacement that contains the pattern would
// never end, so the search then goes on after the replacement instead.
void FilterInserts(const QString& text, const QString& pattern, const QString& replacement, QString& result);
