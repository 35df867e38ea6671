#include "foundation/Mnemonics.h"

#include "foundation/BaseForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QVariant>

#include <algorithm>
#include <iterator>
#include <functional>
#include <vector>

namespace {

// Where the caption's mnemonic "&" stands; -1 without one ("&&" is a plain "&").
qsizetype MnemonicPosition(const QString& caption)
{
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return i;
  }
  return -1;
}

// The property of a control whose caption is data (KeepWithoutMnemonic).
constexpr const char* NoMnemonic = "zkNoMnemonic";

bool IsMnemonicLetter(QChar c)
{
  const char16_t u = c.toLower().unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

// A caption of a window: how to read it and how to write it back.
// Owner and Key remember the letter this step gave the caption, so that a
// later round may hand the letters out anew (a button shown after the labels
// took their letters still comes first).
struct TCaption {
  std::function<QString()> Get;
  std::function<void(const QString&)> Set;
  QObject* Owner = nullptr;
  QByteArray Key = "zkMnemonic";
  // A push button or a tab title: no label or check box moves it off the
  // letter it took, so "Zapisz" stays Alt+Z and a tab keeps its letter
  // whichever page is shown.
  bool Steady = false;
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

// The caption with "&" before its first word-starting occurrence of the
// letter, else before its first occurrence.
QString MarkLetter(const QString& caption, QChar letter)
{
  qsizetype chosen = -1;
  for (qsizetype i = 0; i < caption.size() && chosen < 0; ++i)
    if (caption[i].toLower() == letter && (i == 0 || !caption[i - 1].isLetterOrNumber())) chosen = i;
  for (qsizetype i = 0; i < caption.size() && chosen < 0; ++i)
    if (caption[i].toLower() == letter) chosen = i;
  QString marked = caption;
  marked.insert(chosen, u'&');
  return marked;
}

// A letter whose underline the desktop's sans-serif fonts draw into the
// letter's own tail: "J" and "j" reach below the baseline where the line
// runs, so "&JPK" looks like "JPK" and the user sees no letter to press.
bool IsUnderlineHidden(QChar letter)
{
  return letter == u'j';
}

// The letters a caption may take, word starts first; a letter whose
// underline cannot be seen only when no other is left.
std::vector<QChar> CandidateLetters(const QString& caption)
{
  std::vector<QChar> letters;
  for (int pass = 0; pass < 3; ++pass)
    for (qsizetype i = 0; i < caption.size(); ++i) {
      const QChar c = caption[i].toLower();
      const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
      if (!IsMnemonicLetter(c)) continue;
      if (pass < 2 && (IsUnderlineHidden(c) || (pass == 0) != wordStart)) continue;
      if (pass == 2 && !IsUnderlineHidden(c)) continue;
      if (std::find(letters.begin(), letters.end(), c) == letters.end()) letters.push_back(c);
    }
  return letters;
}

// Letters handed out in one scope: first come, first served, and a caption
// left without one takes a letter from an earlier caption of this round that
// can move to another free letter (an augmenting path), so a crowded window
// still gives every caption a letter whenever the letters allow it. A caption
// once given a letter keeps one, so the captions added first (the buttons)
// are the last to go without.
//
// Only letters the user can see are moved about: a caption is never pushed
// onto a letter whose underline hides (an "Anuluj" moved to its "j" looks as
// if it had no letter at all). Such a letter goes, once the round is
// complete, to a caption still without one.
class TLetterMatching {
public:
  explicit TLetterMatching(const QSet<QChar>& fixed) : FFixed(fixed) {}

  // Takes the next caption of the round. Only a steady caption may move a
  // steady one to another letter: a label goes without rather than a button
  // changing its letter.
  void Add(const QString& caption, bool steady)
  {
    FSteady.push_back(steady);
    // The letters the user can see underlined, and apart those that hide.
    std::vector<QChar> visible = CandidateLetters(caption);
    std::vector<QChar> hidden;
    std::copy_if(visible.begin(), visible.end(), std::back_inserter(hidden), IsUnderlineHidden);
    std::erase_if(visible, IsUnderlineHidden);
    FCandidates.push_back(std::move(visible));
    FHidden.push_back(std::move(hidden));
    FChosen.push_back(QChar());
    const std::size_t index = FChosen.size() - 1;
    for (QChar letter : FCandidates[index])
      if (!FFixed.contains(letter) && !FOwner.contains(letter)) {
        Give(index, letter);
        return;
      }
    QSet<QChar> visited;
    Augment(index, visited, steady);
  }
  // Gives the captions left without a letter one whose underline hides,
  // while one is free; better that than none.
  void Complete()
  {
    for (std::size_t index = 0; index < FChosen.size(); ++index) {
      if (!FChosen[index].isNull()) continue;
      for (QChar letter : FHidden[index])
        if (!FFixed.contains(letter) && !FOwner.contains(letter)) {
          Give(index, letter);
          break;
        }
    }
  }
  // The letter of the round's caption, null when none could be given.
  QChar Chosen(std::size_t index) const { return FChosen[index]; }

private:
  void Give(std::size_t index, QChar letter)
  {
    FChosen[index] = letter;
    FOwner.insert(letter, index);
  }
  bool Augment(std::size_t index, QSet<QChar>& visited, bool moveSteady)
  {
    for (QChar letter : FCandidates[index]) {
      if (FFixed.contains(letter) || visited.contains(letter)) continue;
      visited.insert(letter);
      const auto owner = FOwner.constFind(letter);
      if (owner != FOwner.constEnd() && FSteady[*owner] && !moveSteady) continue;
      if (owner == FOwner.constEnd() || Augment(*owner, visited, moveSteady)) {
        Give(index, letter);
        return true;
      }
    }
    return false;
  }

  QSet<QChar> FFixed;
  std::vector<std::vector<QChar>> FCandidates;
  std::vector<std::vector<QChar>> FHidden;
  std::vector<bool> FSteady;
  std::vector<QChar> FChosen;
  QHash<QChar, std::size_t> FOwner;
};

// The caption's text without the letter this step gave it, as long as
// nobody has changed the text since; else the text as it is.
QString TextBeforeLetter(const TCaption& caption, const QString& text)
{
  if (caption.Owner == nullptr) return text;
  const QStringList given = caption.Owner->property(caption.Key.constData()).toStringList();
  return given.size() == 2 && given[0] == text ? given[1] : text;
}

// The caption without its mnemonic's "&" ("&&" stays).
QString WithoutMnemonic(const QString& caption)
{
  const qsizetype position = MnemonicPosition(caption);
  return position < 0 ? caption : QString(caption).remove(position, 1);
}

void AssignScope(const std::vector<TCaption>& captions)
{
  std::vector<QString> texts;
  QSet<QChar> taken;
  for (const TCaption& caption : captions) {
    const QString current = caption.Get();
    texts.push_back(TextBeforeLetter(caption, current));
    const QChar own = CaptionMnemonic(texts.back());
    if (own.isNull()) continue;
    // A letter an earlier caption of this scope holds (an action that took
    // it in another menu) is given up: the caption takes a letter anew.
    if (taken.contains(own))
      texts.back() = WithoutMnemonic(texts.back());
    else
      taken.insert(own);
  }
  TLetterMatching matching(taken);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    if (!CaptionMnemonic(texts[i]).isNull()) continue;
    matching.Add(texts[i], captions[i].Steady);
    open.push_back(i);
  }
  matching.Complete();
  for (std::size_t round = 0; round < open.size(); ++round) {
    const TCaption& caption = captions[open[round]];
    const QString& plain = texts[open[round]];
    const QChar letter = matching.Chosen(round);
    const QString marked = letter.isNull() ? plain : MarkLetter(plain, letter);
    if (marked != caption.Get()) caption.Set(marked);
    if (caption.Owner != nullptr)
      caption.Owner->setProperty(caption.Key.constData(), letter.isNull() ? QVariant() : QVariant(QStringList{marked, plain}));
  }
}

// A tool button whose command the user reaches through a menu item or a
// tool bar (a picture with no caption of its own to letter). One that stands
// in the window with a command of its own gets a letter like a push button.
bool IsMenuCommandTool(const QAbstractButton* button)
{
  const auto* tool = qobject_cast<const QToolButton*>(button);
  if (tool == nullptr) return false;
  const QAction* action = tool->defaultAction();
  if (action == nullptr) return true;
  const QObjectList users = action->associatedObjects();
  return std::any_of(users.begin(), users.end(), [](const QObject* user) {
    return qobject_cast<const QMenu*>(user) != nullptr || qobject_cast<const QMenuBar*>(user) != nullptr ||
           user->inherits("QToolBar");
  });
}

// Whether the push button is the window's own default one, whose caption
// comes first in the round. Qt also draws a focused auto-default button as
// the default while it has the focus (the base window makes every button
// one as it gets the focus in a window with a default), which is no reason
// for any caption to change its letter: while such a button has the focus,
// the answer of the round before holds.
bool IsWindowDefault(QPushButton& button, bool focusDrawn)
{
  static const char* const given = "zkWindowDefault";
  const QVariant before = button.property(given);
  const bool answer = focusDrawn && before.isValid() ? before.toBool() : button.isDefault();
  button.setProperty(given, answer);
  return answer;
}

bool IsPage(const QWidget* widget);

// Whether the widget stands on a page of a tab widget or of another stack
// of pages inside the window: shown with its page only.
bool OnPage(const QWidget* widget, const QWidget* window)
{
  for (const QWidget* w = widget; w != nullptr && w != window; w = w->parentWidget())
    if (IsPage(w)) return true;
  return false;
}

// Buttons and labels as the window shows them, by kind in the order letters
// are handed out. The push buttons every page shows (the window's own) and
// the tab titles come before the buttons of a page, so they keep their
// letters whichever page is shown, and a page's captions take what they
// leave.
std::vector<TCaption> WindowCaptions(QWidget* window)
{
  std::vector<QWidget*> widgets;
  CollectScopeWidgets(window, widgets);
  const auto* focused = qobject_cast<const QPushButton*>(window->focusWidget());
  const bool focusDrawn = focused != nullptr && focused->autoDefault() && focused->isDefault();
  std::vector<TCaption> pushButtons, pageButtons, tabs, labels, checks, groups;
  for (QWidget* widget : widgets) {
    // Hidden pages take no letters from the ones shown; theirs come when they are.
    if (!widget->isVisibleTo(window)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      if (IsMenuCommandTool(button) || button->text().isEmpty() || button->property(NoMnemonic).toBool()) continue;
      TCaption caption{[button] { return button->text(); }, [button](const QString& t) { button->setText(t); },
                       button};
      caption.Steady = qobject_cast<QPushButton*>(button) != nullptr || qobject_cast<QToolButton*>(button) != nullptr;
      // The default button ("Zapisz", "OK") before the others: it keeps its
      // first letter against "Zapisz jako szablon..." and the like.
      if (button->isCheckable() && !button->inherits("QPushButton"))
        checks.push_back(caption);
      else if (auto* push = qobject_cast<QPushButton*>(button); push != nullptr && IsWindowDefault(*push, focusDrawn))
        pushButtons.insert(pushButtons.begin(), caption);
      else if (OnPage(button, window))
        pageButtons.push_back(caption);
      else
        pushButtons.push_back(caption);
    } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < bar->count(); ++i)
        tabs.push_back({[bar, i] { return bar->tabText(i); }, [bar, i](const QString& t) { bar->setTabText(i, t); },
                        bar, "zkMnemonic" + QByteArray::number(i), true});
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->buddy() == nullptr || label->text().isEmpty()) continue;
      if (label->textFormat() == Qt::RichText ||
          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        continue;
      labels.push_back({[label] { return label->text(); }, [label](const QString& t) { label->setText(t); }, label});
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      if (group->title().isEmpty()) continue;
      groups.push_back({[group] { return group->title(); }, [group](const QString& t) { group->setTitle(t); }, group});
    }
  }
  std::vector<TCaption> all;
  for (auto* kind : {&pushButtons, &tabs, &pageButtons, &labels, &checks, &groups})
    all.insert(all.end(), kind->begin(), kind->end());
  return all;
}

// A page of a tab widget or of another stack of pages: its captions are
// lettered as it is chosen, like the rest of the window when shown.
bool IsPage(const QWidget* widget)
{
  return qobject_cast<const QStackedWidget*>(widget->parentWidget()) != nullptr;
}

// A control whose caption may hold a letter.
bool IsCaptioned(const QWidget* widget)
{
  return qobject_cast<const QAbstractButton*>(widget) != nullptr || qobject_cast<const QLabel*>(widget) != nullptr ||
         qobject_cast<const QGroupBox*>(widget) != nullptr;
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
    else if (qobject_cast<TBaseForm*>(widget) != nullptr || IsPage(widget))
      AssignWindowMnemonics(ScopeOf(widget));  // a page or frame window shown inside another
    else if (IsCaptioned(widget) && ScopeOf(widget) != nullptr && ScopeOf(widget)->isVisible())
      AssignWindowMnemonics(ScopeOf(widget));  // a caption shown again may hold a letter given away meanwhile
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
  const qsizetype position = MnemonicPosition(caption);
  return position < 0 ? QChar() : caption[position + 1].toLower();
}

QString CaptionWithMnemonic(const QString& caption, QSet<QChar>& taken)
{
  const QChar own = CaptionMnemonic(caption);
  if (!own.isNull()) {
    taken.insert(own);
    return caption;
  }
  for (QChar letter : CandidateLetters(caption))
    if (!taken.contains(letter)) {
      taken.insert(letter);
      return MarkLetter(caption, letter);
    }
  return caption;
}

void KeepWithoutMnemonic(QWidget* control)
{
  control->setProperty(NoMnemonic, true);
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
    captions.push_back(
        {[action] { return action->text(); }, [action](const QString& t) { action->setText(t); }, action});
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
