#pragma once
// The payroll booking's question about a month the book holds already is a
// window of its own (TPayrollRebookWnd), with the entries "Zastąp" takes
// out ticked. While one of these objects lives, that window, shown
// modally, is read and answered as the scripted message boxes answer a
// question: its text, title and buttons go among the boxes' calls (No the
// default button, MB_DEFBUTTON3, or Yes, MB_DEFBUTTON2; Escape No), the answer is taken from the boxes' queued answers
// (ReplaceBookedAnswer, IDYES, IDNO) and given by a click on its button, or
// with PressReturn / PressEscape by that key on the focused control. Before
// it answers, the next queued tick action (if any) ticks or unticks
// entries (and may answer it itself, by a key). What the window showed is
// kept in Asked. Every other window
// goes to the modal-run service installed before.
#include "gui/framework/windows/ModalRun.h"
#include "gui/ledger/BookItemsBookings.h"
#include "gui/ledger/PayrollRebookWnd.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowKit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace TestSupport {

class TRebookQuestionAnswers {
public:
  // One question as it was shown: its entry lines, which were ticked at
  // first, which could be ticked, whether "Zastąp" could be pressed, and
  // its note on "Zastąp" at first and as it was answered.
  struct TAsked {
    QStringList Entries;
    std::vector<bool> Ticked;
    std::vector<bool> Tickable;
    bool ReplaceEnabled = false;
    QString Note;
    QString AnsweredNote;
  };

  explicit TRebookQuestionAnswers(TScriptedMessageBoxes& boxes) : FBoxes(boxes)
  {
    FPrevious = SetModalRunService(std::make_unique<TService>(*this));
  }
  ~TRebookQuestionAnswers() { SetModalRunService(std::move(FPrevious)); }
  TRebookQuestionAnswers(const TRebookQuestionAnswers&) = delete;
  TRebookQuestionAnswers& operator=(const TRebookQuestionAnswers&) = delete;

  std::deque<std::function<void(TPayrollRebookWnd&)>> Ticking;
  std::vector<TAsked> Asked;
  // The name to save the next window's picture under; empty: none.
  QString Shot;

private:
  class TService : public TModalRunService {
  public:
    explicit TService(TRebookQuestionAnswers& owner) : FOwner(owner) {}
    int Run(TBaseForm& form) override
    {
      auto* question = dynamic_cast<TPayrollRebookWnd*>(&form);
      if (question == nullptr) return FOwner.FPrevious->Run(form);
      return FOwner.Answer(*question);
    }

  private:
    TRebookQuestionAnswers& FOwner;
  };

  int Answer(TPayrollRebookWnd& question)
  {
    question.setResult(mrNone);
    question.show();
    TAsked asked;
    for (const QCheckBox* box : question.EntryBoxes()) {
      asked.Entries << QString(box->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
      asked.Ticked.push_back(box->isChecked());
      asked.Tickable.push_back(box->isEnabled());
    }
    asked.ReplaceEnabled = question.BReplace->isEnabled();
    asked.Note = question.ReplaceNote();
    Asked.push_back(asked);
    // "Nie" the default button, or "Tak" where the question makes it so.
    const int defaultButton = question.BYes->isDefault() ? MB_DEFBUTTON2 : MB_DEFBUTTON3;
    FBoxes.Calls.push_back({question.Text(), question.windowTitle(), MB_ICONQUESTION | defaultButton,
                            Qt::ArrowCursor, QStringList{QString(question.BReplace->text()).remove(QLatin1Char('&')),
                                                         QString(question.BYes->text()).remove(QLatin1Char('&')),
                                                         QString(question.BNo->text()).remove(QLatin1Char('&'))},
                            IDNO});
    if (!Shot.isEmpty()) {
      WindowKit::SaveScreenshot(question, Shot);
      WindowKit::ExpectNoCutText(question);
      WindowKit::ExpectFitsSmallScreen(question);
      Shot.clear();
    }
    if (!Ticking.empty()) {
      const auto tick = std::move(Ticking.front());
      Ticking.pop_front();
      tick(question);
    }
    if (!question.isVisible()) {
      // The tick action answered it (a key of its own).
    } else if (!FBoxes.Answers.empty()) {
      const int answer = FBoxes.Answers.front();
      FBoxes.Answers.pop_front();
      QPushButton* button = answer == ReplaceBookedAnswer ? question.BReplace
                            : answer == IDYES             ? question.BYes
                                                          : question.BNo;
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (FBoxes.PressReturn || FBoxes.PressEscape) {
      QWidget* focus = question.focusWidget();
      QTest::keyClick(focus != nullptr ? focus : &question, FBoxes.PressEscape ? Qt::Key_Escape : Qt::Key_Return);
    } else {
      QTest::mouseClick(FBoxes.DefaultAnswer == IDYES ? question.BYes : question.BNo, Qt::LeftButton);
    }
    Asked.back().AnsweredNote = question.ReplaceNote();
    const int result = question.isVisible() ? mrCancel : question.result();
    question.hide();
    return result;
  }

  TScriptedMessageBoxes& FBoxes;
  std::unique_ptr<TModalRunService> FPrevious;
};

}  // namespace TestSupport
