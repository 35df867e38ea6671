// The small shared windows: their sections, the calendar, the about box, the
// licence window, the splash and the update notice.
#include "foundation/AboutWnd.h"
#include "foundation/CalendarWnd.h"
#include "foundation/FormatSettings.h"
#include "foundation/HTMLTipWnd.h"
#include "foundation/LicenceWnd.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MyApplication.h"
#include "foundation/SplashWnd.h"
#include "foundation/UnprivilegedUpdateWnd.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CalendarYearBox.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using WindowTest::TBuiltinTexts;
using WindowTest::WhenModal;

// A window finds its texts through its object name in upper case, and the keys of that section
// must name its components. Renaming either side alone would leave a text without a target.
TEST(SmallWindowsTest, EveryKeyOfAWindowsSectionNamesOneOfItsComponents)
{
  TBuiltinTexts texts;
  struct TCase {
    const char* Section;
    // A factory instead of a finished window, so that one window at a time is built and destroyed
    // within its own loop pass.
    std::function<std::unique_ptr<TBaseForm>()> Make;
  };
  const TCase cases[] = {
    {"CALENDARWND", [] { return std::make_unique<TCalendarWnd>(); }},
    {"ABOUTWND", [] { return std::make_unique<TAboutWnd>(); }},
    {"HTMLTIPWND", [] { return std::make_unique<THTMLTipWnd>(); }},
    {"LICENCEWND", [] { return std::make_unique<TLicenceWnd>(); }},
    {"UNPRIVILEGEDUPDATEWND", [] { return std::make_unique<TUnprivilegedUpdateWnd>(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Section);
    const std::unique_ptr<TBaseForm> window = c.Make();
    EXPECT_EQ(window->objectName().toUpper(), QString::fromLatin1(c.Section));
    WindowTest::ExpectKeysNameComponents(*window, c.Section);
    // The result tells whether the window is one with translated texts; the splash window below
    // gives false.
    EXPECT_TRUE(texts.Translate(window.get()));
  }
}

TEST(SmallWindowsTest, TheCalendarWritesAConfirmedDateInTheShortDateFormat)
{
  TFormatSettings polish;
  polish.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  TScopedFormatSettings format(polish);
  TCalendarWnd calendar;
  QLineEdit edit(QStringLiteral("przed"));
  TDateTime date = EncodeDate(2019, 3, 5);

  // The action has to be set up before the call that opens the window, because that call returns
  // only after the window is closed.
  WhenModal([&] {
    EXPECT_EQ(calendar.Calendar->selectedDate(), QDate(2019, 3, 5));
    // The focus may sit on a child inside the calendar widget and not on the widget itself, so
    // both count.
    EXPECT_TRUE(calendar.Calendar->isAncestorOf(calendar.focusWidget()) ||
                calendar.focusWidget() == calendar.Calendar);
    calendar.BCancel->click();
  });
  // Cancelling must leave both outputs alone, the date as well as the text in the field.
  EXPECT_FALSE(calendar.PickDateToEditField(date, &edit));
  EXPECT_EQ(date, EncodeDate(2019, 3, 5));
  EXPECT_EQ(edit.text(), QStringLiteral("przed"));

  WhenModal([&] {
    calendar.Calendar->setSelectedDate(QDate(2019, 12, 31));
    calendar.BOK->click();
  });
  EXPECT_TRUE(calendar.PickDateToEditField(date, &edit));
  EXPECT_EQ(date, EncodeDate(2019, 12, 31));
  EXPECT_EQ(edit.text(), QStringLiteral("31.12.2019"));

  // By keyboard: a day to the right and Enter.
  WhenModal([&] {
    // The Right key moves the selection one day from 5 to 6 March, and Return confirms it without
    // the OK button.
    QTest::keyClick(calendar.focusWidget(), Qt::Key_Right);
    QTest::keyClick(calendar.focusWidget(), Qt::Key_Return);
  });
  // Sets the start date back after the previous pick changed it. The action above runs only within
  // the next call, so it sees this date.
  date = EncodeDate(2019, 3, 5);
  EXPECT_TRUE(calendar.PickDateToEditField(date, &edit));
  EXPECT_EQ(date, EncodeDate(2019, 3, 6));
}

// A year typed in the calendar's year box is taken on Enter as written, or
// refused with the window open and the text kept for correction: never
// widened to a year near today, never the year shown kept for an emptied box.
TEST(SmallWindowsTest, TheCalendarsYearBoxTakesAWrittenYearOrRefusesIt)
{
  struct TCase {
    const char* Typed;
    QDate Expected;  // invalid: refused
  };
  // The day before typing is 29 February 2020, so a common year moves it to the 28th while 2024
  // keeps the 29th. "202" and "0202" both mean the year 202. One or two digits, an empty box and
  // "0000" are refused.
  const TCase cases[] = {
      {"2019", QDate(2019, 2, 28)}, {"2024", QDate(2024, 2, 29)}, {"202", QDate(202, 2, 28)},
      {"0202", QDate(202, 2, 28)},  {"9999", QDate(9999, 2, 28)}, {"20", {}},
      {"7", {}},                    {"", {}},                     {"0000", {}},
  };
  TCalendarWnd calendar;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    // A leap day, so the rows also show how the day is fitted to the new year.
    const QDate before(2020, 2, 29);
    calendar.SetDate(QDateToDateTime(before));
    calendar.show();
    QSpinBox* yearBox = CalendarYearBox::TypeYear(*calendar.Calendar, QString::fromLatin1(c.Typed));
    ASSERT_NE(yearBox, nullptr);
    // Enter in the year box must not confirm or close the window, whether the year is taken or
    // refused.
    EXPECT_TRUE(calendar.isVisible());
    QWidget* focus = calendar.focusWidget();
    // The spin box holds an inner edit field that may have the focus instead of the box itself.
    const bool inYearBox = focus == yearBox || yearBox->isAncestorOf(focus);
    if (c.Expected.isValid()) {
      EXPECT_EQ(calendar.Calendar->selectedDate(), c.Expected);
      EXPECT_FALSE(inYearBox);
    } else {
      EXPECT_TRUE(inYearBox);
      // After a refusal the selected date is still the old one, while the box goes on showing the
      // typed text.
      EXPECT_EQ(calendar.Calendar->selectedDate(), before);
      EXPECT_EQ(yearBox->cleanText(), QString::fromLatin1(c.Typed));
      EXPECT_TRUE(yearBox->isVisible());
    }
    // Hidden so that the next row starts from a freshly shown window.
    calendar.hide();
  }
  EXPECT_EQ(TypedCalendarYear(QStringLiteral(" 2019 ")), 2019);
  // 0 stands for a refusal, which is possible because year 0 is itself not accepted. Blanks around
  // the number are allowed, but letters, a sign or a fifth digit are not.
  EXPECT_EQ(TypedCalendarYear(QStringLiteral("20a9")), 0);
  EXPECT_EQ(TypedCalendarYear(QStringLiteral("-201")), 0);
  EXPECT_EQ(TypedCalendarYear(QStringLiteral("10000")), 0);
}

TEST(SmallWindowsTest, TheAboutBoxShowsTitleVersionAndCopyright)
{
  TBuiltinTexts texts;
  TAboutWnd about;
  texts.Translate(&about);
  about.show();
  EXPECT_EQ(about.windowTitle(), QStringLiteral("Informacje"));
  EXPECT_EQ(about.LTitle->text(), MyApp()->ProductName());
  // The word before the number comes from the translated texts, so this also shows that the
  // version is added to the translation and not overwritten by it.
  EXPECT_EQ(about.LVersion->text(), QStringLiteral("wersja ") + MyApp()->FileVersion());
  EXPECT_EQ(about.LAuthor->text(), MyApp()->Copyright());
  EXPECT_EQ(about.LMail->text(), MyApp()->PublisherEmail());
  EXPECT_EQ(about.BLicence->text(), QStringLiteral("Licencja..."));
  about.hide();
  // The title is set while the window is hidden, and showing it again must not bring the product
  // name back.
  about.SetCustomTitle(QStringLiteral("Własny tytuł"));
  about.show();
  EXPECT_EQ(about.LTitle->text(), QStringLiteral("Własny tytuł"));
}

TEST(SmallWindowsTest, TheAboutBoxLinksOpenOutsideAndLookVisited)
{
  // Collects the addresses the window asks to open, so no browser or mail program starts during
  // the test.
  WindowTest::TUrlCatcher urls;
  TAboutWnd about;
  about.show();
  QTest::mouseClick(about.LWWW, Qt::LeftButton);
  QTest::mouseClick(about.LMail, Qt::LeftButton);
  ASSERT_EQ(urls.Opened.size(), 2);
  EXPECT_EQ(urls.Opened[0], QUrl(MyApp()->PublisherWebSite()));
  EXPECT_EQ(urls.Opened[1].scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(urls.Opened[1].path(), MyApp()->PublisherEmail());
  // The query is compared fully decoded, because blanks and accented letters of the title are
  // encoded in the address.
  EXPECT_EQ(urls.Opened[1].query(QUrl::FullyDecoded), QStringLiteral("subject=") + MyApp()->Title());
  EXPECT_EQ(about.LWWW->palette().color(QPalette::WindowText), QColor(128, 0, 128));
  EXPECT_EQ(about.LMail->palette().color(QPalette::WindowText), QColor(128, 0, 128));
}

// Without a browser or a mail program a link says so, once per click, with
// its address.
TEST(SmallWindowsTest, TheAboutBoxLinksSayWhenNothingOnTheSystemOpensThem)
{
  TBuiltinTexts texts;
  // Makes each attempt to open an address fail; the scripted boxes then record the messages
  // instead of waiting for a user.
  WindowTest::TUrlRefuser none;
  TestSupport::TScriptedMessageBoxes boxes;
  TAboutWnd about;
  about.show();
  QTest::mouseClick(about.LWWW, Qt::LeftButton);
  QTest::mouseClick(about.LMail, Qt::LeftButton);
  const QString text = QString::fromUtf8("Nie można otworzyć adresu %1, bo w systemie nie ma programu, który go obsłuży "
                                         "(przeglądarki internetowej lub programu pocztowego).");
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[0].Text, text.arg(QUrl(MyApp()->PublisherWebSite()).toDisplayString()));
  // For mail the message shows the bare address, without the scheme and subject that the link
  // itself carries.
  EXPECT_EQ(boxes.Calls[1].Text, text.arg(MyApp()->PublisherEmail()));
  // The flags combine several settings in one number, so the icon is masked out before it is
  // compared.
  EXPECT_EQ(boxes.Calls[0].Flags & MB_ICONMASK, MB_ICONWARNING);
}

TEST(SmallWindowsTest, TheAboutBoxHelpIsOffWhileThereIsNoHelpFile)
{
  TBuiltinTexts texts;
  WindowTest::TUrlCatcher urls;
  const QString help = MyApp()->Directory() + MyApp()->HelpFile();
  // Must hold before going on: the test creates this file and later deletes it, so one already
  // there would be lost.
  ASSERT_FALSE(QFileInfo(help).isFile()) << help.toStdString();
  TAboutWnd about;
  texts.Translate(&about);
  about.show();
  EXPECT_FALSE(about.BHelp->isEnabled());
  EXPECT_EQ(about.BHelp->toolTip(), QString::fromUtf8("Nie można odnaleźć pliku pomocy."));
  // The help button is set up when the window is shown, so it has to be hidden and shown again to
  // notice the new file.
  about.hide();
  {
    // An empty file is enough, as only its presence counts. The end of the block closes it before
    // the window looks.
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  about.show();
  EXPECT_TRUE(about.BHelp->isEnabled());
  EXPECT_EQ(about.BHelp->toolTip(), QString());
  about.BHelp->click();
  // Removed before the assertion that can end the test early, so the file is not left behind for
  // other tests.
  QFile::remove(help);
  ASSERT_EQ(urls.Opened.size(), 1);
  EXPECT_EQ(urls.Opened[0], QUrl::fromLocalFile(help));
}

TEST(SmallWindowsTest, TheLicenceWindowShowsTheAgreementAndNeverShrinks)
{
  // Comes before the window is created, because the agreement is already in the memo before the
  // first show.
  Resources::InitResources();
  TLicenceWnd licence;
  EXPECT_TRUE(licence.Memo->toPlainText().startsWith(QStringLiteral("UMOWA LICENCYJNA UŻYTKOWNIKA KOŃCOWEGO")));
  EXPECT_TRUE(licence.Memo->isReadOnly());
  // The size at creation is the lower limit for each direction on its own: 50 narrower is refused
  // while 30 taller is taken, and the other way round in the second resize.
  const QSize created = licence.size();
  licence.show();
  EXPECT_EQ(licence.focusWidget(), licence.Memo);
  licence.resize(created.width() - 50, created.height() + 30);
  EXPECT_EQ(licence.size(), QSize(created.width(), created.height() + 30));
  licence.resize(created.width() + 40, created.height() - 30);
  EXPECT_EQ(licence.size(), QSize(created.width() + 40, created.height()));
}

TEST(SmallWindowsTest, TheSplashTakesItsTextsInCodeAndIsNoTranslatedWindow)
{
  TBuiltinTexts texts;
  TSplashWnd splash;
  EXPECT_EQ(splash.objectName(), QStringLiteral("SplashWnd"));
  EXPECT_EQ(splash.GetLabel(), QString());
  EXPECT_EQ(splash.Label2->text(), MyApp()->Copyright() + QStringLiteral(" wersja ") + MyApp()->FileVersion());
  splash.show();
  // The caller looks the text up and passes it in, since the translation does not reach this
  // window.
  splash.SetLabel(texts.GetText("INIT", "LoadingSettings"));
  EXPECT_EQ(splash.GetLabel(), QStringLiteral("Wczytywanie ustawień..."));
  EXPECT_FALSE(texts.Translate(&splash));
}

TEST(SmallWindowsTest, TheUpdateNoticeAnswersContinueOrAbort)
{
  TUnprivilegedUpdateWnd notice;
  WhenModal([&] {
    EXPECT_EQ(notice.windowTitle(), MyApp()->Title());
    // With the focus on BAbort, a key press that activates the focused button ends in mrCancel and
    // not in continuing.
    EXPECT_EQ(notice.focusWidget(), notice.BAbort);
    notice.BContinue->click();
  });
  EXPECT_EQ(notice.ShowModal(), mrOk);
  // The same window is opened a second time, so the mrOk of the first run must not carry over into
  // the new answer.
  WhenModal([&] { notice.BAbort->click(); });
  EXPECT_EQ(notice.ShowModal(), mrCancel);
}

} // namespace
