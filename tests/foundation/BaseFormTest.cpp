// The base window: names, the VCL form events and modal results, the helpers
// that find enclosing windows and centre a window, per-control events.
#include "foundation/BaseForm.h"
#include "tests/support/SystemClicks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>


class TSampleWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TSampleWnd(QWidget* parent = nullptr) : TBaseForm(parent)
  {
    Panel = MakeComponent<QWidget>(this, "Panel");
    EName = MakeComponent<QLineEdit>(Panel, "EName");
    ECode = MakeComponent<QLineEdit>(Panel, "ECode");
    LLink = MakeComponent<QLabel>(Panel, "LLink");
    LLink->setText(QStringLiteral("link"));
    LLink->setGeometry(0, 60, 80, 20);
    ECode->move(0, 30);
    InitForm();
  }

  QWidget* Panel = nullptr;
  QLineEdit* EName = nullptr;
  QLineEdit* ECode = nullptr;
  QLabel* LLink = nullptr;
  bool AllowClose = true;
  TCloseAction CloseAction = TCloseAction::caHide;
  QStringList Events;

  using TBaseForm::TDroppingScope;
  using TBaseForm::SetOnClick;
  using TBaseForm::SetOnEnter;
  using TBaseForm::SetOnExit;
  using TBaseForm::SetOnKeyDown;
  using TBaseForm::SetOnKeyPress;

protected:
  void FormShow() override { Events << QStringLiteral("Show"); }
  void FormCloseQuery(bool& canClose) override
  {
    Events << QStringLiteral("CloseQuery");
    canClose = AllowClose;
  }
  void FormClose(TCloseAction& action) override
  {
    Events << QStringLiteral("Close");
    action = CloseAction;
  }
};

class TDerivedSampleWnd : public TSampleWnd {
  Q_OBJECT
public:
  TDerivedSampleWnd() { InitForm(); }
};

namespace {

TEST(BaseFormTest, NamedAfterTheMostDerivedClassWithoutT)
{
  TBaseForm base;
  TSampleWnd sample;
  TDerivedSampleWnd derived;
  EXPECT_EQ(base.objectName(), QStringLiteral("BaseForm"));
  EXPECT_EQ(sample.objectName(), QStringLiteral("SampleWnd"));
  EXPECT_EQ(derived.objectName(), QStringLiteral("DerivedSampleWnd"));
  EXPECT_EQ(sample.findChild<QLineEdit*>(QStringLiteral("EName")), sample.EName);
}

struct TCloseRoad {
  const char* Name;
  std::function<void(TSampleWnd&)> Close;
  int Result;
};

TEST(BaseFormTest, EveryRoadOfClosingAModalWindowRunsTheCloseEventsAndGivesItsResult)
{
  const TCloseRoad roads[] = {
    {"ModalResultOk", [](TSampleWnd& w) { w.SetModalResult(mrOk); }, mrOk},
    {"ModalResultYes", [](TSampleWnd& w) { w.SetModalResult(mrYes); }, mrYes},
    {"CloseButton", [](TSampleWnd& w) { w.close(); }, mrCancel},
    {"Escape", [](TSampleWnd& w) { QTest::keyClick(&w, Qt::Key_Escape); }, mrCancel},
    {"Reject", [](TSampleWnd& w) { w.reject(); }, mrCancel},
  };
  for (const TCloseRoad& road : roads) {
    SCOPED_TRACE(road.Name);
    TSampleWnd window;
    QTimer::singleShot(0, [&] { road.Close(window); });
    EXPECT_EQ(window.ShowModal(), road.Result);
    EXPECT_EQ(window.Events, QStringList({"Show", "CloseQuery", "Close"}));
    EXPECT_FALSE(window.isVisible());
  }
}

TEST(BaseFormTest, CloseQueryAndCloseActionCanKeepTheWindowOpen)
{
  TSampleWnd window;
  window.show();
  window.AllowClose = false;
  window.SetModalResult(mrOk);
  EXPECT_TRUE(window.isVisible());
  window.AllowClose = true;
  window.CloseAction = TCloseAction::caNone;
  window.close();
  EXPECT_TRUE(window.isVisible());
  window.CloseAction = TCloseAction::caHide;
  window.close();
  EXPECT_FALSE(window.isVisible());
}

TEST(BaseFormTest, CloseActionFreeDestroysTheWindow)
{
  QPointer<TSampleWnd> window = new TSampleWnd;
  window->CloseAction = TCloseAction::caFree;
  window->show();
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST(BaseFormTest, FindsTheEnclosingWindowStartingWithTheParent)
{
  TSampleWnd outer;
  auto* inner = new TSampleWnd(&outer);
  EXPECT_EQ(TBaseForm::FindParentBaseForm(outer.EName), &outer);
  EXPECT_EQ(TBaseForm::FindParentForm(outer.EName), &outer);
  EXPECT_EQ(TBaseForm::FindParentBaseForm(inner->EName), inner);
  EXPECT_EQ(TBaseForm::FindParentBaseForm(inner), &outer);
  EXPECT_EQ(TBaseForm::FindParentBaseForm(&outer), nullptr);
  EXPECT_EQ(TBaseForm::FindParentForm(&outer), nullptr);
  QWidget plain;
  auto* field = new QLineEdit(&plain);
  EXPECT_EQ(TBaseForm::FindParentBaseForm(field), nullptr);
  EXPECT_EQ(TBaseForm::FindParentForm(field), &plain);
}

TEST(BaseFormTest, CentresOnTheDesktopAndClampsToItsTopLeftCorner)
{
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  struct TCase {
    const char* Name;
    QSize Size;
    QPoint Expected;
  };
  const TCase cases[] = {
    {"Small", {201, 101}, {desktop.left() + desktop.width() / 2 - 100, desktop.top() + desktop.height() / 2 - 50}},
    {"WiderThanDesktop", {desktop.width() + 300, 100}, {desktop.left(), desktop.top() + desktop.height() / 2 - 50}},
    {"LargerThanDesktop", desktop.size() + QSize(10, 10), desktop.topLeft()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSampleWnd window;
    window.resize(c.Size);
    window.CenterOnDesktop();
    EXPECT_EQ(window.frameGeometry().topLeft(), c.Expected);
    EXPECT_EQ(window.size(), c.Size);
  }
}

TEST(BaseFormTest, CentresAWindowInsideTheMainWindowOnItsClientArea)
{
  QMdiArea area;
  area.resize(600, 400);
  area.show();
  auto* window = new TSampleWnd;
  QMdiSubWindow* sub = area.addSubWindow(window);
  sub->resize(200, 100);
  window->CenterOnDesktop();
  const QSize client = area.viewport()->size();
  EXPECT_EQ(sub->pos(), QPoint((client.width() - 200) / 2, (client.height() - 100) / 2));
  EXPECT_EQ(window->Frame(), sub);

  sub->resize(client.width() + 100, client.height() + 100);
  window->CenterOnDesktop();
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  EXPECT_EQ(sub->pos(), QPoint(std::max(-50, desktop.left()), std::max(-50, desktop.top())));
}

TEST(BaseFormTest, MakeActiveRestoresAMinimisedWindow)
{
  TSampleWnd window;
  window.showMinimized();
  window.MakeActive();
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

// A modal window minimised on its own comes back over the windows it blocks,
// the last opened on top: when a mouse button is pressed on one of them (as
// on the main window the window manager left on the screen), when one is
// made active, and when the main window comes back from being minimised
// with them. A press while nothing is minimised changes nothing.
TEST(BaseFormTest, AMinimisedModalWindowComesBackWithTheWindowsItBlocks)
{
  TSampleWnd main;
  TSampleWnd first;
  TSampleWnd second;
  main.show();
  QApplication::setActiveWindow(&main);
  bool reached = false;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      reached = true;
      const auto minimise = [](std::initializer_list<QWidget*> windows) {
        for (QWidget* window : windows) window->setWindowState(window->windowState() | Qt::WindowMinimized);
      };
      const auto shown = [&] { return !first.isMinimized() && !second.isMinimized(); };
      TestSupport::PressAMouseButtonOnTheProgram();
      EXPECT_TRUE(shown());
      minimise({&second});
      TestSupport::PressAMouseButtonOnTheProgram(TestSupport::TPressKind::Core);
      EXPECT_TRUE(shown());
      minimise({&second, &first});
      TestSupport::PressAMouseButtonOnTheProgram();
      EXPECT_TRUE(shown());
      minimise({&second, &first});
      QApplication::setActiveWindow(&main);
      EXPECT_TRUE(shown());
      minimise({&second});
      QApplication::setActiveWindow(&first);
      EXPECT_TRUE(shown());
      minimise({&second, &first, &main});
      main.setWindowState(Qt::WindowNoState);
      EXPECT_TRUE(shown());
      EXPECT_FALSE(main.isMinimized());
      second.reject();
    });
    EXPECT_EQ(second.ShowModal(), mrCancel);
    first.reject();
  });
  EXPECT_EQ(first.ShowModal(), mrCancel);
  EXPECT_TRUE(reached);
}

TEST(BaseFormTest, KeyHandlersSeeEveryKeyAndConsumeTheOnesTheyClear)
{
  TSampleWnd window;
  QList<int> seen;
  window.SetOnKeyDown(window.EName, [&](int& key, Qt::KeyboardModifiers) {
    seen.append(key);
    if (key == Qt::Key_X) key = 0;
  });
  window.SetOnKeyPress(window.EName, [](QChar& key) {
    if (key == u'y') key = QChar();
  });
  QTest::keyClicks(window.EName, QStringLiteral("axyb"));
  EXPECT_EQ(window.EName->text(), QStringLiteral("ab"));
  EXPECT_EQ(seen, QList<int>({Qt::Key_A, Qt::Key_X, Qt::Key_Y, Qt::Key_B}));

  window.SetOnKeyDown(window.EName, nullptr);
  window.SetOnKeyPress(window.EName, nullptr);
  QTest::keyClicks(window.EName, QStringLiteral("xy"));
  EXPECT_EQ(window.EName->text(), QStringLiteral("abxy"));
}

TEST(BaseFormTest, EnterExitAndClickReachTheirHandlers)
{
  TSampleWnd window;
  QStringList events;
  window.SetOnEnter(window.ECode, [&] { events << QStringLiteral("EnterCode"); });
  window.SetOnExit(window.ECode, [&] { events << QStringLiteral("ExitCode"); });
  window.SetOnClick(window.LLink, [&] { events << QStringLiteral("Click"); });
  window.show();
  QApplication::setActiveWindow(&window);
  window.EName->setFocus(Qt::TabFocusReason);
  window.ECode->setFocus(Qt::TabFocusReason);
  window.EName->setFocus(Qt::TabFocusReason);
  QTest::mouseClick(window.LLink, Qt::LeftButton);
  QTest::mouseClick(window.LLink, Qt::RightButton);
  EXPECT_EQ(events, QStringList({"EnterCode", "ExitCode", "Click"}));
}

// While a window is left without its work (the question whether to drop
// it up, then the closing), a control ends no edit as it loses the focus:
// neither its end of editing nor the window's exit handler runs. A question
// window taking the focus leaves the edit open (the user who answers No
// ends it later, as always); the closing takes the focus for good, so no
// later change of the active window reaches the control, and gives the
// window its default button back from a focused button.
TEST(BaseFormTest, AWindowLeftWithoutItsWorkEndsNoEditOfItsControls)
{
  TSampleWnd window;
  auto* ok = MakeComponent<QPushButton>(&window, "BOK");
  auto* cancel = MakeComponent<QPushButton>(&window, "BCancel");
  cancel->setAutoDefault(false);
  ok->setDefault(true);
  int finished = 0;
  QStringList exits;
  QObject::connect(window.EName, &QLineEdit::editingFinished, [&finished] { ++finished; });
  window.SetOnExit(window.EName, [&] { exits << QStringLiteral("ExitName"); });
  const auto typeIntoName = [&] {
    window.show();
    QApplication::setActiveWindow(&window);
    window.EName->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(window.EName, QStringLiteral("abc"));
  };
  // What a question box does to the control as it becomes the active window.
  const auto focusTo = [](QWidget* control, QEvent::Type type) {
    QFocusEvent event(type, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(control, &event);
  };

  // Outside such a time the closing ends the edit.
  typeIntoName();
  window.reject();
  EXPECT_EQ(finished, 1);

  // Asked and answered No: the edit is still open, leaving the field ends it.
  typeIntoName();
  finished = 0;
  {
    const TSampleWnd::TDroppingScope dropping(window);
    focusTo(window.EName, QEvent::FocusOut);
    focusTo(window.EName, QEvent::FocusIn);
  }
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(exits.isEmpty());
  window.ECode->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(exits, QStringList{"ExitName"});

  // Asked, then closed: nothing, then or after.
  typeIntoName();
  finished = 0;
  exits.clear();
  {
    const TSampleWnd::TDroppingScope dropping(window);
    focusTo(window.EName, QEvent::FocusOut);
    window.reject();
  }
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.focusWidget(), nullptr);
  EXPECT_NE(QApplication::focusWidget(), window.EName);
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(exits.isEmpty());

  // Closed from a focused button that Qt draws as the default meanwhile.
  window.show();
  QApplication::setActiveWindow(&window);
  cancel->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(cancel->isDefault());
  {
    const TSampleWnd::TDroppingScope dropping(window);
    focusTo(cancel, QEvent::FocusOut);
    window.reject();
  }
  EXPECT_TRUE(ok->isDefault());
  EXPECT_FALSE(cancel->isDefault());
}

// A dialog that cannot grow offers no maximise button; one that can keeps
// the title bar the system gives a dialog.
TEST(BaseFormTest, AFixedSizeDialogOffersNoMaximise)
{
  TSampleWnd fixed;
  auto* layout = new QVBoxLayout(&fixed);
  layout->addWidget(fixed.Panel);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  TSampleWnd sized;
  sized.setMinimumSize(200, 100);
  for (TSampleWnd* window : {&fixed, &sized}) window->show();
  const Qt::WindowFlags flags = fixed.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_EQ(fixed.windowType(), Qt::Dialog);
  EXPECT_TRUE(fixed.isVisible());
  EXPECT_FALSE(sized.windowFlags().testFlag(Qt::CustomizeWindowHint));
  EXPECT_EQ(sized.windowType(), Qt::Dialog);
}

// The size given in code is scaled by the screen's dpi once; a layout that
// needs more room than that grows the window to its minimum, which is in the
// screen's pixels already and is not scaled again. Run at 144 dpi too.
TEST(BaseFormTest, TheDesignSizeIsScaledOnceAndTheLayoutsMinimumIsKeptAsItIs)
{
  TSampleWnd plain;
  plain.resize(300, 200);
  TSampleWnd crowded;
  auto* layout = new QVBoxLayout(&crowded);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(crowded.Panel);
  crowded.Panel->setMinimumSize(500, 100);
  crowded.resize(300, 200);
  for (TSampleWnd* window : {&plain, &crowded}) window->show();
  const double scale = plain.logicalDpiX() / 96.0;
  const QSize design = QSize(300, 200) * scale;
  EXPECT_EQ(plain.size(), design);
  EXPECT_EQ(crowded.minimumSize(), QSize(500, 100));
  EXPECT_EQ(crowded.size(), design.expandedTo(QSize(500, 100)));
}

// A design size larger than the screen is bounded by the screen's free area
// less the window manager's frame: offscreen there is no frame, and the room
// kept for it is still at least a title bar one text line high, so the
// bottom buttons stay on the screen under a real title bar.
TEST(BaseFormTest, AWindowTooLargeForTheScreenLeavesRoomForItsFrame)
{
  TSampleWnd large;
  large.resize(2000, 1400);
  large.show();
  if (large.logicalDpiX() == 96 && large.devicePixelRatioF() == 1.0)
    GTEST_SKIP() << "windows keep their design size at 96 dpi";
  const QRect free = large.screen()->availableGeometry();
  EXPECT_LE(large.width(), free.width() - 2);
  EXPECT_LE(large.height() + large.fontMetrics().height(), free.height());
  EXPECT_GE(large.height(), free.height() * 9 / 10) << "bounded, not shrunk";
}

TEST(BaseFormTest, TagIsTheComponentsDynamicProperty)
{
  TSampleWnd window;
  EXPECT_EQ(ComponentTag(window.EName), 0);
  SetComponentTag(window.EName, 1204);
  EXPECT_EQ(ComponentTag(window.EName), 1204);
  EXPECT_EQ(window.EName->property("Tag").toInt(), 1204);
}

} // namespace

#include "BaseFormTest.moc"
