#pragma once
// Shared checks of the window tests: a picture of each window a test opens,
// saved for review by eye under the build folder's "screenshots", a walk
// over a window's visible texts (its title too) that fails the test where
// one is cut, and a walk over its buttons that fails where one shows no
// caption.
#include "foundation/Mnemonics.h"
#include "foundation/WindowTitle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QComboBox>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

#ifndef ZK_SCREENSHOT_DIR
#define ZK_SCREENSHOT_DIR "screenshots"
#endif

namespace WindowKit {

// Lays the window out at its initial size without a modal run, so tests can
// look at it and take its picture.
inline void ShowForTest(QWidget& window)
{
  window.show();
  window.ensurePolished();
  if (window.layout()) window.layout()->activate();
}

// Saves the window's picture as screenshots/<name>.png, or <name>@<dpi>dpi.png
// on a screen of other than 96 dpi; the name defaults to the window's
// objectName. Returns the file's path.
inline QString SaveScreenshot(QWidget& window, QString name = {})
{
  if (name.isEmpty()) name = window.objectName();
  if (name.isEmpty()) name = QString::fromLatin1(window.metaObject()->className());
  if (window.logicalDpiX() != 96) name += QStringLiteral("@%1dpi").arg(window.logicalDpiX());
  const QDir dir(QString::fromUtf8(ZK_SCREENSHOT_DIR));
  dir.mkpath(QStringLiteral("."));
  const QString path = dir.filePath(name + QStringLiteral(".png"));
  const bool saved = window.grab().save(path, "PNG");
  EXPECT_TRUE(saved) << "picture not saved: " << path.toStdString();
  return path;
}

// Texts of the window that do not fit the room their component has.
inline QStringList CutTexts(const QWidget& window)
{
  QStringList cut;
  auto note = [&cut](const QWidget* w, const QString& text) {
    cut << QStringLiteral("%1: \"%2\"").arg(w->objectName(), text);
  };
  if (window.isWindow() && !window.windowTitle().isEmpty() && window.width() < TitleBarWidth(window))
    note(&window, window.windowTitle());
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    const QFontMetrics fm(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
      const QMargins m = label->contentsMargins();
      // A framed label without an indent of its own keeps half an "x" clear
      // on the side it aligns its text to (a sum cell under a list column
      // is one).
      int indent = label->indent();
      if (indent < 0) indent = label->frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2 - label->margin() : 0;
      if ((label->alignment() & (Qt::AlignLeft | Qt::AlignRight)) == 0) indent = 0;
      const int room = label->width() - m.left() - m.right() - 2 * label->margin() - std::max(indent, 0);
      for (const QString& line : label->text().split(QLatin1Char('\n')))
        if (fm.horizontalAdvance(QString(line).remove(QLatin1Char('&'))) > room) note(w, line);
    } else if (const auto* check = qobject_cast<const QCheckBox*>(w); check || qobject_cast<const QRadioButton*>(w)) {
      const auto* button = static_cast<const QAbstractButton*>(w);
      if (button->text().isEmpty()) continue;
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const QSize need = button->style()->sizeFromContents(
          check ? QStyle::CT_CheckBox : QStyle::CT_RadioButton, &option,
          QSize(fm.horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))), fm.height()), button);
      if (need.width() > button->width() + 1) note(w, button->text());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      if (button->text().isEmpty()) continue;
      if (button->sizeHint().width() > button->width() + 1) note(w, button->text());
    } else if (const auto* box = qobject_cast<const QComboBox*>(w)) {
      // A box that sizes itself to its entries shows the chosen one whole;
      // boxes of a set width may cut a long entry as a column would.
      if (box->isEditable() || box->currentText().isEmpty() ||
          box->sizeAdjustPolicy() != QComboBox::AdjustToContents)
        continue;
      QStyleOptionComboBox option;
      option.initFrom(box);
      option.frame = box->hasFrame();
      const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
      if (fm.horizontalAdvance(box->currentText()) + 2 > field.width()) note(w, box->currentText());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
      if (group->title().isEmpty()) continue;
      if (fm.horizontalAdvance(QString(group->title()).remove(QLatin1Char('&'))) + 16 > group->width())
        note(w, group->title());
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i) && tabs->tabRect(i).width() < tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
          note(w, tabs->tabText(i));
    } else if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
      if (header->orientation() != Qt::Horizontal || !header->model()) continue;
      for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i) || header->sectionSize(i) == 0) continue;
        const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
        if ((header->defaultAlignment().toInt() & Qt::TextWordWrap) != 0) {
          // A wrapping caption must fit the section's width word by word and
          // the header's height line by line.
          const QRect room(0, 0, header->sectionSize(i) - 8, 10000);
          const QRect used = header->fontMetrics().boundingRect(room, Qt::TextWordWrap, text);
          if (used.width() > room.width() || used.height() + 4 > header->height()) note(w, text);
        } else if (text.contains(QLatin1Char('\n'))) {
          // A caption of set lines must fit, every line, the room the style
          // leaves its label beside a sort indicator the section shows.
          QStyleOptionHeader option;
          option.initFrom(header);
          option.rect = QRect(0, 0, header->sectionSize(i), header->height());
          option.orientation = Qt::Horizontal;
          option.state |= QStyle::State_Horizontal;
          if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
            option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                       : QStyleOptionHeader::SortUp;
          const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
          const QSize used = header->fontMetrics().size(0, text);
          if (used.width() > label.width() || used.height() > label.height()) note(w, text);
        } else if (header->fontMetrics().horizontalAdvance(text) + 8 > header->sectionSize(i)) {
          note(w, text);
        }
      }
    }
  }
  return cut;
}

// Fails the test for each cut text, naming the component.
inline void ExpectNoCutText(const QWidget& window)
{
  for (const QString& item : CutTexts(window)) ADD_FAILURE() << "cut text in " << window.objectName().toStdString()
                                                             << ": " << item.toStdString();
}

// Buttons the user would see without a caption: no text and no picture, or
// still the placeholder caption (the button's own name) that only the
// language texts replace.
inline QStringList UncaptionedButtons(const QWidget& window)
{
  // Shown with the window: nothing between it and the window hidden on
  // purpose (a page of a tab control counts as shown) and no window of its own.
  const auto shown = [&window](const QWidget* w) {
    for (; w != nullptr && w != &window; w = w->parentWidget()) {
      if (w->isWindow()) return false;
      const bool hidden = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
      if (hidden && qobject_cast<const QStackedWidget*>(w->parentWidget()) == nullptr) return false;
    }
    return w == &window;
  };
  QStringList bare;
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!shown(button)) continue;
    const auto* tool = qobject_cast<const QToolButton*>(button);
    // An arrow is a picture too (the scroll buttons of a tab bar).
    const bool picture = (tool != nullptr && tool->arrowType() != Qt::NoArrow) ||
                         (!button->icon().isNull() && (tool == nullptr || tool->toolButtonStyle() != Qt::ToolButtonTextOnly));
    const QString text = QString(button->text()).remove(QLatin1Char('&')).trimmed();
    const bool placeholder = !text.isEmpty() && text == button->objectName();
    // A tick box may stand alone in a row; a push or tool button never.
    const bool pressed = qobject_cast<const QPushButton*>(button) != nullptr || tool != nullptr;
    if (!picture && (placeholder || (pressed && text.isEmpty())))
      bare << QStringLiteral("%1: \"%2\"").arg(button->objectName(), button->text());
  }
  return bare;
}

// Fails the test for each button without a caption, naming it.
inline void ExpectCaptionedButtons(const QWidget& window)
{
  for (const QString& item : UncaptionedButtons(window))
    ADD_FAILURE() << "button without a caption in " << window.objectName().toStdString() << ": "
                  << item.toStdString();
}

// The window fits a 1366 x 768 screen at its initial size (a screen of as
// many inches at the window's dpi).
inline void ExpectFitsSmallScreen(const QWidget& window)
{
  const double scale = window.logicalDpiX() / 96.0;
  EXPECT_LE(window.width(), 1366 * scale) << window.objectName().toStdString();
  EXPECT_LE(window.height(), (768 - 40) * scale) << window.objectName().toStdString();
}

// Every caption of the window that Alt reaches, as the user sees it: the
// visible buttons (a tool button only with a letter: most have their
// commands in menus), tab titles, labels with a buddy and group titles;
// those of windows inside it are theirs.
inline QStringList AltCaptions(const QWidget& window)
{
  QStringList captions;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->window() != &window || !widget->isVisibleTo(&window)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      const bool tool = qobject_cast<QToolButton*>(button) != nullptr;
      if (!button->text().isEmpty() && (!tool || !CaptionMnemonic(button->text()).isNull()))
        captions << button->text();
    } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < bar->count(); ++i) captions << bar->tabText(i);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->buddy() != nullptr && !label->text().isEmpty()) captions << label->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      if (!group->title().isEmpty()) captions << group->title();
    }
  }
  return captions;
}

// No two captions the window shows share an Alt letter (a crowded window may
// leave a caption without one).
inline void ExpectOwnAltLetters(const QWidget& window)
{
  QSet<QChar> letters;
  for (const QString& caption : AltCaptions(window)) {
    const QChar letter = CaptionMnemonic(caption);
    if (letter.isNull()) continue;
    EXPECT_FALSE(letters.contains(letter))
        << window.objectName().toStdString() << ": " << caption.toStdString() << " shares its letter";
    letters.insert(letter);
  }
}

// The window's Alt letters stay where they are whichever of its push
// buttons has the focus (Qt draws the focused one as the default): each
// button is focused in turn in the active window and Alt pressed, as the
// user reaching for a letter. The focus goes back where it was.
inline void ExpectAltLettersWhereverTheFocus(QWidget& window)
{
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(window.isActiveWindow()) << window.objectName().toStdString();
  QWidget* was = window.focusWidget();
  QTest::keyClick(&window, Qt::Key_Alt);
  const QString letters = AltCaptions(window).join(u'|');
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->window() != &window || !button->isVisible() || !button->isEnabled() ||
        button->focusPolicy() == Qt::NoFocus)
      continue;
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Alt);
    EXPECT_EQ(AltCaptions(window).join(u'|').toStdString(), letters.toStdString())
        << window.objectName().toStdString() << ", the focus on " << button->objectName().toStdString();
  }
  if (was != nullptr) was->setFocus(Qt::TabFocusReason);
}

} // namespace WindowKit
