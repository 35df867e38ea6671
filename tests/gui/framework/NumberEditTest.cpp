// The money and number edits: every amount text either gives exactly one
// value or is marked invalid and refused with a Polish message naming the
// field; the stored-text limit cuts long text in the edit, at whole
// characters, the moment it is typed or pasted.
#include "gui/framework/edit/MoneyEdit.h"
#include "gui/framework/edit/StoredTextLimit.h"

#include "tests/foundation/CurrencyPrinter.h"
#include "tests/foundation/TestSettings.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A small owner: two labelled amounts and a whole number, as the windows
// lay them out.
class TAmountsDialog : public QDialog {
public:
  TAmountsDialog()
  {
    setObjectName(QStringLiteral("NumberEditDialog"));
    auto* form = new QFormLayout(this);
    Amount = new TMoneyEdit(this);
    Amount->setObjectName(QStringLiteral("EAmount"));
    form->addRow(new QLabel(QStringLiteral("&Kwota:"), this), Amount);
    // QFormLayout makes a buddy by itself only when the label is passed as text. These labels are
    // passed as widgets, so each one is tied to its edit by hand.
    static_cast<QLabel*>(form->labelForField(Amount))->setBuddy(Amount);
    Other = new TMoneyEdit(this);
    Other->setObjectName(QStringLiteral("EOther"));
    form->addRow(new QLabel(QStringLiteral("Kolumna 16:"), this), Other);
    static_cast<QLabel*>(form->labelForField(Other))->setBuddy(Other);
    Count = new TNumberEdit(this);
    Count->setObjectName(QStringLiteral("ECount"));
    // A default Currency is zero, so the allowed range is 0 to 999 with both ends included in the
    // message the edit gives.
    Count->SetRange(Currency(), Currency(999.0));
    form->addRow(new QLabel(QStringLiteral("Numer:"), this), Count);
    static_cast<QLabel*>(form->labelForField(Count))->setBuddy(Count);
  }
  TMoneyEdit* Amount;
  TMoneyEdit* Other;
  TNumberEdit* Count;
};

class NumberEditTest : public testing::Test {
protected:
  WindowTest::TBuiltinTexts Texts;
  // Declared before the dialog, so the edits are created, used and destroyed while the Polish
  // number format is in force.
  TScopedFormatSettings Polish{PolishSettings()};
  TestSupport::TScriptedMessageBoxes Boxes;
  TAmountsDialog Dialog;
};

TEST_F(NumberEditTest, EachAmountTextGivesOneValueOrIsRefusedNamingTheField)
{
  // Raw counts ten-thousandths: 12345,67 is 123456700 and -0,01 is -100. A dot or a comma may be
  // the decimal sign when the text has one reading. "12,345" is refused, since three digits after
  // a comma could be thousands or too many decimals, and "12.34,5" has a broken group. The last
  // row is just above the largest amount, 9 999 999 999,99.
  const struct {
    const char16_t* Text;
    bool Valid;
    std::int64_t Raw;
  } rows[] = {
      {u"12 345,67", true, 123456700},
      {u"12345,67", true, 123456700},
      {u"12\u00A0345,67", true, 123456700},
      {u"12.345,67", true, 123456700},
      {u"12345.67", true, 123456700},
      {u"12,345.67", true, 123456700},
      {u"-0,01", true, -100},
      {u"", true, 0},
      {u"abc", false, 0},
      {u"1e3", false, 0},
      {u"12,345", false, 0},
      {u"12.34,5", false, 0},
      {u"10 000 000 000,00", false, 0},
  };
  for (const auto& row : rows) {
    const QString text = QString::fromUtf16(row.Text);
    SCOPED_TRACE(text.toStdString());
    Dialog.Amount->setText(text);
    // Emptied for each row, so the count of one message below belongs to this text alone.
    Boxes.Calls.clear();
    // This checks every number edit in the dialog. The other two stay empty, which is accepted, so
    // the answer depends on Amount only.
    const bool accepted = CheckNumberEdits(&Dialog);
    if (row.Valid) {
      EXPECT_TRUE(accepted);
      EXPECT_TRUE(Dialog.Amount->IsValid());
      EXPECT_FALSE(Dialog.Amount->property("invalid").toBool());
      EXPECT_EQ(Dialog.Amount->Value(), Currency::FromRaw(row.Raw));
      EXPECT_TRUE(Boxes.Calls.empty());
    } else {
      EXPECT_FALSE(accepted);
      EXPECT_TRUE(Dialog.Amount->property("invalid").toBool());
      EXPECT_EQ(Dialog.Amount->palette().color(QPalette::Base), QColor(255, 214, 214));
      // A refused text reads as zero, the same as an empty field, so the value alone cannot show
      // that the input was bad.
      EXPECT_EQ(Dialog.Amount->Value(), Currency());
      ASSERT_EQ(Boxes.Calls.size(), 1u);
      // The field is named by its label, without accelerator and colon.
      EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("„Kwota”"))) << Boxes.Calls[0].Text.toStdString();
      EXPECT_EQ(Dialog.Amount->toolTip(), Boxes.Calls[0].Text);
    }
  }
}

TEST_F(NumberEditTest, MessagesArePolishAndSayWhy)
{
  Dialog.Amount->setText(QStringLiteral("abc"));
  EXPECT_EQ(Dialog.Amount->ErrorText(),
            QString::fromUtf8("Pole „Kwota” nie zawiera prawidłowej kwoty: „abc”. Wpisz kwotę cyframi, np. 12 345,67."));
  // Eleven nines are above the limit of 9 999 999 999,99. The user must see the allowed range, not
  // the wording of an internal overflow error.
  Dialog.Amount->setText(QStringLiteral("99999999999"));
  EXPECT_EQ(Dialog.Amount->ErrorText(),
            QString::fromUtf8("Wartość w polu „Kwota” jest poza dopuszczalnym zakresem "
                              "(od -9\u00A0999\u00A0999\u00A0999,99 do 9\u00A0999\u00A0999\u00A0999,99)."));
  EXPECT_FALSE(Dialog.Amount->ErrorText().contains(QStringLiteral("overflow"), Qt::CaseInsensitive));
  // Three decimals are refused rather than rounded, so the user never gets an amount that differs
  // from the typed one.
  Dialog.Amount->setText(QStringLiteral("1,005"));
  EXPECT_EQ(Dialog.Amount->ErrorText(),
            QString::fromUtf8("W polu „Kwota” liczba cyfr po przecinku nie może przekraczać 2: „1,005”."));
  Dialog.Count->setText(QStringLiteral("12,5"));
  EXPECT_EQ(Dialog.Count->ErrorText(),
            QString::fromUtf8("W polu „Numer” można wpisać tylko liczbę całkowitą: „12,5”."));
  Dialog.Count->setText(QStringLiteral("1000"));
  EXPECT_EQ(Dialog.Count->ErrorText(),
            QString::fromUtf8("Wartość w polu „Numer” jest poza dopuszczalnym zakresem (od 0 do 999)."));
}

TEST_F(NumberEditTest, TheFirstRefusedFieldTakesTheFocusAndDisabledOnesAreLeftAlone)
{
  WindowKit::ShowForTest(Dialog);
  Dialog.activateWindow();
  // One good field comes before two bad ones. The check stops at the first bad one, so there is a
  // single message and Count is not reported.
  Dialog.Amount->setText(QStringLiteral("12,50"));
  Dialog.Other->setText(QStringLiteral("x"));
  Dialog.Count->setText(QStringLiteral("y"));
  EXPECT_FALSE(CheckNumberEdits(&Dialog));
  EXPECT_EQ(Dialog.focusWidget(), Dialog.Other);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_TRUE(Boxes.Calls[0].Text.contains(QStringLiteral("„Kolumna 16”")));
  WindowKit::SaveScreenshot(Dialog);

  // Both fields still hold their bad texts. They are skipped because the user could not correct
  // them in a disabled or read-only field.
  Dialog.Other->setEnabled(false);
  Dialog.Count->setReadOnly(true);
  EXPECT_TRUE(CheckNumberEdits(&Dialog));

  // A valid amount is shown neatly once the user leaves the field.
  Dialog.Amount->setText(QStringLiteral("1234.5"));
  // Setting the text from code does not send editingFinished, so the test emits it to stand for
  // leaving the field. The reformatting then turns 1234.5 into 1 234,50 with a no-break space.
  emit Dialog.Amount->editingFinished();
  EXPECT_EQ(Dialog.Amount->text(), QString::fromUtf16(u"1\u00A0234,50"));
}

TEST(StoredTextLimitTest, LongPolishTextIsCutInTheEditAtWholeCharacters)
{
  QLineEdit edit;
  LimitToStoredText(&edit);
  // 300 characters of two UTF-8 bytes each: 127 of them fit in 255 bytes.
  const QString polish = QString(300, QChar(u'ż'));
  edit.setText(polish);
  // 127 letters take 254 bytes. One byte stays unused, because half of the next letter must not be
  // stored.
  EXPECT_EQ(edit.text(), QString(127, QChar(u'ż')));
  EXPECT_LE(edit.text().toUtf8().size(), 255);

  // A paste is cut as it lands, never half a character.
  edit.clear();
  // The emoji needs four bytes and only two are left, so it is dropped whole. The "b" would fit
  // but goes too: the text is cut at the first character that does not fit, and nothing after it
  // is kept.
  edit.insert(QString(253, u'a') + QString::fromUtf16(u"\U0001F600b"));
  EXPECT_EQ(edit.text(), QString(253, u'a'));
  edit.clear();
  // The bare "e" would fit as byte 254, but its combining accent needs two more and would end at
  // 256. Both are dropped, or the letter would lose its accent.
  edit.insert(QString(253, u'a') + QString::fromUtf16(u"e\u0301z"));
  EXPECT_EQ(edit.text(), QString(253, u'a')) << "the letter stays with its accent";
  edit.clear();
  // 251 + 4 is exactly 255, so the emoji stays and only the "zz" is cut.
  edit.insert(QString(251, u'a') + QString::fromUtf16(u"\U0001F600zz"));
  EXPECT_EQ(edit.text(), QString(251, u'a') + QString::fromUtf16(u"\U0001F600"));

  // Typing at the limit takes nothing more.
  edit.setText(QString(255, u'a'));
  QTest::keyClicks(&edit, QStringLiteral("b"));
  EXPECT_EQ(edit.text(), QString(255, u'a'));
  // Text that fits is left as it is.
  edit.setText(QStringLiteral("Zakup paliwa"));
  EXPECT_EQ(edit.text(), QStringLiteral("Zakup paliwa"));
}

TEST(StoredTextLimitTest, MultiLineTextIsCutToTheLengthItsOwnerKeeps)
{
  QPlainTextEdit edit;
  // Two limits apply here, one in bytes and one of 255 characters.
  LimitToStoredText(&edit, TTextProperty::MaxBytes, 255);
  edit.insertPlainText(QStringLiteral("ul. Długa 1\n") + QString(300, QChar(u'ł')));
  // The first line takes 12 characters with its line break, which leaves 243 of the 255. The
  // result is 499 bytes long, so it is the character limit that cuts here.
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("ul. Długa 1\n") + QString(243, QChar(u'ł')));
  // Typing past it takes nothing more.
  QTest::keyClicks(&edit, QStringLiteral("x"));
  EXPECT_EQ(edit.toPlainText().size(), 255);
}

}  // namespace
