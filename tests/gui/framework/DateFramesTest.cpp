// The date frame, the date-format frame and the character-set frame.
#include "gui/framework/frames/CharsetFrame.h"
#include "gui/framework/frames/DateFormatFrame.h"
#include "gui/framework/frames/TDateFrame.h"

#include "foundation/BaseForm.h"
#include "foundation/CalendarWnd.h"
#include "foundation/Clock.h"
#include "foundation/DateTimeText.h"
#include "foundation/FormatSettings.h"
#include "gui/framework/dialogs/YearBox.h"
#include "platform/Textmorf.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/CalendarYearBox.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using WindowTest::WhenModal;

// The date layout the tests type and expect, fixed here so that the results do not depend on the
// machine's own settings.
TFormatSettings Polish()
{
  TFormatSettings polish;
  polish.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
  polish.DateSeparator = u'.';
  return polish;
}

// Both members are built anew for each test and undone after it, so inside a test "today" is 7
// March 2024 and dates are written day first with dots.
class DateFrameTest : public testing::Test {
protected:
  TScopedFormatSettings Format{Polish()};
  TPinnedClock Clock{EncodeDateTime(2024, 3, 7, 10, 30, 0, 0)};
};

TEST_F(DateFrameTest, SettingADateShowsItAndTellsNobody)
{
  TTDateFrame frame;
  // A new frame starts at the current moment, with its time of day, and not at midnight or at no
  // date.
  EXPECT_EQ(frame.GetDate(), EncodeDateTime(2024, 3, 7, 10, 30, 0, 0));
  int changes = 0;
  frame.OnChange = [&](TTDateFrame*) { ++changes; };
  frame.SetDate(EncodeDate(2023, 12, 31));
  EXPECT_EQ(frame.EDate->text(), QStringLiteral("31.12.2023"));
  // Zero stands for no date and is shown as an empty field.
  frame.SetDate(0);
  EXPECT_EQ(frame.EDate->text(), QString());
  EXPECT_EQ(frame.GetDate(), 0);

  frame.SetShowClear(true);
  frame.SetDate(EncodeDate(2023, 1, 2));
  frame.BClear->click();
  EXPECT_EQ(frame.GetDate(), 0);
  EXPECT_EQ(frame.EDate->text(), QString());
  // The count covers the Clear button as well as SetDate: neither calls OnChange.
  EXPECT_EQ(changes, 0);
}

// The field greys and ungreys with the frame, whatever the frame's state
// when its date was set (an editor shown again for another entry): an
// enabled field never keeps a disabled look, nor the reverse.
TEST_F(DateFrameTest, TheFieldLooksAsEnabledAsTheFrameWhateverItWasWhenSet)
{
  TTDateFrame frame;
  frame.SetEditable(true);
  // The frame's own palette is the measure for the field's colours, copied before the loop changes
  // any state.
  const QPalette style = frame.palette();
  // All four pairs are tried: the state while the date is set, then the state the field must
  // match.
  for (const bool enabledWhenSet : {false, true}) {
    for (const bool enabled : {true, false}) {
      SCOPED_TRACE(std::string(enabledWhenSet ? "set enabled" : "set disabled") + (enabled ? ", enabled" : ", disabled"));
      frame.SetEnabled(enabledWhenSet);
      frame.SetDate(EncodeDate(2021, 3, 10));
      frame.SetEnabled(enabled);
      // A palette holds separate colours for active and disabled widgets, so the colours are
      // compared in the group that belongs to the state.
      const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
      const QPalette field = frame.EDate->palette();
      EXPECT_EQ(field.color(group, QPalette::Text), style.color(group, QPalette::Text));
      // Only the enabled background is fixed to white; the disabled one comes from the style.
      EXPECT_EQ(field.color(group, QPalette::Base), enabled ? QColor(Qt::white) : style.color(group, QPalette::Base));
    }
  }
  // Read-only: on the button colour; an unreadable date: in red.
  frame.SetEnabled(true);
  frame.SetEditable(false);
  EXPECT_EQ(frame.EDate->palette().color(QPalette::Active, QPalette::Base), style.color(QPalette::Active, QPalette::Button));
  frame.SetEditable(true);
  frame.EDate->setText(QStringLiteral("31.02.2021"));
  // The red is put in the active group alone, so a field disabled while its date is unreadable
  // still looks grey.
  EXPECT_EQ(frame.EDate->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(frame.EDate->palette().color(QPalette::Disabled, QPalette::Text), style.color(QPalette::Disabled, QPalette::Text));
}

TEST_F(DateFrameTest, TypingIsRefusedUnlessEditable)
{
  TTDateFrame frame;
  frame.SetDate(EncodeDate(2024, 1, 15));
  // A frame is read-only until SetEditable(true) is called.
  EXPECT_TRUE(frame.EDate->isReadOnly());
  frame.show();
  // The field is shown and has the focus, so it is the read-only state that stops the key.
  frame.EDate->setFocus();
  QTest::keyClicks(frame.EDate, QStringLiteral("9"));
  EXPECT_EQ(frame.EDate->text(), QStringLiteral("15.01.2024"));
  EXPECT_EQ(frame.GetDate(), EncodeDate(2024, 1, 15));
}

TEST_F(DateFrameTest, ATypedDateIsReadAndAnUnreadableOneIsInvalidNotZero)
{
  TTDateFrame frame;
  frame.SetEditable(true);
  EXPECT_FALSE(frame.EDate->isReadOnly());
  frame.SetDate(EncodeDate(2024, 1, 15));
  int changes = 0;
  frame.OnChange = [&](TTDateFrame*) { ++changes; };

  // Spaces around the date and single digits are accepted, and the day comes first: 3.2.2024 is 3
  // February, not 2 March.
  frame.EDate->setText(QStringLiteral(" 3.2.2024 "));
  EXPECT_EQ(frame.GetDate(), EncodeDate(2024, 2, 3));
  EXPECT_TRUE(frame.IsDateValid());

  struct TCase {
    const char* Name;
    const char* Text;
  };
  const TCase unreadable[] = {
    {"Letters", "jutro"}, {"NoSuchDay", "30.02.2024"}, {"MonthThirteen", "01.13.2024"}, {"OneNumber", "2024"},
  };
  for (const TCase& row : unreadable) {
    SCOPED_TRACE(row.Name);
    frame.EDate->setText(QString::fromUtf8(row.Text));
    // GetDate keeps the last date it could read and IsDateValid carries the bad news. A zero here
    // would be mistaken for an emptied field.
    EXPECT_EQ(frame.GetDate(), EncodeDate(2024, 2, 3));
    EXPECT_FALSE(frame.IsDateValid());
  }
  // One readable text and four unreadable ones: every change of the text is reported, valid or
  // not.
  EXPECT_EQ(changes, 5);

  // A two-digit year is completed to the current century here, 24 to 2024.
  frame.EDate->setText(QStringLiteral("7.3.24"));
  EXPECT_EQ(frame.GetDate(), EncodeDate(2024, 3, 7));
  EXPECT_TRUE(frame.IsDateValid());
  frame.EDate->clear();
  // An emptied field is a valid way to say no date, unlike the unreadable texts above.
  EXPECT_EQ(frame.GetDate(), 0);
  EXPECT_TRUE(frame.IsDateValid());
}

// An owner's store checks its typed dates: an unreadable one is named with
// its label and text and gets the focus; a disabled or read-only frame and
// an empty text pass.
TEST_F(DateFrameTest, CheckingAnOwnersDatesNamesAnUnreadableOne)
{
  WindowTest::TBuiltinTexts texts;
  // Takes the place of real message boxes, which would wait for a user, and records each call.
  TestSupport::TScriptedMessageBoxes boxes;
  TBaseForm owner;
  auto* label = new QLabel(QStringLiteral("Data &wystawienia:"), &owner);
  auto* issued = new TTDateFrame(&owner);
  // Left read-only, as a new frame is.
  auto* fixed = new TTDateFrame(&owner);
  // The buddy link ties the label to the edit, which is how the message can name the field. The
  // label's "&" and colon are gone there: "Data &wystawienia:" becomes "Data wystawienia".
  label->setBuddy(issued->EDate);
  auto* layout = new QVBoxLayout(&owner);
  // The casts give the three pointers one common type, which a braced list in a range-for needs.
  for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(issued), static_cast<QWidget*>(fixed)})
    layout->addWidget(w);
  issued->SetEditable(true);
  WindowKit::ShowForTest(owner);

  issued->EDate->setText(QStringLiteral("31.02.2024"));
  EXPECT_FALSE(CheckDateFrames(&owner));
  ASSERT_EQ(boxes.Calls.size(), 1u);
  // The sample date in the message is the pinned today, written in the pinned format.
  EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Pole „Data wystawienia” nie zawiera prawidłowej daty: „31.02.2024”. "
                                                "Wpisz datę w postaci takiej jak 07.03.2024 albo wybierz ją z kalendarza."));
  // Asked of the form and not of the application, so the check does not need the window to be
  // active.
  EXPECT_EQ(owner.focusWidget(), issued->EDate);

  // The unreadable text is still in the field; being disabled is enough for it to pass.
  issued->SetEnabled(false);
  EXPECT_TRUE(CheckDateFrames(&owner));
  issued->SetEnabled(true);
  for (const char* text : {"", "15.03.2024"}) {
    issued->EDate->setText(QString::fromUtf8(text));
    EXPECT_TRUE(CheckDateFrames(&owner)) << text;
  }
  // Still the one box from the first check: a check that passes shows nothing.
  EXPECT_EQ(boxes.Calls.size(), 1u);
}

// A birth date is a day from 1 January 1900 to today (7 March 2024 here),
// typed or picked: any other is marked invalid, named with the range when
// the owner checks it, and never read as the date.
TEST_F(DateFrameTest, ABirthDateIsNeitherInTheFutureNorBefore1900)
{
  WindowTest::TBuiltinTexts texts;
  TestSupport::TScriptedMessageBoxes boxes;
  TBaseForm owner;
  auto* label = new QLabel(QStringLiteral("Data &urodzenia:"), &owner);
  auto* born = new TTDateFrame(&owner);
  label->setBuddy(born->EDate);
  auto* layout = new QVBoxLayout(&owner);
  layout->addWidget(label);
  layout->addWidget(born);
  born->SetEditable(true);
  LimitToBirthDates(*born);
  born->SetDate(EncodeDate(1978, 5, 12));
  WindowKit::ShowForTest(owner);
  // The rows stand on both sides of each limit: 31.12.1899 and 01.01.1900, then 07.03.2024 and
  // 08.03.2024. Both end days count as valid, and so does an empty field.
  const struct {
    const char* Typed;
    bool Valid;
  } rows[] = {
      {"31.12.1899", false}, {"01.01.1900", true}, {"12.05.1978", true},  {"07.03.2024", true},
      {"08.03.2024", false}, {"16.12.2101", false}, {"", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Typed);
    // Cleared for each row, so that the count below belongs to this row alone.
    boxes.Calls.clear();
    // Every row starts from the same valid date, so a refused text can be shown to leave exactly
    // that date behind.
    born->SetDate(EncodeDate(1978, 5, 12));
    born->EDate->setText(QString::fromUtf8(row.Typed));
    EXPECT_EQ(born->IsDateValid(), row.Valid);
    // The owner's check and the field's own mark must agree on every row.
    EXPECT_EQ(CheckDateFrames(&owner), row.Valid);
    if (row.Valid) {
      EXPECT_TRUE(boxes.Calls.empty());
      continue;
    }
    EXPECT_EQ(born->GetDate(), EncodeDate(1978, 5, 12)) << "an invalid date is never read";
    ASSERT_EQ(boxes.Calls.size(), 1u);
    // The message repeats the text as it was typed and names both ends of the range, the upper one
    // being the pinned today.
    EXPECT_EQ(boxes.Calls[0].Text, QStringLiteral("Pole „Data urodzenia” zawiera datę spoza dopuszczalnego zakresu: "
                                                  "„%1”. Wpisz lub wybierz datę od 01.01.1900 do 07.03.2024.")
                                       .arg(QString::fromUtf8(row.Typed)));
  }

  // Picked in the calendar: a day after today is marked the same way.
  TCalendarWnd calendar;
  // The frame's button opens the calendar this pointer names. It points at a local object here, so
  // it is set back to null before the test ends.
  CalendarWnd = &calendar;
  // Prepared before the button is clicked, because the click does not return until the calendar
  // has closed.
  WhenModal([&] {
    calendar.Calendar->setSelectedDate(QDate(2101, 12, 16));
    calendar.BOK->click();
  });
  born->SetDate(EncodeDate(1978, 5, 12));
  born->BChange->click();
  EXPECT_FALSE(born->IsDateValid());
  // The picked day is shown as refused, while GetDate still gives the date set before the pick.
  EXPECT_EQ(born->GetDate(), EncodeDate(1978, 5, 12));
  CalendarWnd = nullptr;
}

TEST_F(DateFrameTest, TheCalendarOpensOnTodayForNoDateAndAPickTellsTheOwner)
{
  TCalendarWnd calendar;
  CalendarWnd = &calendar;
  TTDateFrame frame;
  frame.SetDate(0);
  int changes = 0;
  frame.OnChange = [&](TTDateFrame*) { ++changes; };

  WhenModal([&] {
    // The frame has no date to offer, so the calendar starts on the pinned today.
    EXPECT_EQ(calendar.Calendar->selectedDate(), QDate(2024, 3, 7));
    calendar.BCancel->click();
  });
  frame.BChange->click();
  // Cancel must not turn the day the calendar happened to open on into the frame's date.
  EXPECT_EQ(frame.GetDate(), 0);
  EXPECT_EQ(changes, 0);

  WhenModal([&] {
    calendar.Calendar->setSelectedDate(QDate(2024, 5, 1));
    calendar.BOK->click();
  });
  frame.BChange->click();
  EXPECT_EQ(frame.GetDate(), EncodeDate(2024, 5, 1));
  EXPECT_EQ(frame.EDate->text(), QStringLiteral("01.05.2024"));
  // Taking a day reports one change, though both the text and the date are updated.
  EXPECT_EQ(changes, 1);
  CalendarWnd = nullptr;
}

// Over text the field does not take, the calendar opens on the typed month
// while the range has days in it, else on today, and writes only a day
// picked there: OK or Enter without a pick leave the field as it was.
TEST_F(DateFrameTest, TheCalendarOverARefusedDateWritesOnlyAPickedDay)
{
  TCalendarWnd calendar;
  CalendarWnd = &calendar;
  TTDateFrame born;
  born.SetEditable(true);
  LimitToBirthDates(born);
  TTDateFrame february;  // a range that starts and ends inside one month
  february.SetEditable(true);
  february.SetRange(EncodeDate(2024, 2, 10), EncodeDate(2024, 2, 20));
  // Finds the grid of days inside Qt's calendar widget, which offers no accessor for it. It is
  // looked up at each use, and the keys and clicks below are sent to it.
  auto days = [&] { return calendar.Calendar->findChild<QAbstractItemView*>(); };
  // For example, 05.02.2024 is refused, but February has days in the range, so the calendar opens
  // on the first of them, the 10th. March has none for 25.03.2024, so it opens on today, even
  // though today is outside that range too. For a birth date of 08.03.2024 the month does have
  // allowed days, and the last of them is also today.
  const struct {
    const char* Name;
    TTDateFrame& Frame;
    const char* Typed;
    // How the row closes the calendar. It has to close it, or the click on BChange would not
    // return.
    std::function<void()> Leave;
    QDate Shown;  // the day chosen as the calendar opens
  } rows[] = {
      {"before 1900, OK", born, "31.12.1899", [&] { calendar.BOK->click(); }, QDate(2024, 3, 7)},
      {"tomorrow, OK", born, "08.03.2024", [&] { calendar.BOK->click(); }, QDate(2024, 3, 7)},
      {"tomorrow, Enter", born, "08.03.2024", [&] { QTest::keyClick(days(), Qt::Key_Return); }, QDate(2024, 3, 7)},
      {"next century, OK", born, "16.12.2101", [&] { calendar.BOK->click(); }, QDate(2024, 3, 7)},
      {"no date, OK", born, "abc", [&] { calendar.BOK->click(); }, QDate(2024, 3, 7)},
      {"month of the range, OK", february, "05.02.2024", [&] { calendar.BOK->click(); }, QDate(2024, 2, 10)},
      {"month past the range, OK", february, "25.03.2024", [&] { calendar.BOK->click(); }, QDate(2024, 3, 7)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    row.Frame.SetDate(EncodeDate(1978, 5, 12));
    // Typed a character at a time, as a person does: "16.12.21" on the way to
    // "16.12.2101" is a date the field took.
    row.Frame.EDate->clear();
    QTest::keyClicks(row.Frame.EDate, QString::fromLatin1(row.Typed));
    ASSERT_FALSE(row.Frame.IsDateValid());
    // Read after the typing and not assumed to be 12 May 1978, since a part of the typed text may
    // already have been taken as a date.
    const TDateTime before = row.Frame.GetDate();
    int changes = 0;
    // Attached after the typing, so the count holds only what the calendar does.
    row.Frame.OnChange = [&](TTDateFrame*) { ++changes; };
    QDate shown;
    WhenModal([&] {
      // Copied out while the calendar is open and compared after it has closed.
      shown = calendar.Calendar->selectedDate();
      EXPECT_EQ(calendar.Calendar->yearShown(), row.Shown.year());
      EXPECT_EQ(calendar.Calendar->monthShown(), row.Shown.month());
      // The loop binds each row by reference, so comparing addresses picks out the fourth row for
      // the one screenshot.
      if (&row == &rows[3]) WindowKit::SaveScreenshot(calendar, QStringLiteral("CalendarWnd-refused"));
      row.Leave();
    });
    row.Frame.BChange->click();
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(shown, row.Shown);
    // OK without a pick must not write the day the calendar opened on: the refused text, its mark
    // and the last read date all stay.
    EXPECT_EQ(row.Frame.EDate->text(), QString::fromLatin1(row.Typed));
    EXPECT_FALSE(row.Frame.IsDateValid());
    EXPECT_EQ(row.Frame.GetDate(), before);
    EXPECT_EQ(changes, 0);
    // The handler refers to a counter that ends with this pass, while the frame lives on into the
    // next.
    row.Frame.OnChange = nullptr;
  }

  // A day picked there is written: the day already chosen clicked, a day
  // reached with the keys, a day typed.
  const struct {
    const char* Name;
    std::function<void()> Pick;
    TDateTime Written;
  } picks[] = {
      {"click on the chosen day",
       [&] {
         // The cell's rectangle is in the viewport's coordinates, so the click goes to the
         // viewport and not to the view itself.
         const QRect cell = days()->visualRect(days()->currentIndex());
         QTest::mouseClick(days()->viewport(), Qt::LeftButton, {}, cell.center());
       },
       EncodeDate(2024, 3, 7)},
      {"arrow", [&] { QTest::keyClick(days(), Qt::Key_Left); }, EncodeDate(2024, 3, 6)},
      {"typed day", [&] { QTest::keyClicks(days(), QStringLiteral("12.05.1978")); }, EncodeDate(1978, 5, 12)},
  };
  for (const auto& pick : picks) {
    SCOPED_TRACE(pick.Name);
    born.SetDate(EncodeDate(1978, 5, 12));
    // Set in one go, unlike the typing above, so no shorter date is taken on the way. December
    // 2101 has no allowed day, and the calendar opens on 7 March.
    born.EDate->setText(QStringLiteral("16.12.2101"));
    int changes = 0;
    born.OnChange = [&](TTDateFrame*) { ++changes; };
    WhenModal([&] {
      // The pick comes before OK; it is what separates these rows from those above, where the same
      // OK writes nothing.
      pick.Pick();
      calendar.BOK->click();
    });
    born.BChange->click();
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_TRUE(born.IsDateValid());
    EXPECT_EQ(born.GetDate(), pick.Written);
    // The text matters most for the typed day, 12 May 1978: it equals the date set before, so
    // GetDate alone would match even if nothing had been written.
    EXPECT_EQ(born.EDate->text(), FormatDateTime(QStringLiteral("dd.mm.yyyy"), pick.Written));
    EXPECT_EQ(changes, 1);
    born.OnChange = nullptr;
  }
  CalendarWnd = nullptr;
}

// What the calendar shows of a date being typed: its own line beside the
// buttons, and no box of Qt's over the days.
QString TypedDate(const TCalendarWnd& calendar)
{
  // Other widgets inside the calendar also derive from QFrame, so the exact class is compared.
  // isVisibleTo tells whether the box would show with the calendar, which also works after the
  // window has closed. The returned "<box>" equals none of the expected texts, so a box found
  // makes the test fail.
  for (QFrame* frame : calendar.Calendar->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
    if (frame->metaObject() == &QFrame::staticMetaObject && frame->isVisibleTo(calendar.Calendar))
      return QStringLiteral("<box>");
  return calendar.LTypedDate->text();
}

// Digits typed into the calendar choose a day of the month shown (not of the
// month the calendar was made in) when taken by Enter or OK, and nothing of
// them is left when the calendar is closed or opened again.
TEST_F(DateFrameTest, DigitsTypedIntoTheCalendarLeaveNothingBehind)
{
  TCalendarWnd calendar;
  CalendarWnd = &calendar;
  TTDateFrame frame;
  struct TCase {
    const char* Name;
    const char* Typed;
    std::function<void()> Leave;
    TDateTime Expected;
  };
  // The focused widget is looked up at each press, since typing may have moved the focus.
  const auto enter = [&] { QTest::keyClick(calendar.focusWidget(), Qt::Key_Return); };
  // Every case starts on 7 November 2023, while the pinned today is in March 2024. So "15" must
  // give 15 November 2023, and "2.1" takes the year from the calendar and gives 2 January 2023.
  // The cases that end without a day taken expect 7 November again.
  const TCase cases[] = {
    {"Enter", "15", enter, EncodeDate(2023, 11, 15)},
    {"OK", "15", [&] { calendar.BOK->click(); }, EncodeDate(2023, 11, 15)},
    {"day and month", "2.1", enter, EncodeDate(2023, 1, 2)},
    {"whole date", "29.02.2024", enter, EncodeDate(2024, 2, 29)},
    {"Cancel", "15", [&] { calendar.BCancel->click(); }, EncodeDate(2023, 11, 7)},
    {"Escape twice",
     "15",
     [&] {
       // The first Escape drops only the digits and leaves the calendar open; the second closes
       // it.
       QTest::keyClick(calendar.focusWidget(), Qt::Key_Escape);
       EXPECT_EQ(TypedDate(calendar), QString());
       EXPECT_TRUE(calendar.isVisible());
       QTest::keyClick(calendar.focusWidget(), Qt::Key_Escape);
     },
     EncodeDate(2023, 11, 7)},
    {"no such day, then Escape",
     "31",
     [&] {
       // November has 30 days, so Enter on "31" takes nothing: the calendar stays open with the
       // digits still there to be corrected.
       enter();
       EXPECT_TRUE(calendar.isVisible());
       EXPECT_EQ(TypedDate(calendar), QStringLiteral("31"));
       calendar.BCancel->click();
     },
     EncodeDate(2023, 11, 7)},
  };
  for (const TCase& test : cases) {
    // Set back for every case, so a day taken in one does not decide the month shown in the next.
    frame.SetDate(EncodeDate(2023, 11, 7));
    QString typed;
    WhenModal([&] {
      // The calendar object is shared by all cases, so digits left over from the case before would
      // show up here.
      EXPECT_EQ(TypedDate(calendar), QString()) << test.Name;
      QTest::keyClicks(calendar.focusWidget(), QString::fromLatin1(test.Typed));
      // Kept for the check after closing, when the line has to be empty again.
      typed = TypedDate(calendar);
      if (&test == &cases[0]) WindowKit::SaveScreenshot(calendar, QStringLiteral("CalendarWnd-typed"));
      test.Leave();
    });
    frame.BChange->click();
    EXPECT_EQ(typed, QString::fromLatin1(test.Typed)) << test.Name;
    EXPECT_FALSE(calendar.isVisible()) << test.Name;
    EXPECT_EQ(frame.GetDate(), test.Expected) << test.Name;
    EXPECT_EQ(TypedDate(calendar), QString()) << test.Name;
    // Opened again, it shows the days, not the digits typed before.
    QString left = QStringLiteral("not opened");
    // Cancel ends this second showing, so the date from the first must still stand. The starting
    // text of left would fail the check if the calendar never opened.
    WhenModal([&] {
      left = TypedDate(calendar);
      calendar.BCancel->click();
    });
    frame.BChange->click();
    EXPECT_EQ(left, QString()) << test.Name;
    EXPECT_EQ(frame.GetDate(), test.Expected) << test.Name;
  }
  CalendarWnd = nullptr;
}

// A year typed into the calendar's own year box moves the chosen day to that
// year on Enter, and the calendar stays open until the day is taken.
TEST_F(DateFrameTest, AYearTypedInTheCalendarsYearBoxMovesTheDay)
{
  TCalendarWnd calendar;
  CalendarWnd = &calendar;
  TTDateFrame frame;
  frame.SetDate(EncodeDate(2026, 12, 14));
  bool openAfterYear = false;
  WhenModal([&] {
    QSpinBox* yearBox = CalendarYearBox::TypeYear(*calendar.Calendar, QStringLiteral("2019"));
    ASSERT_NE(yearBox, nullptr);
    // Noted while the calendar can still be open; once BChange->click() returns it has closed in
    // any case.
    openAfterYear = calendar.isVisible();
    // Only the year moves; 14 December is kept.
    EXPECT_EQ(calendar.Calendar->selectedDate(), QDate(2019, 12, 14));
    EXPECT_EQ(calendar.Calendar->yearShown(), 2019);
    // This Enter goes to the calendar and takes the day, apart from the typing in the year box.
    QTest::keyClick(calendar.focusWidget(), Qt::Key_Return);
  });
  frame.BChange->click();
  EXPECT_TRUE(openAfterYear);
  EXPECT_EQ(frame.GetDate(), EncodeDate(2019, 12, 14));
  CalendarWnd = nullptr;
}

// The year boxes of the program take a typed year, at once when it is whole
// (a button pressed by its letter reads it without Enter), never a part of it.
TEST(YearBoxTest, ATypedYearIsTakenOnceWhole)
{
  TYearBox box;
  box.SetYears(2000, 2100, 2026);
  std::vector<int> told;
  // Connected after SetYears, so the values it sets are not among those recorded.
  QObject::connect(&box, &QSpinBox::valueChanged, [&told](int value) { told.push_back(value); });
  box.show();
  box.setFocus();
  // The old year is selected so that the digits replace it instead of being added to it.
  box.findChild<QLineEdit*>()->selectAll();
  QTest::keyClicks(&box, QStringLiteral("2019"));
  // Read before Enter is pressed: the fourth digit alone is enough.
  EXPECT_EQ(box.value(), 2019);
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.text(), QStringLiteral("2019"));
  // "2", "20" and "201" were never a year of the box.
  ASSERT_FALSE(told.empty());
  // The number of signals is left open; what matters is that none carried a partial year.
  for (const int year : told) EXPECT_EQ(year, 2019);
}

TEST(DateFormatFrameTest, EveryLayoutFormatsThroughTheProgramsFormatter)
{
  struct TCase {
    int Index;
    const char* Format;
    const char* Text;
  };
  // The indexes run in four groups of six by separator: "-", "/", "." and none, each with the same
  // six orders. Index 16 is 2 * 6 + 4, the third group's fifth order, YYYY.MM.DD. Day 07 and month
  // 03 differ, so a swapped order shows in the text.
  const TCase cases[] = {
    {0, "DD-MM-YYYY", "07-03-2024"}, {1, "MM-DD-YYYY", "03-07-2024"}, {2, "DD-MM-YY", "07-03-24"},
    {3, "MM-DD-YY", "03-07-24"},     {4, "YYYY-MM-DD", "2024-03-07"}, {5, "YY-MM-DD", "24-03-07"},
    {6, "DD/MM/YYYY", "07/03/2024"}, {7, "MM/DD/YYYY", "03/07/2024"}, {8, "DD/MM/YY", "07/03/24"},
    {9, "MM/DD/YY", "03/07/24"},     {10, "YYYY/MM/DD", "2024/03/07"}, {11, "YY/MM/DD", "24/03/07"},
    {12, "DD.MM.YYYY", "07.03.2024"}, {13, "MM.DD.YYYY", "03.07.2024"}, {14, "DD.MM.YY", "07.03.24"},
    {15, "MM.DD.YY", "03.07.24"},    {16, "YYYY.MM.DD", "2024.03.07"}, {17, "YY.MM.DD", "24.03.07"},
    {18, "DDMMYYYY", "07032024"},    {19, "MMDDYYYY", "03072024"},    {20, "DDMMYY", "070324"},
    {21, "MMDDYY", "030724"},        {22, "YYYYMMDD", "20240307"},    {23, "YYMMDD", "240307"},
  };
  TDateFormatFrame frame;
  ASSERT_EQ(frame.CBDateFormat->count(), 24);
  // The first layout is chosen from the start.
  EXPECT_EQ(frame.GetDateFormat(), QByteArray("DD-MM-YYYY"));
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Format);
    frame.CBDateFormat->setCurrentIndex(row.Index);
    EXPECT_EQ(frame.GetDateFormat(), QByteArray(row.Format));
    // The format goes to the formatter just as the frame returns it. Its letters are capitals here
    // and small in Polish(), and both must work.
    EXPECT_EQ(FormatDateTime(QString::fromLatin1(frame.GetDateFormat()), EncodeDate(2024, 3, 7)),
              QString::fromLatin1(row.Text));
  }
}

TEST(CharsetFrameTest, NumbersMapToItemsAndOutOfRangeChangesNothing)
{
  TCharsetFrame frame;
  EXPECT_EQ(frame.CBCharset->count(), 27);
  EXPECT_EQ(frame.CBCharset->currentIndex(), 26);
  // Numbers do not follow the order of the items: 2 is item 1, but 11 is item 17 and 12 is item
  // 26. A number must not be used as an index.
  EXPECT_EQ(frame.GetCharset(), 12);
  frame.CBCharset->setCurrentIndex(17);
  EXPECT_EQ(frame.GetCharset(), 11);
  frame.SetCharset(2);
  EXPECT_EQ(frame.CBCharset->currentIndex(), 1);
  // 28 and 0 lie just outside the range 1 to 27. The frame holds 2 and not its default 12, so a
  // fall back to the default would be noticed.
  for (const int refused : {28, 0, -3}) {
    frame.SetCharset(refused);
    EXPECT_EQ(frame.GetCharset(), 2) << refused;
  }
  // Every number from 1 to 27 has its item, and back.
  for (int charset = 1; charset <= 27; ++charset) {
    frame.SetCharset(charset);
    // There are 27 numbers and 27 items, so if each number comes back unchanged, no two of them
    // share an item.
    EXPECT_EQ(frame.GetCharset(), charset);
  }
  frame.SetCharset(12);
  // Checked by its index as well, because GetCharset also answers 12 when nothing is chosen, as
  // the next lines show.
  EXPECT_EQ(frame.CBCharset->currentIndex(), 26);
  frame.CBCharset->setCurrentIndex(-1);
  EXPECT_EQ(frame.GetCharset(), 12);
}

TEST(CharsetFrameTest, PolishLettersRoundTripThroughTheChosenCentralEuropeanSets)
{
  const QString polish = QStringLiteral("Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
  struct TCase {
    int Item;
    const char* Name;
    QByteArray Bytes;  // the bytes of "ąśź" in the set
  };
  // The three letters have different bytes in the two sets, so mixing the sets up would be caught.
  const TCase cases[] = {
    {17, "Windows1250", QByteArray("\xb9\x9c\x9f")},
    {1, "ISO-8859-2", QByteArray("\xb1\xb6\xbc")},
  };
  TCharsetFrame frame;
  for (const TCase& row : cases) {
    SCOPED_TRACE(row.Name);
    frame.CBCharset->setCurrentIndex(row.Item);
    // The converters are given a one-byte number; the frame's 1 to 27 fit it.
    const auto charset = static_cast<std::uint8_t>(frame.GetCharset());
    QByteArray bytes;
    EXPECT_TRUE(ConvertFromUnicode(polish, bytes, charset));
    // One byte for each character, which also shows that no letter was dropped or written as a
    // longer sequence.
    EXPECT_EQ(bytes.size(), polish.size());
    EXPECT_EQ(ConvertFromUnicode_2(QStringLiteral("ąśź"), charset), row.Bytes);
    // The way back uses the same number, so both directions have to agree on the set.
    EXPECT_EQ(ConvertToUnicode_2(bytes, charset), polish);
  }
}

TEST(DateFramesWindowTest, TheBuiltInTextsFillTheLists)
{
  WindowTest::TBuiltinTexts texts;
  TBaseForm host;
  host.setObjectName(QStringLiteral("CsvWnd"));
  // The host owns all three frames as its children and deletes them with itself.
  auto* format = new TDateFormatFrame(&host);
  auto* charset = new TCharsetFrame(&host);
  auto* date = new TTDateFrame(&host);
  date->SetShowClear(true);
  // This test does not pin the clock, so a date is given; a new frame would otherwise show the
  // current day and the screenshot would change daily.
  date->SetDate(EncodeDate(2024, 3, 7));
  auto* layout = new QVBoxLayout(&host);
  layout->addWidget(format);
  layout->addWidget(charset);
  layout->addWidget(date);
  ASSERT_TRUE(texts.Translate(&host));
  EXPECT_EQ(format->CBDateFormat->itemText(0), QStringLiteral("DD-MM-RRRR"));
  EXPECT_EQ(format->CBDateFormat->itemText(23), QStringLiteral("RRMMDD"));
  // The list now shows RRRR for the year, yet the format returned keeps YYYY. It must not be read
  // from the displayed text, which changes with the language.
  EXPECT_EQ(format->GetDateFormat(), QByteArray("DD-MM-YYYY"));
  EXPECT_EQ(charset->CBCharset->itemText(17), QStringLiteral("Windows1250 (Europa Śr.)"));
  // Filling in the texts keeps the chosen item, which for a new frame is the last one.
  EXPECT_EQ(charset->CBCharset->currentText(), QStringLiteral("UTF-8 (wielojęzykowe)"));
  WindowKit::ShowForTest(host);
  WindowKit::ExpectNoCutText(host);
  WindowKit::SaveScreenshot(host, QStringLiteral("DateFormatAndCharsetFrames"));
}

} // namespace
