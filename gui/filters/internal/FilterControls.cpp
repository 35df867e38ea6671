#include "gui/filters/internal/FilterControls.h"

#include "foundation/BaseForm.h"
#include "foundation/GuiTalvero.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace FilterControls {

namespace {

// A funnel drawn in code, for desktops whose icon theme has no filter glyph.
QPixmap DrawnFilterGlyph()
{
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath funnel;
  funnel.moveTo(1.5, 2.5);
  funnel.lineTo(14.5, 2.5);
  funnel.lineTo(9.5, 8.5);
  funnel.lineTo(9.5, 14.0);
  funnel.lineTo(6.5, 12.0);
  funnel.lineTo(6.5, 8.5);
  funnel.closeSubpath();
  painter.setPen(QPen(QColor(0, 0, 0x80), 1.0));
  painter.setBrush(QColor(0x40, 0x70, 0xc0));
  painter.drawPath(funnel);
  return pixmap;
}

// The funnel of the theme (or drawn) while the filter is off, and the same
// funnel on an amber ground while it is on, so that the state shows in any
// style, not only by the button's sunken frame.
QIcon FilterGlyph()
{
  const QIcon theme = QIcon::fromTheme(QStringLiteral("view-filter"));
  const QPixmap off = theme.isNull() ? DrawnFilterGlyph() : theme.pixmap(16, 16);
  QPixmap on(off.size());
  on.fill(Qt::transparent);
  QPainter painter(&on);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0xb0, 0x70, 0x00), 1.0));
  painter.setBrush(QColor(0xff, 0xc8, 0x40));
  painter.drawRoundedRect(QRectF(on.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3.0, 3.0);
  painter.drawPixmap(0, 0, off);
  painter.end();
  QIcon icon;
  icon.addPixmap(off, QIcon::Normal, QIcon::Off);
  icon.addPixmap(on, QIcon::Normal, QIcon::On);
  return icon;
}

// Three dots: the button that opens a list of values to choose from.
QIcon DrawnChoiceGlyph()
{
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0x80));
  for (int i = 0; i < 3; ++i) painter.drawEllipse(QRectF(1.5 + 5 * i, 10.0, 3.0, 3.0));
  return QIcon(pixmap);
}

}  // namespace

QToolButton* MakeChoiceButton(QWidget* owner, const char* name)
{
  auto* button = MakeComponent<QToolButton>(owner, name);
  button->setFixedSize(22, 22);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setIcon(DrawnChoiceGlyph());
  button->setIconSize(QSize(16, 16));
  return button;
}

QToolButton* MakeCheckButton(QWidget* owner)
{
  auto* button = MakeComponent<QToolButton>(owner, "SBCheck");
  button->setCheckable(true);
  button->setFixedSize(22, 22);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setIcon(FilterGlyph());
  button->setIconSize(QSize(16, 16));
  return button;
}

QLabel* MakeDescription(QWidget* owner, const char* section)
{
  auto* label = MakeComponent<QLabel>(owner, "LDescription");
  label->setText(VRT_LngStrW(section, "LDescription"));
  return label;
}

int ChoiceAfterSwitch(bool on, int chosen, int first)
{
  if (!on) return -1;
  return chosen < 0 ? first : chosen;
}

}  // namespace FilterControls
