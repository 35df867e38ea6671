#pragma once
// TSeqNoModeFrame: the document-numbering mode of the documents settings
// page, 0 (leave numbers to the user), 1 (remind the last number) or 2
// (number automatically), chosen in one combo box whose item texts come from
// section [SEQNOMODEFRAME]. Choosing calls OnChange. Nothing here throws.
#include <QFrame>

#include <functional>

class QComboBox;

class TSeqNoModeFrame : public QFrame {
  Q_OBJECT
public:
  using TChangeEvent = std::function<void(TSeqNoModeFrame* sender)>;

  explicit TSeqNoModeFrame(QWidget* parent = nullptr);

  // 0 also when nothing is chosen.
  virtual int GetMode() const;
  // A mode other than 0, 1 and 2 changes nothing.
  virtual void SetMode(int mode);

  QComboBox* CBSeqNoMode = nullptr;
  TChangeEvent OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  void CBSeqNoModeSelect();
  void FrameEnter();
};
