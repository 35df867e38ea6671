/*
 * Asks for one month out of a list given by the owner, with a note below it that can follow the
 * month chosen. FMonths runs parallel to the combo's items, so an index in one is an index in the
 * other. The window can be lent to another question by SetQuestion and gets its own texts back
 * when that is called with an empty label. The note's height is fitted when the window is shown
 * and whenever the note changes while it is visible.
 */
#include "gui/records/RecalculateDepreciationWnd.h"

#include "foundation/GuiTalvero.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRecalculateDepreciationWnd::TRecalculateDepreciationWnd(QWidget* parent)
  : TAsksBeforeDropping(parent)
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  LMonth = MakeComponent<QLabel>(this, "LMonth");
  CBMonth = MakeComponent<QComboBox>(this, "CBMonth");
  // The months come from the owner, each with its year.
  CBMonth->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  CBMonth->setMinimumWidth(140);
  LMonth->setBuddy(CBMonth);
  LImprovement = MakeComponent<QLabel>(this, "LImprovement");
  LImprovement->setWordWrap(true);
  // Its lines start under the month, whatever height the dialog gives it.
  LImprovement->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // This also sets the maximum width, which FitNote uses to measure the wrapped text.
  LImprovement->setFixedWidth(380);
  BNext = MakeComponent<QPushButton>(this, "BNext");
  BNext->setDefault(true);
  BCancel = MakeComponent<QPushButton>(this, "BCancel");

  auto* month = new QHBoxLayout();
  month->addWidget(LMonth);
  month->addWidget(CBMonth, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(BNext);
  buttons->addWidget(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(month);
  layout->addWidget(LImprovement);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The dialog keeps to the size its layout asks for, so it follows the note's height and the user
  // cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(CBMonth, BNext);
  setTabOrder(BNext, BCancel);

  connect(CBMonth, &QComboBox::currentIndexChanged, this, [this] { CBMonthChange(); });
  connect(BNext, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(BCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  InitForm();
}

// Gives 0, which is no month, when nothing is chosen; GetFirstYear does the same.
int TRecalculateDepreciationWnd::GetFirstMonth() const
{
  const int index = CBMonth->currentIndex();
  return index < 0 || index >= static_cast<int>(FMonths.size()) ? 0 : static_cast<int>(FMonths[index].Month);
}

int TRecalculateDepreciationWnd::GetFirstYear() const
{
  const int index = CBMonth->currentIndex();
  return index < 0 || index >= static_cast<int>(FMonths.size()) ? 0 : static_cast<int>(FMonths[index].Year);
}

void TRecalculateDepreciationWnd::SetMonths(const std::vector<Zkdataspace::TPlanMonth>& months,
                                            Zkdataspace::TPlanMonth proposed)
{
  // Stored before the combo is filled: the first item added becomes the current one and runs
  // CBMonthChange, which looks its month up here.
  FMonths = months;
  CBMonth->clear();
  int chosen = 0;
  for (const Zkdataspace::TPlanMonth& month : months) {
    // The count before the item is added is the index it will get: with January to March listed
    // and March proposed, `chosen` is 2. A proposed month not in the list leaves the first one
    // chosen.
    if (month.Year == proposed.Year && month.Month == proposed.Month) chosen = CBMonth->count();
    CBMonth->addItem(VRT_GetListItemW2("NUMBERS", "Months", month.Month - 1) + u' ' + QString::number(month.Year));
  }
  CBMonth->setCurrentIndex(months.empty() ? -1 : chosen);
}

void TRecalculateDepreciationWnd::SetImprovementNoteShown(bool shown)
{
  LImprovement->setVisible(shown);
}

void TRecalculateDepreciationWnd::SetQuestion(const QString& title, const QString& label, const QString& note)
{
  if (label.isEmpty()) {
    // Dropped even when the window has its own texts, or the next change of month would write over
    // its note.
    FMonthNote = nullptr;
    if (!FAsksOther) return;
    setWindowTitle(FOwnTitle);
    LMonth->setText(FOwnLabel);
    LImprovement->setText(FOwnNote);
    FAsksOther = false;
    return;
  }
  // The own texts are saved only on the first of several questions in a row; saving again would
  // keep the previous question's texts as the window's own.
  if (!FAsksOther) {
    FOwnTitle = windowTitle();
    FOwnLabel = LMonth->text();
    FOwnNote = LImprovement->text();
    FAsksOther = true;
  }
  setWindowTitle(title);
  LMonth->setText(label);
  LImprovement->setText(note);
  LImprovement->setVisible(true);
}

void TRecalculateDepreciationWnd::SetMonthNote(std::function<QString(Zkdataspace::TPlanMonth)> note)
{
  FMonthNote = std::move(note);
  // Shows the note for the month already chosen, without waiting for a change.
  CBMonthChange();
}

void TRecalculateDepreciationWnd::CBMonthChange()
{
  const int index = CBMonth->currentIndex();
  if (!FMonthNote || index < 0 || index >= static_cast<int>(FMonths.size())) return;
  LImprovement->setText(FMonthNote(FMonths[index]));
  LImprovement->setVisible(true);
  // Before the window is shown FormShow does the fitting.
  if (isVisible()) FitNote();
}

void TRecalculateDepreciationWnd::FitNote()
{
  // A fixed size dialog does not ask a wrapped label for its height: the
  // note takes the height of its own lines, no more (a longer note shown
  // before leaves no blank band above a shorter one).
  const int height = LImprovement->heightForWidth(LImprovement->maximumWidth());
  LImprovement->setMinimumHeight(height);
  LImprovement->setMaximumHeight(height);
  // The layout learns of the new heights at once, not at its next turn.
  if (layout() != nullptr) {
    layout()->invalidate();
    layout()->activate();
  }
  adjustSize();
}

void TRecalculateDepreciationWnd::FormShow()
{
  // The note's lines, as its text came with the language texts.
  FitNote();
  // Centred after the fitting, which may change the window's size.
  CenterOnDesktop();
  CBMonth->setFocus();
}
