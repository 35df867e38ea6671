// Layout and pagination of the document renderer. Everything is measured in
// millimetres with unhinted font metrics taken at one fixed reference
// resolution, so the pages come out the same for every device.
//
// Page breaking: lines of text, table rows (a row with cells that span rows
// below it together with those rows), pictures and unbreakable boxes move
// whole to the next page when they do not fit in what is left of the
// current one. A box or row taller than a whole page starts a fresh page and
// is cut off at its bottom edge: it is never split and never moved again.
#include "platform/internal/FolivarDocument.h"

#include <QHash>
#include <QImageReader>
#include <QStringTokenizer>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace Folivar {

namespace {

constexpr double MmPerPt = 25.4 / 72.0;
constexpr double ReferenceDpi = 1200.0;

const QImage& ReferenceDevice()
{
  static const QImage image = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(qRound(ReferenceDpi / 0.0254));
    i.setDotsPerMeterY(qRound(ReferenceDpi / 0.0254));
    return i;
  }();
  return image;
}

struct TStyle {
  QString Face = QStringLiteral("Times New Roman");
  double SizePt = 12;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  QRgb Color = 0xff000000;
  int Align = 0;
  double Interline = 1.0;
  mutable int FontCache = -1;  // index of the font above, once looked up
};

struct TPager {
  bool Infinite = true;
  double Top = 0;
  double Bottom = 0;
  int Page = 0;
  double Y = 0;
  bool Fresh = true;
  void NewPage()
  {
    ++Page;
    Y = Top;
    Fresh = true;
  }
};

bool IsOn(const QByteArray* value) { return value && (*value == "on" || *value == "true" || *value == "1"); }

int AlignOf(const QByteArray& value, int fallback)
{
  if (value == "left")
    return 0;
  if (value == "center" || value == "centre")
    return 1;
  if (value == "right")
    return 2;
  return fallback;
}

// 0 top, 0.5 middle, 1 bottom; negative when not given.
double VAlignOf(const QByteArray* value)
{
  if (!value)
    return -1;
  if (*value == "middle" || *value == "center")
    return 0.5;
  if (*value == "bottom")
    return 1;
  if (*value == "top")
    return 0;
  return -1;
}

QRgb ColorOf(const QByteArray& value, QRgb fallback)
{
  if (value == "white")
    return 0xffffffff;
  if (value == "ltgray" || value == "lightgray")
    return 0xffc0c0c0;
  if (value == "gray")
    return 0xff808080;
  if (value == "black")
    return 0xff000000;
  const QColor color(QString::fromLatin1(value));
  return color.isValid() ? color.rgba() : fallback;
}

void Shift(std::vector<TItem>& items, size_t from, double dx, double dy)
{
  for (size_t i = from; i < items.size(); ++i)
    items[i].Rect.translate(dx, dy);
}

class TLayout {
public:
  explicit TLayout(TDocument& doc) : D(doc)
  {
    for (TFolivarNode id = 1; D.HasNode(id); ++id) {
      const TNode& node = D.Node(id);
      if (node.Type == ntClass) {
        if (const QByteArray* name = node.Find("name"))
          Classes.insert(*name, id);
      }
    }
  }

  bool Run(double sheetWidth, double sheetHeight);

private:
  const QByteArray* Attr(TFolivarNode id, const char* name) const
  {
    const TNode& node = D.Node(id);
    if (const QByteArray* value = node.Find(name))
      return value;
    const TFolivarNode c = ClassOf(id);
    return c ? D.Node(c).Find(name) : nullptr;
  }
  // The class sheet entry of a node: the one it names, or the one named
  // like its element when it names none.
  TFolivarNode ClassOf(TFolivarNode id) const
  {
    if (FClassOf.size() <= id)
      FClassOf.resize(id + 1, NoClassYet);
    if (FClassOf[id] == NoClassYet) {
      const TNode& node = D.Node(id);
      const QByteArray* cls = node.Find("class");
      FClassOf[id] = Classes.value(cls ? *cls : node.Element, 0);
    }
    return FClassOf[id];
  }
  bool Absolute(TFolivarNode id) const
  {
    const QByteArray* position = Attr(id, "position");
    return position && *position == "absolute";
  }

  TStyle Derive(const TStyle& parent, TFolivarNode id) const;
  int Font(const TStyle& st)
  {
    if (st.FontCache < 0)
      st.FontCache = D.FontIndex(st.Face, st.SizePt, st.Bold, st.Italic, st.Underline);
    return st.FontCache;
  }
  double LineHeight(const TStyle& st) { return D.FontAt(Font(st)).Height * st.Interline; }
  // A length in mm; `percentOf` for "%", the style's line height for "ln".
  double Length(const QByteArray* value, double percentOf, const TStyle& st, double fallback = 0);
  double LengthAttr(TFolivarNode id, const char* name, double percentOf, const TStyle& st, double fallback = 0)
  {
    return Length(Attr(id, name), percentOf, st, fallback);
  }
  // Edges with a shorthand: padding / padding-top ...; order top, right, bottom, left.
  void Edges(TFolivarNode id, const char* base, const TStyle& st, double w, double out[4], const double* fallback = nullptr);

  void Place(TPager& pg, std::vector<TItem>& local, double h, std::vector<TItem>& out);
  void Flow(TFolivarNode parent, const TStyle& st, double x, double w, TPager& pg, std::vector<TItem>& out, int depth,
            double boxTop, double boxHeight);
  void Block(TFolivarNode id, const TStyle& st, double x, double w, TPager& pg, std::vector<TItem>& out, int depth);
  // `heightOf`: what a height in percent is a share of.
  void DivBody(TFolivarNode id, const TStyle& st, double x, double w, TPager& pg, std::vector<TItem>& out, int depth,
               double heightOf = 0);
  void Paragraph(const QString& text, const TStyle& st, int field, double x, double w, TPager& pg,
                 std::vector<TItem>& out);
  void Lines(std::span<const QString> lines, const TStyle& st, int fontIndex, double lineH, double baseline, int field,
             double x, double w, TPager& pg, std::vector<TItem>& out);
  void Table(TFolivarNode id, const TStyle& st, double x, double w, TPager& pg, std::vector<TItem>& out, int depth);
  void Image(TFolivarNode id, double x, double w, TPager& pg, std::vector<TItem>& out);
  void Rect(TFolivarNode id, const TStyle& st, double x, double y, double w, double h, int page, std::vector<TItem>& out);
  // An absolutely placed child inside the box (x, y, w, h) of page `page`.
  void AbsoluteChild(TFolivarNode id, const TStyle& st, double x, double y, double w, double h, int page,
                     std::vector<TItem>& out, int depth);
  void Frame(const double border[4], QRgb color, double x, double top, double w, double bottom, int page,
             std::vector<TItem>& out, bool drawTop = true, bool drawBottom = true);
  QString TextOf(TFolivarNode id) const;

  static constexpr TFolivarNode NoClassYet = ~TFolivarNode(0);
  TDocument& D;
  QHash<QByteArray, TFolivarNode> Classes;
  mutable std::vector<TFolivarNode> FClassOf;
  double SheetW = 210;
  double SheetH = 297;
};

TStyle TLayout::Derive(const TStyle& parent, TFolivarNode id) const
{
  TStyle st = parent;
  const TStyle before = parent;
  if (const QByteArray* v = Attr(id, "fontface"))
    st.Face = QString::fromUtf8(*v);
  if (const QByteArray* v = Attr(id, "fontsize")) {
    bool ok = false;
    const double size = v->toDouble(&ok);
    if (ok && size > 0) {
      st.SizePt = size;
    } else if (v->endsWith("pt")) {
      st.SizePt = v->chopped(2).toDouble();
    } else if (v->endsWith("mm")) {
      st.SizePt = v->chopped(2).toDouble() / MmPerPt;
    }
    if (!(st.SizePt > 0.5 && st.SizePt < 500))
      st.SizePt = parent.SizePt;
  }
  if (const QByteArray* v = Attr(id, "fontbold"))
    st.Bold = IsOn(v);
  if (const QByteArray* v = Attr(id, "fontitalic"))
    st.Italic = IsOn(v);
  if (const QByteArray* v = Attr(id, "fontunderline"))
    st.Underline = IsOn(v);
  if (const QByteArray* v = Attr(id, "fontcolor"))
    st.Color = ColorOf(*v, parent.Color);
  if (const QByteArray* v = Attr(id, "textalign"))
    st.Align = AlignOf(*v, parent.Align);
  if (const QByteArray* v = Attr(id, "interln")) {
    const double percent = QByteArray(*v).replace('%', "").toDouble();
    if (percent >= 10 && percent <= 1000)
      st.Interline = percent / 100.0;
  }
  if (st.Face != before.Face || st.SizePt != before.SizePt || st.Bold != before.Bold || st.Italic != before.Italic ||
      st.Underline != before.Underline)
    st.FontCache = -1;
  return st;
}

double TLayout::Length(const QByteArray* value, double percentOf, const TStyle& st, double fallback)
{
  if (!value)
    return fallback;
  QByteArray v = value->trimmed();
  double unit = 1.0;
  if (v.endsWith("mm")) {
    v.chop(2);
  } else if (v.endsWith("cm")) {
    v.chop(2);
    unit = 10;
  } else if (v.endsWith("pt")) {
    v.chop(2);
    unit = MmPerPt;
  } else if (v.endsWith("ln")) {
    v.chop(2);
    unit = LineHeight(st);
  } else if (v.endsWith('%')) {
    v.chop(1);
    unit = percentOf / 100.0;
  }
  bool ok = false;
  const double number = v.toDouble(&ok);
  return ok && std::isfinite(number) ? number * unit : fallback;
}

void TLayout::Edges(TFolivarNode id, const char* base, const TStyle& st, double w, double out[4], const double* fallback)
{
  // The side names of each shorthand, made once.
  static const QHash<QByteArray, std::array<QByteArray, 4>> sideNames = [] {
    QHash<QByteArray, std::array<QByteArray, 4>> names;
    for (const char* shorthand : {"padding", "border", "cellpadding", "cellborder"}) {
      const QByteArray b(shorthand);
      names.insert(b, {b + "-top", b + "-right", b + "-bottom", b + "-left"});
    }
    return names;
  }();
  const double all = Length(Attr(id, base), w, st, fallback ? -1 : 0);
  const auto sides = sideNames.constFind(QByteArray::fromRawData(base, qsizetype(qstrlen(base))));
  for (int i = 0; i < 4; ++i) {
    const double common = all >= 0 ? all : fallback[i];
    out[i] = sides == sideNames.constEnd()
                 ? common
                 : std::max(0.0, Length(Attr(id, sides.value()[size_t(i)].constData()), w, st, common));
  }
}

void TLayout::Place(TPager& pg, std::vector<TItem>& local, double h, std::vector<TItem>& out)
{
  if (!pg.Infinite && !pg.Fresh && pg.Y + h > pg.Bottom + 1e-6)
    pg.NewPage();
  for (TItem& item : local) {
    item.Rect.translate(0, pg.Y);
    item.Page = pg.Page;
    out.push_back(std::move(item));
  }
  pg.Y += h;
  pg.Fresh = false;
}

QString TLayout::TextOf(TFolivarNode id) const
{
  QString text;
  for (TFolivarNode child : D.Node(id).Children) {
    const TNode& node = D.Node(child);
    text += node.Type == ntTextRun ? node.Text : TextOf(child);
  }
  return text;
}

namespace {

// A piece of a line that is never broken: a word, or the part of a word up
// to and including a hyphen that joins two letters ("badawczo-").
struct TPiece {
  QString Text;
  bool SpaceBefore = false;
};

std::vector<TPiece> Pieces(const QString& line)
{
  std::vector<TPiece> pieces;
  pieces.reserve(size_t(line.count(QLatin1Char(' ')) + 1));
  for (const QStringView word : qTokenize(line, u' ', Qt::SkipEmptyParts)) {
    qsizetype from = 0;
    for (qsizetype i = 1; i + 1 < word.size(); ++i) {
      if (word.at(i) == QLatin1Char('-') && word.at(i - 1).isLetter() && word.at(i + 1).isLetter()) {
        pieces.push_back({word.sliced(from, i + 1 - from).toString(), from == 0});
        from = i + 1;
      }
    }
    pieces.push_back({word.sliced(from).toString(), from == 0});
  }
  return pieces;
}

// The smallest share of its size a paragraph is set in so that its widest
// piece fits the line; a piece that needs less is broken between characters.
constexpr double SmallestShrink = 0.5;

}  // namespace

void TLayout::Paragraph(const QString& raw, const TStyle& st, int field, double x, double w, TPager& pg,
                        std::vector<TItem>& out)
{
  int fontIndex = Font(st);
  const TFontEntry* font = &D.FontAt(fontIndex);
  // A text measured whole is not measured again below when it is the
  // paragraph's one part: shaping a long text is what a table spends most on.
  double rawWidth = -1;
  if (!field && !raw.isEmpty() && !raw.contains(QLatin1Char('\n')) && !raw.contains(QLatin1Char('\r')) &&
      !raw.front().isSpace() && !raw.back().isSpace()) {
    rawWidth = font->Width(raw);
    if (rawWidth <= w) {
      const double lineH = font->Height * st.Interline;
      Lines(std::span(&raw, 1), st, fontIndex, lineH, font->Ascent + (lineH - font->Height) / 2, field, x, w, pg, out);
      return;
    }
  }
  QString text = raw;
  text.remove(QLatin1Char('\r'));
  if (QStringView(text).trimmed().isEmpty() && !text.contains(QLatin1Char('\n')))
    return;
  // Blanks around the hard breaks and at both ends come from the markup's
  // own white space.
  while (text.startsWith(QLatin1Char(' ')))
    text.remove(0, 1);
  while (text.endsWith(QLatin1Char(' ')))
    text.chop(1);
  QStringList parts = text.split(QLatin1Char('\n'));
  for (QString& part : parts)
    part = part.trimmed();
  // Fields keep their one line: their text is known only when drawn.
  std::vector<std::vector<TPiece>> pieces(size_t(parts.size()));
  // The parts' widths in the paragraph's own font.
  const TFontEntry* const measured = font;
  std::vector<double> partWidths(size_t(parts.size()), -1);
  TStyle used = st;
  if (!field) {
    double widest = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
      partWidths[size_t(i)] = rawWidth >= 0 && parts.size() == 1 && parts.at(i) == raw ? rawWidth
                                                                                      : font->Width(parts.at(i));
      if (partWidths[size_t(i)] <= w)
        continue;
      pieces[size_t(i)] = Pieces(parts.at(i));
      for (const TPiece& piece : pieces[size_t(i)])
        widest = std::max(widest, font->Width(piece.Text));
    }
    // A word wider than the line sets the whole paragraph smaller, so that
    // words and amounts stay whole.
    if (widest > w && w > 0 && widest * SmallestShrink <= w) {
      double size = std::floor(st.SizePt * w / widest * 10) / 10;
      for (; size >= st.SizePt * SmallestShrink; size -= 0.1) {
        TStyle smaller = st;
        smaller.SizePt = size;
        smaller.FontCache = -1;
        const TFontEntry& candidate = D.FontAt(Font(smaller));
        bool fits = true;
        for (const auto& list : pieces)
          for (const TPiece& piece : list)
            fits = fits && candidate.Width(piece.Text) <= w;
        if (fits) {
          used = smaller;
          fontIndex = Font(used);
          font = &candidate;
          break;
        }
      }
    }
  }
  // Room for a line a piece: more only when a word is broken.
  QStringList lines;
  size_t pieceCount = 0;
  for (const auto& list : pieces)
    pieceCount += list.size();
  lines.reserve(parts.size() + qsizetype(pieceCount));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts.at(i);
    if (field || (font == measured ? partWidths[size_t(i)] : font->Width(part)) <= w) {
      lines << part;
      continue;
    }
    if (pieces[size_t(i)].empty())
      pieces[size_t(i)] = Pieces(part);
    QString line;
    QString probe;
    for (const TPiece& piece : pieces[size_t(i)]) {
      // The line so far with the piece, made in one go.
      QString candidate;
      if (line.isEmpty()) {
        candidate = piece.Text;
      } else {
        candidate.reserve(line.size() + 1 + piece.Text.size());
        candidate.append(line);
        if (piece.SpaceBefore)
          candidate.append(QLatin1Char(' '));
        candidate.append(piece.Text);
      }
      if (font->Width(candidate) <= w || line.isEmpty()) {
        line = candidate;
      } else {
        lines << line;
        line = piece.Text;
      }
      // Only a word too wide even in the smallest size is broken between
      // characters.
      while (font->Width(line) > w && line.size() > 1) {
        qsizetype n = line.size() - 1;
        // The beginnings tried are written into one text kept for it, not
        // a new text each.
        const auto prefix = [&](qsizetype size) -> const QString& {
          probe.resize(0);
          probe.append(line.constData(), size);
          return probe;
        };
        while (n > 1 && font->Width(prefix(n)) > w)
          --n;
        lines << line.left(n);
        line = line.mid(n);
      }
    }
    lines << line;
  }
  const double lineH = font->Height * used.Interline;
  Lines(std::span<const QString>(lines.constData(), size_t(lines.size())), used, fontIndex, lineH, font->Ascent + (lineH - font->Height) / 2, field, x, w, pg, out);
}

void TLayout::Lines(std::span<const QString> lines, const TStyle& st, int fontIndex, double lineH, double baseline, int field,
                    double x, double w, TPager& pg, std::vector<TItem>& out)
{
  for (const QString& line : lines) {
    // Each line moves whole to the next page when it does not fit.
    if (!pg.Infinite && !pg.Fresh && pg.Y + lineH > pg.Bottom + 1e-6)
      pg.NewPage();
    TItem& item = out.emplace_back();
    item.Kind = TItem::ikText;
    item.Rect = QRectF(x, pg.Y, w, lineH);
    item.Page = pg.Page;
    item.Baseline = baseline;
    item.Font = fontIndex;
    item.Color = st.Color;
    item.Align = quint8(st.Align);
    item.Field = quint8(field);
    item.Text = line;
    pg.Y += lineH;
    pg.Fresh = false;
  }
}

void TLayout::Frame(const double border[4], QRgb color, double x, double top, double w, double bottom, int page,
                    std::vector<TItem>& out, bool drawTop, bool drawBottom)
{
  auto line = [&](double x1, double y1, double x2, double y2, double width) {
    if (width <= 0)
      return;
    TItem item;
    item.Kind = TItem::ikLine;
    item.Rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    item.Width = width;
    item.Color = color;
    item.Page = page;
    out.push_back(std::move(item));
  };
  if (drawTop)
    line(x, top, x + w, top, border[0]);
  line(x + w, top, x + w, bottom, border[1]);
  if (drawBottom)
    line(x, bottom, x + w, bottom, border[2]);
  line(x, top, x, bottom, border[3]);
}

void TLayout::Flow(TFolivarNode parent, const TStyle& st, double x, double w, TPager& pg, std::vector<TItem>& out,
                   int depth, double boxTop, double boxHeight)
{
  const int startPage = pg.Page;
  for (TFolivarNode child : D.Node(parent).Children) {
    const TNode& node = D.Node(child);
    if (node.Type == ntTextRun) {
      Paragraph(node.Text, st, 0, x, w, pg, out);
    } else if (node.Type == ntClass || node.Type == ntColumns || node.Type == ntColumn || node.Type == ntHead ||
               node.Type == ntTitle || node.Type == ntStyle || node.Type == ntPage) {
      continue;
    } else if (Absolute(child)) {
      AbsoluteChild(child, st, x, boxTop, w, boxHeight, startPage, out, depth + 1);
    } else {
      Block(child, st, x, w, pg, out, depth + 1);
    }
  }
}

void TLayout::Block(TFolivarNode id, const TStyle& parentStyle, double x, double w, TPager& pg,
                    std::vector<TItem>& out, int depth)
{
  const TStyle st = Derive(parentStyle, id);
  const TNode& node = D.Node(id);
  switch (node.Type) {
  case ntPageBreak:
    if (!pg.Infinite && !pg.Fresh)
      pg.NewPage();
    return;
  case ntTable:
    Table(id, st, x, w, pg, out, depth);
    return;
  case ntImage:
    Image(id, x, w, pg, out);
    return;
  case ntRect: {
    std::vector<TItem> local;
    const double h = LengthAttr(id, "height", 0, st);
    Rect(id, st, x, 0, LengthAttr(id, "width", w, st, w), h, 0, local);
    Place(pg, local, h, out);
    return;
  }
  case ntParagraph:
  case ntText:
  case ntTextField: {
    if (pg.Infinite || !pg.Fresh)
      pg.Y += LengthAttr(id, "margin-top", 0, st);
    if (node.Type == ntTextField) {
      static const QByteArray fills[] = {"pagenum", "pagecount", "date", "time", "datetime"};
      const QByteArray* type = Attr(id, "filltype");
      int field = 0;
      for (int i = 0; i < 5; ++i) {
        if (type && *type == fills[i])
          field = i + 1;
      }
      const QByteArray* pattern = Attr(id, "fillpattern");
      const QString text = pattern ? QString::fromUtf8(*pattern) : QStringLiteral("#");
      Paragraph(field ? text : TextOf(id), st, field, x, w, pg, out);
    } else if (node.Children.size() == 1 && D.Node(node.Children.front()).Type == ntTextRun) {
      Paragraph(D.Node(node.Children.front()).Text, st, 0, x, w, pg, out);
    } else {
      Flow(id, st, x, w, pg, out, depth, pg.Y, 0);
    }
    pg.Y += LengthAttr(id, "margin-bottom", 0, st);
    return;
  }
  default:
    break;
  }
  // Boxes: div, body and elements the renderer does not know.
  if (pg.Infinite || !pg.Fresh)
    pg.Y += LengthAttr(id, "margin-top", 0, st);
  double bw = LengthAttr(id, "width", w, st, w);
  double bx = x;
  if (const QByteArray* align = Attr(id, "align"); align && bw < w) {
    bx += (w - bw) * AlignOf(*align, 0) / 2.0;
  }
  // A height in percent is a share of the page's content height for a box in
  // the page flow; inside another box it has nothing to be a share of.
  const double heightOf = pg.Infinite ? 0 : pg.Bottom - pg.Top;
  const QByteArray* breakable = Attr(id, "breakable");
  if (!pg.Infinite && ((breakable && *breakable == "off") || Attr(id, "height"))) {
    TPager inner;
    std::vector<TItem> local;
    DivBody(id, st, bx, bw, inner, local, depth, heightOf);
    Place(pg, local, inner.Y, out);
  } else {
    DivBody(id, st, bx, bw, pg, out, depth, heightOf);
  }
  pg.Y += LengthAttr(id, "margin-bottom", 0, st);
}

void TLayout::DivBody(TFolivarNode id, const TStyle& st, double x, double w, TPager& pg, std::vector<TItem>& out,
                      int depth, double heightOf)
{
  double border[4], padding[4];
  Edges(id, "border", st, w, border);
  Edges(id, "padding", st, w, padding);
  const int startPage = pg.Page;
  const double startY = pg.Y;
  const size_t first = out.size();
  pg.Y += border[0] + padding[0];
  pg.Fresh = false;
  const double fixedH = LengthAttr(id, "height", heightOf, st, -1);
  const double innerTop = pg.Y;
  const double innerX = x + border[3] + padding[3];
  const double innerW = std::max(0.0, w - border[1] - border[3] - padding[1] - padding[3]);
  Flow(id, st, innerX, innerW, pg, out, depth, innerTop,
       fixedH >= 0 ? fixedH - border[0] - border[2] - padding[0] - padding[2] : 0);
  double endY = pg.Y + padding[2] + border[2];
  if (fixedH >= 0 && pg.Page == startPage) {
    const double room = startY + fixedH - endY;
    if (room > 0) {
      // The content's vertical place: the valign of its first child that has one.
      for (TFolivarNode child : D.Node(id).Children) {
        const double v = D.Node(child).Type == ntTextRun ? -1 : VAlignOf(Attr(child, "valign"));
        if (v >= 0) {
          Shift(out, first, 0, room * v);
          break;
        }
      }
    }
    endY = startY + fixedH;
  }
  pg.Y = endY;
  // Background and frame, one piece per page the box runs over.
  const QByteArray* bcg = Attr(id, "bcgcolor");
  const bool fill = bcg && !IsOn(Attr(id, "transparent"));
  for (int page = startPage; page <= pg.Page; ++page) {
    const double top = page == startPage ? startY : pg.Top;
    const double bottom = page == pg.Page ? endY : pg.Bottom;
    if (fill) {
      TItem item;
      item.Kind = TItem::ikFill;
      item.Rect = QRectF(x, top, w, bottom - top);
      item.Color = ColorOf(*bcg, 0xffffffff);
      item.Depth = depth;
      item.Page = page;
      out.push_back(item);
    }
    Frame(border, 0xff000000, x, top, w, bottom, page, out, page == startPage, page == pg.Page);
  }
}

void TLayout::AbsoluteChild(TFolivarNode id, const TStyle& parentStyle, double x, double y, double w, double h,
                            int page, std::vector<TItem>& out, int depth)
{
  const TStyle st = Derive(parentStyle, id);
  const bool crossing = [&] {
    const QByteArray* mode = Attr(id, "negativecoordinatesmode");
    return mode && *mode == "crossing";
  }();
  const double left = LengthAttr(id, "left", w, st);
  const double top = LengthAttr(id, "top", h, st);
  const double bw = LengthAttr(id, "width", w, st, std::max(0.0, w - std::max(0.0, left)));
  TPager inner;
  std::vector<TItem> local;
  if (D.Node(id).Type == ntRect) {
    const double bh = LengthAttr(id, "height", h, st);
    Rect(id, st, 0, 0, bw, bh, 0, local);
    inner.Y = bh;
  } else {
    Block(id, parentStyle, 0, w, inner, local, depth);
  }
  const double bh = inner.Y;
  // Without the crossing mode a negative place counts from the far edge.
  const double bx = left < 0 && !crossing ? x + w + left - bw : x + left;
  const double by = top < 0 && !crossing ? y + h + top - bh : y + top;
  for (TItem& item : local) {
    item.Rect.translate(bx, by);
    item.Page = page;
    out.push_back(std::move(item));
  }
}

void TLayout::Rect(TFolivarNode id, const TStyle& st, double x, double y, double w, double h, int page,
                   std::vector<TItem>& out)
{
  TItem item;
  item.Kind = TItem::ikFrame;
  item.Rect = QRectF(QPointF(x + LengthAttr(id, "x1", w, st), y + LengthAttr(id, "y1", h, st)),
                     QPointF(x + LengthAttr(id, "x2", w, st, w), y + LengthAttr(id, "y2", h, st, h)));
  item.Width = LengthAttr(id, "penwidth", 0, st, 0.2);
  item.Page = page;
  out.push_back(item);
}

void TLayout::Image(TFolivarNode id, double x, double w, TPager& pg, std::vector<TItem>& out)
{
  const QByteArray* src = Attr(id, "src");
  const int index = src ? D.ImageIndex(QString::fromUtf8(*src)) : -1;
  if (index < 0)
    return;
  const QImage& image = D.ImageAt(index);
  const TStyle st;
  const double naturalW = image.width() / 96.0 * 25.4;
  const double naturalH = image.height() / 96.0 * 25.4;
  const QByteArray* proportions = Attr(id, "proportions");
  double boxW = w;
  double boxH = LengthAttr(id, "height", 0, st, naturalH);
  double iw = LengthAttr(id, "width", w, st, std::min(naturalW, w));
  double ih = naturalW > 0 ? iw * naturalH / naturalW : 0;
  if (proportions && *proportions == "fittoparent") {
    boxH = pg.Infinite ? naturalH : pg.Bottom - pg.Y;
    const double scale = std::min(boxW / std::max(naturalW, 1e-9), boxH / std::max(naturalH, 1e-9));
    iw = naturalW * scale;
    ih = naturalH * scale;
  } else {
    boxH = ih;
  }
  const QByteArray* align = Attr(id, "align");
  const double v = std::max(0.0, VAlignOf(Attr(id, "valign")));
  std::vector<TItem> local(1);
  TItem& item = local.front();
  item.Kind = TItem::ikImage;
  item.Image = index;
  item.Rect = QRectF(x + (boxW - iw) * (align ? AlignOf(*align, 0) : 0) / 2.0, (boxH - ih) * v, iw, ih);
  Place(pg, local, boxH, out);
}

struct TCellPos {
  TFolivarNode Node = 0;
  int Row = 0;
  int Col = 0;
  int ColSpan = 1;
  int RowSpan = 1;
  double ContentHeight = 0;
  // The cell's items in the list of its group of rows, laid out from y = 0.
  size_t FirstItem = 0;
  size_t EndItem = 0;
  double Padding[4] = {0, 0, 0, 0};
  double Border[4] = {0, 0, 0, 0};
};

void TLayout::Table(TFolivarNode id, const TStyle& st, double x, double w, TPager& pg, std::vector<TItem>& out,
                    int depth)
{
  if (pg.Infinite || !pg.Fresh)
    pg.Y += LengthAttr(id, "margin-top", 0, st);
  const double tw = LengthAttr(id, "width", w, st, w);
  // Columns: widths in percent of the table; more than 100 % in all is
  // scaled down to the table, columns without a width share what is left.
  std::vector<double> percents;
  std::vector<int> colAligns;
  std::vector<TFolivarNode> rows;
  for (TFolivarNode child : D.Node(id).Children) {
    const TNode& node = D.Node(child);
    if (node.Type == ntColumns) {
      for (TFolivarNode col : node.Children) {
        if (D.Node(col).Type != ntColumn)
          continue;
        percents.push_back(LengthAttr(col, "width", 100, st, -1));
        const QByteArray* align = Attr(col, "textalign");
        colAligns.push_back(align ? AlignOf(*align, -1) : -1);
      }
    } else if (node.Type == ntRow) {
      rows.push_back(child);
    }
  }
  // Cells onto the grid.
  std::vector<TCellPos> cells;
  cells.reserve(rows.size() * std::max<size_t>(1, percents.size()));
  std::vector<int> busy;  // rows still covered in each column
  int colCount = int(percents.size());
  for (int r = 0; r < int(rows.size()); ++r) {
    int c = 0;
    for (TFolivarNode cellId : D.Node(rows[r]).Children) {
      if (D.Node(cellId).Type != ntCell)
        continue;
      while (c < int(busy.size()) && busy[c] > 0)
        ++c;
      TCellPos cell;
      cell.Node = cellId;
      cell.Row = r;
      cell.Col = c;
      cell.ColSpan = std::clamp(int(LengthAttr(cellId, "colspan", 0, st, 1)), 1, 1000);
      cell.RowSpan = std::clamp(int(LengthAttr(cellId, "rowspan", 0, st, 1)), 1, int(rows.size()) - r);
      if (int(busy.size()) < c + cell.ColSpan)
        busy.resize(c + cell.ColSpan, 0);
      for (int k = c; k < c + cell.ColSpan; ++k)
        busy[k] = cell.RowSpan;
      c += cell.ColSpan;
      cells.push_back(std::move(cell));
    }
    colCount = std::max(colCount, int(busy.size()));
    for (int& b : busy)
      b = std::max(0, b - 1);
  }
  percents.resize(colCount, -1);
  colAligns.resize(colCount, -1);
  double given = 0;
  int missing = 0;
  for (double p : percents) {
    if (p >= 0)
      given += p;
    else
      ++missing;
  }
  const double scale = given > 100 ? 100 / given : 1;
  const double share = missing ? std::max(0.0, 100 - given * scale) / missing : 0;
  std::vector<double> colX(colCount + 1, x);
  for (int c = 0; c < colCount; ++c)
    colX[c + 1] = colX[c] + tw * (percents[c] >= 0 ? percents[c] * scale : share) / 100;

  // The rows' styles and given heights; the cells' content adds to them.
  double defaultPadding[4], defaultBorder[4];
  Edges(id, "cellpadding", st, tw, defaultPadding);
  Edges(id, "cellborder", st, tw, defaultBorder);
  std::vector<TStyle> rowStyles;
  std::vector<double> rowH(rows.size(), 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    rowStyles.push_back(Derive(st, rows[r]));
    // The font looked up once a row: the cells' styles copy it.
    Font(rowStyles.back());
    rowH[r] = LengthAttr(rows[r], "height", 0, rowStyles.back(), 0);
  }
  // Rows onto the pages, a row with the rows its cells span as one group:
  // each group's cells are laid out from y = 0, measured and moved onto the
  // page in one go, so the layout of a long table touches each item once.
  double frame[4];
  Edges(id, "border", st, tw, frame);
  std::vector<TItem> groupItems;
  std::vector<double> rowTop;
  // The table's frame on each page it runs over, drawn after the page's
  // cells once the table leaves the page.
  int spanPage = -1;
  double spanTop = 0;
  double spanBottom = 0;
  const auto closeSpan = [&] {
    if (spanPage >= 0 && spanBottom > spanTop)
      Frame(frame, 0xff000000, x, spanTop, tw, spanBottom, spanPage, out);
  };
  const size_t outAtStart = out.size();
  size_t nextCell = 0;
  for (int r = 0; r < int(rows.size());) {
    int end = r;
    size_t endCell = nextCell;
    for (; endCell < cells.size() && cells[endCell].Row <= end; ++endCell)
      end = std::max(end, cells[endCell].Row + cells[endCell].RowSpan - 1);
    groupItems.clear();
    for (size_t k = nextCell; k < endCell; ++k) {
      TCellPos& cell = cells[k];
      TStyle base = rowStyles[cell.Row];
      if (cell.Col < colCount && colAligns[cell.Col] >= 0)
        base.Align = colAligns[cell.Col];
      const TStyle cellStyle = Derive(base, cell.Node);
      Edges(cell.Node, "padding", cellStyle, tw, cell.Padding, defaultPadding);
      Edges(cell.Node, "border", cellStyle, tw, cell.Border, defaultBorder);
      const int last = std::min(cell.Col + cell.ColSpan, colCount);
      const double cx = colX[cell.Col] + cell.Padding[3];
      const double cw = std::max(0.0, colX[last] - colX[cell.Col] - cell.Padding[1] - cell.Padding[3]);
      TPager inner;
      cell.FirstItem = groupItems.size();
      Flow(cell.Node, cellStyle, cx, cw, inner, groupItems, depth + 1, 0, 0);
      cell.EndItem = groupItems.size();
      cell.ContentHeight = inner.Y;
      if (cell.RowSpan == 1)
        rowH[cell.Row] = std::max(rowH[cell.Row], inner.Y + cell.Padding[0] + cell.Padding[2]);
    }
    for (size_t k = nextCell; k < endCell; ++k) {
      const TCellPos& cell = cells[k];
      if (cell.RowSpan > 1) {
        double sum = 0;
        for (int j = cell.Row; j < cell.Row + cell.RowSpan; ++j)
          sum += rowH[j];
        const double need = cell.ContentHeight + cell.Padding[0] + cell.Padding[2];
        if (need > sum)
          rowH[cell.Row + cell.RowSpan - 1] += need - sum;
      }
    }
    rowTop.assign(size_t(end - r + 2), 0);
    for (int k = r; k <= end; ++k) {
      D.Node(rows[k]).Set("height", QByteArray::number(qRound64(rowH[k] * 100)));
      rowTop[k - r + 1] = rowTop[k - r] + rowH[k];
    }
    // The group moves whole to the next page when it does not fit.
    const double groupH = rowTop.back();
    if (!pg.Infinite && !pg.Fresh && pg.Y + groupH > pg.Bottom + 1e-6)
      pg.NewPage();
    if (spanPage != pg.Page) {
      closeSpan();
      spanPage = pg.Page;
      spanTop = spanBottom = pg.Y;
    }
    // Room for the rest of the table at twice the rate of the rows so far,
    // so that a long table does not move the items gathered so far again
    // and again (room never written to costs no memory).
    const size_t groupNeed = groupItems.size() + 4 * (endCell - nextCell);
    if (out.capacity() - out.size() < groupNeed) {
      const double perRow = r > 0 ? double(out.size() - outAtStart) / r : double(groupNeed) / (end - r + 1);
      out.reserve(out.size() + groupNeed + size_t(2 * perRow * double(rows.size() - size_t(end) - 1)));
    }
    for (size_t k = nextCell; k < endCell; ++k) {
      const TCellPos& cell = cells[k];
      const int last = std::min(cell.Col + cell.ColSpan, colCount);
      const double top = pg.Y + rowTop[cell.Row - r];
      const double height = rowTop[cell.Row - r + cell.RowSpan] - rowTop[cell.Row - r];
      double v = VAlignOf(Attr(cell.Node, "valign"));
      if (v < 0) {
        for (TFolivarNode child : D.Node(cell.Node).Children) {
          if (D.Node(child).Type != ntTextRun && (v = VAlignOf(Attr(child, "valign"))) >= 0)
            break;
        }
      }
      const double room = height - cell.Padding[0] - cell.Padding[2] - cell.ContentHeight;
      const double dy = top + cell.Padding[0] + (room > 0 && v > 0 ? room * v : 0);
      for (size_t j = cell.FirstItem; j < cell.EndItem; ++j) {
        TItem& item = groupItems[j];
        item.Rect.translate(0, dy);
        item.Page = pg.Page;
        out.push_back(std::move(item));
      }
      Frame(cell.Border, 0xff000000, colX[cell.Col], top, colX[last] - colX[cell.Col], top + height, pg.Page, out);
    }
    pg.Y += groupH;
    pg.Fresh = false;
    spanBottom = pg.Y;
    nextCell = endCell;
    r = end + 1;
  }
  closeSpan();
  pg.Y += LengthAttr(id, "margin-bottom", 0, st);
}

bool TLayout::Run(double sheetWidth, double sheetHeight)
{
  TFolivarNode pageNode = 0;
  TFolivarNode body = 0;
  for (TFolivarNode id = 1; D.HasNode(id); ++id) {
    if (!pageNode && D.Node(id).Type == ntPage)
      pageNode = id;
    if (!body && D.Node(id).Type == ntBody)
      body = id;
  }
  TStyle st;
  double padding[4] = {0, 0, 0, 0};
  if (pageNode) {
    st = Derive(st, pageNode);
    const QByteArray* autoDimensions = D.Node(pageNode).Find("autodimensions");
    if (!IsOn(autoDimensions)) {
      sheetWidth = Length(D.Node(pageNode).Find("width"), sheetWidth, st, sheetWidth);
      sheetHeight = Length(D.Node(pageNode).Find("height"), sheetHeight, st, sheetHeight);
    }
  }
  if (!(sheetWidth > 1 && sheetHeight > 1 && sheetWidth < 10000 && sheetHeight < 10000))
    return false;
  if (pageNode)
    Edges(pageNode, "padding", st, sheetWidth, padding);
  SheetW = sheetWidth;
  SheetH = sheetHeight;
  D.SetSheet(sheetWidth, sheetHeight);
  TPager pg;
  pg.Infinite = false;
  pg.Top = padding[0];
  pg.Bottom = std::max(padding[0] + 1, sheetHeight - padding[2]);
  pg.Y = pg.Top;
  std::vector<TItem> items;
  std::vector<TItem>& furniture = D.Furniture();
  furniture.clear();
  if (body) {
    const TStyle bodyStyle = Derive(st, body);
    const double x = padding[3];
    const double w = std::max(1.0, sheetWidth - padding[1] - padding[3]);
    for (TFolivarNode child : D.Node(body).Children) {
      const TNode& node = D.Node(child);
      if (node.Type == ntTextRun)
        Paragraph(node.Text, bodyStyle, 0, x, w, pg, items);
      else if (Absolute(child))
        AbsoluteChild(child, bodyStyle, 0, 0, sheetWidth, sheetHeight, 0, furniture, 1);
      else
        Block(child, bodyStyle, x, w, pg, items, 1);
    }
  }
  D.SetPages(std::move(items), pg.Page + 1);
  if (pageNode) {
    TNode& node = D.Node(pageNode);
    auto units = [](double mm) { return QByteArray::number(qRound64(mm * 100)); };
    node.Set("width", units(sheetWidth));
    node.Set("height", units(sheetHeight));
    node.Set("padding-top", units(padding[0]));
    node.Set("padding-right", units(padding[1]));
    node.Set("padding-bottom", units(padding[2]));
    node.Set("padding-left", units(padding[3]));
  }
  return true;
}

}  // namespace

double TFontEntry::Width(const QString& text) const
{
  const auto measure = [&] { return Metrics->horizontalAdvance(text) / ReferenceDpi * 25.4; };
  // Bounded (about 100 bytes a text); a table of ten thousand rows measures
  // some 200,000 texts, and one measured again is shaped again.
  if (FWidths.size() >= 250000) {
    const auto it = FWidths.constFind(text);
    return it != FWidths.constEnd() ? it.value() : measure();
  }
  // Found or added with one lookup: a new entry is what grew the table.
  const qsizetype known = FWidths.size();
  double& width = FWidths[text];
  if (FWidths.size() != known)
    width = measure();
  return width;
}

int TDocument::FontIndex(const QString& face, double sizePt, bool bold, bool italic, bool underline)
{
  // Asked for before: a paragraph set smaller tries its sizes cell after
  // cell, and writing the size out is what the lookup below spends most on.
  const TFontRequest request{face, sizePt, bold, italic, underline};
  if (const auto asked = FFontRequests.constFind(request); asked != FFontRequests.constEnd())
    return asked.value();
  const QByteArray key = face.toUtf8() + '|' + QByteArray::number(sizePt) + '|' + char('0' + bold) + char('0' + italic) +
                         char('0' + underline);
  const qsizetype found = FFontKeys.indexOf(key);
  if (found >= 0) {
    FFontRequests.insert(request, int(found));
    return int(found);
  }
  auto entry = std::make_unique<TFontEntry>();
  entry->Font = QFont(face);
  entry->Font.setPointSizeF(sizePt);
  entry->Font.setBold(bold);
  entry->Font.setItalic(italic);
  entry->Font.setUnderline(underline);
  entry->Font.setHintingPreference(QFont::PreferNoHinting);
  entry->Font.setStyleStrategy(QFont::PreferOutline);
  entry->Metrics = std::make_unique<QFontMetricsF>(entry->Font, &ReferenceDevice());
  entry->Ascent = entry->Metrics->ascent() / ReferenceDpi * 25.4;
  entry->Height = entry->Metrics->lineSpacing() / ReferenceDpi * 25.4;
  FFonts.push_back(std::move(entry));
  FFontKeys.append(key);
  FFontRequests.insert(request, int(FFonts.size() - 1));
  return int(FFonts.size() - 1);
}

int TDocument::ImageIndex(const QString& path)
{
  const qsizetype found = FImagePaths.indexOf(path);
  if (found >= 0)
    return FImages[found].isNull() ? -1 : int(found);
  QImageReader reader(path);
  reader.setAllocationLimit(256);  // MB: a picture file is outside input
  FImagePaths.append(path);
  FImages.append(reader.read());
  return FImages.last().isNull() ? -1 : int(FImages.size() - 1);
}

void TDocument::SetPages(std::vector<TItem>&& items, int pageCount)
{
  // Items come mostly in page order; those that do not (a box's frame on
  // the pages it ran over, after its content) are put in place by a stable
  // counting pass, so each page keeps its layout order.
  FPageEnds.assign(size_t(pageCount), 0);
  for (const TItem& item : items)
    ++FPageEnds[size_t(item.Page)];
  for (size_t k = 1; k < FPageEnds.size(); ++k)
    FPageEnds[k] += FPageEnds[k - 1];
  const bool ordered =
      std::is_sorted(items.begin(), items.end(), [](const TItem& a, const TItem& b) { return a.Page < b.Page; });
  if (ordered) {
    FItems = std::move(items);
    return;
  }
  std::vector<size_t> next(FPageEnds.size(), 0);
  for (size_t k = 1; k < next.size(); ++k)
    next[k] = FPageEnds[k - 1];
  FItems.clear();
  FItems.resize(items.size());
  for (TItem& item : items)
    FItems[next[size_t(item.Page)]++] = std::move(item);
}

std::span<const TItem> TDocument::PageItems(int page) const
{
  const size_t begin = page > 0 ? FPageEnds[size_t(page - 1)] : 0;
  return std::span<const TItem>(FItems).subspan(begin, FPageEnds[size_t(page)] - begin);
}

bool TDocument::Paginate(double sheetWidth, double sheetHeight)
{
  if (!HasTree())
    return false;
  TLayout layout(*this);
  return layout.Run(sheetWidth, sheetHeight);
}

}  // namespace Folivar
