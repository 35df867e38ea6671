#include "tests/app/RandomWalk.h"

#include "app/Program.h"
#include "app/StartUp.h"
#include "app/ZK630KRV19.h"
#include "foundation/BaseForm.h"
#include "foundation/Calculators.h"
#include "foundation/FileDialogs.h"
#include "foundation/FolderPicker.h"
#include "foundation/GuiTalvero.h"
#include "foundation/MessageBoxes.h"
#include "gui/framework/windows/ModalRun.h"
#include "gui/framework/xdi/XDI.h"
#include "platform/Exception.h"
#include "printing/PrinterService.h"
#include "tests/support/DiscardWalk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace Walk {

namespace {

// What the walk types: amounts, dates good and bad, identifiers, Polish
// letters, markup, nothing, and a long line.
const QStringList TypedTexts = {
    QString(),
    QStringLiteral("0"),
    QStringLiteral("7"),
    QStringLiteral("-15"),
    QStringLiteral("123,45"),
    QStringLiteral("1 000 000,99"),
    QStringLiteral("99999999999999999"),
    QStringLiteral("2019-03-05"),
    QStringLiteral("31.02.2019"),
    QStringLiteral("05.03.2019"),
    QStringLiteral("5260001246"),
    QStringLiteral("FV 1/03/2019"),
    QStringLiteral("Zażółć gęślą jaźń"),
    QStringLiteral("<a&b>\"'%s%d"),
    QStringLiteral("   "),
    QString(300, u'x'),
};

// Keys pressed on the control that has the focus.
const std::vector<int> PressedKeys = {Qt::Key_Return, Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Down,
                                      Qt::Key_Up,     Qt::Key_Space,  Qt::Key_Delete,  Qt::Key_Insert,
                                      Qt::Key_F2,     Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};

// Commands, buttons and windows that a walk reaches rarely by chance: they
// are chosen several times as often as the others.
const QStringList Lures = {
    QStringLiteral("AAdvancedView"), QStringLiteral("ASimpleView"), QStringLiteral("ABooks"), QStringLiteral("AOpen"),
    QStringLiteral("BOpenMonth"), QStringLiteral("BAddMonth"), QStringLiteral("AZUS"), QStringLiteral("AVat7"),
    QStringLiteral("AJpkVat"), QStringLiteral("AJpkPkpir"), QStringLiteral("ACompanies"), QStringLiteral("BSwitch"),
    QStringLiteral("BOpen"), QStringLiteral("BNext"), QStringLiteral("ABackup"), QStringLiteral("BBackup"),
    QStringLiteral("BRestore"), QStringLiteral("BCreate"), QStringLiteral("ALCSalary"), QStringLiteral("ACCSalary"),
    QStringLiteral("ATInterest"), QStringLiteral("ACInterest"), QStringLiteral("ADepreciation"),
    QStringLiteral("ACurrencies"), QStringLiteral("AMileage"), QStringLiteral("AVerifier"),
    QStringLiteral("BCalculator"), QStringLiteral("ANewInternalPurchaseReceipt"),
    QStringLiteral("ANewInternalSalesReceipt"), QStringLiteral("AInternalReceiptsList"),
    QStringLiteral("ACostUpdateReceiptsList"), QStringLiteral("ANewCostDecreaseReceipt24d"),
    QStringLiteral("APayroll"), QStringLiteral("ADepreciationRecord"), QStringLiteral("AEquipmentRecord")};
constexpr int LureWeight = 6;

// The roads a walk reaches rarely by chance, now and then taken on purpose
// from the main window: its command, how many of the windows that come are
// confirmed as they come, and the controls used in them on the way (a page,
// a list to choose another row of, a year box with the year it is stepped
// to, a button), by name. The box that checks every row is clicked only
// while the window's create button waits for a checked row. Questions on
// the road are answered at random as any other: a road is no sure way.
struct TRoad {
  const char* Command;
  int Windows;
  QStringList Controls;
};
const std::vector<TRoad> Roads = {
    {"AVat7", 3, {QStringLiteral("RBMonth"), QStringLiteral("UDYearM=2018"), QStringLiteral("HeaderCheckBox")}},
    {"AJpkVat", 4, {QStringLiteral("RBMonth"), QStringLiteral("UDYearM=2019"), QStringLiteral("HeaderCheckBox")}},
    {"AJpkPkpir", 4, {}},
    {"ABackup", 1, {QStringLiteral("TSRestore"), QStringLiteral("SBSourceFile"), QStringLiteral("BRestore")}},
    {"ACompanies", 1, {QStringLiteral("CBCompanies"), QStringLiteral("BOpen")}},
};
// Percent of the main window's steps that take one of the roads.
constexpr int RoadChance = 5;
// The file of the walk's scratch folder a restore chooses on its road.
const QString RoadArchive = QStringLiteral("kopia.bck");
// The e-mail address a window on a road gets when its field is empty.
const QString RoadEmail = QStringLiteral("biuro@example.pl");

// Windows opened inside one another deeper than this close at once.
constexpr int DeepestWindow = 5;
// Tries to close a window before it is closed by force.
constexpr int CloseTries = 4;

// The commands of the main window the walk never chooses: the end of the
// program is the walk's last step.
const QStringList NotWalked = {QStringLiteral("AExit")};

QString Described(const QObject* object)
{
  if (object == nullptr) return QStringLiteral("?");
  QString name = object->objectName();
  if (name.isEmpty()) name = QString::fromLatin1(object->metaObject()->className());
  return name;
}

QString Plain(QString caption)
{
  return caption.remove(u'&').trimmed();
}

// The widget lies in the window and not in a window of its own the window
// holds (a list window of the MDI area is no window of its own, yet its
// controls are its).
bool IsInside(const QWidget* widget, const QWidget& window)
{
  for (const QWidget* up = widget; up != nullptr; up = up->parentWidget()) {
    if (up == &window) return true;
    if (up->isWindow()) return false;
  }
  return false;
}

// The widget is one the user can reach in the window: shown and enabled,
// and the window's own.
bool Reachable(const QWidget* widget, const QWidget& window)
{
  return widget->isVisible() && widget->isEnabled() && IsInside(widget, window);
}

// The action is a command of the window: of the window itself, of one of its
// controls or of a menu it drops down.
bool IsCommandOf(const QAction* action, const QWidget& window)
{
  for (const QObject* up = action->parent(); up != nullptr; up = up->parent()) {
    if (qobject_cast<const QMenu*>(up) != nullptr || !up->isWidgetType()) continue;
    return IsInside(static_cast<const QWidget*>(up), window);
  }
  return false;
}

// The control that has the focus when it lies in the window, else the window.
QWidget* FocusIn(QWidget& window)
{
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && IsInside(focus, window) ? focus : &window;
}

}  // namespace

class TRandomWalk::TImpl {
public:
  TImpl(std::uint64_t seed, int steps, const QString& scratch)
    : FRng(seed), FSteps(steps), FScratch(scratch)
  {
    QDir().mkpath(FScratch + QStringLiteral("/files"));
    FPreviousRuns = SetModalRunService(std::make_unique<TModalRuns>(*this));
    FPreviousBoxes = SetMessageBoxService(std::make_unique<TBoxes>(*this));
    FPreviousFiles = SetFileDialogService(std::make_unique<TFiles>(*this));
    FPreviousFolders = SetFolderPicker(std::make_unique<TFolders>(*this));
    FPreviousPrinter = SetPrinterService(std::make_unique<TFakePrinterService>(210, 297, 72));
    // A dialog that runs its own loop, and a menu a button drops down with
    // a loop of its own, are driven from inside that loop.
    FWatcher.setInterval(0);
    QObject::connect(&FWatcher, &QTimer::timeout, [this] { WatchLoops(); });
  }
  ~TImpl()
  {
    FWatcher.stop();
    SetPrinterService(std::move(FPreviousPrinter));
    SetFolderPicker(std::move(FPreviousFolders));
    SetFileDialogService(std::move(FPreviousFiles));
    SetMessageBoxService(std::move(FPreviousBoxes));
    SetModalRunService(std::move(FPreviousRuns));
  }

  void Run()
  {
    FWatcher.start();
    FCompanyFile = CurrentDataFilePath();
    while (FTaken < FSteps) {
      const int before = FTaken;
      Guarded([this] { MainStep(); });
      Settle();
      NoteRoads();
      // A step that found nothing to do still counts.
      if (FTaken == before) Take(QStringLiteral("nothing to do"));
    }
    // Whatever is still open closes as the user would close it.
    if (QMdiArea* area = GetXDI().MdiArea())
      for (QMdiSubWindow* sub : area->subWindowList())
        Guarded([sub] { sub->close(); });
    Settle();
    FWatcher.stop();
  }

  bool EndProgram()
  {
    FEnding = true;
    FWatcher.start();
    Log(QStringLiteral("Koniec"));
    bool closed = false;
    Guarded([&closed] {
      MainWindow->AExit->trigger();
      closed = !MainWindow->isVisible();
    });
    Settle();
    FWatcher.stop();
    return closed;
  }

  int FTaken = 0;
  int FWindows = 0;
  int FQuestions = 0;
  int FFiles = 0;
  int FVat7Forms = 0;
  int FJpkSaved = 0;
  int FRestores = 0;
  int FCompaniesOpened = 0;

private:
  // ---- The services the program asks through --------------------------------

  class TModalRuns : public TModalRunService {
  public:
    explicit TModalRuns(TImpl& walk) : FWalk(walk) {}
    int Run(TBaseForm& form) override { return FWalk.RunModalWindow(form); }

  private:
    TImpl& FWalk;
  };

  class TBoxes : public TMessageBoxService {
  public:
    explicit TBoxes(TImpl& walk) : FWalk(walk) {}
    int Show(QWidget*, const QString& text, const QString&, int flags) override { return FWalk.Answer(text, flags); }

  private:
    TImpl& FWalk;
  };

  class TFiles : public TFileDialogService {
  public:
    explicit TFiles(TImpl& walk) : FWalk(walk) {}
    bool Execute(const TOpenDialog& dialog, QWidget*, TFileDialogAnswer& answer) override
    {
      return FWalk.ChooseFile(dialog, answer);
    }

  private:
    TImpl& FWalk;
  };

  class TFolders : public TFolderPicker {
  public:
    explicit TFolders(TImpl& walk) : FWalk(walk) {}
    bool Execute(QWidget*, const QString&, const QString&, QString& path) override
    {
      if (!FWalk.Chance(70)) return false;
      path = FWalk.FScratch + QStringLiteral("/files");
      return true;
    }

  private:
    TImpl& FWalk;
  };

  // ---- Chance ------------------------------------------------------------------

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(FRng); }
  bool Chance(int percent) { return Pick(100) < percent; }
  // An index drawn with the given weights (not all zero).
  std::size_t Weighted(const std::vector<int>& weights)
  {
    int total = 0;
    for (int weight : weights) total += weight;
    int chosen = Pick(total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
      chosen -= weights[i];
      if (chosen < 0) return i;
    }
    return weights.size() - 1;
  }
  bool StepsLeft() const { return FTaken < FSteps && !FEnding; }

  void Log(const QString& what)
  {
    std::fprintf(stderr, "walk %d/%d: %s\n", FTaken, FSteps, what.toLocal8Bit().constData());
    std::fflush(stderr);
  }
  void Take(const QString& what)
  {
    ++FTaken;
    Log(what);
  }

  // Runs a step as the program's event loop would: an exception that leaves
  // it is shown in the error box.
  void Guarded(const std::function<void()>& step)
  {
    try {
      step();
    } catch (const std::exception& error) {
      Log(QStringLiteral("exception: ") + QString::fromLocal8Bit(error.what()));
      try {
        ShowException(error);
      } catch (...) {
      }
    } catch (...) {
      Log(QStringLiteral("exception"));
    }
  }

  // Lets queued work run (timers, deferred deletes), as between two clicks.
  static void Settle()
  {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // ---- The rare roads, counted ------------------------------------------------

  // A JPK file the walk chose to save to is counted once it is written, a
  // company once another company's file is the program's.
  void NoteRoads()
  {
    for (auto saved = FJpkTargets.begin(); saved != FJpkTargets.end();) {
      const QFileInfo file(saved->first);
      if (file.exists() && file.lastModified() != saved->second) {
        QFile text(saved->first);
        if (text.open(QIODevice::ReadOnly) && text.read(4096).contains("JPK")) ++FJpkSaved;
        saved = FJpkTargets.erase(saved);
      } else {
        ++saved;
      }
    }
    const QString company = CurrentDataFilePath();
    if (company != FCompanyFile) {
      ++FCompaniesOpened;
      Log(QStringLiteral("another company: %1").arg(QFileInfo(company).fileName()));
      FCompanyFile = company;
    }
  }

  // The program says a backup was restored.
  static bool TellsRestored(const QString& text)
  {
    for (const char* key : {"DataRestoredSuccessfully", "SettingsRestoredSuccessfully", "DataRestoredKept",
                            "SettingsRestoredKept"}) {
      const QString told = VRT_LngStrW("BACKUPWND", key).left(30);
      if (!told.isEmpty() && text.startsWith(told)) return true;
    }
    return false;
  }

  // ---- Questions and file choosers --------------------------------------------

  int Answer(const QString& text, int flags)
  {
    ++FQuestions;
    if (TellsRestored(text)) ++FRestores;
    static const std::vector<int> buttons[] = {{IDOK},          {IDOK, IDCANCEL},  {IDABORT, IDRETRY, IDIGNORE},
                                               {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO}, {IDRETRY, IDCANCEL}};
    const int set = flags & MB_BUTTONMASK;
    const std::vector<int>& row = buttons[set >= 0 && set <= 5 ? set : 0];
    // Once the steps are used up (and at the end) a question is answered as
    // Enter answers it, and Retry never loops.
    int answer = DiscardAnswer(row, flags);
    if (StepsLeft()) answer = row[static_cast<std::size_t>(Pick(static_cast<int>(row.size())))];
    Log(QStringLiteral("question \"%1\": %2").arg(text.left(80).simplified()).arg(answer));
    return answer;
  }
  static int DiscardAnswer(const std::vector<int>& row, int flags)
  {
    const auto index = static_cast<std::size_t>((flags & MB_DEFMASK) >> 8);
    const int answer = index < row.size() ? row[index] : row.front();
    if (answer == IDRETRY) return row.back() == IDRETRY ? IDCANCEL : row.back();
    return answer;
  }

  bool ChooseFile(const TOpenDialog& dialog, TFileDialogAnswer& answer)
  {
    ++FFiles;
    if (!StepsLeft() || Chance(20)) {
      Log(QStringLiteral("file chooser \"%1\": cancelled").arg(dialog.Title()));
      return false;
    }
    const QString folder = FScratch + QStringLiteral("/files/");
    QString chosen;
    if (dialog.IsSaveDialog()) {
      QString extension = dialog.DefaultExt;
      if (extension.isEmpty()) {
        static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
        const QRegularExpressionMatch match = pattern.match(dialog.Filter);
        extension = match.hasMatch() ? match.captured(1) : QStringLiteral("txt");
      }
      // Now and then over a file saved before.
      const QStringList saved = QDir(folder).entryList({QStringLiteral("*.") + extension}, QDir::Files, QDir::Name);
      chosen = !saved.isEmpty() && Chance(25) ? folder + saved[Pick(static_cast<int>(saved.size()))]
                                              : folder + QStringLiteral("walk-%1.%2").arg(FTaken).arg(extension);
      if (extension.compare(QStringLiteral("xml"), Qt::CaseInsensitive) == 0)
        FJpkTargets.emplace_back(chosen, QFileInfo(chosen).lastModified());
    } else if (!FRoadControls.isEmpty() && QFileInfo::exists(folder + RoadArchive)) {
      chosen = folder + RoadArchive;
    } else {
      const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
      if (files.isEmpty()) {
        Log(QStringLiteral("file chooser \"%1\": nothing to open").arg(dialog.Title()));
        return false;
      }
      chosen = folder + files[Pick(static_cast<int>(files.size()))];
    }
    answer.Files = QStringList{chosen};
    answer.FilterIndex = 1;
    Log(QStringLiteral("file chooser \"%1\": %2").arg(dialog.Title(), QFileInfo(chosen).fileName()));
    return true;
  }

  // ---- Windows -------------------------------------------------------------------

  int RunModalWindow(TBaseForm& form)
  {
    form.setResult(mrNone);
    form.show();
    DriveWindow(form);
    if (form.isVisible()) {
      Log(QStringLiteral("%1 closed by force").arg(Described(&form)));
      form.hide();
      return mrCancel;
    }
    return form.result();
  }

  // Acts in the window a few times, then closes it.
  void DriveWindow(QWidget& window)
  {
    ++FWindows;
    if (window.inherits("TVat7WndBase")) ++FVat7Forms;
    ++FDepth;
    FDriven.push_back(&window);
    Log(QStringLiteral("window %1 opens").arg(Described(&window)));
    QPointer<QWidget> alive(&window);
    // Now and then a window is confirmed as it comes (the road on to what
    // its OK opens, which typing would mostly block).
    bool asItComes = Chance(30);
    const bool onRoad = FRoadWindows > 0;
    if (onRoad) {
      --FRoadWindows;
      asItComes = true;
      Guarded([this, &window] { FollowRoad(window); });
      Settle();
    }
    if (FDepth <= DeepestWindow && !asItComes) {
      const int actions = Pick(9);
      for (int i = 0; i < actions && StepsLeft() && alive && alive->isVisible(); ++i) {
        Guarded([this, &window] { ActIn(window); });
        Settle();
      }
    }
    for (int i = 0; i < CloseTries && alive && alive->isVisible(); ++i) {
      const int way = i > 0 ? Pick(4) : onRoad ? OkByName : asItComes ? 0 : Pick(4);
      Guarded([this, &window, way] { Close(window, way); });
      Settle();
    }
    FDriven.pop_back();
    --FDepth;
  }

  // The road's controls of the window, in their order: a page is shown, a
  // list chooses another row, a year box steps to its year, a button is
  // clicked; an empty e-mail field is filled.
  void FollowRoad(QWidget& window)
  {
    if (auto* email = window.findChild<QLineEdit*>(QStringLiteral("EEmail"));
        email != nullptr && email->isEnabled() && IsInside(email, window) && email->text().trimmed().isEmpty()) {
      Take(QStringLiteral("road: e-mail into %1").arg(Described(&window)));
      email->setText(RoadEmail);
    }
    QPointer<QWidget> alive(&window);
    while (!FRoadControls.isEmpty() && alive && alive->isVisible()) {
      // "name=number": the number a year box is stepped to.
      const QStringList parts = FRoadControls.takeFirst().split(u'=');
      const QString& name = parts.front();
      const int target = parts.size() > 1 ? parts[1].toInt() : 0;
      auto* control = window.findChild<QWidget*>(name);
      if (control == nullptr) continue;
      Take(QStringLiteral("road: %1 in %2").arg(name, Described(&window)));
      if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->count() > 1) combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
      } else if (auto* year = qobject_cast<QAbstractSpinBox*>(control)) {
        if (auto* box = qobject_cast<QSpinBox*>(year)) box->stepBy(target - box->value());
      } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        auto* create = window.findChild<QAbstractButton*>(QStringLiteral("BCreate"));
        const bool waits = create == nullptr || !create->isEnabled();
        if (Reachable(button, window) && (name != QStringLiteral("HeaderCheckBox") || waits))
          QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
      } else {
        for (QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget())
          if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
            tabs->setCurrentWidget(control);
            break;
          }
      }
      Settle();
    }
  }

  // One thing done in the window: a button, a command of its menus, typing,
  // a list row, a page, a key.
  void ActIn(QWidget& window)
  {
    std::vector<std::function<void()>> choices;
    std::vector<int> weights;
    const auto offer = [&choices, &weights](int weight, std::function<void()> choice) {
      choices.push_back(std::move(choice));
      weights.push_back(weight);
    };
    const auto weightOf = [](const QObject* object) { return Lures.contains(object->objectName()) ? LureWeight : 1; };
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
      if (!Reachable(button, window)) continue;
      offer(weightOf(button), [this, button] {
        Take(QStringLiteral("click %1 \"%2\"").arg(Described(button), Plain(button->text())));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
      });
    }
    for (QAction* action : window.findChildren<QAction*>()) {
      if (!action->isEnabled() || action->isSeparator() || action->menu() != nullptr) continue;
      if (!IsCommandOf(action, window)) continue;
      if (action->objectName().isEmpty() || NotWalked.contains(action->objectName())) continue;
      offer(weightOf(action), [this, action] {
        Take(QStringLiteral("command %1 \"%2\"").arg(Described(action), Plain(action->text())));
        action->trigger();
      });
    }
    for (QWidget* field : window.findChildren<QWidget*>()) {
      if (!Reachable(field, window)) continue;
      if (qobject_cast<QLineEdit*>(field) != nullptr || qobject_cast<QAbstractSpinBox*>(field) != nullptr ||
          qobject_cast<QPlainTextEdit*>(field) != nullptr || qobject_cast<QTextEdit*>(field) != nullptr) {
        offer(2, [this, field] { Type(field); });
      } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        offer(1, [this, combo] {
          Take(QStringLiteral("choose in %1").arg(Described(combo)));
          QTest::keyClick(combo, Chance(50) ? Qt::Key_Down : Qt::Key_Up);
        });
      } else if (auto* view = qobject_cast<QAbstractItemView*>(field)) {
        offer(2, [this, view] { PickRow(*view); });
      } else if (auto* tabs = qobject_cast<QTabBar*>(field)) {
        offer(3, [this, tabs] {
          Take(QStringLiteral("page of %1").arg(Described(tabs)));
          tabs->setCurrentIndex(Pick(tabs->count()));
        });
      }
    }
    offer(2, [this, &window] {
      QWidget* target = FocusIn(window);
      const int key = PressedKeys[static_cast<std::size_t>(Pick(static_cast<int>(PressedKeys.size())))];
      Take(QStringLiteral("key %1 on %2").arg(QKeySequence(key).toString(), Described(target)));
      QTest::keyClick(target, static_cast<Qt::Key>(key));
    });
    choices[Weighted(weights)]();
  }

  void Type(QWidget* field)
  {
    const QString text = TypedTexts[Pick(static_cast<int>(TypedTexts.size()))];
    Take(QStringLiteral("type \"%1\" into %2").arg(text.left(20), Described(field)));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(field, Qt::Key_Delete);
    else
      DiscardWalk::KeyClicks(field, text);
    if (Chance(40)) QTest::keyClick(field, Qt::Key_Tab);
  }

  void PickRow(QAbstractItemView& view)
  {
    QAbstractItemModel* model = view.model();
    if (model == nullptr || model->rowCount() == 0) {
      Take(QStringLiteral("empty list %1").arg(Described(&view)));
      QTest::keyClick(&view, Qt::Key_Insert);
      return;
    }
    const QModelIndex row = model->index(Pick(model->rowCount()), 0);
    view.setFocus();
    view.setCurrentIndex(row);
    const QPoint at = view.visualRect(row).center();
    if (Chance(35)) {
      Take(QStringLiteral("double-click row %1 of %2").arg(row.row()).arg(Described(&view)));
      QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    } else {
      Take(QStringLiteral("row %1 of %2").arg(row.row()).arg(Described(&view)));
      QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    }
  }

  // Closes by one of the four ways the user has: 0 OK, 1 Escape, 2 Anuluj,
  // 3 the close box (a way the window lacks falls to the next); on a road
  // OK is the button named so before the one Enter presses.
  static constexpr int OkByName = -1;
  void Close(QWidget& window) { Close(window, Pick(4)); }
  void Close(QWidget& window, int way)
  {
    const auto button = [&window](const QStringList& names, const QStringList& captions) -> QAbstractButton* {
      for (QAbstractButton* candidate : window.findChildren<QAbstractButton*>())
        if (Reachable(candidate, window) &&
            (names.contains(candidate->objectName()) || captions.contains(Plain(candidate->text()))))
          return candidate;
      return nullptr;
    };
    switch (way) {
    case OkByName:
    case 0: {
      QAbstractButton* ok = way == OkByName ? nullptr : DefaultButton(window);
      if (ok == nullptr)
        ok = button({QStringLiteral("BOK"), QStringLiteral("BSave"), QStringLiteral("BCreate")},
                    {QStringLiteral("OK")});
      if (ok == nullptr) ok = DefaultButton(window);
      if (ok != nullptr) {
        Take(QStringLiteral("close %1 by %2").arg(Described(&window), Described(ok)));
        QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
        return;
      }
    }
      [[fallthrough]];
    case 1: {
      QWidget* target = FocusIn(window);
      Take(QStringLiteral("close %1 by Escape").arg(Described(&window)));
      QTest::keyClick(target, Qt::Key_Escape);
      return;
    }
    case 2:
      if (QAbstractButton* cancel = button({QStringLiteral("BCancel"), QStringLiteral("BClose")},
                                           {QStringLiteral("Anuluj"), QStringLiteral("Zamknij")})) {
        Take(QStringLiteral("close %1 by %2").arg(Described(&window), Described(cancel)));
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        return;
      }
      [[fallthrough]];
    default:
      Take(QStringLiteral("close %1 by its close box").arg(Described(&window)));
      CloseBox(window);
    }
  }

  // The button Enter presses in the window, when it has one.
  static QAbstractButton* DefaultButton(QWidget& window)
  {
    for (QPushButton* candidate : window.findChildren<QPushButton*>())
      if (candidate->isDefault() && Reachable(candidate, window)) return candidate;
    return nullptr;
  }

  static void CloseBox(QWidget& window)
  {
    // A window of the MDI area has its close box on its frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
      sub->close();
    else
      window.close();
  }

  // ---- The main window and the MDI area ------------------------------------------

  void MainStep()
  {
    FRoadWindows = 0;
    FRoadControls.clear();
    if (Chance(RoadChance)) {
      const TRoad& road = Roads[static_cast<std::size_t>(Pick(static_cast<int>(Roads.size())))];
      auto* command = MainWindow->findChild<QAction*>(QLatin1String(road.Command), Qt::FindDirectChildrenOnly);
      if (command != nullptr && command->isEnabled()) {
        FRoadWindows = road.Windows;
        FRoadControls = road.Controls;
        Take(QStringLiteral("road %1 \"%2\"").arg(command->objectName(), Plain(command->text())));
        command->trigger();
        FRoadWindows = 0;
        FRoadControls.clear();
        return;
      }
    }
    std::vector<QAction*> commands;
    std::vector<int> weights;
    for (QAction* action : MainWindow->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
      const QString name = action->objectName();
      if (!name.startsWith(u'A') || !action->isEnabled() || NotWalked.contains(name)) continue;
      commands.push_back(action);
      // The switch to the other view is among the more likely commands.
      const QString other = GetXDI().FMode == 0 ? QStringLiteral("AAdvancedView") : QStringLiteral("ASimpleView");
      const bool otherView = name == other;
      weights.push_back(otherView ? 2 * LureWeight : Lures.contains(name) ? LureWeight : 2);
    }
    std::vector<QWidget*> listWindows;
    if (QMdiArea* area = GetXDI().MdiArea())
      for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->widget() != nullptr && sub->isVisible()) listWindows.push_back(sub->widget());
    // In the advanced view the list windows stay open beside one another.
    if (!listWindows.empty() && Chance(55)) {
      QWidget& window = *listWindows[static_cast<std::size_t>(Pick(static_cast<int>(listWindows.size())))];
      if (Chance(25)) {
        Guarded([this, &window] { Close(window); });
      } else {
        Log(QStringLiteral("in %1").arg(Described(&window)));
        Guarded([this, &window] { ActIn(window); });
      }
      return;
    }
    if (commands.empty()) return;
    QAction* command = commands[Weighted(weights)];
    Take(QStringLiteral("main command %1 \"%2\"").arg(command->objectName(), Plain(command->text())));
    command->trigger();
  }

  // ---- Loops the walk did not start ----------------------------------------------

  // Inside a loop the program runs itself (a dialog's exec, a menu a button
  // drops down): that window is driven from here.
  void WatchLoops()
  {
    // Another popup (a completer's list) closes as a click elsewhere closes it.
    QWidget* popup = QApplication::activePopupWidget();
    auto* menu = qobject_cast<QMenu*>(popup);
    if (popup != nullptr && menu == nullptr) {
      Log(QStringLiteral("popup %1 closed").arg(Described(popup)));
      popup->close();
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && std::find(FDriven.begin(), FDriven.end(), modal) != FDriven.end()) modal = nullptr;
    if (menu == nullptr && modal == nullptr) return;
    // A timer is not fired again while its own handler runs: a loop opened
    // from inside this one is watched by a timer of its own.
    QTimer inner;
    inner.setInterval(0);
    QObject::connect(&inner, &QTimer::timeout, [this] { WatchLoops(); });
    inner.start();
    if (menu != nullptr) {
      std::vector<QAction*> actions;
      for (QAction* action : menu->actions())
        if (action->isEnabled() && action->isVisible() && !action->isSeparator() && action->menu() == nullptr)
          actions.push_back(action);
      if (!actions.empty() && StepsLeft() && Chance(70)) {
        QAction* action = actions[static_cast<std::size_t>(Pick(static_cast<int>(actions.size())))];
        Take(QStringLiteral("menu item %1 \"%2\"").arg(Described(action), Plain(action->text())));
        menu->setActiveAction(action);
        Guarded([menu] { QTest::keyClick(menu, Qt::Key_Return); });
      } else {
        Take(QStringLiteral("menu %1 closed").arg(Described(menu)));
        menu->close();
      }
    } else {
      QPointer<QWidget> alive(modal);
      DriveWindow(*modal);
      if (alive && alive->isVisible()) {
        Log(QStringLiteral("%1 closed by force").arg(Described(modal)));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
          dialog->reject();
        else
          modal->close();
      }
    }
  }

  std::mt19937_64 FRng;
  int FSteps;
  QString FScratch;
  bool FEnding = false;
  int FDepth = 0;
  std::vector<QWidget*> FDriven;
  std::vector<std::pair<QString, QDateTime>> FJpkTargets;
  QString FCompanyFile;
  int FRoadWindows = 0;
  QStringList FRoadControls;
  QTimer FWatcher;
  std::unique_ptr<TModalRunService> FPreviousRuns;
  std::unique_ptr<TMessageBoxService> FPreviousBoxes;
  std::unique_ptr<TFileDialogService> FPreviousFiles;
  std::unique_ptr<TFolderPicker> FPreviousFolders;
  std::unique_ptr<TPrinterService> FPreviousPrinter;
};

TRandomWalk::TRandomWalk(std::uint64_t seed, int steps, const QString& scratch)
  : FImpl(std::make_unique<TImpl>(seed, steps, scratch))
{
}

TRandomWalk::~TRandomWalk() = default;

void TRandomWalk::Run() { FImpl->Run(); }
bool TRandomWalk::EndProgram() { return FImpl->EndProgram(); }
int TRandomWalk::StepsTaken() const { return FImpl->FTaken; }
int TRandomWalk::WindowsDriven() const { return FImpl->FWindows; }
int TRandomWalk::Questions() const { return FImpl->FQuestions; }
int TRandomWalk::FilesChosen() const { return FImpl->FFiles; }
int TRandomWalk::Vat7Forms() const { return FImpl->FVat7Forms; }
int TRandomWalk::JpkFilesSaved() const { return FImpl->FJpkSaved; }
int TRandomWalk::Restores() const { return FImpl->FRestores; }
int TRandomWalk::CompaniesOpened() const { return FImpl->FCompaniesOpened; }

}  // namespace Walk
