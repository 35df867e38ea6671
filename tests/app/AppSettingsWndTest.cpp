// The settings window's pages load the settings, write them back on OK, and
// the written zk.ini reads back with a standard INI reader.
#include "app/AppSettingsWnd.h"
#include "app/CompanyFrame.h"
#include "app/SettingsPages.h"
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

class AppSettingsWndTest : public testing::Test {
protected:
  AppSettingsWndTest() { RecreateSettings(); }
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
  EXPECT_FALSE(Window.PageDatabase->CBCompressAutobackup->isEnabled());

  Window.PageCompany->CompanyFrame->ELastName->setText(QStringLiteral(" Kowalski "));
  Window.PageCompany->CompanyFrame->EFullName->setText(QStringLiteral("Usługi Jan Kowalski"));
  Window.PageBook->CBTaxRate->setEditText(QStringLiteral("zw."));
  Window.PageDeclarations->EVat7TaxOffice->setText(QStringLiteral("  Urząd Skarbowy Kraków-Krowodrza "));
  Window.PageDeclarations->EVat7Phone->setText(QStringLiteral(" 12 345 67 89"));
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
  EXPECT_NE(values.at(5), QStringLiteral("<none>"));
  EXPECT_NE(values.at(5), values.at(6));  // backup off, compression kept on
  EXPECT_NE(values.at(7), QStringLiteral("<none>"));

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
    Settings()->SetCompanyVatid(before);
    WindowKit::ShowForTest(Window);
    QApplication::setActiveWindow(&Window);
    boxes.Calls.clear();
    boxes.Answers = row.Answers;
    QLineEdit* nip = Window.PageCompany->CompanyFrame->EVatid;
    Window.SelectPage(Window.PageCompany);
    nip->setFocus();
    nip->selectAll();
    QTest::keyClick(nip, Qt::Key_Delete);
    QTest::keyClicks(nip, QString::fromUtf8(row.Nip));
    Window.SelectPage(Window.PageDeclarations);
    EXPECT_TRUE(boxes.Calls.empty()) << "nothing is said as the field is left";
    Window.BOK->click();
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
    EXPECT_EQ(Settings()->CompanyVatid(), row.Saved ? QString::fromUtf8(row.Nip) : before);
    if (row.Saved) continue;
    EXPECT_EQ(Window.GetSelectedPage(), Window.PageCompany);
    EXPECT_EQ(QApplication::focusWidget(), nip);
    Window.BCancel->click();
    EXPECT_EQ(Settings()->CompanyVatid(), before);
  }
}

TEST_F(AppSettingsWndTest, TemplatesButtonFollowsTheNumberingMode)
{
  Settings()->SetSeqNoMode(0);
  WindowKit::ShowForTest(Window);
  TSettingsPageDocuments* page = Window.PageDocuments;
  EXPECT_FALSE(page->BSerialNoTemplates->isEnabled());
  Settings()->SetShowAutonumberingHint(false);  // the hint page is not part of this test
  page->SeqNoModeFrame->SetMode(2);
  page->SeqNoModeChanged();
  EXPECT_TRUE(page->BSerialNoTemplates->isEnabled());
  page->SeqNoModeFrame->SetMode(1);
  page->SeqNoModeChanged();
  EXPECT_FALSE(page->BSerialNoTemplates->isEnabled());
}

TEST_F(AppSettingsWndTest, PicturesOfEveryPage)
{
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
    EXPECT_LE(Window.PagesList->visualItemRect(item).left() +
                  Window.PagesList->fontMetrics().horizontalAdvance(item->text(0)),
              Window.PagesList->viewport()->width())
        << item->text(0).toStdString();
  }
  for (TAppSettingsFrame* page : {static_cast<TAppSettingsFrame*>(Window.PageCompany),
                                  static_cast<TAppSettingsFrame*>(Window.PageBook),
                                  static_cast<TAppSettingsFrame*>(Window.PageDocuments),
                                  static_cast<TAppSettingsFrame*>(Window.PageDeclarations),
                                  static_cast<TAppSettingsFrame*>(Window.PageRecords),
                                  static_cast<TAppSettingsFrame*>(Window.PageDatabase)}) {
    Window.SelectPage(page);
    EXPECT_EQ(Window.PagesList->width(), listWidth);
    WindowKit::ExpectNoCutText(Window);
    WindowKit::SaveScreenshot(Window, page->objectName());
  }
}

}  // namespace
