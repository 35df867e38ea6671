#include "foundation/MessageBoxes.h"

#include "foundation/MyApplication.h"
#include "foundation/internal/ServiceSlot.h"
#include "foundation/ScreenCursor.h"
#include "foundation/internal/LangText.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

struct TButtonKind {
  int Id;
  const char* Key;  // in section "MSGBOX"
  QMessageBox::StandardButton Standard;
};

constexpr TButtonKind OkButton{IDOK, "OK", QMessageBox::Ok};
constexpr TButtonKind CancelButton{IDCANCEL, "Cancel", QMessageBox::Cancel};
constexpr TButtonKind AbortButton{IDABORT, "Abort", QMessageBox::Abort};
constexpr TButtonKind RetryButton{IDRETRY, "Retry", QMessageBox::Retry};
constexpr TButtonKind IgnoreButton{IDIGNORE, "Ignore", QMessageBox::Ignore};
constexpr TButtonKind YesButton{IDYES, "Yes", QMessageBox::Yes};
constexpr TButtonKind NoButton{IDNO, "No", QMessageBox::No};

// The buttons of a button set, in order, and the id Escape gives (0: Escape
// does nothing, as for boxes without a way to cancel).
struct TButtonSet {
  std::vector<TButtonKind> Buttons;
  int EscapeId;
};

TButtonSet ButtonSet(int flags)
{
  switch (flags & MB_BUTTONMASK) {
  case MB_OKCANCEL: return {{OkButton, CancelButton}, IDCANCEL};
  case MB_ABORTRETRYIGNORE: return {{AbortButton, RetryButton, IgnoreButton}, 0};
  case MB_YESNOCANCEL: return {{YesButton, NoButton, CancelButton}, IDCANCEL};
  case MB_YESNO: return {{YesButton, NoButton}, 0};
  case MB_RETRYCANCEL: return {{RetryButton, CancelButton}, IDCANCEL};
  default: return {{OkButton}, IDOK};
  }
}

QMessageBox::Icon BoxIcon(int flags)
{
  switch (flags & MB_ICONMASK) {
  case MB_ICONERROR: return QMessageBox::Critical;
  case MB_ICONQUESTION: return QMessageBox::Question;
  case MB_ICONWARNING: return QMessageBox::Warning;
  case MB_ICONINFORMATION: return QMessageBox::Information;
  default: return QMessageBox::NoIcon;
  }
}

// A box is at least as wide as its caption with the title bar's buttons
// beside it, so that a short question under a long caption does not cut the
// caption. The box lays itself out, so the room goes into its layout.
void KeepCaptionWhole(QMessageBox& box, const QString& caption)
{
  constexpr int TitleBarButtonsRoom = 140;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const int width = box.fontMetrics().horizontalAdvance(caption) + TitleBarButtonsRoom;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// A text taller than half the screen (a long list of entries, say) is laid
// out wider, as wide as a message box may grow, so that it fits the screen whole
// with the box's title and buttons; only one taller still scrolls in its
// box: every line of it is there, and the buttons stay in sight on a
// 1366x768 screen.
void ScrollTallText(QMessageBox& box)
{
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (grid == nullptr || label == nullptr) return;
  const QRect screen = box.screen() != nullptr ? box.screen()->availableGeometry() : QRect(0, 0, 1366, 768);
  int width = std::min(screen.width() * 3 / 5, 760);
  label->setWordWrap(true);
  int height = label->heightForWidth(width);
  if (height <= screen.height() / 2) return;
  // The room the title bar, the icon's margins and the buttons leave.
  const int limit = screen.height() - 200;
  // A message box never grows wider than its own limit (the screen's width
  // less 480, at most 1000; the whole width of a screen up to 1024): a
  // label set wider than the box would be cut at its right edge. The
  // icon's column and the margins take about 120 of it.
  const int boxLimit = screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, 1000);
  const int widest = std::min({screen.width() - 160, 1100, boxLimit - 120});
  while (height > limit && width < widest) {
    width = std::min(widest, width + 120);
    height = label->heightForWidth(width);
  }
  if (height <= limit) {
    label->setMinimumWidth(width);
    return;
  }
  const int at = grid->indexOf(label);
  if (at < 0) return;
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
  grid->removeWidget(label);
  // The text's closing paragraph (the question a Tak or Nie answers) stays
  // in sight under the part that scrolls, where it is short enough.
  auto* holder = new QWidget(&box);
  auto* parts = new QVBoxLayout(holder);
  parts->setContentsMargins(0, 0, 0, 0);
  // A blank line between them, as between the text's paragraphs.
  parts->setSpacing(label->fontMetrics().height());
  int areaHeight = limit;
  const QString text = label->text();
  QRegularExpressionMatchIterator breaks = QRegularExpression(QStringLiteral("(\\r?\\n){2,}")).globalMatch(text);
  QRegularExpressionMatch last;
  while (breaks.hasNext()) last = breaks.next();
  if (last.hasMatch() && last.capturedEnd() < text.size()) {
    auto* closing = new QLabel(text.mid(last.capturedEnd()), holder);
    closing->setObjectName(QStringLiteral("MessageClosing"));
    closing->setWordWrap(true);
    closing->setTextFormat(label->textFormat());
    closing->setMinimumWidth(width);
    const int closingHeight = closing->heightForWidth(width);
    if (closingHeight <= limit / 3) {
      label->setText(text.left(last.capturedStart()));
      areaHeight = limit - closingHeight - parts->spacing();
      parts->addWidget(closing);
    } else {
      delete closing;
    }
  }
  auto* area = new QScrollArea(holder);
  area->setObjectName(QStringLiteral("MessageScroll"));
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidgetResizable(true);
  label->setMinimumWidth(width);
  area->setWidget(label);
  area->setFixedSize(width + area->verticalScrollBar()->sizeHint().width(), areaHeight);
  parts->insertWidget(0, area);
  grid->addWidget(holder, row, column, rowSpan, columnSpan);
}

class TStandardMessageBoxService : public TMessageBoxService {
  // Shows the box, its buttons set, modally.
  static void Run(QMessageBox& box, const QString& caption)
  {
    KeepCaptionWhole(box, caption);
    ScrollTallText(box);
    // A box keeps its size: its title bar names its buttons, so window
    // managers offer neither maximise nor minimise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.exec();
  }

public:
  int Show(QWidget* owner, const QString& text, const QString& caption, int flags) override
  {
    QMessageBox box(BoxIcon(flags), caption, text, QMessageBox::NoButton, owner);
    const TButtonSet set = ButtonSet(flags);
    QAbstractButton* escape = nullptr;
    QPushButton* chosen = nullptr;
    // The first button is the default one, as in the platform's boxes,
    // unless the flags name another.
    const int defaultIndex = (flags & MB_DEFMASK) >> 8;
    int index = 0;
    for (const TButtonKind& kind : set.Buttons) {
      QPushButton* button = box.addButton(kind.Standard);
      const QString translated = LangText("MSGBOX", kind.Key);
      if (!translated.isEmpty()) button->setText(translated);
      if (kind.Id == set.EscapeId) escape = button;
      if (chosen == nullptr || index == defaultIndex) chosen = button;
      ++index;
    }
    box.setDefaultButton(chosen);
    box.setEscapeButton(escape);
    Run(box, caption);
    QAbstractButton* clicked = box.clickedButton();
    for (const TButtonKind& kind : set.Buttons)
      if (clicked != nullptr && box.standardButton(clicked) == kind.Standard) return kind.Id;
    return set.EscapeId != 0 ? set.EscapeId : IDCANCEL;
  }

  int ShowButtons(QWidget* owner, const QString& text, const QString& caption, const std::vector<TMsgButton>& buttons,
                  int escapeId, int flags) override
  {
    QMessageBox box(BoxIcon(flags), caption, text, QMessageBox::NoButton, owner);
    const std::size_t defaultIndex = static_cast<std::size_t>((flags & MB_DEFMASK) >> 8);
    std::vector<QPushButton*> added;
    for (const TMsgButton& button : buttons) {
      // The question's own roles keep the buttons in the order given.
      added.push_back(box.addButton(button.Caption, QMessageBox::ActionRole));
      if (button.Id == escapeId) box.setEscapeButton(added.back());
    }
    if (!added.empty()) box.setDefaultButton(added[defaultIndex < added.size() ? defaultIndex : 0]);
    Run(box, caption);
    for (std::size_t i = 0; i < added.size(); ++i)
      if (box.clickedButton() == added[i]) return buttons[i].Id;
    return escapeId;
  }
};

TServiceSlot<TMessageBoxService, TStandardMessageBoxService>& Slot()
{
  static TServiceSlot<TMessageBoxService, TStandardMessageBoxService> slot;
  return slot;
}

} // namespace

std::unique_ptr<TMessageBoxService> SetMessageBoxService(std::unique_ptr<TMessageBoxService> service)
{
  return Slot().Install(std::move(service));
}

TMessageBoxService& MessageBoxService()
{
  return Slot().Current();
}

int TMessageBoxService::ShowButtons(QWidget* owner, const QString& text, const QString& caption,
                                    const std::vector<TMsgButton>& buttons, int escapeId, int flags)
{
  const int set = buttons.size() >= 3 ? MB_YESNOCANCEL : buttons.size() == 2 ? MB_YESNO : MB_OK;
  const int answer = Show(owner, text, caption, (flags & ~MB_BUTTONMASK) | set);
  const int index = answer == IDYES || answer == IDOK ? 0 : answer == IDNO ? 1 : answer == IDCANCEL && set == MB_YESNOCANCEL ? 2 : -1;
  return index >= 0 && static_cast<std::size_t>(index) < buttons.size() ? buttons[static_cast<std::size_t>(index)].Id
                                                                         : escapeId;
}

namespace {

// Shows a box with the arrow cursor; the cursor that was there comes back
// however the box ends.
template <class TShow>
int WithArrowCursor(TShow show)
{
  const Qt::CursorShape saved = ScreenCursor();
  SetScreenCursor(Qt::ArrowCursor);
  struct TRestore {
    Qt::CursorShape Shape;
    ~TRestore() { SetScreenCursor(Shape); }
  } restore{saved};
  return show();
}

}  // namespace

int MsgBox(const QString& text, int flags)
{
  return WithArrowCursor(
      [&] { return MessageBoxService().Show(QApplication::activeWindow(), text, MyApp()->Title(), flags); });
}

int ButtonsMsg(const QString& text, const std::vector<TMsgButton>& buttons, int escapeId, int flags)
{
  return WithArrowCursor([&] {
    return MessageBoxService().ShowButtons(QApplication::activeWindow(), text, MyApp()->Title(), buttons, escapeId,
                                           flags);
  });
}

void ErrorMsg(const QString& text)
{
  MsgBox(text, MB_ICONERROR | MB_OK);
}

void WarnMsg(const QString& text)
{
  MsgBox(text, MB_ICONWARNING | MB_OK);
}

void NotifyMsg(const QString& text)
{
  MsgBox(text, MB_ICONINFORMATION | MB_OK);
}

bool ConfirmMsg(const QString& text)
{
  return MsgBox(text, MB_ICONQUESTION | MB_YESNO) == IDYES;
}

bool CautiousConfirmMsg(const QString& text)
{
  return MsgBox(text, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

bool KeepIncompleteMsg(const QString& text)
{
  return MsgBox(text, MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2) == IDYES;
}
