#pragma once
// Recognising the program's objects by class name. The library is a module of
// its own and knows none of the program's classes, so it compares the names
// along an object's meta-object chain instead of asking for identity.
//
// IsOfType(object, name) is true when the object's class or one of its
// ancestors bears the name exactly (letter case counts), namespaces aside
// (Guitalvero::TEditMenu is a "TEditMenu"). The names of the
// platform's component kinds are also met by their Qt counterparts:
//
//   TComboBox    QComboBox
//   TListView    QTreeView, QTableView (and their descendants, the item widgets)
//   TLabel       QLabel
//   TButton      QPushButton
//   TGroupBox    QGroupBox
//   TMenuItem    QAction, QMenu
//   TTabSheet    a page of a QTabWidget (a kind of place, not of class)
//   TWinControl, TControl   QWidget
//   TSpeedButton QToolButton
//   TOpenDialog  QFileDialog
//   TCustomEdit  QLineEdit, QTextEdit, QPlainTextEdit
//
// A null object is of no type.
class QObject;

namespace Guitalvero {

bool IsOfType(const QObject* object, const char* className);

} // namespace Guitalvero
