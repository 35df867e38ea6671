/*
 * Answers whether an object is of a named kind by comparing class-name strings. IsOfType settles
 * tab pages by their place in the widget tree, then looks up the Qt counterparts of the name and
 * walks the meta-object chain upwards, testing each unqualified class name against both.
 */
#include "translation/Utypes.h"

#include <QMetaObject>
#include <QStackedWidget>
#include <QTabWidget>

#include <array>
#include <cstring>

namespace Guitalvero {

namespace {

struct TKindNames {
  const char* Kind;
  std::array<const char*, 3> QtClasses;  // unused places are null
};

// TTabSheet has no entry because no Qt class name can answer for it; IsTabPage does.
const TKindNames KindNames[] = {
  {"TComboBox", {"QComboBox"}},
  {"TListView", {"QTreeView", "QTableView"}},
  {"TLabel", {"QLabel"}},
  {"TButton", {"QPushButton"}},
  {"TGroupBox", {"QGroupBox"}},
  {"TMenuItem", {"QAction", "QMenu"}},
  {"TWinControl", {"QWidget"}},
  {"TControl", {"QWidget"}},
  {"TSpeedButton", {"QToolButton"}},
  {"TOpenDialog", {"QFileDialog"}},
  {"TCustomEdit", {"QLineEdit", "QTextEdit", "QPlainTextEdit"}},
};

// QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is a page's
// grandparent, not its parent.
bool IsTabPage(const QObject* object)
{
  const auto* page = qobject_cast<const QWidget*>(object);
  if (page == nullptr || qobject_cast<const QStackedWidget*>(page->parentWidget()) == nullptr) return false;
  const auto* tabs = qobject_cast<const QTabWidget*>(page->parentWidget()->parentWidget());
  return tabs != nullptr && tabs->indexOf(const_cast<QWidget*>(page)) >= 0;
}

// The Qt classes that stand for a kind's name; none for any other name.
std::array<const char*, 3> QtCounterparts(const char* className)
{
  for (const TKindNames& kind : KindNames)
    if (std::strcmp(kind.Kind, className) == 0) return kind.QtClasses;
  return {};
}

// A class's name without its namespaces, as the platform names classes.
const char* UnqualifiedName(const char* name)
{
  // Drops one scope per turn: "A::B::C" becomes "B::C", then "C". The result points into the given
  // string and lives only as long as it.
  for (const char* scope = std::strstr(name, "::"); scope != nullptr; scope = std::strstr(name, "::"))
    name = scope + 2;
  return name;
}

} // namespace

bool IsOfType(const QObject* object, const char* className)
{
  if (object == nullptr) return false;
  if (std::strcmp(className, "TTabSheet") == 0 && IsTabPage(object)) return true;
  const std::array<const char*, 3> counterparts = QtCounterparts(className);
  for (const QMetaObject* meta = object->metaObject(); meta != nullptr; meta = meta->superClass()) {
    const char* name = UnqualifiedName(meta->className());
    if (std::strcmp(name, className) == 0) return true;
    for (const char* counterpart : counterparts)
      if (counterpart != nullptr && std::strcmp(name, counterpart) == 0) return true;
  }
  return false;
}

} // namespace Guitalvero
