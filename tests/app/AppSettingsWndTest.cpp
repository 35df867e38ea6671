// The settings window's pages load the settings, write them back on OK, and
// the written zk.ini reads back with a standard INI reader.
#include "app/AppSettingsWnd.h"
#include "app/CompanyFrame.h"
#include "app/SettingsPages.h"
#include "app/ShellHooks.h"
#include "foundation/MySettings.h"
#include "gui/framework/frames/SeqNoModeFrame.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <deque>

namespace {

// Gives each test one settings window and fresh settings. Texts and Window are built before the
// constructor body recreates the settings, so a test sets its values first and then shows the
// window, which loads them into the pages at each showing.
class AppSettingsWndTest : public testing::Test {
protected:
  AppSettingsWndTest() { RecreateSettings(); }
  // Recreated once more at the end, so that values set by one test do not reach whatever runs next
  // in the process.
  ~AppSettingsWndTest() override { RecreateSettings(); }

  // The value of each "section/key" in the file, as Python's configparser
  // reads it.
  static QStringList ReadBack(const QString& path, const QStringList& keys)
  {
    QStringList arguments{QStringLiteral("-c"),
                          QStringLiteral("import configparser,sys\n"
                                         "c=configparser.ConfigParser(interpolation=None,strict=False)\n"
                                         "c.optionxform=str\n"
                                         "c.read(sys.argv[1],encoding='utf-8-sig')\n"
                                         "for k in sys.argv[2:]:\n"
                                         "  s,o=k.split('/')\n"
                                         "  print(c.get(s,o,fallback='<none>'))\n"),
                          path};
    arguments += keys;
    QProcess python;
    python.start(QStringLiteral("python3"), arguments);
    EXPECT_TRUE(python.waitForFinished(20000));
    // Empty lines are dropped, so an empty value shortens the list and shifts those after it;
    // callers check the size before they index.
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }

  WindowTest::TBuiltinTexts Texts;
  TAppSettingsWnd Window;
};

TEST_F(AppSettingsWndTest, PagesRoundTripThroughTheSettingsFile)
{
  Settings()->SetCompanyFirstName(QStringLiteral("Jan"));
  Settings()->SetBookItemVatRate(8.0);
  Settings()->SetDoAutobackup(false);
  Settings()->SetCompressAutobackup(true);
  WindowKit::ShowForTest(Window);
  EXPECT_EQ(Window.PageCompany->CompanyFrame->EFirstName->text(), QStringLiteral("Jan"));
  EXPECT_EQ(Window.PageBook->CBTaxRate->currentText(), QStringLiteral("8"));
  // The stored compression flag is true, yet its box is disabled, because it follows the backup
  // box, which is off.
  EXPECT_FALSE(Window.PageDatabase->CBCompressAutobackup->isEnabled());

  // The blanks around this and the later values are typed on purpose: the file must hold them
  // trimmed.
  Window.PageCompany->CompanyFrame->ELastName->setText(QStringLiteral(" Kowalski "));
  Window.PageCompany->CompanyFrame->EFullName->setText(QStringLiteral("Usługi Jan Kowalski"));
  // A text instead of a number: it is stored as the rate -1.0 and must come back as "zw." when the
  // window is shown again.
  Window.PageBook->CBTaxRate->setEditText(QStringLiteral("zw."));
  Window.PageDeclarations->EVat7TaxOffice->setText(QStringLiteral("  Urząd Skarbowy Kraków-Krowodrza "));
  Window.PageDeclarations->EVat7Phone->setText(QStringLiteral(" 12 345 67 89"));
  // Two clicks leave the backup off, as it was, after showing that the compression box follows it
  // in both directions.
  Window.PageDatabase->CBDoAutobackup->click();
  EXPECT_TRUE(Window.PageDatabase->CBCompressAutobackup->isEnabled());
  Window.PageDatabase->CBDoAutobackup->click();
  EXPECT_FALSE(Window.PageDatabase->CBCompressAutobackup->isEnabled());
  Window.PageDatabase->CBCustomersAutoSave->setChecked(true);
  Window.findChild<QPushButton*>(QStringLiteral("BOK"))->click();

  EXPECT_EQ(Settings()->BookItemVatRate(), -1.0);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("zk.ini"));
  Settings()->SaveToFile(path);
  const QStringList values =
      ReadBack(path, {QStringLiteral("COMPANY/FirstName"), QStringLiteral("COMPANY/LastName"),
                      QStringLiteral("COMPANY/FullName"), QStringLiteral("DECLARATIONS/Vat7TaxOffice"),
                      QStringLiteral("DECLARATIONS/Vat7Phone"), QStringLiteral("GENERAL/DoAutobackup"),
                      QStringLiteral("GENERAL/CompressAutobackup"), QStringLiteral("GENERAL/CustomersAutoSave")});
  ASSERT_EQ(values.size(), 8) << values.join(u'|').toStdString();
  EXPECT_EQ(values.at(0), QStringLiteral("Jan"));
  EXPECT_EQ(values.at(1), QStringLiteral("Kowalski"));
  EXPECT_EQ(values.at(2), QStringLiteral("Usługi Jan Kowalski"));
  EXPECT_EQ(values.at(3), QStringLiteral("Urząd Skarbowy Kraków-Krowodrza"));
  EXPECT_EQ(values.at(4), QStringLiteral("12 345 67 89"));
  // How a flag is written is left open; the checks ask only that the key is there and that an off
  // flag differs from an on one.
  EXPECT_NE(values.at(5), QStringLiteral("<none>"));
  EXPECT_NE(values.at(5), values.at(6));  // backup off, compression kept on
  EXPECT_NE(values.at(7), QStringLiteral("<none>"));

  // Fresh settings make sure that the values checked next come from the file and not from memory.
  RecreateSettings();
  Settings()->LoadFromFile(path);
  EXPECT_EQ(Settings()->BookItemVatRate(), -1.0);
  EXPECT_TRUE(Settings()->CompressAutobackup());
  WindowKit::ShowForTest(Window);
  EXPECT_EQ(Window.PageBook->CBTaxRate->currentText(), QStringLiteral("zw."));
  EXPECT_EQ(Window.PageCompany->CompanyFrame->ELastName->text(), QStringLiteral("Kowalski"));
}

// A company NIP that cannot be a Polish one goes into the declarations and
// JPK files only after the question the customer and entry editors ask, put
// on OK (leaving the field says nothing): No keeps the window open on the
// NIP and the settings as they were.
TEST_F(AppSettingsWndTest, ACompanyNipGoneWrongIsAskedAboutOnOk)
{
  TestSupport::TScriptedMessageBoxes boxes;
  const QString before = QStringLiteral("5260250274");
  // The check digit for 526104082 is the weighted sum 30+10+42+2+0+16+0+48+14 = 162, modulo 11,
  // which is 8. So the number ending in 8 is valid, with or without dashes, and the one ending in
  // 9 is not.
  const struct {
    const char* Name;
    const char* Nip;
    std::deque<int> Answers;
    bool Asked;
    bool Saved;
  } rows[] = {
      {"WrongCheckDigitNo", "5261040829", {mrNo}, true, false},
      {"WrongCheckDigitYes", "5261040829", {mrYes}, true, true},
      {"TooShort", "PL 526104082", {mrNo}, true, false},
      {"Valid", "526-104-08-28", {}, false, true},
      // The company's own NIP is a Polish taxpayer's: a country prefix is asked about.
      {"OtherCountryNo", "DE123456789", {mrNo}, true, false},
      {"OtherCountryYes", "DE 526-104-08-28", {mrYes}, true, true},
      {"Empty", "", {}, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // Every row starts from the same stored number, which no row types, so a save and a refused
    // save give different results below.
    Settings()->SetCompanyVatid(before);
    WindowKit::ShowForTest(Window);
    // Without an active window QApplication::focusWidget would not report the field, and the focus
    // check further down would fail.
    QApplication::setActiveWindow(&Window);
    boxes.Calls.clear();
    boxes.Answers = row.Answers;
    QLineEdit* nip = Window.PageCompany->CompanyFrame->EVatid;
    Window.SelectPage(Window.PageCompany);
    nip->setFocus();
    nip->selectAll();
    // The field is emptied by a key press, so the row with no text still edits it.
    QTest::keyClick(nip, Qt::Key_Delete);
    QTest::keyClicks(nip, QString::fromUtf8(row.Nip));
    // Changing the page takes the focus out of the field, where a message would show up if leaving
    // it were checked. It also means OK is pressed from another page, so the return to the company
    // page can be tested.
    Window.SelectPage(Window.PageDeclarations);
    EXPECT_TRUE(boxes.Calls.empty()) << "nothing is said as the field is left";
    Window.BOK->click();
    // Stops the test on a wrong count, since Calls[0] is read next.
    ASSERT_EQ(boxes.Calls.size(), row.Asked ? 1u : 0u);
    if (row.Asked) {
      EXPECT_EQ(boxes.Calls[0].Text,
                QStringLiteral("„%1” nie jest prawidłowym numerem NIP (10 cyfr z poprawną cyfrą kontrolną, bez "
                               "prefiksu albo z prefiksem PL). Zapisać dane firmy mimo to?")
                    .arg(QString::fromUtf8(row.Nip)));
      // Enter keeps the window on the NIP.
      EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(boxes.Calls[0].Flags), IDNO);
    }
    EXPECT_EQ(Window.isVisible(), !row.Saved);
    // A saved number is kept exactly as typed: "526-104-08-28" keeps its dashes and "DE
    // 526-104-08-28" its prefix and blank.
    EXPECT_EQ(Settings()->CompanyVatid(), row.Saved ? QString::fromUtf8(row.Nip) : before);
    // A saved row has already closed the window. The others go on to close it through Cancel, so
    // that the next row starts from a closed window.
    if (row.Saved) continue;
    EXPECT_EQ(Window.GetSelectedPage(), Window.PageCompany);
    EXPECT_EQ(QApplication::focusWidget(), nip);
    boxes.Answers = {IDYES};  // the typed NIP is dropped
    Window.BCancel->click();
    EXPECT_FALSE(Window.isVisible());
    EXPECT_EQ(Settings()->CompanyVatid(), before);
  }
}

// Every way out but OK (Escape on the page list or in a field, Anuluj, the
// close box) drops typed company data only after the question every editor
// asks, Nie the default: Nie keeps the window, its page and the typing; Tak
// closes with the settings as they were. Nothing typed: nothing asked.
// Escape in a field never closes the page alone.
TEST_F(AppSettingsWndTest, LeavingWithoutOkAsksAboutTypedWorkOnly)
{
  TestSupport::TScriptedMessageBoxes boxes;
  enum class TWay { EscapeOnList, EscapeInField, Cancel, CloseBox };
  // Runs one way out from start to end, setting the focus it needs, so that it can be repeated on
  // the same window after a refusal.
  const auto leave = [this](TWay way) {
    TCompanyFrame* frame = Window.PageCompany->CompanyFrame;
    switch (way) {
    case TWay::EscapeOnList:
      Window.PagesList->setFocus();
      QTest::keyClick(Window.PagesList, Qt::Key_Escape);
      break;
    case TWay::EscapeInField:
      frame->ECity->setFocus();
      QTest::keyClick(frame->ECity, Qt::Key_Escape);
      break;
    case TWay::Cancel:
      Window.BCancel->click();
      break;
    case TWay::CloseBox:
      Window.close();
      break;
    }
  };
  const struct {
    const char* Name;
    TWay Way;
    bool Typed;
  } rows[] = {
      {"EscapeOnListTyped", TWay::EscapeOnList, true}, {"EscapeOnListUnchanged", TWay::EscapeOnList, false},
      {"EscapeInFieldTyped", TWay::EscapeInField, true}, {"EscapeInFieldUnchanged", TWay::EscapeInField, false},
      {"CancelTyped", TWay::Cancel, true},             {"CancelUnchanged", TWay::Cancel, false},
      {"CloseBoxTyped", TWay::CloseBox, true},         {"CloseBoxUnchanged", TWay::CloseBox, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Settings()->SetCompanyPartnership(false);
    Settings()->SetCompanyFullName(QStringLiteral("Jan Nowak Usługi"));
    Settings()->SetCompanyVatid(QString());
    Settings()->SetCompanyCity(QStringLiteral("Gniezno"));
    WindowKit::ShowForTest(Window);
    QApplication::setActiveWindow(&Window);
    Window.SelectPage(Window.PageCompany);
    TCompanyFrame* frame = Window.PageCompany->CompanyFrame;
    // Changes a radio button and three text fields, so that the checks after a refusal show that
    // each kind of input survives.
    if (row.Typed) {
      frame->RBPartnership->click();
      // As typed (the test's keys carry no Polish letters).
      frame->EFullName->selectAll();
      frame->EFullName->insert(QStringLiteral("Nowak i Wspólnicy sp.j."));
      QTest::keyClicks(frame->EVatid, QStringLiteral("5261040828"));
      frame->ECity->selectAll();
      frame->ECity->insert(QStringLiteral("Kraków"));
    }
    boxes.Calls.clear();
    // Set for unchanged rows too: should a question appear there by mistake, No would keep the
    // window open and both checks would fail.
    boxes.Answers = {IDNO};
    leave(row.Way);
    if (!row.Typed) {
      EXPECT_TRUE(boxes.Calls.empty());
      EXPECT_FALSE(Window.isVisible());
    } else {
      ASSERT_EQ(boxes.Calls.size(), 1u);
      EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Na pewno odrzucić zmiany?"));
      EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(boxes.Calls[0].Flags), IDNO);
      ASSERT_TRUE(Window.isVisible());
      EXPECT_EQ(Window.GetSelectedPage(), Window.PageCompany);
      EXPECT_TRUE(Window.PageCompany->isVisible()) << "the page is never blanked";
      EXPECT_TRUE(frame->RBPartnership->isChecked());
      EXPECT_EQ(frame->EFullName->text(), QStringLiteral("Nowak i Wspólnicy sp.j."));
      EXPECT_EQ(frame->EVatid->text(), QStringLiteral("5261040828"));
      EXPECT_EQ(frame->ECity->text(), QStringLiteral("Kraków"));
      // The same way out is tried again, now confirmed. Calls is not cleared in between, so the
      // count goes from 1 to 2.
      boxes.Answers = {IDYES};
      leave(row.Way);
      EXPECT_EQ(boxes.Calls.size(), 2u);
      EXPECT_FALSE(Window.isVisible());
    }
    // Reached by typed and unchanged rows alike: neither way of closing may write to the settings.
    EXPECT_FALSE(Settings()->CompanyPartnership());
    EXPECT_EQ(Settings()->CompanyFullName(), QStringLiteral("Jan Nowak Usługi"));
    EXPECT_EQ(Settings()->CompanyCity(), QStringLiteral("Gniezno"));
    // The next showing has the page whole, with what is stored.
    boxes.Calls.clear();
    // Shown again to prove that discarded typing does not linger in the reused window: the city is
    // the stored one, and Cancel finds nothing to ask about.
    WindowKit::ShowForTest(Window);
    EXPECT_TRUE(Window.PageCompany->isVisible());
    EXPECT_EQ(frame->ECity->text(), QStringLiteral("Gniezno"));
    Window.BCancel->click();
    EXPECT_TRUE(boxes.Calls.empty());
    EXPECT_FALSE(Window.isVisible());
  }
}

// OK saves without a question; a changed page of another kind (a check box,
// the numbering templates' own window) counts as a change too.
TEST_F(AppSettingsWndTest, OkSavesUnaskedAndEveryPageCountsForTheQuestion)
{
  TestSupport::TScriptedMessageBoxes boxes;
  Settings()->SetCustomersAutoSave(false);
  WindowKit::ShowForTest(Window);
  QApplication::setActiveWindow(&Window);
  Window.SelectPage(Window.PageDatabase);
  // The setting was loaded as false, so this click turns it on.
  Window.PageDatabase->CBCustomersAutoSave->click();
  Window.BOK->click();
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_FALSE(Window.isVisible());
  EXPECT_TRUE(Settings()->CustomersAutoSave());

  WindowKit::ShowForTest(Window);
  // The box was loaded as on after the save, so this click turns it off and makes an unsaved
  // change.
  Window.PageDatabase->CBCustomersAutoSave->click();
  boxes.Answers = {IDNO};
  Window.BCancel->click();
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_TRUE(Window.isVisible());
  // The question depends on the difference from the loaded state, not on the box having been
  // touched, so the count stays at 1.
  Window.PageDatabase->CBCustomersAutoSave->click();  // back as it was: nothing to ask
  Window.BCancel->click();
  EXPECT_EQ(boxes.Calls.size(), 1u);
  EXPECT_FALSE(Window.isVisible());
  EXPECT_TRUE(Settings()->CustomersAutoSave());

  // Templates changed in their own window and confirmed there.
  TShellHooks& hooks = ShellHooks();
  // Stands in for the templates window and reports it as confirmed, so no second window opens
  // during the test.
  hooks.ShowSeqNoTemplates = [] { return true; };
  // Mode 2 is the one in which the templates button is enabled.
  Settings()->SetSeqNoMode(2);
  WindowKit::ShowForTest(Window);
  // No control on the page changes here, so the question that follows can come only from the
  // confirmed templates.
  Window.PageDocuments->BSerialNoTemplatesClick();
  boxes.Answers = {IDNO};
  Window.BCancel->click();
  // The count runs on from the check box part above: 1 there, 2 after this refusal, 3 after the
  // confirmed Cancel.
  EXPECT_EQ(boxes.Calls.size(), 2u);
  EXPECT_TRUE(Window.isVisible());
  boxes.Answers = {IDYES};
  Window.BCancel->click();
  EXPECT_FALSE(Window.isVisible());
  hooks.ShowSeqNoTemplates = nullptr;
  WindowKit::ShowForTest(Window);
  Window.BCancel->click();
  EXPECT_EQ(boxes.Calls.size(), 3u) << "a new showing starts afresh";
}

// The owner's PESEL (a natural person's only) goes into the declarations:
// one that cannot be right is asked about on OK as the partner's and the
// employee's are; Nie keeps the window open on the field.
TEST_F(AppSettingsWndTest, TheOwnersPeselThatCannotBeOneIsAskedAboutOnOk)
{
  TestSupport::TScriptedMessageBoxes boxes;
  const QString before = QStringLiteral("44051401359");
  // For 8001011234 the weighted sum is 8+9+3+7+18+3+12 = 60. It ends in 0, so the check digit is 0
  // and not 10: the number ending in 0 is valid and the one ending in 7 is not.
  const struct {
    const char* Name;
    const char* Pesel;
    bool Partnership;
    std::deque<int> Answers;
    bool Asked;
    bool Saved;
  } rows[] = {
      {"TenDigitsNo", "8001011234", false, {IDNO}, true, false},
      {"WordNo", "Wysoka", false, {IDNO}, true, false},
      {"WrongCheckDigitNo", "80010112347", false, {IDNO}, true, false},
      {"WrongCheckDigitYes", "80010112347", false, {IDYES}, true, true},
      {"ValidWithCheckDigitZero", "80010112340", false, {}, false, true},
      {"Empty", "", false, {}, false, true},
      // A partnership keeps no PESEL: what the disabled field holds is not asked about.
      {"Partnership", "Wysoka", true, {}, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // Set back for each row, because a partnership would disable the PESEL field and suppress the
    // question.
    Settings()->SetCompanyPartnership(false);
    Settings()->SetCompanyPesel(before);
    WindowKit::ShowForTest(Window);
    QApplication::setActiveWindow(&Window);
    boxes.Calls.clear();
    boxes.Answers = row.Answers;
    TCompanyFrame* frame = Window.PageCompany->CompanyFrame;
    frame->EPesel->setText(QString::fromUtf8(row.Pesel));
    // Clicked after the text is set, so the disabled field still holds the wrong value when OK is
    // pressed.
    if (row.Partnership) frame->RBPartnership->click();
    Window.SelectPage(Window.PageDeclarations);
    Window.BOK->click();
    ASSERT_EQ(boxes.Calls.size(), row.Asked ? 1u : 0u);
    if (row.Asked) {
      EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("„%1” nie jest prawidłowym numerem PESEL (11 cyfr z poprawną "
                                                    "cyfrą kontrolną). Zapisać dane firmy mimo to?")
                                         .arg(QString::fromUtf8(row.Pesel)));
      EXPECT_EQ(TestSupport::TScriptedMessageBoxes::DefaultButton(boxes.Calls[0].Flags), IDNO);
    }
    EXPECT_EQ(Window.isVisible(), !row.Saved);
    // Saving a partnership clears the stored PESEL, so an empty text is expected there, neither
    // the typed word nor the earlier number.
    const QString stored = row.Partnership ? QString() : QString::fromUtf8(row.Pesel);
    EXPECT_EQ(Settings()->CompanyPesel(), row.Saved ? stored : before);
    if (row.Saved) continue;
    EXPECT_EQ(Window.GetSelectedPage(), Window.PageCompany);
    EXPECT_EQ(QApplication::focusWidget(), frame->EPesel);
    boxes.Answers = {IDYES};  // the typed PESEL is dropped
    Window.BCancel->click();
    EXPECT_FALSE(Window.isVisible());
    EXPECT_EQ(Settings()->CompanyPesel(), before);
  }
}

// Goes through modes 0, 2 and 1 and expects the button to be enabled in mode 2 alone, including
// that it is disabled again on leaving that mode.
TEST_F(AppSettingsWndTest, TemplatesButtonFollowsTheNumberingMode)
{
  Settings()->SetSeqNoMode(0);
  WindowKit::ShowForTest(Window);
  TSettingsPageDocuments* page = Window.PageDocuments;
  EXPECT_FALSE(page->BSerialNoTemplates->isEnabled());
  Settings()->SetShowAutonumberingHint(false);  // the hint page is not part of this test
  page->SeqNoModeFrame->SetMode(2);
  // The test calls the page's handler itself after SetMode, so the result does not depend on the
  // frame sending a notification.
  page->SeqNoModeChanged();
  EXPECT_TRUE(page->BSerialNoTemplates->isEnabled());
  page->SeqNoModeFrame->SetMode(1);
  page->SeqNoModeChanged();
  EXPECT_FALSE(page->BSerialNoTemplates->isEnabled());
}

TEST_F(AppSettingsWndTest, PicturesOfEveryPage)
{
  // Translated before the window is shown, because the title, the text widths and the pictures
  // below are all checked with the translated texts.
  ASSERT_TRUE(Texts.Translate(&Window));
  WindowKit::ShowForTest(Window);
  WindowTest::ExpectKeysNameComponents(*Window.PageDatabase, "SETTINGSPAGEDATABASE");
  WindowTest::ExpectKeysNameComponents(*Window.PageDeclarations, "SETTINGSPAGEDECLARATIONS");
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Ustawienia"));
  WindowKit::ExpectFitsSmallScreen(Window);
  // The page list keeps one width, wide enough for every title.
  const int listWidth = Window.PagesList->width();
  for (int i = 0; i < Window.PagesList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = Window.PagesList->topLevelItem(i);
    // The item's left edge includes the tree's indentation; adding the width of its text gives the
    // right end, which must lie within the visible area.
    EXPECT_LE(Window.PagesList->visualItemRect(item).left() +
                  Window.PagesList->fontMetrics().horizontalAdvance(item->text(0)),
              Window.PagesList->viewport()->width())
        << item->text(0).toStdString();
  }
  // The pages have different classes, so each pointer is cast to the common base to form one list.
  for (TAppSettingsFrame* page : {static_cast<TAppSettingsFrame*>(Window.PageCompany),
                                  static_cast<TAppSettingsFrame*>(Window.PageBook),
                                  static_cast<TAppSettingsFrame*>(Window.PageDocuments),
                                  static_cast<TAppSettingsFrame*>(Window.PageDeclarations),
                                  static_cast<TAppSettingsFrame*>(Window.PageRecords),
                                  static_cast<TAppSettingsFrame*>(Window.PageDatabase)}) {
    Window.SelectPage(page);
    // Compared with the width measured before any page was selected, so a page that squeezes or
    // widens the list is caught.
    EXPECT_EQ(Window.PagesList->width(), listWidth);
    WindowKit::ExpectNoCutText(Window);
    WindowKit::SaveScreenshot(Window, page->objectName());
  }
}

}  // namespace
