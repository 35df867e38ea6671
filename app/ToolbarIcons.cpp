/*
 * Finds the picture of a command or menu button by looking its name up in a fixed table. The icon
 * theme is asked first, and a tile drawn on the spot with the row's letter stands in where the
 * theme has no match. That choice is made during the lookup and not revisited, so the theme set-up
 * has to run before the first icons are asked for.
 */
#include "app/ToolbarIcons.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QStringList>

namespace {

struct TIconName {
  const char* Name;
  const char* Theme;
  char Initial;
};

// Standard names of the freedesktop icon themes.
constexpr TIconName IconNames[] = {
    {"ABooks", "x-office-document", 'K'},
    {"AVatRegisters", "x-office-spreadsheet", 'R'},
    {"AJpkVat", "document-send", 'J'},
    {"AJpkPkpir", "document-send", 'J'},
    {"TBJpk", "document-send", 'J'},
    {"TBJpk2", "document-send", 'J'},
    {"AVat7", "document-properties", 'V'},
    {"ADepreciationRecord", "x-office-presentation", 'S'},
    {"AEquipmentRecord", "package-x-generic", 'W'},
    {"APayroll", "x-office-address-book", 'P'},
    {"ACustomers", "system-users", 'K'},
    {"ABookItemTemplates", "edit-copy", 'T'},
    {"AOnlineBackup", "network-server", 'O'},
    {"ABackup", "drive-harddisk", 'A'},
    {"AExchange", "document-save-as", 'C'},
    {"ASettings", "preferences-system", 'U'},
    {"AAbout", "help-about", '?'},
    {"AHelp", "help-contents", '?'},
    {"AExit", "application-exit", 'X'},
    {"TBCalcs", "accessories-calculator", 'k'},
    {"TBCalcs2", "accessories-calculator", 'k'},
};

QIcon DrawnIcon(char initial, const QString& name)
{
  QPixmap pixmap(64, 64);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The remainder stays within 0 to 359, the hues fromHsv accepts, and one name keeps its colour
  // for the whole run.
  const QColor tile = QColor::fromHsv(static_cast<int>(qHash(name) % 360), 120, 170);
  painter.setBrush(tile);
  painter.setPen(tile.darker(130));
  painter.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
  QFont font = painter.font();
  font.setBold(true);
  // Pixels, not points, so the letter fits the 64-pixel tile at any screen resolution.
  font.setPixelSize(36);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(QLatin1Char(initial)));
  painter.end();
  return QIcon(pixmap);
}

}  // namespace

QIcon ToolbarIcon(const QString& name)
{
  for (const TIconName& icon : IconNames) {
    if (name == QLatin1String(icon.Name)) {
      const QIcon fallback = DrawnIcon(icon.Initial, name);
      return QIcon::fromTheme(QLatin1String(icon.Theme), fallback);
    }
  }
  // A name without a row, such as ACompanies, gets a null icon, so a new toolbar command needs a
  // row in the table.
  return {};
}

void InstallProgramIcons()
{
  // Without a desktop (or on a bare window manager) Qt knows no theme and may
  // not even look in the system's icon folders.
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& folder :
       QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory)) {
    if (!paths.contains(folder)) paths.append(folder);
  }
  QIcon::setThemeSearchPaths(paths);
  // Only an empty name is filled in, so a theme the desktop has chosen stays in force.
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("hicolor"));
  // The full theme the set-up installs; the desktop's own theme still comes
  // first.
  if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
  // The window icon needs a widget application; without one the cast gives null and the step is
  // skipped.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/bitmaps/IDB_ABOUT_LOGO")));
}
