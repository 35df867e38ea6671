#include "printing/DocPreprocessorBase.h"

#include "foundation/MySettingsLayouts.h"
#include "platform/AnsiCodePage.h"
#include "platform/Textmorf.h"
#include "printing/PrinterService.h"

#include <algorithm>
#include <cmath>

namespace {

const char* OnOff(bool value) { return value ? "on" : "off"; }

}  // namespace

// ---- TFolivarScriptBase -------------------------------------------------------

TFolivarScriptBase::TFolivarScriptBase() = default;
TFolivarScriptBase::~TFolivarScriptBase() = default;

void TFolivarScriptBase::SetMetrics()
{
  const double base = FBaseFontSize;
  FBigFontSize = FBaseFontSize + quint32(std::floor(base * 0.3 + 0.5));
  FSmallFontSize = FBaseFontSize - quint32(std::floor(base * 0.2 + 0.5));
  if (FInterline < 100)
    FInterline = 100;
  FLineOverflow = (double(FInterline) - 100.0) / 100.0;
  FCellPadding = std::clamp(FLineOverflow, 0.1, 0.25);
  FFullLineHeight = double(FInterline) / 100.0;
  double width = 0;
  double height = 0;
  GetPrintablePageDimensionsMm(width, height);
  FPageWidth = quint32(width);
  FPageHeight = quint32(height);
}

void TFolivarScriptBase::GenerateHeader()
{
  FOutput->append(QStringLiteral("<document><head><title>") + QString::fromUtf8(StrForRender(FTitle)) +
                  QStringLiteral("</title>"));
  if (!FStyles.isEmpty()) {
    FOutput->append(QStringLiteral("<style>"));
    FOutput->append(FStyles);
    FOutput->append(QStringLiteral("</style>"));
  }
  QString font;
  MakeFontStr(FFontColor, FFontStyles, font);
  FOutput->append(QStringLiteral("</head><page autodimensions=\"%1\" adjustpadding=\"%2\" width=\"%3mm\" "
                                 "height=\"%4mm\" padding-left=\"%5mm\" padding-top=\"%6mm\" "
                                 "padding-right=\"%7mm\" padding-bottom=\"%8mm\" interln=\"%9%\" ")
                      .arg(QLatin1String(OnOff(FPageAutoDimensions)), QLatin1String(OnOff(FPageAdjustPadding)))
                      .arg(FPageWidth)
                      .arg(FPageHeight)
                      .arg(FMarginLeft)
                      .arg(FMarginTop)
                      .arg(FMarginRight)
                      .arg(FMarginBottom)
                      .arg(FInterline) +
                  QStringLiteral("fontface=\"") + QString::fromUtf8(StrForRender(FFontName)) +
                  QStringLiteral("\" fontsize=\"%1\" ").arg(FBaseFontSize) + font + QStringLiteral("/><body>"));
}

void TFolivarScriptBase::GenerateFooter() { FOutput->append(QStringLiteral("</body></document>")); }

void TFolivarScriptBase::MakeFontStr(TColor color, TFontStyles styles, QString& result)
{
  QString colour;
  VCLColorToHTMLColorStr(color, colour);
  result = QStringLiteral("fontcolor=\"%1\" fontbold=\"%2\" fontitalic=\"%3\" fontunderline=\"%4\"")
               .arg(colour, QLatin1String(OnOff(styles & fsBold)), QLatin1String(OnOff(styles & fsItalic)),
                    QLatin1String(OnOff(styles & fsUnderline)));
}

// ---- TStandardDocumentScript ------------------------------------------------------

void TStandardDocumentScript::Make(QStringList& output)
{
  // No orientation of its own: the chosen one, never the last printout's.
  Printer().UseChosenOrientation();
  output.clear();
  FOutput = &output;
  SetMetrics();
  GenerateHeader();
  GenerateBody();
  GenerateFooter();
}

// ---- TPrintImageScript --------------------------------------------------------------

TPrintImageScript::TPrintImageScript()
{
  FMarginLeft = FMarginTop = FMarginBottom = FMarginRight = 10;
  FFontName = QStringLiteral("Arial");
}

void TPrintImageScript::GenerateBody()
{
  static const char* const horz[] = {"left", "center", "right"};
  const QString align = FHorzAlign < 3 ? QLatin1String(horz[FHorzAlign]) : QString();
  QString valign;
  if (FVertAlign == 0)
    valign = QStringLiteral("top");
  else if (FVertAlign == 4)
    valign = QStringLiteral("middle");
  else if (FVertAlign == 8)
    valign = QStringLiteral("bottom");
  QByteArray src;
  StrForRenderA(FPath, src);
  FOutput->append(QStringLiteral("<img scaling=\"quality\" proportions=\"fittoparent\" align=\"%1\" valign=\"%2\" src=\"")
                      .arg(align, valign) +
                  QString::fromUtf8(src) + QStringLiteral("\" />"));
}

// ---- TDesignedDocumentScript ----------------------------------------------------------

TDesignedDocumentScript::TDesignedDocumentScript() : FPageLayout(std::make_unique<TPageLayoutParams>()) {}
TDesignedDocumentScript::~TDesignedDocumentScript() = default;

void TDesignedDocumentScript::ApplyPageLayout()
{
  FMarginLeft = quint32(FPageLayout->MarginLeft());
  FMarginTop = quint32(FPageLayout->MarginTop());
  FMarginBottom = quint32(FPageLayout->MarginBottom());
  FMarginRight = quint32(FPageLayout->MarginRight());
  FFontName = FPageLayout->FontName();
  FBaseFontSize = quint32(FPageLayout->FontSize());
}

// ---- Free functions ------------------------------------------------------------------------

void GetPrintablePageDimensionsMm(double& width, double& height)
{
  const TPrinterService& printer = Printer();
  const QSize px = printer.PhysicalSizePx();
  width = std::floor(double(px.width()) / printer.LogPixelsX() * 25.4);
  height = std::floor(double(px.height()) / printer.LogPixelsY() * 25.4);
}

void GetPrintablePageDimensionsIn(double& width, double& height)
{
  const TPrinterService& printer = Printer();
  const QSize px = printer.PhysicalSizePx();
  width = std::floor(double(px.width()) / printer.LogPixelsX());
  height = std::floor(double(px.height()) / printer.LogPixelsY());
}

void GetPrintablePageDimensionsPx(quint32& width, quint32& height)
{
  const QSize px = Printer().PhysicalSizePx();
  width = quint32(px.width());
  height = quint32(px.height());
}

namespace {

bool PaperHolds(double longSide, double shortSide)
{
  double width = 0;
  double height = 0;
  GetPrintablePageDimensionsMm(width, height);
  return std::max(width, height) >= longSide && std::min(width, height) >= shortSide;
}

}  // namespace

bool IsPaperA4() { return PaperHolds(295, 208); }
bool IsPaperA5() { return PaperHolds(208, 146); }

void StrForRenderW(const QString& text, QByteArray& result)
{
  QString filtered;
  FilterEntitiesIn(text, filtered, 0);
  UnicodeToUTF8(filtered, result);
}

QByteArray StrForRender(const QString& text)
{
  QByteArray result;
  StrForRenderW(text, result);
  return result;
}

void StrForRenderA(const QByteArray& text, QByteArray& result)
{
  QString filtered;
  FilterEntitiesIn(Platform::AnsiToUnicode(text), filtered, 0);
  UnicodeToUTF8(Platform::AnsiToUnicode(Platform::UnicodeToAnsi(filtered)), result);
}

void VCLColorToHTMLColorStr(TColor color, QString& result)
{
  const quint32 c = quint32(color);
  result = QStringLiteral("#%1%2%3")
               .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
               .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
               .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

void FilterInserts(const QString& text, const QString& pattern, const QString& replacement, QString& result)
{
  result = text;
  if (pattern.isEmpty())
    return;
  const bool restart = !replacement.contains(pattern);
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = result.indexOf(pattern, from);
    if (at < 0)
      return;
    result.replace(at, pattern.size(), replacement);
    from = restart ? 0 : at + replacement.size();
  }
}
