#pragma once
// TSeqNoFrame: the number field of the receipt editors. A stored document
// shows its own number; a new one (or a stored one shown under another kind)
// gets the number the settings' numbering mode proposes: nothing (mode 0),
// the last number of the kind as a grey reminder (mode 1), or the next
// number of the kind's template (mode 2). What the user types turns navy
// and stays: a change of the issue date or the kind proposes no number over
// it. Store errors of the proposal pass to the caller.
#include <QFrame>

#include <cstdint>

class QLineEdit;

namespace Zkdataspace {
class TBasicDocument;
}

class TSeqNoFrame : public QFrame {
  Q_OBJECT
public:
  explicit TSeqNoFrame(QWidget* parent = nullptr);

  // The typed number, trimmed.
  virtual QString GetSeqNo() const;
  virtual void InitFrame() {}
  // Kind 0, or the document's own kind, shows a stored document's number;
  // any other case proposes one for the document's kind.
  virtual void ShowSeqNo(const Zkdataspace::TBasicDocument& document, std::uint32_t kind);
  // ShowSeqNo after a change of the document's issue date or kind, unless
  // the field holds a number the user typed since it was last shown.
  void RefreshSeqNo(const Zkdataspace::TBasicDocument& document, std::uint32_t kind);

  QLineEdit* ESerialNo = nullptr;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  void ESerialNoChange();
  void FrameEnter();
  void SetText(const QString& text, const QColor& color);

  bool FUpdating = false;
  // The user typed in the field since the frame last filled it.
  bool FTyped = false;
};
