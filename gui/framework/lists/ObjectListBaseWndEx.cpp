/*
 * Builds a list window that is ready to use: the constructor makes the actions and widgets, lays
 * them out around the base's result frame, and hands the actions to the base class. The order of
 * calls matters, since the actions must exist before they are connected or copied into the base's
 * slots, and the slots are filled before BindActions runs. Closing and cancelling are handled
 * here, while the commands on the list itself go through the base.
 */
#include "gui/framework/lists/ObjectListBaseWndEx.h"

#include "gui/framework/lists/SelectResultFrame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Icons of the tool bar's commands, by the desktop's icon theme.
QIcon ThemeIcon(const char* name)
{
  return QIcon::fromTheme(QLatin1String(name));
}

}  // namespace

TObjectListBaseWndEx::TObjectListBaseWndEx(QWidget* parent)
  : TObjectListBaseWnd(parent)
{
  CreateComponents();
  ConnectEvents();
  // The base works through its own FA pointers and skips a null one where it binds the outputs, so
  // an action missing here would stay without effect. AClose and ACancel have no slot because
  // ConnectEvents wires them.
  FAOpen = AOpen;
  FAAdd = AAdd;
  FAAddExternal = AAddExternal;
  FADelete = ADelete;
  FARefresh = ARefresh;
  FACsv = ACsv;
  FAXls = AXls;
  FAPdf = APdf;
  FAPick = APick;
  FAPrint = APrint;
  FAPrintFormat = APrintFormat;
  FAPrinter = APrinter;
  FAPreview = APreview;
  FAHtml = AHtml;
  FAShowFilters = AShowFilters;
  FAShowSearch = AShowSearch;
  FASelectAll = ASelectAll;
  BindActions();
  InitForm();
}

void TObjectListBaseWndEx::CreateComponents()
{
  setWindowTitle(QStringLiteral("ObjectListBaseWndEx"));
  const auto action = [this](const char* name, const char* caption, const char* icon = nullptr) {
    QAction* made = MakeComponent<QAction>(ActionList, name);
    made->setText(QString::fromUtf8(caption));
    if (icon != nullptr) made->setIcon(ThemeIcon(icon));
    return made;
  };
  AAdd = action("AAdd", "Dodaj...", "list-add");
  AOpen = action("AOpen", "Otwórz...", "document-open");
  ADelete = action("ADelete", "Usuń", "edit-delete");
  ARefresh = action("ARefresh", "Odśwież", "view-refresh");
  ACsv = action("ACsv", "CSV...");
  AXls = action("AXls", "XLS...");
  APdf = action("APdf", "PDF...");
  AAddExternal = action("AAddExternal", "Dodaj...");
  APick = action("APick", "Wybierz", "dialog-ok");
  APrint = action("APrint", "Drukuj...", "document-print");
  AHtml = action("AHtml", "HTML...");
  AShowFilters = action("AShowFilters", "Pokaż filtry");
  AShowFilters->setCheckable(true);
  AShowFilters->setChecked(true);
  AShowSearch = action("AShowSearch", "Pokaż panel wyszukiwania", "edit-find");
  AShowSearch->setCheckable(true);
  ASelectAll = action("ASelectAll", "Zaznacz wszystko", "edit-select-all");
  AClose = action("AClose", "Zamknij");
  ACancel = action("ACancel", "Anuluj");
  APreview = action("APreview", "Podgląd...", "document-print-preview");
  APrinter = action("APrinter", "Drukarka...");
  APrintFormat = action("APrintFormat", "Format...");

  ToolBar = MakeComponent<QToolBar>(this, "ToolBar");
  ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Just these five commands get a tool bar button; the others are created but have to be shown
  // elsewhere.
  for (QAction* shown : {AAdd, AOpen, ADelete, ARefresh, ASelectAll}) ToolBar->addAction(shown);

  BClose = MakeComponent<QPushButton>(this, "BClose");
  BClose->setText(QStringLiteral("Zamknij"));
  BCancel = MakeComponent<QPushButton>(this, "BCancel");
  BCancel->setText(QStringLiteral("Anuluj"));
  // Both buttons share the bottom row, and Cancel stays hidden until other code shows it.
  BCancel->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(ToolBar);
  ContentLayout = new QVBoxLayout();
  // The stretch of 1 gives the frame the spare height when the window grows.
  ContentLayout->addWidget(SelectResultFrame, 1);
  layout->addLayout(ContentLayout, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BClose);
  buttons->addWidget(BCancel);
  layout->addLayout(buttons);
}

void TObjectListBaseWndEx::ConnectEvents()
{
  connect(AClose, &QAction::triggered, this, &TObjectListBaseWndEx::ACloseExecute);
  connect(ACancel, &QAction::triggered, this, &TObjectListBaseWndEx::ACancelExecute);
  // The buttons trigger the actions instead of calling the handlers, so a click and any other use
  // of the action take one path.
  connect(BClose, &QPushButton::clicked, AClose, &QAction::trigger);
  connect(BCancel, &QPushButton::clicked, ACancel, &QAction::trigger);
}

void TObjectListBaseWndEx::ACloseExecute()
{
  close();
}

void TObjectListBaseWndEx::ACancelExecute()
{
  SetModalResult(mrCancel);
}
