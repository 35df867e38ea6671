// The main window's components, their layout, and its two view-mode layouts.
#include "app/ZK630KRV19.h"

#include "app/ToolbarIcons.h"
#include "gui/framework/xdi/XDI.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// AddToolButton tells the two views apart by comparing its size argument with this value, so the
// two sizes must stay different.
constexpr int SimpleButtonSize = 82;
constexpr int AdvancedButtonSize = 56;

}  // namespace

// The name does several jobs: it picks the icon, it is what ConnectEvents and UpdateActions find
// the action by among the window's direct children, and it is the key of the registered command.
// As the text it only holds the place until OnShellLoaded sets the captions of the actions it
// lists.
QAction* TZK630KRV19::MakeAction(const char* name)
{
  QAction* action = MakeComponent<QAction>(this, name);
  action->setText(QLatin1String(name));
  action->setIcon(ToolbarIcon(QLatin1String(name)));
  return action;
}

// Has to run before the menus and toolbars are built, since those take the action pointers set
// here. An action whose name starts with A is enabled or disabled by UpdateActions.
void TZK630KRV19::CreateActions()
{
  ABooks = MakeAction("ABooks");
  AVatRegisters = MakeAction("AVatRegisters");
  AJpkVat = MakeAction("AJpkVat");
  AJpkPkpir = MakeAction("AJpkPkpir");
  AAnnualReport = MakeAction("AAnnualReport");
  ANewInternalPurchaseReceipt = MakeAction("ANewInternalPurchaseReceipt");
  ANewInternalSalesReceipt = MakeAction("ANewInternalSalesReceipt");
  AInternalReceiptsList = MakeAction("AInternalReceiptsList");
  ANewCostDecreaseReceipt24d = MakeAction("ANewCostDecreaseReceipt24d");
  ANewCostIncreaseReceipt24d = MakeAction("ANewCostIncreaseReceipt24d");
  ANewCostDecreaseReceipt22p = MakeAction("ANewCostDecreaseReceipt22p");
  ACostUpdateReceiptsList = MakeAction("ACostUpdateReceiptsList");
  AExit = MakeAction("AExit");
  ADepreciationRecord = MakeAction("ADepreciationRecord");
  AEquipmentRecord = MakeAction("AEquipmentRecord");
  APayroll = MakeAction("APayroll");
  AVat7 = MakeAction("AVat7");
  ACustomers = MakeAction("ACustomers");
  ABookItemTemplates = MakeAction("ABookItemTemplates");
  AOnlineBackup = MakeAction("AOnlineBackup");
  ABackup = MakeAction("ABackup");
  AExchange = MakeAction("AExchange");
  ACCSalary = MakeAction("ACCSalary");
  ALCSalary = MakeAction("ALCSalary");
  ACInterest = MakeAction("ACInterest");
  ATInterest = MakeAction("ATInterest");
  ADepreciation = MakeAction("ADepreciation");
  ACurrencies = MakeAction("ACurrencies");
  AMileage = MakeAction("AMileage");
  AVerifier = MakeAction("AVerifier");
  ASettings = MakeAction("ASettings");
  ACompanies = MakeAction("ACompanies");
  ASimpleView = MakeAction("ASimpleView");
  AAdvancedView = MakeAction("AAdvancedView");
  AHelp = MakeAction("AHelp");
  ALicence = MakeAction("ALicence");
  AAbout = MakeAction("AAbout");
  ASimpleView->setCheckable(true);
  AAdvancedView->setCheckable(true);
  // A QActionGroup is exclusive by default, so checking one view unchecks the other, and
  // SwitchView and OnXDIChanged need to check just the one in use.
  auto* views = new QActionGroup(this);
  views->addAction(ASimpleView);
  views->addAction(AAdvancedView);
  // The platform's standard help key. It goes dead with the action when UpdateActions finds no
  // help file.
  AHelp->setShortcut(QKeySequence::HelpContents);
}

void TZK630KRV19::CreateMenus()
{
  MainMenu = MakeComponent<QMenuBar>(this, "MainMenu");
  // The parent given here only owns the menu; where it appears is settled by the addMenu calls
  // further down.
  const auto menu = [this](QWidget* parent, const char* name) {
    QMenu* made = MakeComponent<QMenu>(parent, name);
    made->setTitle(QLatin1String(name));
    return made;
  };
  MMBook = menu(MainMenu, "MMBook");
  MMJpk = menu(MMBook, "MMJpk");
  MMNewInternalReceipt = menu(MMBook, "MMNewInternalReceipt");
  MMNewCostUpdateReceipt = menu(MMBook, "MMNewCostUpdateReceipt");
  MMRecords = menu(MainMenu, "MMRecords");
  MMDeclarations = menu(MainMenu, "MMDeclarations");
  MMDictionaries = menu(MainMenu, "MMDictionaries");
  MMTools = menu(MainMenu, "MMTools");
  MMVerifiers = menu(MMTools, "MMVerifiers");
  MMView = menu(MainMenu, "MMView");
  MMHelp = menu(MainMenu, "MMHelp");
  // These two hang on the window, not on the menu bar, because toolbar buttons drop them down.
  // Both toolbars share the same two menus.
  JpkMenu = menu(this, "JpkMenu");
  popCalcs = menu(this, "popCalcs");

  MMBook->addAction(ABooks);
  MMBook->addSeparator();
  MMBook->addAction(AVatRegisters);
  MMJpk->addActions({AJpkVat, AJpkPkpir});
  MMBook->addMenu(MMJpk);
  MMBook->addSeparator();
  MMBook->addAction(AAnnualReport);
  MMBook->addSeparator();
  MMNewInternalReceipt->addActions({ANewInternalPurchaseReceipt, ANewInternalSalesReceipt});
  MMBook->addMenu(MMNewInternalReceipt);
  MMBook->addAction(AInternalReceiptsList);
  MMNewCostUpdateReceipt->addActions({ANewCostDecreaseReceipt24d, ANewCostIncreaseReceipt24d, ANewCostDecreaseReceipt22p});
  MMBook->addMenu(MMNewCostUpdateReceipt);
  MMBook->addAction(ACostUpdateReceiptsList);
  MMBook->addSeparator();
  MMBook->addAction(AExit);
  MMRecords->addActions({ADepreciationRecord, AEquipmentRecord});
  MMRecords->addSeparator();
  MMRecords->addAction(APayroll);
  MMDeclarations->addAction(AVat7);
  MMDictionaries->addActions({ACustomers, ABookItemTemplates});
  // One list serves the verifiers menu and the toolbar's pop-up, so enabling a calculator or
  // setting its tip takes effect in both.
  const QList<QAction*> calcs = {ACCSalary, ALCSalary, ACInterest, ATInterest, ADepreciation, ACurrencies, AMileage};
  MMTools->addAction(AOnlineBackup);
  MMTools->addSeparator();
  MMTools->addActions({ABackup, AExchange});
  MMTools->addSeparator();
  MMVerifiers->addActions(calcs);
  MMVerifiers->addSeparator();
  MMVerifiers->addAction(AVerifier);
  MMTools->addMenu(MMVerifiers);
  MMTools->addSeparator();
  MMTools->addActions({ASettings, ACompanies});
  MMView->addActions({ASimpleView, AAdvancedView});
  // The constructor hands this menu to the window manager, so the separator closes off the two
  // view items from whatever may follow them.
  MMView->addSeparator();
  MMHelp->addAction(AHelp);
  MMHelp->addSeparator();
  MMHelp->addActions({ALicence, AAbout});
  for (QMenu* top : {MMBook, MMRecords, MMDeclarations, MMDictionaries, MMTools, MMView, MMHelp})
    MainMenu->addMenu(top);
  JpkMenu->addActions({AJpkVat, AJpkPkpir});
  // A missing calculator's tip says why it is disabled.
  MMVerifiers->setToolTipsVisible(true);
  // QMenu hides its actions' tips by default, and the setting belongs to each menu, so the pop-up
  // needs it as well.
  popCalcs->setToolTipsVisible(true);
  popCalcs->addActions(calcs);
  popCalcs->addSeparator();
  popCalcs->addAction(AVerifier);
}

// Makes one button that either runs an action or drops a menu down, and styles it by the view its
// size stands for. The callers pass an action or a menu, with null for the other.
QToolButton* TZK630KRV19::AddToolButton(QToolBar* bar, const char* name, QAction* action, QMenu* menu, int size)
{
  QToolButton* button = MakeComponent<QToolButton>(bar, name);
  // The default action lends the button its icon, text and enabled state, so a button with a
  // command needs no updating of its own.
  if (action != nullptr) button->setDefaultAction(action);
  if (menu != nullptr) {
    button->setMenu(menu);
    // The button drops its menu down, as if its arrow had been pressed.
    button->setPopupMode(QToolButton::InstantPopup);
    // With no action to lend a picture, the button's own name is looked up, which is why TBJpk,
    // TBCalcs and their twins ending in 2 have rows in the icon table.
    if (action == nullptr) button->setIcon(ToolbarIcon(QString::fromLatin1(name)));
  }
  if (size == SimpleButtonSize) {
    // The simple view's large buttons name their commands under the picture
    // and grow with a long name.
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(size, size);
    bar->setIconSize(QSize(size / 2, size / 2));
  } else {
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(size, size);
    // The multiplication has to come first: 56 * 2 / 3 gives 37, while 2 / 3 alone would be 0 in
    // whole numbers.
    bar->setIconSize(QSize(size * 2 / 3, size * 2 / 3));
  }
  button->setIconSize(bar->iconSize());
  // The bar wraps the widget in an action of its own, so each button adds one to the bar's
  // actions(), which OnXDIChanged counts.
  bar->addWidget(button);
  return button;
}

// Needs the actions and the two pop-up menus made beforehand. The advanced bar's names end in 2 to
// keep object names distinct, and OnShellLoaded cuts that 2 off to find the hint of a button that
// only has a menu.
void TZK630KRV19::CreateToolBars()
{
  // A button: its name, its command or the menu it drops down; null name: a separator.
  struct TButton {
    const char* Name;
    QAction* Action;
    QMenu* Menu;
  };
  const auto fill = [this](QToolBar* bar, std::initializer_list<TButton> buttons, int size) {
    for (const TButton& button : buttons) {
      if (button.Name == nullptr)
        bar->addSeparator();
      else
        AddToolButton(bar, button.Name, button.Action, button.Menu, size);
    }
  };
  constexpr TButton separator{nullptr, nullptr, nullptr};
  SimpleToolBar = MakeComponent<QToolBar>(this, "SimpleToolBar");
  // The button named TBHelp carries the AAbout command, not AHelp.
  fill(SimpleToolBar,
       {{"TBBooks", ABooks, nullptr}, separator, {"TBJpk", nullptr, JpkMenu}, {"TBVat7", AVat7, nullptr}, separator,
        {"TBDepreciationRecord", ADepreciationRecord, nullptr}, {"TBPayroll", APayroll, nullptr}, separator,
        {"TBOnlineBackup", AOnlineBackup, nullptr}, {"TBSettings", ASettings, nullptr}, {"TBHelp", AAbout, nullptr},
        separator, {"TBCalcs", nullptr, popCalcs}},
       SimpleButtonSize);
  AdvancedToolBar = MakeComponent<QToolBar>(this, "AdvancedToolBar");
  fill(AdvancedToolBar,
       {{"TBBooks2", ABooks, nullptr}, separator, {"TBVatRegisters2", AVatRegisters, nullptr},
        {"TBJpk2", nullptr, JpkMenu}, {"TBVat72", AVat7, nullptr}, separator,
        {"TBDepreciationRecord2", ADepreciationRecord, nullptr}, {"TBEquipmentRecord2", AEquipmentRecord, nullptr},
        {"TBPayroll2", APayroll, nullptr}, separator, {"TBCustomers2", ACustomers, nullptr},
        {"TBBookItemTemplates2", ABookItemTemplates, nullptr}, separator,
        {"TBOnlineBackup2", AOnlineBackup, nullptr}, {"TBBackup2", ABackup, nullptr}, {"TBCsv2", AExchange, nullptr},
        {"TBSettings2", ASettings, nullptr}, {"TBHelp2", AAbout, nullptr}, separator,
        {"TBCalcs2", nullptr, popCalcs}},
       AdvancedButtonSize);
  AdvancedToolBar->hide();
}

// The constructor calls this before ConnectEvents, which looks the components up and connects
// them. Actions come first, then menus, then toolbars, as each step uses pointers set by the one
// before. The window starts out in the simple layout, with the advanced bar and the MDI area
// hidden.
void TZK630KRV19::CreateComponents()
{
  CreateActions();
  CreateMenus();
  CreateToolBars();
  Bevel = MakeComponent<QFrame>(this, "Bevel");
  Bevel->setFrameShape(QFrame::HLine);
  Bevel->setFrameShadow(QFrame::Sunken);
  MdiArea = MakeComponent<QMdiArea>(this, "MdiArea");
  MdiArea->hide();
  StatusBar = MakeComponent<QStatusBar>(this, "StatusBar");
  StatusBar->setSizeGripEnabled(false);
  ActivateTimer = MakeComponent<QTimer>(this, "ActivateTimer");
  // FormActivate starts the timer on the first activation, so the welcome and hint pages come a
  // quarter of a second later instead of inside the activation itself.
  ActivateTimer->setInterval(250);
  ActivateTimer->setSingleShot(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu);
  layout->addWidget(Bevel);
  layout->addWidget(SimpleToolBar);
  layout->addWidget(AdvancedToolBar);
  // The only item with a stretch factor, so in the advanced view the list windows' area takes the
  // spare height.
  layout->addWidget(MdiArea, 1);
  layout->addWidget(StatusBar);
  setSizeGripEnabled(false);
  // A main window: no "?" button, and Escape does not close it; the simple
  // view keeps one size, so its title bar names its buttons (no maximise).
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

// Rebuilds the window for the manager's current mode: 1 is the advanced view, any other value the
// simple one. Each branch sets the flags, swaps the bars, then settles the size limits and the
// window state.
void TZK630KRV19::OnXDIChanged()
{
  const int mode = GetXDI().FMode;
  // Changing the window's flags hides it; it comes back as it was.
  const bool shown = isVisible();
  // The screen's area without panels or task bar, with a fixed size standing in where the window
  // has no screen.
  const QRect desktop = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
  if (mode == 1) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    SimpleToolBar->hide();
    AdvancedToolBar->show();
    MdiArea->show();
    // The simple view's setFixedSize left minimum and maximum equal; unless both are lifted, the
    // frame could not grow.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int buttons = AdvancedToolBar->actions().size();
    // Separators count as pieces too: the advanced bar's 15 buttons and 5 separators give 20 * 56
    // = 1120 pixels, cut to the desktop's width on a narrower screen.
    setMinimumSize(qMin(buttons * AdvancedButtonSize, desktop.width()),
                   4 * AdvancedToolBar->sizeHint().height());
    // Checking in code emits toggled but not triggered, so the prompt of SwitchView does not come
    // up again.
    AAdvancedView->setChecked(true);
    setWindowState(windowState() | Qt::WindowMaximized);
    if (shown) show();
  } else {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    AdvancedToolBar->hide();
    MdiArea->hide();
    SimpleToolBar->show();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Clears just the maximised bit, since a fixed-size window must not stay maximised; other
    // state bits are kept.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // The toolbar's pieces less two, as wide as its buttons, or the toolbar
    // itself where its names make it wider.
    const int width =
        qMax((SimpleToolBar->actions().size() - 2) * SimpleButtonSize, SimpleToolBar->sizeHint().width());
    // Adds up the rows visible in this view, which suffices because the layout has no margins or
    // spacing. A further visible row would have to be added here too.
    const int height = MainMenu->sizeHint().height() + Bevel->sizeHint().height() +
                       SimpleToolBar->sizeHint().height() + StatusBar->sizeHint().height();
    // Nine buttons and four separators make 13 pieces, so the width is at least (13 - 2) * 82 =
    // 902 pixels, and more where the toolbar's or the menu bar's own hint is wider.
    setFixedSize(qMax(width, MainMenu->sizeHint().width()), height);
    // Centring comes after the resize because it uses the new frame size: a frame 902 wide on a
    // desktop 1366 wide starts 232 pixels from its left edge.
    move(desktop.left() + (desktop.width() - frameGeometry().width()) / 2,
         desktop.top() + (desktop.height() - frameGeometry().height()) / 2);
    ASimpleView->setChecked(true);
    if (shown) show();
  }
}
