// Mnemonics handed to the captions of a window when it is shown: unique per
// window and per menu, word starts first, a caption's own "&" kept, and
// Alt+letter reaching the control.
#include "foundation/Mnemonics.h"

#include "foundation/BaseForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TMnemonicCase {
  const char* Name;
  const char* Taken;
  const char* Caption;
  const char* Expected;
};

const TMnemonicCase MnemonicCases[] = {
    {"FirstLetter", "", "Zapisz", "&Zapisz"},
    {"NextWordStartBeforeInnerLetter", "z", "Zamknij miesiąc", "Zamknij &miesiąc"},
    {"InnerLetterWhenWordStartsAreTaken", "zm", "Zamknij miesiąc", "Z&amknij miesiąc"},
    {"OwnMnemonicKept", "z", "Za&pisz", "Za&pisz"},
    {"EscapedAmpersandIsNoMnemonic", "", "B&&R", "&B&&R"},
    {"PolishLetterSkipped", "", "Ćwiczenie", "Ć&wiczenie"},
    {"DigitAllowed", "abcdefghijklmnopqrstuvwxyz", "Rok 2019", "Rok &2019"},
    {"NoFreeLetterLeavesCaption", "ok", "OK", "OK"},
    // The underline of "J" hides in the letter's tail: any other letter first.
    {"HiddenUnderlineAfterInnerLetters", "", "JPK", "J&PK"},
    {"HiddenUnderlineAfterWordStarts", "", "Zapisz jako szablon", "&Zapisz jako szablon"},
    {"HiddenUnderlineWhenNothingElseIsFree", "pk", "JPK", "&JPK"},
};

} // namespace

TEST(MnemonicsTest, CaptionGetsFirstFreeLetter)
{
  for (const TMnemonicCase& row : MnemonicCases) {
    SCOPED_TRACE(row.Name);
    QSet<QChar> taken;
    for (QChar c : QString::fromUtf8(row.Taken)) taken.insert(c);
    EXPECT_EQ(CaptionWithMnemonic(QString::fromUtf8(row.Caption), taken), QString::fromUtf8(row.Expected));
    const QChar used = CaptionMnemonic(QString::fromUtf8(row.Expected));
    if (!used.isNull()) {
      EXPECT_TRUE(taken.contains(used));
    }
  }
}

namespace {

class TMnemonicSampleWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TMnemonicSampleWnd(QWidget* parent = nullptr) : TBaseForm(parent)
  {
    auto* layout = new QVBoxLayout(this);
    Menu = new QMenuBar(this);
    layout->setMenuBar(Menu);
    QMenu* file = Menu->addMenu(QStringLiteral("Plik"));
    Open = file->addAction(QStringLiteral("Otwórz"));
    Close = file->addAction(QStringLiteral("Ostatnie"));
    Menu->addMenu(QStringLiteral("Pomoc"));
    LName = new QLabel(QStringLiteral("Nazwa"), this);
    EName = new QLineEdit(this);
    LName->setBuddy(EName);
    LNote = new QLabel(QStringLiteral("Notatka"), this);
    BSave = new QPushButton(QStringLiteral("Zapisz"), this);
    BClose = new QPushButton(QStringLiteral("Zamknij"), this);
    BCancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    CRemember = new QCheckBox(QStringLiteral("Zapamiętaj"), this);
    Tabs = new QTabWidget(this);
    Tabs->addTab(new QWidget, QStringLiteral("Ogólne"));
    Tabs->addTab(new QWidget, QStringLiteral("Nazwy"));
    for (QWidget* w : {static_cast<QWidget*>(LName), static_cast<QWidget*>(EName), static_cast<QWidget*>(LNote),
                       static_cast<QWidget*>(BSave), static_cast<QWidget*>(BClose), static_cast<QWidget*>(BCancel),
                       static_cast<QWidget*>(CRemember), static_cast<QWidget*>(Tabs)})
      layout->addWidget(w);
    InitForm();
  }

  QMenuBar* Menu;
  QAction* Open;
  QAction* Close;
  QLabel* LName;
  QLineEdit* EName;
  QLabel* LNote;
  QPushButton* BSave;
  QPushButton* BClose;
  QPushButton* BCancel;
  QCheckBox* CRemember;
  QTabWidget* Tabs;
};

class TMnemonicInnerWnd : public TBaseForm {
  Q_OBJECT
public:
  explicit TMnemonicInnerWnd(QWidget* parent) : TBaseForm(parent)
  {
    setWindowFlags(Qt::Widget);
    BSave = new QPushButton(QStringLiteral("Zapisz"), this);
    InitForm();
  }
  QPushButton* BSave;
};

} // namespace

TEST(MnemonicsTest, WindowCaptionsAreUniqueAndMenusHaveTheirOwnScope)
{
  TMnemonicSampleWnd window;
  auto* inner = new TMnemonicInnerWnd(&window);
  AssignWindowMnemonics(&window);

  EXPECT_EQ(window.BSave->text(), QStringLiteral("&Zapisz"));
  EXPECT_EQ(window.BClose->text(), QStringLiteral("Za&mknij")) << "z is taken, a belongs to Anuluj";
  EXPECT_EQ(window.BCancel->text(), QStringLiteral("&Anuluj"));
  EXPECT_EQ(window.Tabs->tabText(0), QStringLiteral("&Ogólne"));
  EXPECT_EQ(window.Tabs->tabText(1), QStringLiteral("&Nazwy"));
  EXPECT_EQ(window.LName->text(), QStringLiteral("Naz&wa")) << "n, a and z are taken: the next free letter";
  EXPECT_EQ(window.LNote->text(), QStringLiteral("Notatka")) << "a label without a buddy is no command";
  EXPECT_FALSE(CaptionMnemonic(window.CRemember->text()).isNull());

  QSet<QChar> letters;
  for (const QString& text : {window.BSave->text(), window.BClose->text(), window.BCancel->text(),
                              window.Tabs->tabText(0), window.Tabs->tabText(1), window.LName->text(),
                              window.CRemember->text()})
    letters.insert(CaptionMnemonic(text));
  EXPECT_EQ(letters.size(), 7);

  // A window shown as a page of another shares its letters; each menu level
  // is a scope of its own.
  EXPECT_EQ(inner->BSave->text(), QStringLiteral("Za&pisz"));
  EXPECT_EQ(window.Menu->actions().at(0)->text(), QStringLiteral("&Plik"));
  EXPECT_EQ(window.Menu->actions().at(1)->text(), QStringLiteral("P&omoc"));
  EXPECT_EQ(window.Open->text(), QStringLiteral("&Otwórz"));
  EXPECT_EQ(window.Close->text(), QStringLiteral("O&statnie"));

  // A second pass changes nothing.
  AssignWindowMnemonics(&window);
  EXPECT_EQ(window.BClose->text(), QStringLiteral("Za&mknij"));
}

TEST(MnemonicsTest, ShownWindowAnswersAltLetter)
{
  InstallMnemonicAssigner();
  TMnemonicSampleWnd window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(window.BClose->text(), QStringLiteral("Za&mknij"));

  QSignalSpy clicked(window.BClose, &QPushButton::clicked);
  QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
  EXPECT_TRUE(clicked.count() == 1 || clicked.wait(1000)) << "a mnemonic clicks its button";
  QTest::keyClick(&window, Qt::Key_W, Qt::AltModifier);
  EXPECT_TRUE(window.EName->hasFocus());
  QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(window.Tabs->currentIndex(), 1);

  // A caption set after the window was shown gets its letter with Alt, a
  // button before the check box that had its letter.
  window.BCancel->setText(QStringLiteral("Porzuć"));
  QTest::keyClick(&window, Qt::Key_Alt);
  EXPECT_EQ(window.BCancel->text(), QStringLiteral("&Porzuć"));
  EXPECT_NE(CaptionMnemonic(window.CRemember->text()), QChar(u'p'));
  RemoveMnemonicAssigner();
}

#include "MnemonicsTest.moc"

// A crowded window: a caption whose letters are all taken moves earlier
// captions to other free letters instead of going without one.
TEST(MnemonicsTest, LettersAreMovedSoEveryCaptionGetsOne)
{
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  std::vector<QPushButton*> buttons;
  for (const char* caption : {"Ab", "Bc", "A"}) {
    buttons.push_back(new QPushButton(QString::fromLatin1(caption), &window));
    layout->addWidget(buttons.back());
  }
  AssignWindowMnemonics(&window);
  EXPECT_EQ(buttons[0]->text(), QStringLiteral("A&b"));
  EXPECT_EQ(buttons[1]->text(), QStringLiteral("B&c"));
  EXPECT_EQ(buttons[2]->text(), QStringLiteral("&A"));
}

// A crowded window around "Anuluj". Buttons that can take only its letters
// move it along them, but never onto its "j", whose underline hides in the
// letter's tail and looks like no letter at all: the last button goes
// without. Labels never move a button: "Zapisz" and "Anuluj" keep their first
// letters and the label left over goes without, while the "j" still serves
// a caption that has no other.
TEST(MnemonicsTest, CrowdedWindowKeepsTheButtonsLettersVisibleAndSteady)
{
  struct TCrowd {
    const char* Buttons;
    const char* Labels;
    const char* Expected;
  };
  const TCrowd crowds[] = {
      {"Anuluj A N U L", "", "Anu&luj &A &N &U L"},
      {"Zapisz Anuluj", "A N U L J Nazwa", "&Zapisz &Anuluj A &N &U &L &J Naz&wa"},
  };
  for (const TCrowd& crowd : crowds) {
    SCOPED_TRACE(crowd.Buttons);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    std::vector<QAbstractButton*> buttons;
    std::vector<QLabel*> labels;
    for (const QString& caption : QString::fromLatin1(crowd.Buttons).split(u' ', Qt::SkipEmptyParts)) {
      buttons.push_back(new QPushButton(caption, &window));
      layout->addWidget(buttons.back());
    }
    for (const QString& caption : QString::fromLatin1(crowd.Labels).split(u' ', Qt::SkipEmptyParts)) {
      labels.push_back(new QLabel(caption, &window));
      labels.back()->setBuddy(new QLineEdit(&window));
      layout->addWidget(labels.back());
      layout->addWidget(labels.back()->buddy());
    }
    AssignWindowMnemonics(&window);
    QStringList texts;
    for (QAbstractButton* button : buttons) texts << button->text();
    for (QLabel* label : labels) texts << label->text();
    EXPECT_EQ(texts.join(u' ').toStdString(), crowd.Expected);
  }
}

// A button shown after the labels took their letters still comes first at
// the next round, and a caption somebody rewrote keeps its new text.
TEST(MnemonicsTest, ButtonShownLaterTakesItsLetterFromALabel)
{
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* kind = new QLabel(QStringLiteral("Rodzaj"), &window);
  auto* kindEdit = new QLineEdit(&window);
  kind->setBuddy(kindEdit);
  auto* save = new QPushButton(QStringLiteral("Zapisz"), &window);
  auto* other = new QPushButton(QStringLiteral("Rozliczenie"), &window);
  for (QWidget* w : {static_cast<QWidget*>(kind), static_cast<QWidget*>(kindEdit), static_cast<QWidget*>(save),
                     static_cast<QWidget*>(other)})
    layout->addWidget(w);
  save->hide();
  AssignWindowMnemonics(&window);
  EXPECT_EQ(other->text(), QStringLiteral("&Rozliczenie"));
  EXPECT_EQ(kind->text(), QStringLiteral("R&odzaj"));
  save->show();
  AssignWindowMnemonics(&window);
  EXPECT_EQ(save->text(), QStringLiteral("&Zapisz"));
  EXPECT_EQ(other->text(), QStringLiteral("&Rozliczenie"));
  EXPECT_EQ(kind->text(), QStringLiteral("R&odzaj"));
  AssignWindowMnemonics(&window);  // nothing changed: the same letters
  EXPECT_EQ(save->text(), QStringLiteral("&Zapisz"));

  other->setText(QStringLiteral("Rozl&iczenie"));
  AssignWindowMnemonics(&window);
  EXPECT_EQ(other->text(), QStringLiteral("Rozl&iczenie"));
}

// A button hidden while another took its letter gives it up as it is shown
// again, before the user reaches for Alt: no two captions show one letter.
TEST(MnemonicsTest, CaptionShownAgainGivesUpALetterTakenMeanwhile)
{
  InstallMnemonicAssigner();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* connect = new QPushButton(QStringLiteral("Połącz"), &window);
  auto* list = new QPushButton(QStringLiteral("Pobierz listę"), &window);
  layout->addWidget(connect);
  layout->addWidget(list);
  list->hide();
  window.show();
  EXPECT_EQ(connect->text(), QStringLiteral("&Połącz"));
  connect->hide();
  list->show();
  EXPECT_EQ(list->text(), QStringLiteral("&Pobierz listę"));
  connect->show();
  EXPECT_NE(CaptionMnemonic(connect->text()), CaptionMnemonic(list->text()))
      << connect->text().toStdString() << " / " << list->text().toStdString();
  RemoveMnemonicAssigner();
}

// The default button keeps its first letter against a longer caption
// starting the same way that stands before it, also while the focus is on
// another button, which Qt draws as the default as long as it has it.
TEST(MnemonicsTest, DefaultButtonComesFirstWhereverTheFocusIs)
{
  QDialog window;
  auto* layout = new QVBoxLayout(&window);
  auto* asTemplate = new QPushButton(QStringLiteral("Zapisz jako szablon..."), &window);
  auto* save = new QPushButton(QStringLiteral("Zapisz"), &window);
  auto* cancel = new QPushButton(QStringLiteral("Anuluj"), &window);
  save->setDefault(true);
  for (QPushButton* button : {asTemplate, save, cancel}) layout->addWidget(button);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(window.isActiveWindow());
  AssignWindowMnemonics(&window);
  const auto shown = [&] { return QStringList{asTemplate->text(), save->text(), cancel->text()}.join(u'|').toStdString(); };
  const std::string letters = "Zapisz jako &szablon...|&Zapisz|&Anuluj";
  EXPECT_EQ(shown(), letters);
  for (QPushButton* focused : {cancel, asTemplate, save}) {
    SCOPED_TRACE(focused->text().toStdString());
    focused->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focused->isDefault());
    AssignWindowMnemonics(&window);
    EXPECT_EQ(shown(), letters);
  }
}

// A sub-menu's title takes its letter in its parent menu's round, and its
// items in a round of their own, none of them the "J" whose underline
// cannot be seen while another letter is free.
// An action shown in two menus brings the letter it took in the other one;
// a later item of this menu holding the same letter takes another.
TEST(MnemonicsTest, ItemsBroughtWithTheSameLetterFromOtherMenusAreToldApart)
{
  QMenu menu;
  QAction* selectAll = menu.addAction(QStringLiteral("&Zaznacz wszystko"));
  menu.addSeparator();
  QAction* print = menu.addAction(QStringLiteral("Drukuj zestawienie..."));
  auto* saveAs = new QMenu(&menu);
  saveAs->setTitle(QStringLiteral("&Zapisz zestawienie jako"));
  menu.addMenu(saveAs);
  AssignMenuMnemonics(&menu);
  EXPECT_EQ(selectAll->text(), QStringLiteral("&Zaznacz wszystko"));
  EXPECT_EQ(print->text(), QStringLiteral("&Drukuj zestawienie..."));
  EXPECT_EQ(saveAs->title(), QStringLiteral("Z&apisz zestawienie jako")) << "z is held: the next free letter";
}

TEST(MnemonicsTest, SubMenuTitleAndItemsGetLettersTheUserCanSee)
{
  QMenuBar bar;
  QMenu* book = bar.addMenu(QStringLiteral("Księga"));
  QAction* books = book->addAction(QStringLiteral("Księga przychodów i rozchodów..."));
  QAction* registers = book->addAction(QStringLiteral("Rejestry VAT..."));
  auto* jpk = new QMenu(book);
  jpk->setTitle(QStringLiteral("JPK"));
  QAction* jpkVat = jpk->addAction(QStringLiteral("JPK-VAT..."));
  QAction* jpkPkpir = jpk->addAction(QStringLiteral("JPK-PKPIR..."));
  book->addMenu(jpk);
  QAction* report = book->addAction(QStringLiteral("Raport roczny..."));
  AssignMenuMnemonics(&bar);
  EXPECT_EQ(book->title(), QStringLiteral("&Księga"));
  EXPECT_EQ(books->text(), QStringLiteral("&Księga przychodów i rozchodów..."));
  EXPECT_EQ(registers->text(), QStringLiteral("&Rejestry VAT..."));
  EXPECT_EQ(jpk->title(), QStringLiteral("J&PK"));
  EXPECT_EQ(report->text(), QStringLiteral("R&aport roczny..."));
  EXPECT_EQ(jpkVat->text(), QStringLiteral("JPK-&VAT..."));
  EXPECT_EQ(jpkPkpir->text(), QStringLiteral("JPK-&PKPIR..."));

  // The title translated anew after the round gets its letter again when
  // its menu is next shown.
  InstallMnemonicAssigner();
  jpk->setTitle(QStringLiteral("Jednolity plik"));
  book->popup(QPoint());
  EXPECT_EQ(jpk->title(), QStringLiteral("Jednolity &plik"));
  book->hide();
  RemoveMnemonicAssigner();
}

// A page whose labels want the tabs' letters leaves the tabs as they were:
// Alt+letter reaches the same tab whichever page is shown.
TEST(MnemonicsTest, TabsKeepTheirLettersOnEveryPage)
{
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* tabs = new QTabWidget(&window);
  layout->addWidget(tabs);
  layout->addWidget(new QPushButton(QStringLiteral("Zamknij"), &window));
  tabs->addTab(new QWidget, QStringLiteral("Podatnik"));
  auto* other = new QWidget;
  auto* otherLayout = new QVBoxLayout(other);
  std::vector<QLabel*> labels;
  for (const char* caption : {"P", "I"}) {
    labels.push_back(new QLabel(QString::fromLatin1(caption), other));
    labels.back()->setBuddy(new QLineEdit(other));
    otherLayout->addWidget(labels.back());
    otherLayout->addWidget(labels.back()->buddy());
  }
  tabs->addTab(other, QStringLiteral("Inne"));
  window.show();
  AssignWindowMnemonics(&window);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("&Podatnik"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("&Inne"));

  tabs->setCurrentIndex(1);
  AssignWindowMnemonics(&window);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("&Podatnik"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("&Inne"));
  EXPECT_EQ(labels[0]->text(), QStringLiteral("P")) << "the label goes without rather than move the tab";
}
