// Drawing of laid-out pages: backgrounds first (outer boxes before inner
// ones), then lines, frames, pictures and text in layout order, all clipped
// to the sheet. Text fields are filled in as the page is drawn.
#include "platform/internal/FolivarDocument.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace Folivar {

namespace {

QString FieldText(const TItem& item, int page, int pageCount)
{
  const QDateTime now = QDateTime::currentDateTime();
  QString value;
  switch (item.Field) {
  case 1: value = QString::number(page + 1); break;
  case 2: value = QString::number(pageCount); break;
  case 3: value = now.toString(QStringLiteral("dd-MM-yyyy")); break;
  case 4: value = now.toString(QStringLiteral("HH:mm:ss")); break;
  default: value = now.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")); break;
  }
  return QString(item.Text).replace(QLatin1Char('#'), value);
}

// Texts that a one-line layout draws exactly as QPainter::drawText does:
// no control characters, no white space at either end.
bool PlainLine(const QString& text)
{
  if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
    return false;
  // The control characters: C0, DEL and C1.
  return std::none_of(text.cbegin(), text.cend(),
                      [](QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f); });
}

}  // namespace

void TShapedTexts::Clear()
{
  FTexts.clear();
  FShapedCount = 0;
  FScale = 0;
}

void TShapedTexts::UseFor(const QPaintDevice& device, double scale)
{
  if (device.logicalDpiX() != FDpiX || device.logicalDpiY() != FDpiY || scale != FScale) {
    FTexts.clear();
    FShapedCount = 0;
    FDpiX = device.logicalDpiX();
    FDpiY = device.logicalDpiY();
    FScale = scale;
  }
}

const QTextLayout* TShapedTexts::Find(int font, const QString& text, const QFont& drawFont, const QPaintDevice& device)
{
  if (!PlainLine(text))
    return nullptr;
  const TKey key{font, text};
  const auto found = FTexts.find(key);
  if (found == FTexts.end()) {
    if (FTexts.size() < MaxTexts)
      FTexts.insert(key, nullptr);
    return nullptr;
  }
  if (!found.value()) {
    if (FShapedCount >= MaxShaped)
      return nullptr;
    ++FShapedCount;
    auto layout = std::make_unique<QTextLayout>(text, drawFont, &device);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    found.value() = std::move(layout);
  }
  return found.value().get();
}

void TDocument::DrawPage(QPainter& painter, int page, double k) const
{
  if (page < 0 || page >= PageCount())
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setClipRect(QRectF(0, 0, FPageWidth * k, FPageHeight * k));
  // Fonts keep their size in millimetres whatever the device's resolution.
  const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
  if (painter.device())
    FShaped.UseFor(*painter.device(), k);
  std::vector<QFont> fonts;
  fonts.reserve(FFonts.size());
  for (const auto& entry : FFonts) {
    QFont font = entry->Font;
    font.setPointSizeF(std::max(0.1, entry->Font.pointSizeF() * k * 25.4 / deviceDpi));
    fonts.push_back(font);
  }
  auto rect = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
  const std::span<const TItem> lists[] = {FFurniture, PageItems(page)};
  std::vector<const TItem*> fills;
  for (const auto& list : lists) {
    for (const TItem& item : list) {
      if (item.Kind == TItem::ikFill)
        fills.push_back(&item);
    }
  }
  std::stable_sort(fills.begin(), fills.end(), [](const TItem* a, const TItem* b) { return a->Depth < b->Depth; });
  for (const TItem* item : fills)
    painter.fillRect(rect(item->Rect), QColor::fromRgba(item->Color));
  // The pen and font are changed only when an item needs others: a table's
  // lines and texts mostly share one colour, and every change is a state
  // change in the PDF's page stream. Text takes only the pen's colour.
  bool havePen = false;
  QRgb penColor = 0;
  double penWidth = -1;
  int currentFont = -1;
  const auto usePen = [&](QRgb color, double width) {
    if (havePen && penColor == color && penWidth == width)
      return;
    QPen pen(QColor::fromRgba(color), width);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    havePen = true;
    penColor = color;
    penWidth = width;
  };
  std::vector<QLineF> lines;
  for (const auto& list : lists) {
    for (size_t index = 0; index < list.size(); ++index) {
      const TItem& item = list[index];
      switch (item.Kind) {
      case TItem::ikFill:
        break;
      case TItem::ikLine: {
        // Lines that follow each other with one pen are drawn in one go: a
        // table's cell has two.
        lines.clear();
        for (;;) {
          const TItem& line = list[index];
          lines.emplace_back(line.Rect.left() * k, line.Rect.top() * k, line.Rect.right() * k, line.Rect.bottom() * k);
          if (index + 1 == list.size() || list[index + 1].Kind != TItem::ikLine ||
              list[index + 1].Color != item.Color || list[index + 1].Width != item.Width)
            break;
          ++index;
        }
        usePen(item.Color, std::max(item.Width * k, 0.5));
        painter.drawLines(lines.data(), int(lines.size()));
        break;
      }
      case TItem::ikFrame:
        painter.setPen(QPen(QColor::fromRgba(item.Color), std::max(item.Width * k, 0.5)));
        havePen = false;
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect(item.Rect));
        break;
      case TItem::ikImage:
        painter.drawImage(rect(item.Rect), FImages[item.Image]);
        break;
      case TItem::ikText: {
        const QString text = item.Field ? FieldText(item, page, PageCount()) : item.Text;
        if (text.isEmpty())
          break;
        // Only centred and right-aligned text needs its width.
        double x = item.Rect.left();
        if (item.Align == 1 || item.Align == 2) {
          const double width = FFonts[size_t(item.Font)]->Width(text);
          x += item.Align == 1 ? (item.Rect.width() - width) / 2 : item.Rect.width() - width;
        }
        if (item.Font != currentFont) {
          painter.setFont(fonts[size_t(item.Font)]);
          currentFont = item.Font;
        }
        if (!havePen || penColor != item.Color)
          usePen(item.Color, penWidth > 0 ? penWidth : 1.0);
        const QPointF baseline(x * k, (item.Rect.top() + item.Baseline) * k);
        const QTextLayout* shaped = item.Field || !painter.device()
                                        ? nullptr
                                        : FShaped.Find(item.Font, text, painter.font(), *painter.device());
        if (shaped)
          shaped->draw(&painter, baseline - QPointF(0, shaped->lineAt(0).ascent()));
        else
          painter.drawText(baseline, text);
        break;
      }
      }
    }
  }
  painter.restore();
}

}  // namespace Folivar
