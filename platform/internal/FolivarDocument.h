#pragma once
// Inside the document renderer: the tree the reader builds, the laid-out
// pages and the drawing. Lengths are millimetres, page coordinates from the
// sheet's top-left corner.
#include "platform/Folivar.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QColor>
#include <QTextLayout>

#include <memory>
#include <span>
#include <vector>

namespace Folivar {

struct TProperty {
  QByteArray Name;
  QByteArray Value;  // UTF-8, references decoded
};

struct TNode {
  TFolivarNodeType Type = ntNone;
  QByteArray Element;  // lower case
  std::vector<TProperty> Props;     // as written
  std::vector<TProperty> Computed;  // set by the layout ("height" of rows, the page's sizes)
  QString Text;  // text runs: literal white space collapsed, decoded references kept
  std::vector<TFolivarNode> Children;
  TFolivarNode Parent = 0;

  // The written attribute (the layout reads these only).
  const QByteArray* Find(const char* name) const;
  void Set(QByteArrayView name, QByteArray value);
  // The properties callers see: the written ones, with layout values in
  // place of the written ones of the same name, then further layout values.
  int PropertyCount() const;
  int PropertyIndex(const QByteArray& name) const;
  const QByteArray& PropertyName(int index) const;
  const QByteArray& PropertyValue(int index) const;
};

// One thing to draw on a page.
struct TItem {
  enum TKind : quint8 { ikText, ikFill, ikLine, ikImage, ikFrame };
  TKind Kind = ikText;
  quint8 Align = 0;  // text: 0 left, 1 center, 2 right inside Rect
  quint8 Field = 0;  // text fields: 1 page number, 2 page count, 3 date, 4 time, 5 date and time
  int Page = 0;
  int Depth = 0;  // fills: nesting depth, outer ones drawn first
  int Font = 0;
  int Image = -1;
  QRgb Color = 0xff000000;
  QRectF Rect;    // text: the line box; line: from top-left to bottom-right
  double Width = 0;  // line and frame width
  double Baseline = 0;  // text: from the line box's top
  QString Text;  // text; fields: the pattern with "#"
};

struct TFontEntry {
  QFont Font;  // point size as the markup gives it
  double Ascent = 0;  // mm
  double Height = 0;  // mm, one line at 100 %
  std::unique_ptr<QFontMetricsF> Metrics;  // at the reference resolution
  double Width(const QString& text) const;

private:
  mutable QHash<QString, double> FWidths;  // texts measured before: lists repeat them
};

// Texts shaped for drawing, kept for the device resolution and scale they
// were shaped at: a long list draws the same texts page after page, and
// shaping is most of what drawing a text costs. A text is kept from its
// second drawing on, so that texts drawn once take no memory.
class TShapedTexts {
public:
  // Called before drawing a page: texts shaped for another resolution or
  // scale are forgotten.
  void UseFor(const QPaintDevice& device, double scale);
  // The text laid out on one line in the drawing font, or null when it is
  // to be drawn as it is.
  const QTextLayout* Find(int font, const QString& text, const QFont& drawFont, const QPaintDevice& device);
  void Clear();

private:
  struct TKey {
    int Font = 0;
    QString Text;
    bool operator==(const TKey&) const = default;
    friend size_t qHash(const TKey& key, size_t seed) { return qHash(key.Text, seed ^ size_t(key.Font)); }
  };
  // Bounds of the memory taken: texts seen, and texts kept shaped (a
  // layout of a short text takes under a kilobyte).
  static constexpr qsizetype MaxTexts = 200000;
  static constexpr qsizetype MaxShaped = 20000;
  QHash<TKey, std::shared_ptr<QTextLayout>> FTexts;  // null: drawn once so far
  qsizetype FShapedCount = 0;
  int FDpiX = 0;
  int FDpiY = 0;
  double FScale = 0;
};

class TDocument {
public:
  // The reader: false for markup that is not well formed.
  bool Parse(const QByteArray& markup);
  // Lays out for a sheet (mm) when the page element gives none.
  bool Paginate(double sheetWidth, double sheetHeight);
  // Draws one page (from 0) with `pxPerMm` device pixels to the millimetre.
  void DrawPage(QPainter& painter, int page, double pxPerMm) const;

  const TNode& Node(TFolivarNode id) const { return FNodes[id]; }
  TNode& Node(TFolivarNode id) { return FNodes[id]; }
  bool HasNode(TFolivarNode id) const { return id >= 1 && id < FNodes.size(); }
  bool HasTree() const { return FNodes.size() > 1; }
  QString Title() const;
  int PageCount() const { return int(FPageEnds.size()); }
  double PageWidth() const { return FPageWidth; }
  double PageHeight() const { return FPageHeight; }

  // Used by the layout.
  int FontIndex(const QString& face, double sizePt, bool bold, bool italic, bool underline);
  const TFontEntry& FontAt(int index) const { return *FFonts[index]; }
  int ImageIndex(const QString& path);
  const QImage& ImageAt(int index) const { return FImages[index]; }
  // The laid-out items of every page, each with its page number.
  void SetPages(std::vector<TItem>&& items, int pageCount);
  std::span<const TItem> PageItems(int page) const;
  std::vector<TItem>& Furniture() { return FFurniture; }
  void SetSheet(double width, double height) { FPageWidth = width; FPageHeight = height; }

private:
  std::vector<TNode> FNodes;  // index 0 unused: node 1 is the root
  std::vector<std::unique_ptr<TFontEntry>> FFonts;
  QList<QByteArray> FFontKeys;  // per font: face, size as written out, styles
  struct TFontRequest {
    QString Face;
    double SizePt = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const TFontRequest&) const = default;
    friend size_t qHash(const TFontRequest& r, size_t seed)
    {
      return qHashMulti(seed, r.Face, r.SizePt, r.Bold, r.Italic, r.Underline);
    }
  };
  QHash<TFontRequest, int> FFontRequests;  // the font of each exact request so far
  QList<QString> FImagePaths;
  QList<QImage> FImages;
  std::vector<TItem> FItems;  // page by page, each page in layout order
  std::vector<size_t> FPageEnds;  // per page: the end of its items in FItems
  std::vector<TItem> FFurniture;  // absolute children of the body: on every page
  double FPageWidth = 210;
  double FPageHeight = 297;
  mutable TShapedTexts FShaped;
};

// Reader helpers shared with the layout.
QString DecodeUtf8(const QByteArray& bytes);

}  // namespace Folivar
