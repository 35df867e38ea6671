#include "foundation/CalendarWnd.h"

#include "foundation/DateTimeText.h"
#include "foundation/FormatSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TCalendarWnd* CalendarWnd = nullptr;

namespace {

// Return in a calendar's year box: the typed year is taken, or refused with
// a beep and its text left for correction.
class TCalendarYearBoxWatch : public QObject {
public:
  TCalendarYearBoxWatch(QCalendarWidget& calendar, QSpinBox& box) : QObject(&box), FCalendar(calendar), FBox(box)
  {
    box.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched != &FBox || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    TakeTypedYear();
    return true;
  }

private:
  void TakeTypedYear()
  {
    // The text as typed: the box's own reading would keep the year shown
    // for an emptied box.
    const int year = TypedCalendarYear(FBox.cleanText());
    if (year == 0) {
      QApplication::beep();
      return;
    }
    FBox.setValue(year);
    const QDate selected = FCalendar.selectedDate();
    const QDate first(year, selected.month(), 1);
    FCalendar.setSelectedDate(first.addDays(std::min(selected.day(), first.daysInMonth()) - 1));
    // The days take the keys again; the year box closes as it does when left.
    if (auto* days = FCalendar.findChild<QAbstractItemView*>()) days->setFocus();
  }

  QCalendarWidget& FCalendar;
  QSpinBox& FBox;
};

}  // namespace

int TypedCalendarYear(const QString& text)
{
  const QString year = text.trimmed();
  if (year.size() < 3 || year.size() > 4) return 0;
  if (!std::all_of(year.begin(), year.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return 0;
  const int value = year.toInt();
  return value >= 1 && value <= 9999 ? value : 0;
}

void WatchCalendarYearBox(QCalendarWidget& calendar)
{
  if (auto* box = calendar.findChild<QSpinBox*>()) new TCalendarYearBoxWatch(calendar, *box);
}

TCalendarWnd::TCalendarWnd(QWidget* parent)
  : TBaseForm(parent)
{
  CreateComponents();
  ConnectEvents();
  InitForm();
}

void TCalendarWnd::CreateComponents()
{
  Calendar = MakeComponent<QCalendarWidget>(this, "Calendar");
  Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendar->setFirstDayOfWeek(Qt::Monday);
  // Qt's own typed-date box reads the month of the day the widget was made,
  // not the one shown, and outlives the window when it is closed by a button
  // while the box is up; the window takes typed dates itself.
  Calendar->setDateEditEnabled(false);
  Panel = MakeComponent<QWidget>(this, "Panel");
  LTypedDate = MakeComponent<QLabel>(Panel, "LTypedDate");
  // Room for a whole typed date, so the buttons never move while typing.
  LTypedDate->setMinimumWidth(LTypedDate->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 4);
  BOK = MakeComponent<QPushButton>(Panel, "BOK");
  BCancel = MakeComponent<QPushButton>(Panel, "BCancel");
  BOK->setText(QStringLiteral("BOK"));
  BCancel->setText(QStringLiteral("BCancel"));

  auto* buttons = new QHBoxLayout(Panel);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(LTypedDate);
  buttons->addStretch();
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Calendar);
  layout->addWidget(Panel);
  setWindowTitle(QStringLiteral("CalendarWnd"));
}

void TCalendarWnd::ConnectEvents()
{
  connect(BOK, &QPushButton::clicked, this, &TCalendarWnd::BOKClick);
  connect(BCancel, &QPushButton::clicked, this, &TCalendarWnd::BCancelClick);
  // Enter on a day (or after typing a date into the calendar) takes it.
  connect(Calendar, &QCalendarWidget::activated, this, &TCalendarWnd::BOKClick);
  connect(Calendar, &QCalendarWidget::selectionChanged, this, &TCalendarWnd::CalendarSelectionChanged);
  connect(Calendar, &QCalendarWidget::clicked, this, &TCalendarWnd::CalendarClicked);
  if (auto* days = Calendar->findChild<QAbstractItemView*>()) days->installEventFilter(this);
  WatchCalendarYearBox(*Calendar);
}

TDateTime TCalendarWnd::GetDate() const
{
  return QDateToDateTime(Calendar->selectedDate());
}

void TCalendarWnd::SetDate(TDateTime value)
{
  Calendar->setSelectedDate(DateTimeToQDate(value));
}

bool TCalendarWnd::PickDateToEditField(TDateTime& date, QLineEdit* edit)
{
  SetDate(date);
  return ShowAndTake(date, edit, false);
}

bool TCalendarWnd::PickNewDateToEditField(TDateTime shown, TDateTime& date, QLineEdit* edit)
{
  SetDate(shown);
  return ShowAndTake(date, edit, true);
}

bool TCalendarWnd::ShowAndTake(TDateTime& date, QLineEdit* edit, bool pickNeeded)
{
  // The day set by the caller is no pick: only what the person does after it.
  FPicked = false;
  if (ShowModal() != mrOk || (pickNeeded && !FPicked)) return false;
  date = GetDate();
  edit->setText(FormatDateTime(TFormatSettings::Current().ShortDateFormat, date));
  return true;
}

void TCalendarWnd::CalendarSelectionChanged()
{
  FPicked = true;
}

// A click on the day already chosen changes no selection and is a pick too.
void TCalendarWnd::CalendarClicked()
{
  FPicked = true;
}

void TCalendarWnd::FormShow()
{
  // The keys go to the days: arrows move, digits type a date, Enter takes
  // it, Escape cancels.
  SetTyped(QString());
  Calendar->setFocus();
}

void TCalendarWnd::FormClose(TCloseAction& action)
{
  TBaseForm::FormClose(action);
  SetTyped(QString());
}

bool TCalendarWnd::eventFilter(QObject* watched, QEvent* event)
{
  // Escape first drops the date being typed: the days claim it then.
  if (event->type() == QEvent::ShortcutOverride && !FTyped.isEmpty() &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched == Calendar->findChild<QAbstractItemView*>()) {
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress || watched != Calendar->findChild<QAbstractItemView*>())
    return TBaseForm::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
  if (plain && text.size() == 1 && (text[0].isDigit() || (!FTyped.isEmpty() && QStringLiteral(".-/ ").contains(text[0])))) {
    if (FTyped.size() < 10) SetTyped(FTyped + text);
    return true;
  }
  if (FTyped.isEmpty()) return TBaseForm::eventFilter(watched, event);
  switch (key->key()) {
  case Qt::Key_Backspace:
    SetTyped(FTyped.chopped(1));
    return true;
  case Qt::Key_Escape:
    SetTyped(QString());
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    BOKClick();
    return true;
  default:
    // Any other key goes back to the days and drops what was typed.
    SetTyped(QString());
    return TBaseForm::eventFilter(watched, event);
  }
}

void TCalendarWnd::SetTyped(const QString& typed)
{
  FTyped = typed;
  LTypedDate->setText(typed);
}

// The typed date: a day alone in the month shown, a day and month in the year
// shown, else a whole date in the user's short date format. False, and the
// window stays, when the text is no date.
bool TCalendarWnd::TakeTyped()
{
  if (FTyped.isEmpty()) return true;
  const QString text = FTyped.trimmed();
  const bool dayOnly = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
  QDate typed;
  if (dayOnly) {
    typed = QDate(Calendar->yearShown(), Calendar->monthShown(), text.toInt());
  } else {
    const qsizetype parts = text.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts).size();
    TDateTime date = 0;
    if (TryStrToDate(text, date)) typed = DateTimeToQDate(date);
    if (parts == 2 && typed.isValid()) typed = QDate(Calendar->yearShown(), typed.month(), typed.day());
  }
  if (!typed.isValid()) {
    QApplication::beep();
    return false;
  }
  Calendar->setSelectedDate(typed);
  FPicked = true;
  SetTyped(QString());
  return true;
}

void TCalendarWnd::BOKClick()
{
  if (!TakeTyped()) return;
  SetModalResult(mrOk);
}

void TCalendarWnd::BCancelClick()
{
  SetModalResult(mrCancel);
}
