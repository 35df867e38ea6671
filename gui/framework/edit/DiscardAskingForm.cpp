#include "gui/framework/edit/DiscardAskingForm.h"

#include <QShowEvent>

TDiscardAskingForm::TDiscardAskingForm(QWidget* parent)
  : TBaseForm(parent)
{
  InitForm();
}

void TDiscardAskingForm::done(int result)
{
  // done may be reached again from inside the question (another close
  // request while it is open): the outer closing's result is kept.
  const int outer = FClosingResult;
  FClosingResult = result;
  TBaseForm::done(result);
  FClosingResult = outer;
}

bool TDiscardAskingForm::WorkChanged() const
{
  return FStart.ShownChanged(this);
}

void TDiscardAskingForm::TakeStart()
{
  FStart.TakeShown(this);
}

void TDiscardAskingForm::FormCloseQuery(bool& canClose)
{
  TBaseForm::FormCloseQuery(canClose);
  if (canClose && FClosingResult != mrOk) canClose = MayDropChanges(WorkChanged());
}

void TDiscardAskingForm::showEvent(QShowEvent* event)
{
  // The base runs FormShow; a window brought back from the task bar
  // (a spontaneous show) keeps its start.
  TBaseForm::showEvent(event);
  if (!event->spontaneous()) TakeStart();
}
