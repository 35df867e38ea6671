#pragma once
// TCustomMessageWndBase: base of the message-style windows: an icon at the
// top left, a word-wrapped message beside it and a row of buttons at the
// bottom. The window sizes its height to its message whenever it is resized
// or its message or icon changes; derived windows put their buttons on
// ButtonsPanel and set the width.
//
// The icon is one of the system's standard icons, chosen by its platform id
// (IDI_ERROR ... IDI_INFORMATION below), drawn from the current style.
#include "foundation/BaseForm.h"

#include <QString>

class QLabel;
class QWidget;

inline constexpr quint16 IDI_APPLICATION = 32512;
inline constexpr quint16 IDI_ERROR = 32513;
inline constexpr quint16 IDI_QUESTION = 32514;
inline constexpr quint16 IDI_WARNING = 32515;
inline constexpr quint16 IDI_INFORMATION = 32516;

class TCustomMessageWndBase : public TBaseForm {
  Q_OBJECT
public:
  explicit TCustomMessageWndBase(QWidget* parent = nullptr);

  const QString& Message() const { return FMessage; }
  quint16 IconResID() const { return FIconResID; }

  // Stores the text, shows it and lays the window out again.
  virtual void SetMessage(const QString& text);
  // Stores the id, shows that system icon (none for an unknown id) and lays
  // the window out again.
  virtual void SetIconResID(quint16 id);

  QLabel* IconImage = nullptr;
  QWidget* MessagePanel = nullptr;
  QLabel* MessageLabel = nullptr;
  QWidget* ButtonsPanel = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override;
  // The window's own resize handler, run after the layout; empty here.
  virtual void FormResize();

private:
  void CreateComponents();
  void Resize();

  QString FMessage;
  quint16 FIconResID = 0;
  bool FLayingOut = false;
};
