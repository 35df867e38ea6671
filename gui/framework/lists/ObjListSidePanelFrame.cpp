/*
 * Draws the strip of bars and keeps each bar level with the window area it stands for.
 * CreateComponents makes bars and signs once, at provisional places; FrameResize recomputes them
 * from the areas, at every resize of the strip and through UpdateBars, which also copies the
 * areas' visibility. The bars have no paint code of their own: the strip is their event filter and
 * paints them from there. An area that moves or hides without resizing the strip needs a call of
 * UpdateBars.
 */
#include "gui/framework/lists/ObjListSidePanelFrame.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int ImageSize = 16;

// A funnel: the sign of the filters.
QPixmap FilterPicture()
{
  QPixmap picture(ImageSize, ImageSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath funnel;
  // With antialiasing, a one pixel pen gives sharp straight edges when it is centred on half
  // coordinates.
  funnel.moveTo(1.5, 2.5);
  funnel.lineTo(14.5, 2.5);
  funnel.lineTo(9.5, 8.5);
  funnel.lineTo(9.5, 14.5);
  funnel.lineTo(6.5, 12.5);
  funnel.lineTo(6.5, 8.5);
  funnel.closeSubpath();
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawPath(funnel);
  return picture;
}

// A magnifying glass: the sign of the search.
QPixmap SearchPicture()
{
  QPixmap picture(ImageSize, ImageSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  painter.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
  return picture;
}

}  // namespace

TObjListSidePanelFrame::TObjListSidePanelFrame(QWidget* parent)
  : QFrame(parent)
{
  setObjectName(QStringLiteral("ObjListSidePanelFrame"));
  CreateComponents();
}

void TObjListSidePanelFrame::CreateComponents()
{
  setFixedWidth(26);
  setAutoFillBackground(true);
  // The automatic background fill uses the window colour by default, so the button colour is put
  // into that role.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  setPalette(colours);
  const auto bar = [this](const char* name, int top, int height) {
    auto* made = new QWidget(this);
    made->setObjectName(QLatin1String(name));
    made->setGeometry(0, top, 26, height);
    made->installEventFilter(this);
    return made;
  };
  FilterBar = bar("FilterBar", 0, 71);
  ResultBar = bar("ResultBar", 76, 206);
  SearchBar = bar("SearchBar", 287, 71);
  const auto image = [this](const char* name, const QPixmap& picture, int top) {
    auto* made = new QLabel(this);
    made->setObjectName(QLatin1String(name));
    made->setPixmap(picture);
    made->setGeometry(2, top, ImageSize, ImageSize);
    return made;
  };
  FilterImage = image("FilterImage", FilterPicture(), 26);
  SearchImage = image("SearchImage", SearchPicture(), 326);
}

// Both points are mapped to the common window, so the area and the strip may have different
// parents: an area at 120 and a strip at 40 give 80. The area must lie inside the same window,
// since mapTo needs an ancestor.
int TObjListSidePanelFrame::TopOf(const QWidget* area) const
{
  const QWidget* window = this->window();
  return area->mapTo(window, QPoint(0, 0)).y() - mapTo(window, QPoint(0, 0)).y();
}

void TObjListSidePanelFrame::FrameResize()
{
  if (FResultFrame == nullptr) return;
  const int barWidth = width() - 1;
  for (QWidget* bar : {FilterBar, ResultBar, SearchBar}) bar->resize(barWidth, bar->height());
  const auto centre = [](QWidget* image, const QWidget* bar) {
    // A 16 pixel sign on a bar 25 wide goes to x 4; on a bar at y 10 with height 69 it goes to y
    // 36. The bars start at x 0, so only y needs the bar's own offset.
    image->move((bar->width() - image->width()) / 2, bar->y() + (bar->height() - image->height()) / 2);
  };
  if (FFiltersPanel != nullptr) {
    // One pixel stays free above and below: a panel 73 high at top 0 gets a bar from 1 that is 71
    // high.
    FilterBar->setGeometry(0, TopOf(FFiltersPanel) + 1, barWidth, FFiltersPanel->height() - 2);
    centre(FilterImage, FilterBar);
  }
  const int resultTop = TopOf(FResultFrame);
  if (FSearchPanel != nullptr) {
    // Measured from the end of the result list to the bottom of the strip, not from the search
    // panel itself.
    SearchBar->setGeometry(0, resultTop + FResultFrame->height() + 1, barWidth,
                           height() - resultTop - FResultFrame->height());
    centre(SearchImage, SearchBar);
  }
  ResultBar->setGeometry(0, resultTop + 1, barWidth, FResultFrame->height() - 2);
}

void TObjListSidePanelFrame::UpdateBars()
{
  FrameResize();
  // isVisibleTo disregards whether the window itself is shown yet, so the bars can be set before
  // the first showing.
  const auto shown = [this](const QWidget* area) { return area != nullptr && area->isVisibleTo(window()); };
  FilterBar->setVisible(shown(FFiltersPanel));
  FilterImage->setVisible(shown(FFiltersPanel));
  ResultBar->setVisible(shown(FResultFrame));
  SearchBar->setVisible(shown(FSearchPanel));
  SearchImage->setVisible(shown(FSearchPanel));
}

void TObjListSidePanelFrame::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  FrameResize();
}

void TObjListSidePanelFrame::PaintBar(QPainter& canvas, int width, int height)
{
  canvas.fillRect(0, 0, width, height, QColor(0xC0, 0xC0, 0xC0));
}

std::vector<int> TObjListSidePanelFrame::ResultBarSquares(int height)
{
  std::vector<int> tops;
  if (24 >= height) return tops;
  tops.push_back(24);
  // The first square needs only a height above 24, the later ones room for all their 8 pixels. A
  // height of 206 gives 24, 56, 88, 120, 152 and 184; the next, 216, is past the limit of 198.
  for (int y = 56; y < height - 8; y += 32) tops.push_back(y);
  return tops;
}

void TObjListSidePanelFrame::FilterBarPaint()
{
  QPainter canvas(FilterBar);
  PaintBar(canvas, FilterBar->width(), FilterBar->height());
}

void TObjListSidePanelFrame::SearchBarPaint()
{
  QPainter canvas(SearchBar);
  PaintBar(canvas, SearchBar->width(), SearchBar->height());
}

void TObjListSidePanelFrame::ResultBarPaint()
{
  QPainter canvas(ResultBar);
  PaintBar(canvas, ResultBar->width(), ResultBar->height());
  const int left = ResultBar->width() / 2 - 4;
  for (const int top : ResultBarSquares(ResultBar->height())) canvas.fillRect(left, top, 8, 8, Qt::white);
}

bool TObjListSidePanelFrame::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() == QEvent::Paint) {
    if (watched == FilterBar) FilterBarPaint();
    else if (watched == ResultBar) ResultBarPaint();
    else if (watched == SearchBar) SearchBarPaint();
    else return QFrame::eventFilter(watched, event);
    // Returning true ends the event here, so the bar's own paint handler does not run over the
    // picture.
    return true;
  }
  return QFrame::eventFilter(watched, event);
}
