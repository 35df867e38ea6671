#pragma once
// The choices an option window showed when an opening began, to put back
// when the user drops the opening: its line edits' texts, the ticks of its
// check boxes and radio buttons, the choices of its combo boxes and the
// values of its spin boxes (the window's own controls, not those of a
// dialog it owns). Controls deleted meanwhile are passed over. Nothing here
// throws.
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <vector>

class TOpeningChoices {
public:
  // What the window's controls show now.
  void Take(const QWidget* window);
  // The controls show what they showed when taken; their change handlers
  // run as for the user's own change.
  void PutBack() const;

private:
  struct TChoice {
    QPointer<QWidget> Control;
    QVariant Value;
  };
  std::vector<TChoice> FChoices;
};
