#include "foundation/Mnemonics.h"

#include "foundation/BaseForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

#include <functional>
#include <vector>

namespace {

bool IsMnemonicLetter(QChar c)
{
  const char16_t u = c.toLower().unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

// A caption of a window: how to read it and how to write it back.
struct TCaption {
  std::function<QString()> Get;
  std::function<void(const QString&)> Set;
};

// A window, or a window inside the main window's work area: Alt+letter
// reaches the controls of the active one only.
bool IsOwnScope(const QWidget* widget)
{
  return widget->isWindow() || qobject_cast<const QMdiSubWindow*>(widget->parentWidget()) != nullptr;
}

QWidget* ScopeOf(QWidget* widget)
{
  while (widget != nullptr && !IsOwnScope(widget)) widget = widget->parentWidget();
  return widget;
}

// The widgets of the scope, in tree order, without those of the scopes inside it.
void CollectScopeWidgets(const QWidget* parent, std::vector<QWidget*>& widgets)
{
  for (QObject* child : parent->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || IsOwnScope(widget)) continue;
    widgets.push_back(widget);
    CollectScopeWidgets(widget, widgets);
  }
}

void AssignScope(const std::vector<TCaption>& captions)
{
  QSet<QChar> taken;
  for (const TCaption& caption : captions) {
    const QChar own = CaptionMnemonic(caption.Get());
    if (!own.isNull()) taken.insert(own);
  }
  for (const TCaption& caption : captions) {
    const QString text = caption.Get();
    if (!CaptionMnemonic(text).isNull()) continue;
    const QString marked = CaptionWithMnemonic(text, taken);
    if (marked != text) caption.Set(marked);
  }
}

// Buttons and labels as the window shows them, by kind in the order letters are handed out.
std::vector<TCaption> WindowCaptions(QWidget* window)
{
  std::vector<QWidget*> widgets;
  CollectScopeWidgets(window, widgets);
  std::vector<TCaption> pushButtons, tabs, labels, checks, groups;
  for (QWidget* widget : widgets) {
    // Hidden pages take no letters from the ones shown; theirs come when they are.
    if (!widget->isVisibleTo(window)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (qobject_cast<QToolButton*>(button) != nullptr || button->text().isEmpty()) continue;
      TCaption caption{[button] { return button->text(); }, [button](const QString& t) { button->setText(t); }};
      (button->isCheckable() && !button->inherits("QPushButton") ? checks : pushButtons).push_back(caption);
    } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < bar->count(); ++i)
        tabs.push_back({[bar, i] { return bar->tabText(i); }, [bar, i](const QString& t) { bar->setTabText(i, t); }});
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->buddy() == nullptr || label->text().isEmpty()) continue;
      if (label->textFormat() == Qt::RichText ||
          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        continue;
      labels.push_back({[label] { return label->text(); }, [label](const QString& t) { label->setText(t); }});
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      if (group->title().isEmpty()) continue;
      groups.push_back({[group] { return group->title(); }, [group](const QString& t) { group->setTitle(t); }});
    }
  }
  std::vector<TCaption> all;
  for (auto* kind : {&pushButtons, &tabs, &labels, &checks, &groups})
    all.insert(all.end(), kind->begin(), kind->end());
  return all;
}

// Shows every window and menu with its mnemonics.
class TMnemonicAssigner : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (!watched->isWidgetType()) return false;
    // Captions set after the window was shown (a page translated when it is
    // chosen) get their letters when the user reaches for one.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
      AssignWindowMnemonics(ScopeOf(static_cast<QWidget*>(watched)));
      return false;
    }
    // After the widget's own show handling, which may still set captions.
    if (event->type() != QEvent::ShowToParent) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (qobject_cast<QMenu*>(widget) != nullptr)
      AssignMenuMnemonics(widget);
    else if (IsOwnScope(widget))
      AssignWindowMnemonics(widget);
    else if (qobject_cast<TBaseForm*>(widget) != nullptr)
      AssignWindowMnemonics(ScopeOf(widget));  // a page or frame window shown inside another
    return false;
  }
};

QPointer<TMnemonicAssigner>& Assigner()
{
  static QPointer<TMnemonicAssigner> assigner;
  return assigner;
}

} // namespace

QChar CaptionMnemonic(const QString& caption)
{
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return {};
}

QString CaptionWithMnemonic(const QString& caption, QSet<QChar>& taken)
{
  const QChar own = CaptionMnemonic(caption);
  if (!own.isNull()) {
    taken.insert(own);
    return caption;
  }
  qsizetype chosen = -1;
  for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
    for (qsizetype i = 0; i < caption.size(); ++i) {
      const QChar c = caption[i];
      if (!IsMnemonicLetter(c) || taken.contains(c.toLower())) continue;
      const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
      if (pass == 0 && !wordStart) continue;
      chosen = i;
      break;
    }
  }
  if (chosen < 0) return caption;
  taken.insert(caption[chosen].toLower());
  QString marked = caption;
  marked.insert(chosen, u'&');
  return marked;
}

void AssignWindowMnemonics(QWidget* window)
{
  if (window == nullptr) return;
  AssignScope(WindowCaptions(window));
  std::vector<QWidget*> widgets;
  CollectScopeWidgets(window, widgets);
  for (QWidget* widget : widgets)
    if (qobject_cast<QMenuBar*>(widget) != nullptr) AssignMenuMnemonics(widget);
}

void AssignMenuMnemonics(QWidget* menu)
{
  if (menu == nullptr) return;
  std::vector<TCaption> captions;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || action->text().isEmpty()) continue;
    captions.push_back({[action] { return action->text(); }, [action](const QString& t) { action->setText(t); }});
  }
  AssignScope(captions);
  for (QAction* action : menu->actions())
    if (action->menu() != nullptr && action->menu() != menu) AssignMenuMnemonics(action->menu());
}

void InstallMnemonicAssigner()
{
  if (!Assigner().isNull() || qApp == nullptr) return;
  Assigner() = new TMnemonicAssigner(qApp);
  qApp->installEventFilter(Assigner());
}

void RemoveMnemonicAssigner()
{
  delete Assigner().data();
}
