#include "gui/ledger/PayrollRebookWnd.h"

#include "foundation/GuiTalvero.h"
#include "foundation/Mnemonics.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The width the question is laid out in at 96 dpi, and the most of the
// small screen's height the window takes.
constexpr int QuestionWidth = 820;
constexpr int MostHeight = 700;

}  // namespace

TPayrollRebookWnd::TPayrollRebookWnd(QWidget* parent)
  : TBaseForm(parent)
{
  auto* body = new QWidget();
  body->setObjectName(QStringLiteral("WQuestion"));
  FBody = new QVBoxLayout(body);
  FBody->setContentsMargins(4, 4, 4, 4);
  SBQuestion = MakeComponent<QScrollArea>(this, "SBQuestion");
  SBQuestion->setWidgetResizable(true);
  SBQuestion->setFrameShape(QFrame::NoFrame);
  SBQuestion->setWidget(body);
  SBQuestion->setFocusPolicy(Qt::NoFocus);

  BReplace = MakeComponent<QPushButton>(this, "BReplace");
  BYes = MakeComponent<QPushButton>(this, "BYes");
  BNo = MakeComponent<QPushButton>(this, "BNo");
  BNo->setDefault(true);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BReplace);
  buttons->addWidget(BYes);
  buttons->addWidget(BNo);
  FNote = new QLabel();
  FNote->setObjectName(QStringLiteral("LReplaceNote"));
  FNote->setTextFormat(Qt::PlainText);
  FNote->setWordWrap(true);
  FNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FNote->setContentsMargins(4, 4, 4, 4);
  FNote->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SBQuestion, 1);
  layout->addWidget(FNote);
  layout->addLayout(buttons);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  connect(BReplace, &QPushButton::clicked, this, [this] { SetModalResult(RebookReplace); });
  connect(BYes, &QPushButton::clicked, this, [this] { SetModalResult(mrYes); });
  connect(BNo, &QPushButton::clicked, this, [this] { SetModalResult(mrNo); });
  InitForm();
  if (IsGUITalveroLoaded()) VRT_UpdateMe(this);
  UpdateReplace();
}

void TPayrollRebookWnd::AddText(const QString& text)
{
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FBody->addWidget(label);
  FLines << text;
}

void TPayrollRebookWnd::AddEntry(const QString& line, bool ticked, bool tickable)
{
  auto* box = new QCheckBox(QString(line).replace(QLatin1Char('&'), QStringLiteral("&&")));
  box->setObjectName(QStringLiteral("CBEntry%1").arg(FBoxes.size() + 1));
  // An entry's text is no command: no letter of its date is underlined.
  KeepWithoutMnemonic(box);
  box->setChecked(ticked && tickable);
  box->setEnabled(tickable);
  FBody->addWidget(box);
  connect(box, &QCheckBox::toggled, this, &TPayrollRebookWnd::UpdateReplace);
  // The tab order runs down the entries, then to the buttons.
  if (!FBoxes.empty())
    setTabOrder(FBoxes.back(), box);
  setTabOrder(box, BReplace);
  setTabOrder(BReplace, BYes);
  setTabOrder(BYes, BNo);
  FBoxes.push_back(box);
  FLines << line;
  UpdateReplace();
}

void TPayrollRebookWnd::SetReplaceNote(std::function<QString(const std::vector<bool>&)> note)
{
  FNoteText = std::move(note);
  FNote->setVisible(static_cast<bool>(FNoteText));
  UpdateReplace();
}

void TPayrollRebookWnd::Prepare()
{
  FBody->addStretch(1);
  const double scale = logicalDpiX() / 96.0;
  const int width = static_cast<int>(QuestionWidth * scale);
  QWidget* body = SBQuestion->widget();
  body->setMinimumWidth(std::max(width, body->minimumSizeHint().width()));
  body->adjustSize();
  const int bodyHeight = body->heightForWidth(body->minimumWidth()) > 0 ? body->heightForWidth(body->minimumWidth())
                                                                        : body->sizeHint().height();
  int most = static_cast<int>(MostHeight * scale);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    most = std::min(most, screen->availableGeometry().height() - static_cast<int>(60 * scale));
  int chrome = BNo->sizeHint().height() + static_cast<int>(40 * scale);
  // The note takes the width of the question, wrapped. Unticking adds to
  // it at most a heading and a line an entry: room is kept for them, so
  // that the question does not shrink into a scroll as the user ticks.
  if (FNoteText) {
    FNote->setMinimumWidth(width);
    const QString note = FNote->text();
    FNote->setText(note + QString(QLatin1Char('\n')).repeated(static_cast<qsizetype>(FBoxes.size()) + 2));
    chrome += FNote->heightForWidth(width) + static_cast<int>(10 * scale);
    FNote->setText(note);
  }
  const int height = std::min(bodyHeight + chrome, most);
  // Room for the scroll bar whether or not it shows (a note growing with
  // the ticks may bring it): the question never scrolls sideways.
  const int scrollBar = SBQuestion->verticalScrollBar()->sizeHint().width();
  resize(std::min(body->minimumWidth() + scrollBar + static_cast<int>(30 * scale), static_cast<int>(1300 * scale)),
         height);
}

void TPayrollRebookWnd::SetYesDefault()
{
  BNo->setDefault(false);
  BYes->setDefault(true);
}

std::vector<bool> TPayrollRebookWnd::Ticks() const
{
  std::vector<bool> ticks;
  for (const QCheckBox* box : FBoxes) ticks.push_back(box->isEnabled() && box->isChecked());
  return ticks;
}

QString TPayrollRebookWnd::Text() const
{
  return FLines.join(QLatin1Char('\n'));
}

QString TPayrollRebookWnd::ReplaceNote() const
{
  return FNoteText ? FNote->text() : QString();
}

void TPayrollRebookWnd::FormShow()
{
  CenterOnDesktop();
  (BYes->isDefault() ? BYes : BNo)->setFocus();
}

void TPayrollRebookWnd::UpdateReplace()
{
  const std::vector<bool> ticks = Ticks();
  BReplace->setEnabled(std::find(ticks.begin(), ticks.end(), true) != ticks.end());
  if (FNoteText) FNote->setText(FNoteText(ticks));
}
