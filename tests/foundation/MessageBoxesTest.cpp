// Message boxes: caption, flags, answers and the cursor around the box; the
// standard box's buttons and answers; the file dialog components.
#include "foundation/FileDialogs.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MyApplication.h"
#include "foundation/ScreenCursor.h"
#include "platform/KeptFiles.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using TestSupport::TScriptedFileDialogs;
using TestSupport::TScriptedMessageBoxes;

// The standard boxes for one test: the test programs answer every box no
// test scripted with a failure.
class TStandardMessageBoxes {
public:
  TStandardMessageBoxes() : FPrevious(SetMessageBoxService(nullptr)) {}
  ~TStandardMessageBoxes() { SetMessageBoxService(std::move(FPrevious)); }
  TStandardMessageBoxes(const TStandardMessageBoxes&) = delete;
  TStandardMessageBoxes& operator=(const TStandardMessageBoxes&) = delete;

private:
  std::unique_ptr<TMessageBoxService> FPrevious;
};

TEST(MessageBoxesTest, EachKindShowsItsIconAndButtonsUnderTheApplicationTitle)
{
  struct TCase {
    const char* Name;
    std::function<void(const QString&)> Show;
    int Flags;
  };
  const TCase cases[] = {
    {"Error", ErrorMsg, MB_ICONERROR | MB_OK},
    {"Warning", WarnMsg, MB_ICONWARNING | MB_OK},
    {"Notice", NotifyMsg, MB_ICONINFORMATION | MB_OK},
    {"Confirm", [](const QString& text) { ConfirmMsg(text); }, MB_ICONQUESTION | MB_YESNO},
    {"CautiousConfirm", [](const QString& text) { CautiousConfirmMsg(text); }, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptedMessageBoxes boxes;
    c.Show(QStringLiteral("Zażółć gęślą jaźń"));
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Zażółć gęślą jaźń"));
    EXPECT_EQ(boxes.Calls[0].Caption, MyApp()->Title());
    EXPECT_EQ(boxes.Calls[0].Flags, c.Flags);
  }
}

TEST(MessageBoxesTest, ConfirmIsTrueOnlyForYes)
{
  TScriptedMessageBoxes boxes;
  boxes.Answers = {IDYES, IDNO, IDCANCEL};
  EXPECT_TRUE(ConfirmMsg(QStringLiteral("?")));
  EXPECT_FALSE(ConfirmMsg(QStringLiteral("?")));
  EXPECT_FALSE(ConfirmMsg(QStringLiteral("?")));
  boxes.Answers = {IDRETRY};
  EXPECT_EQ(MsgBox(QStringLiteral("?"), MB_ICONERROR | MB_ABORTRETRYIGNORE), IDRETRY);
}

TEST(MessageBoxesTest, TheBoxShowsTheArrowAndTheHourglassComesBackHoweverItEnds)
{
  TScriptedMessageBoxes boxes;
  SetScreenCursor(Qt::WaitCursor);
  ErrorMsg(QStringLiteral("x"));
  EXPECT_EQ(boxes.Calls.at(0).Cursor, Qt::ArrowCursor);
  EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

  boxes.ThrowNext = true;
  EXPECT_THROW(ErrorMsg(QStringLiteral("y")), std::runtime_error);
  EXPECT_EQ(ScreenCursor(), Qt::WaitCursor);
  SetScreenCursor(Qt::ArrowCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The standard box, answered by pressing its buttons.
struct TStandardCase {
  const char* Name;
  int Flags;
  const char* Press;  // button caption to click; null: press Escape
  QStringList Captions;
  int Expected;
};

TEST(MessageBoxesTest, TheStandardBoxHasTranslatedButtonsAndGivesTheirIds)
{
  TStandardMessageBoxes standard;
  WindowTest::TBuiltinTexts texts;
  const TStandardCase cases[] = {
    {"Yes", MB_ICONQUESTION | MB_YESNO, "Tak", {"Tak", "Nie"}, IDYES},
    {"No", MB_ICONQUESTION | MB_YESNO, "Nie", {"Tak", "Nie"}, IDNO},
    {"Retry", MB_ICONERROR | MB_ABORTRETRYIGNORE, "Ponów próbę", {"Przerwij", "Ponów próbę", "Ignoruj"}, IDRETRY},
    {"EscapeOnOk", MB_ICONINFORMATION, nullptr, {"OK"}, IDOK},
    {"EscapeOnOkCancel", MB_OKCANCEL, nullptr, {"OK", "Anuluj"}, IDCANCEL},
  };
  for (const TStandardCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QStringList captions;
    QString title;
    WindowTest::WhenModal([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      for (QAbstractButton* button : box->buttons()) captions.append(button->text());
      if (c.Press == nullptr) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
      }
      for (QAbstractButton* button : box->buttons())
        if (button->text() == QString::fromUtf8(c.Press)) button->click();
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Treść"), c.Flags), c.Expected);
    captions.sort();
    QStringList expected = c.Captions;
    expected.sort();
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(title, MyApp()->Title());
  }
}

// A short question under a long caption leaves the caption whole.
TEST(MessageBoxesTest, ABoxIsWideEnoughForItsCaption)
{
  TStandardMessageBoxes standard;
  const QString caption = QStringLiteral("Podatkowa księga przychodów i rozchodów – ewidencja wyposażenia");
  int width = 0;
  int captionWidth = 0;
  WindowTest::WhenModal([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    width = box->width();
    captionWidth = box->fontMetrics().horizontalAdvance(caption);
    QTest::keyClick(box, Qt::Key_Escape);
  });
  MessageBoxService().Show(nullptr, QStringLiteral("Tak?"), caption, MB_OK);
  EXPECT_GT(width, captionWidth + 100);
}

// A question listing sixty entries scrolls its text within a 1366x768
// screen, every line there and the buttons in sight; a warning of 26
// paragraphs, taller than half the screen where it wraps narrow, is laid
// out wider where the screen allows, never wider than the screen; a short
// one shows its text as ever. A closing question stays in sight under the
// part that scrolls.
TEST(MessageBoxesTest, ALongTextScrollsWholeAndTheBoxFitsTheScreen)
{
  TStandardMessageBoxes standard;
  QStringList lines;
  for (int i = 1; i <= 60; ++i) lines << QStringLiteral("15.03.2019: DW/%1/03/2019 – ZUS pracodawcy, 50,00 zł").arg(i);
  QStringList paragraphs;
  for (int i = 1; i <= 26; ++i)
    paragraphs << QStringLiteral("15.06.2017: DRA 05/2017 – Ubezp. społ. pracowników 05.2017: w księdze 1 157,14 zł, "
                                 "według listy płac 841,12 zł; z tego 316,02 zł: Lada Anna %1")
                      .arg(i);
  const struct {
    const char* Name;
    QString Text;
    bool Scrolls;
    const char* Closing;  // the paragraph kept in sight under the part that scrolls
  } cases[] = {{"Long", lines.join(u'\n'), true, ""},
               // Wider than the test's screen of 800x600 allows: it scrolls there.
               {"Wrapped", paragraphs.join(u'\n'), true, ""},
               {"Question", lines.join(u'\n') + QStringLiteral("\n\nZapisać środek trwały z nową stawką?"), true,
                "Zapisać środek trwały z nową stawką?"},
               {"Short", lines.front(), false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QScrollArea* area = nullptr;
    QString shown;
    int height = 0;
    int width = 0;
    QRect screen;
    bool buttonVisible = false;
    QString closingShown;
    bool closingVisible = false;
    WindowTest::WhenModal([&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      area = box->findChild<QScrollArea*>();
      if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) shown = label->text();
      if (const auto* closing = box->findChild<QLabel*>(QStringLiteral("MessageClosing"))) {
        closingShown = closing->text();
        closingVisible = closing->isVisible() && closing->geometry().bottom() < box->height();
        shown += QStringLiteral("\n\n") + closingShown;
        WindowKit::SaveScreenshot(*box, QStringLiteral("MessageBox-ClosingQuestion"));
      }
      screen = box->screen()->availableGeometry();
      height = box->frameGeometry().height();
      width = box->frameGeometry().width();
      ASSERT_FALSE(box->buttons().isEmpty());
      buttonVisible = box->buttons().front()->isVisible();
      box->buttons().front()->click();
    });
    MessageBoxService().Show(nullptr, c.Text, QStringLiteral("Zakładka"), MB_ICONQUESTION | MB_YESNO);
    EXPECT_EQ(area != nullptr, c.Scrolls);
    EXPECT_EQ(shown, c.Text);
    EXPECT_LE(height, 768);
    EXPECT_LE(width, std::min(screen.width(), 1366));
    EXPECT_TRUE(buttonVisible);
    EXPECT_EQ(closingShown, QString::fromUtf8(c.Closing));
    EXPECT_EQ(closingVisible, *c.Closing != 0);
  }
}

// Enter presses the default button: the first one, or the one the flags name.
TEST(MessageBoxesTest, EnterPressesTheDefaultButton)
{
  TStandardMessageBoxes standard;
  WindowTest::TBuiltinTexts texts;
  const struct {
    const char* Name;
    int Flags;
    int Expected;
  } cases[] = {
    {"FirstByDefault", MB_ICONQUESTION | MB_YESNO, IDYES},
    {"SecondNamed", MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2, IDNO},
    {"ThirdNamed", MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WindowTest::WhenModal([] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Treść"), c.Flags), c.Expected);
  }
}

// A question that names its buttons shows them in order and answers with
// their ids: a click, Enter on the default one, Escape with the escape id.
// A service that knows only the platform's buttons answers through Show,
// the buttons standing for Yes, No and Cancel.
TEST(MessageBoxesTest, AQuestionWithNamedButtonsAnswersWithTheirIds)
{
  const std::vector<TMsgButton> buttons{{100, QStringLiteral("Zastąp")}, {IDYES, QStringLiteral("Tak")},
                                        {IDNO, QStringLiteral("Nie")}};
  {
    TStandardMessageBoxes standard;
    const struct {
      const char* Name;
      int Key;              // pressed; 0: the first button clicked
      int Expected;
    } cases[] = {{"Click", 0, 100}, {"Enter", Qt::Key_Return, IDNO}, {"Escape", Qt::Key_Escape, IDNO}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.Name);
      QStringList captions;
      WindowTest::WhenModal([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons()) captions.append(button->text());
        if (c.Key == 0)
          box->buttons().front()->click();
        else
          QTest::keyClick(box, static_cast<Qt::Key>(c.Key));
      });
      EXPECT_EQ(ButtonsMsg(QStringLiteral("Treść"), buttons, IDNO, MB_ICONQUESTION | MB_DEFBUTTON3), c.Expected);
      EXPECT_EQ(captions, (QStringList{QStringLiteral("Zastąp"), QStringLiteral("Tak"), QStringLiteral("Nie")}));
    }
  }
  // Through Show: Yes for the first button, Cancel for the third.
  class TPlatformButtonsOnly : public TMessageBoxService {
  public:
    int Show(QWidget*, const QString&, const QString&, int flags) override
    {
      Flags.push_back(flags);
      return Answer;
    }
    int Answer = IDYES;
    std::vector<int> Flags;
  };
  auto* platform = new TPlatformButtonsOnly;
  auto previous = SetMessageBoxService(std::unique_ptr<TMessageBoxService>(platform));
  EXPECT_EQ(ButtonsMsg(QStringLiteral("Treść"), buttons, IDNO, MB_DEFBUTTON3), 100);
  platform->Answer = IDCANCEL;
  EXPECT_EQ(ButtonsMsg(QStringLiteral("Treść"), buttons, IDNO, MB_DEFBUTTON3), IDNO);
  EXPECT_EQ(platform->Flags, (std::vector<int>{MB_YESNOCANCEL | MB_DEFBUTTON3, MB_YESNOCANCEL | MB_DEFBUTTON3}));
  SetMessageBoxService(std::move(previous));
}

TEST(FileDialogsTest, ExecuteAsksTheServiceAndKeepsTheFieldsWhenCancelled)
{
  TScriptedFileDialogs dialogs;
  TSaveDialog save;
  save.SetTitle(QStringLiteral("Zapisz"));
  save.Filter = QStringLiteral("Pliki CSV (*.csv)|*.csv|Wszystkie pliki|*.*");
  save.FileName = QStringLiteral("stary.csv");
  dialogs.Answers = {std::nullopt, TFileDialogAnswer{{QStringLiteral("/tmp/nowy.csv")}, 2}};
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName, QStringLiteral("stary.csv"));
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, QStringLiteral("/tmp/nowy.csv"));
  EXPECT_EQ(save.FilterIndex, 2);
  ASSERT_EQ(dialogs.Calls.size(), 2u);
  EXPECT_TRUE(dialogs.Calls[0].Save);
  EXPECT_EQ(dialogs.Calls[0].Title, QStringLiteral("Zapisz"));

  TOpenDialog open;
  open.setProperty("Title", QStringLiteral("Otwórz"));
  EXPECT_EQ(open.Title(), QStringLiteral("Otwórz"));
  dialogs.Answers = {TFileDialogAnswer{{QStringLiteral("/a"), QStringLiteral("/b")}, 1}};
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.Files, QStringList({"/a", "/b"}));
  EXPECT_FALSE(dialogs.Calls[2].Save);
}

// A dialog without a folder of its own starts where the user last chose a
// file of its kind, else in the documents folder; never in the folder the
// program runs in. A dialog with its own folder keeps it.
TEST(FileDialogsTest, ADialogWithoutAFolderStartsInTheLastOneOfItsKindOrInDocuments)
{
  QTemporaryDir home;
  const QByteArray keptHome = qgetenv("HOME");
  qputenv("HOME", home.path().toUtf8());
  QDir(home.path()).mkpath(QStringLiteral("Documents"));
  TScriptedFileDialogs dialogs;
  const auto ask = [&dialogs](const QString& ext, const QString& name, const QString& folder, const QString& answer) {
    TSaveDialog dialog;
    dialog.DefaultExt = ext;
    dialog.FileName = name;
    dialog.InitialDir = folder;
    dialogs.Answers = {TFileDialogAnswer{{answer}, 1}};
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.InitialDir, folder);  // the owner's setting stays
    return dialogs.Calls.back().InitialDir;
  };
  const QString chosen = home.filePath(QStringLiteral("wydruki"));
  QDir().mkpath(chosen);
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(documents).isDir()) documents = QDir::homePath();
  EXPECT_EQ(ask(QStringLiteral("odt"), QStringLiteral("Wydruk.odt"), QString(), chosen + QStringLiteral("/a.odt")),
            documents);
  EXPECT_EQ(ask(QStringLiteral("ODT"), QString(), QString(), chosen + QStringLiteral("/b.odt")), chosen);
  EXPECT_EQ(ask(QStringLiteral("xyz"), QStringLiteral("c.xyz"), QString(), QStringLiteral("/tmp/c.xyz")), documents);
  EXPECT_EQ(ask(QStringLiteral("odt"), QStringLiteral("d.odt"), QStringLiteral("/tmp"), QStringLiteral("/tmp/d.odt")),
            QStringLiteral("/tmp"));
  // A name with its own folder needs no starting folder.
  EXPECT_EQ(ask(QStringLiteral("abc"), QStringLiteral("/tmp/e.abc"), QString(), QStringLiteral("/tmp/e.abc")), QString());
  qputenv("HOME", keptHome);
}

// A save dialog never answers a file the program keeps: the user is told,
// before any question about replacing it, and asked again from its folder
// with the proposed name; an open dialog takes such a file (a restore reads
// it).
TEST(FileDialogsTest, ASaveDialogNeverAnswersAFileTheProgramKeeps)
{
  WindowTest::TBuiltinTexts texts;
  QTemporaryDir folder;
  const QString kept = folder.filePath(QStringLiteral("zk.dat"));
  const QString chosen = folder.filePath(QStringLiteral("Księga 03.2019.pdf"));
  QFile data(kept);
  ASSERT_TRUE(data.open(QIODevice::WriteOnly));
  data.close();
  const Platform::TKeptFilesProvider previous = Platform::SetKeptFilesProvider([kept] { return QStringList{kept}; });
  const QString refusal = QStringLiteral(
                              "Plik %1 jest plikiem danych, ustawień lub kopii zapasowej programu i nie może zostać "
                              "zastąpiony. Należy wskazać inny plik.")
                              .arg(kept);
  {
    TScriptedMessageBoxes boxes;
    TScriptedFileDialogs dialogs;
    TSaveDialog save;
    save.FileName = QStringLiteral("Księga 03.2019.pdf");
    save.Options = TOpenDialog::ofOverwritePrompt;
    dialogs.Answers = {TFileDialogAnswer{{kept}, 1}, TFileDialogAnswer{{chosen}, 1}};
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, chosen);
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Text, refusal);
    ASSERT_EQ(dialogs.Calls.size(), 2u);
    EXPECT_EQ(dialogs.Calls[1].InitialDir, folder.path());
    EXPECT_EQ(dialogs.Calls[1].FileName, QStringLiteral("Księga 03.2019.pdf"));

    // Refused and then cancelled: nothing chosen, the dialog as it was.
    boxes.Calls.clear();
    dialogs.Answers = {TFileDialogAnswer{{kept}, 1}};
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, chosen);
    EXPECT_EQ(boxes.Calls.size(), 1u);

    TOpenDialog open;
    dialogs.Answers = {TFileDialogAnswer{{kept}, 1}};
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, kept);
  }

  // The toolkit's chooser stays open on the refusal, before its own
  // question about an existing file.
  TScriptedMessageBoxes boxes;
  TSaveDialog save;
  save.InitialDir = folder.path();
  save.Options = TOpenDialog::ofOverwritePrompt;
  bool stayedOpen = false;
  WindowTest::WhenModal([&] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    chooser->selectFile(kept);
    static_cast<QDialog*>(chooser)->accept();
    stayedOpen = chooser->isVisible();
    chooser->selectFile(chosen);
    static_cast<QDialog*>(chooser)->accept();
  });
  ASSERT_TRUE(save.Execute());
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(save.FileName, chosen);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, refusal);
  EXPECT_TRUE(QFileInfo(kept).size() == 0) << "untouched";
  Platform::SetKeptFilesProvider(previous);
}

// The toolkit's chooser shows a file's name and its date of change whole,
// within a 1366x768 screen.
TEST(FileDialogsTest, TheChooserShowsEachColumnWhole)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("autobackup 2019-03-01 10.00.00.bck"));
  {
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.write("x");
  }
  TOpenDialog open;
  open.InitialDir = folder.path();
  QStringList cut;
  QSize size;
  WindowTest::WhenModal([&] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(chooser, nullptr);
    size = chooser->frameGeometry().size();
    auto* files = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(files, nullptr);
    chooser->setViewMode(QFileDialog::Detail);
    QTRY_VERIFY(files->model()->rowCount(files->rootIndex()) > 0);
    const QModelIndex first = files->model()->index(0, 0, files->rootIndex());
    for (int column = 0; column < files->header()->count(); ++column) {
      const QModelIndex cell = first.siblingAtColumn(column);
      const int needed = files->fontMetrics().horizontalAdvance(cell.data().toString());
      if (files->header()->sectionSize(column) < needed) cut << cell.data().toString();
    }
    WindowKit::SaveScreenshot(*chooser, QStringLiteral("FileChooser"));
    chooser->reject();
  });
  EXPECT_FALSE(open.Execute());
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
  EXPECT_LE(size.width(), 1366);
  EXPECT_LE(size.height(), 768);
}

TEST(FileDialogsTest, ThePlatformFilterBecomesQtNameFilters)
{
  EXPECT_EQ(QtNameFilters(QStringLiteral("Pliki CSV (*.csv)|*.csv|Dane|*.dat;*.bck|Wszystkie pliki (*.*)|*.*")),
            QStringList({"Pliki CSV (*.csv)", "Dane (*.dat *.bck)", "Wszystkie pliki (*)"}));
  EXPECT_EQ(QtNameFilters(QString()), QStringList());
  EXPECT_EQ(QtNameFilters(QStringLiteral("Bez wzorca")), QStringList());
}

} // namespace
