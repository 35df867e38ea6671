// Every Alt key the coefficient's questions underline presses what it is
// underlined on, as one table: the ground question ("Pkt 1–2", "Pkt 3",
// "Wróć"), the tax year question ("Od 201&7" ... ) and the month question
// (its label, "Dalej >>", "Anuluj"), each shown as the program shows it,
// the mnemonic assigner handing out the letters.
#include "tests/gui/records/FixedAssetTestSupport.h"

#include "foundation/Mnemonics.h"
#include "gui/framework/edit/NumberEdit.h"
#include "ledger/LedgerCodes.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace FixedAssetAltKeys {

using namespace FixedAssetTest;

// The key Alt goes with for a mnemonic letter or digit.
Qt::Key KeyOf(QChar letter)
{
  const char16_t c = letter.toLower().unicode();
  if (c >= u'0' && c <= u'9') return static_cast<Qt::Key>(Qt::Key_0 + (c - u'0'));
  return static_cast<Qt::Key>(Qt::Key_A + (c - u'a'));
}

class FixedAssetAltKeysTest : public TFixedAssetFixture {
protected:
  FixedAssetAltKeysTest() { InstallMnemonicAssigner(); }
  ~FixedAssetAltKeysTest() override { RemoveMnemonicAssigner(); }

  void NewAsset(const char* symbol)
  {
    StraightLineAsset(*Asset, "Laptop", symbol, 2016, 1.0);
    TDepreciationYear* year = Zkdataspace::AppendPlanYear(*Asset, 2016);
    for (quint32 m = 1; m <= 6; ++m) year->Months->FindMonth(m)->Booked = true;
  }

  // The question's buttons shown by the program's own message box, each
  // pressed by the Alt key underlined on it: the index of the button that
  // answered, -1 where the caption has no letter.
  static int PressByAlt(const QString& text, const QStringList& captions, int index, QString& shown)
  {
    std::vector<TMsgButton> buttons;
    for (int i = 0; i < captions.size(); ++i) buttons.push_back({i, captions[i]});
    std::unique_ptr<TMessageBoxService> scripted = SetMessageBoxService(nullptr);
    bool pressed = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      box->activateWindow();
      QApplication::setActiveWindow(box);
      (void)QTest::qWaitForWindowActive(box);
      // Alt goes down first, as the user's hand does: the letters are those
      // shown then.
      QTest::keyPress(box, Qt::Key_Alt);
      QTest::keyRelease(box, Qt::Key_Alt);
      QAbstractButton* button = nullptr;
      for (QAbstractButton* b : box->buttons())
        if (QString(b->text()).remove(u'&') == QString(captions[index]).remove(u'&')) button = b;
      shown = button != nullptr ? button->text() : QString();
      const QChar letter = CaptionMnemonic(shown);
      if (!letter.isNull()) {
        QTest::keyClick(box, KeyOf(letter), Qt::AltModifier);
        pressed = true;
      }
      if (QApplication::activeModalWidget() == box) box->reject();
    });
    const int answer = ButtonsMsg(text, buttons, -1, MB_ICONQUESTION | MB_DEFBUTTON1);
    SetMessageBoxService(std::move(scripted));
    return pressed ? answer : -2;
  }
};

TEST_F(FixedAssetAltKeysTest, EveryAltKeyOfTheCoefficientQuestionsPressesItsButton)
{
  // The ground question of a laptop (group 4), and the tax year question of
  // a rate lowered with nothing booked after June 2016, as the window asks
  // them.
  QStringList ground, taxYear;
  QString groundText, taxYearText;
  {
    const TPinnedClock in2016{EncodeDate(2016, 6, 20)};
    NewAsset("491");
    Boxes.Answers = {IDCANCEL};
    EXPECT_FALSE(Run([](TFixedAssetWnd& w) {
      w.EDepreciationMultiplier->SetValue(Currency(1.4));
      w.BOK->click();
    }));
    ASSERT_FALSE(Boxes.Calls.empty());
    ground = Boxes.Calls.front().Buttons;
    groundText = Boxes.Calls.front().Text;
  }
  {
    const TPinnedClock in2019{EncodeDate(2019, 3, 15)};
    Asset = Record.Assets->AddNewItem();
    NewAsset("491");
    Boxes.Calls.clear();
    Boxes.Answers = {IDCANCEL};
    EXPECT_FALSE(Run([](TFixedAssetWnd& w) {
      w.EDepreciationRate->SetValue(Currency(10.0));
      w.BOK->click();
    }));
    ASSERT_FALSE(Boxes.Calls.empty());
    taxYear = Boxes.Calls.front().Buttons;
    taxYearText = Boxes.Calls.front().Text;
  }
  ASSERT_EQ(ground.size(), 3);
  ASSERT_GE(taxYear.size(), 3);
  struct TRow {
    const char* Question;
    QString Text;
    QStringList Captions;
  };
  const TRow rows[] = {{"ground", groundText, ground}, {"tax year", taxYearText, taxYear}};
  for (const TRow& row : rows)
    for (int i = 0; i < row.Captions.size(); ++i) {
      QString shown;
      const int answer = PressByAlt(row.Text, row.Captions, i, shown);
      std::printf("%s: %s\n", row.Question, shown.toUtf8().constData());
      EXPECT_EQ(answer, i) << row.Question << ": " << row.Captions[i].toStdString() << " shown as "
                           << shown.toStdString();
    }
}

// The month question: its label's letter takes the focus to the months,
// and each button's letter presses it.
TEST_F(FixedAssetAltKeysTest, EveryAltKeyOfTheMonthQuestionActs)
{
  TRecalculateDepreciationWnd dialog;
  Texts.Translate(&dialog);
  dialog.SetMonths({{2019, 4}, {2019, 5}}, {2019, 4});
  dialog.SetQuestion(Text("CoefficientMonthTitle"), Text("CoefficientMonthLabel"), QStringLiteral("…"));
  dialog.show();
  dialog.activateWindow();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  AssignWindowMnemonics(&dialog);
  WindowKit::ExpectOwnAltLetters(dialog);
  const QChar label = CaptionMnemonic(dialog.LMonth->text());
  ASSERT_FALSE(label.isNull()) << dialog.LMonth->text().toStdString();
  dialog.BNext->setFocus();
  QTest::keyClick(&dialog, KeyOf(label), Qt::AltModifier);
  EXPECT_TRUE(dialog.CBMonth->hasFocus()) << dialog.LMonth->text().toStdString();
  for (QPushButton* button : {dialog.BNext, dialog.BCancel}) {
    const QChar letter = CaptionMnemonic(button->text());
    ASSERT_FALSE(letter.isNull()) << button->text().toStdString();
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::keyClick(&dialog, KeyOf(letter), Qt::AltModifier);
    EXPECT_TRUE(clicked.count() == 1 || clicked.wait(1000)) << button->text().toStdString();
  }
}

// The asset window's own letters, as one table over its tabs: on each tab
// no two captions shown share a letter, whichever button has the focus, the
// window's buttons keep theirs on every tab ("Drukuj..." was Alt+D on the
// first and Alt+R on the plan tab), and on the plan tab the letter of
// "Rok:" takes the focus to the years, never opening the card's print
// dialog.
TEST_F(FixedAssetAltKeysTest, EveryAltKeyOfTheAssetWindowIsItsOwnOnEachTab)
{
  NewAsset("491");
  std::size_t runsBefore = 0;
  EXPECT_FALSE(Run([&](TFixedAssetWnd& w) {
    Activate(w);
    // The window's own buttons keep their letters on every tab.
    QStringList own;
    for (QWidget* tab : {w.TSAsset, w.TSValues, w.TSPlan}) {
      SCOPED_TRACE(tab->objectName().toStdString());
      w.PageControl->setCurrentWidget(tab);
      QTest::keyClick(&w, Qt::Key_Alt);
      WindowKit::ExpectOwnAltLetters(w);
      WindowKit::ExpectAltLettersWhereverTheFocus(w);
      QStringList buttons;
      for (QPushButton* button : {w.BPreview, w.BPrint, w.BPdf, w.BPrinter, w.BOK, w.BCancel}) buttons << button->text();
      if (own.isEmpty()) own = buttons;
      EXPECT_EQ(buttons, own);
      std::printf("%s: %s\n", tab->objectName().toUtf8().constData(),
                  WindowKit::AltCaptions(w).join(QStringLiteral(" | ")).toUtf8().constData());
    }
    const QChar year = CaptionMnemonic(w.LDepreciationYears->text());
    ASSERT_FALSE(year.isNull()) << w.LDepreciationYears->text().toStdString();
    runsBefore = Runs.Calls.size();
    w.BOK->setFocus();
    QTest::keyClick(&w, KeyOf(year), Qt::AltModifier);
    EXPECT_TRUE(w.CBDepreciationYears->hasFocus()) << w.LDepreciationYears->text().toStdString();
    EXPECT_EQ(Runs.Calls.size(), runsBefore) << "a dialog opened on Alt+" << year.toLatin1();
    w.BCancel->click();
  }));
}

}  // namespace FixedAssetAltKeys
