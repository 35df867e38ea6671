/*
 * Joins a query, the frame that shows its rows and a set of optional actions into one list window.
 * Control comes in through the actions, the frame's callbacks and a key filter, and goes on to
 * virtual methods that derived windows can replace. Rows take two steps: ExecuteQuery runs the
 * query, then ShowQueryResult loads its result into the frame. The frame refers to data FQuery
 * owns, so it must let go before that result is replaced or destroyed. Slots and panels may be
 * null and are tested before use.
 */
#include "gui/framework/lists/ObjectListBaseWnd.h"

#include "datacore/SelectQuery.h"
#include "foundation/GuiTalvero.h"
#include "gui/framework/lists/ListOutputWindows.h"
#include "gui/framework/lists/ObjListSidePanelFrame.h"
#include "gui/framework/lists/SelectResultFrame.h"
#include "gui/framework/windows/ProgressWnd.h"
#include "gui/framework/xdi/XDI.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>

namespace {

// The keys a list window takes from its fields (filter and search boxes, the
// period's fields) before the dialog sees them: Return or Enter there never
// presses the window's default button (Zamknij, Wybierz) but takes the keys
// to the rows, the first one chosen when none is; the arrows and the page
// keys of a one-line box move in the rows. The rows keep their own keys.
class TListWindowKeys : public QObject {
public:
  TListWindowKeys(TObjectListBaseWnd& window) : QObject(&window), FWindow(window) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    // A key pressed in a field gets here only after the field left it unhandled and Qt passed it
    // up to the window.
    if (watched != &FWindow || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter and the arrows of the numeric keypad carry KeypadModifier, so that one is disregarded;
    // with Shift, Ctrl or Alt the key is left alone.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    QWidget* focus = QApplication::focusWidget();
    QTableView* rows = FWindow.SelectResultFrame->List;
    if (focus == nullptr || focus == rows || qobject_cast<QAbstractButton*>(focus) != nullptr) return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ToRows();
      // Taken even when there are no rows to go to, so that Return in a box above an empty list
      // does not reach the default button.
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (qobject_cast<QLineEdit*>(focus) == nullptr || !ToRows()) return false;
      // The first row is chosen already when nothing was before.
      if (FChoseFirst) return true;
      // A row was chosen before, so the key itself is passed on and moves from there.
      QCoreApplication::sendEvent(rows, key);
      return true;
    default:
      return false;
    }
  }

private:
  // Puts the keys on the rows; false when there are none to go to.
  bool ToRows()
  {
    TSelectResultFrame& frame = *FWindow.SelectResultFrame;
    // Reset at each call, so the flag speaks only of the latest move to the rows.
    FChoseFirst = false;
    if (frame.GetRecordCount() == 0 || !frame.List->isVisible() || !frame.List->isEnabled()) return false;
    frame.List->setFocus(Qt::OtherFocusReason);
    if (frame.GetSelectedCount() == 0) {
      frame.SelectRow(0);
      FChoseFirst = true;
    }
    return true;
  }

  TObjectListBaseWnd& FWindow;
  bool FChoseFirst = false;
};

}  // namespace

TObjectListBaseWnd::TObjectListBaseWnd(QWidget* parent)
  : TBaseForm(parent), FQuery(std::make_unique<TSelectQuery>())
{
  ActionList = new QObject(this);
  ActionList->setObjectName(QStringLiteral("ActionList"));
  SelectResultFrame = new TSelectResultFrame(this);
  SelectResultFrame->FQuery = FQuery.get();
  SelectResultFrame->FOnDefaultAction = [this](TSelectResultFrame*) { ExecuteDefaultAction(); };
  SelectResultFrame->FOnSelectionChanged = [this](TSelectResultFrame*) { ResultSelectionChanged(); };
  // The pointers are copied here once, so the option windows must be installed before a list
  // window is constructed.
  const TListOutputWindows& outputs = ListOutputWindows();
  FCsvReportWnd = outputs.Csv;
  FXlsReportWnd = outputs.Xls;
  FHtmlReportWnd = outputs.Html;
  FPrintReportWnd = outputs.Print;
  FPdfReportWnd = outputs.Pdf;
  FPrintFormatWnd = outputs.PrintFormat;
  const QSize minimum = DefaultMinimumSize(logicalDpiX());
  // Width and height are tested separately: a minimum already set in one direction is kept while
  // the other gets the default.
  setMinimumSize(minimumWidth() == 0 ? minimum.width() : minimumWidth(),
                 minimumHeight() == 0 ? minimum.height() : minimumHeight());
  installEventFilter(new TListWindowKeys(*this));
  InitForm();
}

// The frame points into the query's result: it goes first.
TObjectListBaseWnd::~TObjectListBaseWnd()
{
  GetXDI().FormDestroyed(this);
  // Left to Qt, this child would be deleted in the base class's destructor, after the member
  // FQuery had already gone.
  delete SelectResultFrame;
  SelectResultFrame = nullptr;
}

QSize TObjectListBaseWnd::DefaultMinimumSize(int pixelsPerInch)
{
  // Multiplying before dividing keeps the integer result exact enough: at 96 pixels per inch this
  // gives 560 x 360.
  return {700 * pixelsPerInch / 120, 450 * pixelsPerInch / 120};
}

// The slots must be filled before this call, since an empty one is passed over. A second call
// would connect the actions again, and one click would then execute twice.
void TObjectListBaseWnd::BindActions()
{
  const std::pair<QAction*, void (TObjectListBaseWnd::*)()> bound[] = {
      {FAOpen, &TObjectListBaseWnd::AOpenExecute},
      {FAAdd, &TObjectListBaseWnd::AAddExecute},
      {FAAddExternal, &TObjectListBaseWnd::AAddExternalExecute},
      {FADelete, &TObjectListBaseWnd::ADeleteExecute},
      {FARefresh, &TObjectListBaseWnd::ARefreshExecute},
      {FAPick, &TObjectListBaseWnd::APickExecute},
      {FAShowFilters, &TObjectListBaseWnd::AShowFiltersExecute},
      {FAShowSearch, &TObjectListBaseWnd::AShowSearchExecute},
      {FASelectAll, &TObjectListBaseWnd::ASelectAllExecute},
  };
  for (const auto& [action, execute] : bound) {
    if (action == nullptr) continue;
    connect(action, &QAction::triggered, this, [this, execute] { (this->*execute)(); });
    // Shortcuts act while the window (or a control in it) has the focus.
    addAction(action);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  // Set after the slots are filled, so these two replace a shortcut the action already had.
  if (FADelete != nullptr) FADelete->setShortcut(QKeySequence(Qt::Key_Delete));
  if (FASelectAll != nullptr) FASelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  BindOutputActions();
}

void TObjectListBaseWnd::OnShellLoaded()
{
  for (QAction* action : {FAOpen, FAAdd, FAAddExternal, FADelete, FACsv, FAXls, FAPdf, FARefresh, FAPrint, FAPick,
                          FAHtml, FAShowFilters, FAShowSearch, FASelectAll}) {
    if (action == nullptr) continue;
    const QString caption = VRT_LngStrW("BASEOBJECTLISTWND", action->objectName().toLatin1());
    // The text is looked up by the action's object name; where none is found the action keeps its
    // present caption.
    if (!caption.isEmpty()) action->setText(caption);
  }
}

void TObjectListBaseWnd::MakeActive()
{
  TBaseForm::MakeActive();
  ApplyColumnWidthsOnce();
}

void TObjectListBaseWnd::FormShow()
{
  TBaseForm::FormShow();
  UpdateOutputActions();
  // A child of the main window gets its widths in MakeActive instead.
  if (MdiSubWindow() == nullptr) ApplyColumnWidthsOnce();
}

void TObjectListBaseWnd::ApplyColumnWidthsOnce()
{
  if (!FColumnWidthsPending) return;
  SelectResultFrame->ApplyColumnWidths();
  // Cleared after the first time, so later showings and activations leave the widths alone.
  FColumnWidthsPending = false;
}

void TObjectListBaseWnd::FormClose(TCloseAction& action)
{
  // The wish to be freed is set before the base class handles the action. A window outside the
  // main window's area keeps the action it was given, as the caller of a pick window still reads
  // its rows.
  if (MdiSubWindow() != nullptr) action = TCloseAction::caFree;
  TBaseForm::FormClose(action);
  GetXDI().RemoveForm(this);
}

void TObjectListBaseWnd::changeEvent(QEvent* event)
{
  TBaseForm::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && FSidePanel != nullptr) FSidePanel->UpdateBars();
}

void TObjectListBaseWnd::UpdateActionStates()
{
  const int n = SelectResultFrame->GetSelectedCount();
  if (FAOpen != nullptr) FAOpen->setEnabled(n == 1);
  if (FADelete != nullptr) FADelete->setEnabled(n >= 1);
  // With three rows selected, open is off, delete is on, and pick is on only in a list that allows
  // several rows.
  if (FAPick != nullptr) FAPick->setEnabled(SelectResultFrame->GetMultiSelect() ? n >= 1 : n == 1);
}

void TObjectListBaseWnd::ResultSelectionChanged()
{
  UpdateActionStates();
}

void TObjectListBaseWnd::ExecuteDefaultAction()
{
  // A pick window with a pick action stops here even when that action is disabled; it does not
  // fall through to opening the object.
  if (FAPick != nullptr && IsPickWindow()) {
    if (FAPick->isEnabled()) PickSelected();
  } else if (FAOpen != nullptr && FEditWnd != nullptr && FAOpen->isEnabled()) {
    OpenSelected();
  }
}

int TObjectListBaseWnd::PickSelected()
{
  const int count = SelectResultFrame->GetSelectedCount();
  // Without a selected row no result is set, and a modal window stays open.
  if (count > 0) SetModalResult(mrOk);
  return count;
}

void TObjectListBaseWnd::AShowSearchExecute()
{
  if (FSearchPanel != nullptr && FAShowSearch != nullptr) FSearchPanel->setVisible(FAShowSearch->isChecked());
}

void TObjectListBaseWnd::AShowFiltersExecute()
{
  if (FFiltersPanel != nullptr && FAShowFilters != nullptr) FFiltersPanel->setVisible(FAShowFilters->isChecked());
}

void TObjectListBaseWnd::ASelectAllExecute()
{
  SelectResultFrame->SelectAll();
}

void TObjectListBaseWnd::SetWindowCaption(const QString& text)
{
  if (windowTitle() != text) setWindowTitle(text);
  GetXDI().SetWindowCaption(this, text);
}

void TObjectListBaseWnd::ExecuteQuery()
{
  // The frame's rows point into the result the execution replaces.
  SelectResultFrame->ClearItems();
  try {
    // On success the frame is still empty; the new rows appear with ShowQueryResult, which has to
    // follow.
    FQuery->ExecuteDefault();
  } catch (...) {
    SelectResultFrame->LoadResult();  // a failed execution leaves the result as it was
    throw;
  }
}

void TObjectListBaseWnd::ShowQueryResult()
{
  SelectResultFrame->LoadResult();
}

void TObjectListBaseWnd::ApplyXDIMode()
{
  if (FCreatedByManager) {
    const TXDI& xdi = GetXDI();
    const int mode = xdi.FMode;
    // Qt hides a widget whose window flags are set anew, so this belongs before the window is
    // shown.
    if (mode == 0)
      setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                     Qt::WindowCloseButtonHint);
    const bool headerFilters = xdi.IsHeaderFilterMode(mode);
    SelectResultFrame->FHeaderFilters = headerFilters;
    // The panel and the header filters exclude each other: one is on exactly when the other is
    // off.
    if (FFiltersPanel != nullptr) FFiltersPanel->setVisible(!headerFilters);
    if (FSidePanel != nullptr) {
      FSidePanel->setVisible(xdi.IsSidePanelMode(mode));
      // Comes after the filter panel was shown or hidden, because the bars copy that state.
      FSidePanel->UpdateBars();
    }
  }
  SelectResultFrame->StopResizeTimer();
}

void TObjectListBaseWnd::PopupMenuAt(QWidget* control, QMenu* menu)
{
  // The menu opens at the control's top left corner, and popup returns at once without waiting for
  // a choice.
  if (control != nullptr && menu != nullptr) menu->popup(control->mapToGlobal(QPoint(0, 0)));
}

bool TObjectListBaseWnd::IsPickWindow() const
{
  // Qt's window types share bits, and Tool contains those of Window and Dialog, so the masked type
  // is compared whole instead of testing single bits.
  return (windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
}
