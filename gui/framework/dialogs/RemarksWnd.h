#pragma once
// TRemarksWnd: edits a remark in a dictionary memo frame with the saved
// texts of one category. Cancel takes back the changes to the saved texts
// made while the window was shown; after OK the window's user stores them
// with SaveDictionary. Cancel asks first when the remark or the saved texts
// changed (TAsksBeforeDropping); the saved text merely chosen in the list is
// no change. One instance is made at start-up and shown modally.
// Section [REMARKSWND].
#include "gui/framework/edit/DiscardAskingForm.h"

#include <QStringList>

#include <cstdint>

class QLabel;
class QPushButton;
class TDictionaryMemoFrame;

class TRemarksWnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TRemarksWnd(QWidget* parent = nullptr);

  // The remark, trimmed both ways.
  virtual void SetText(const QString& text);
  virtual QString GetText() const;
  // A number the window's user keeps with the window.
  virtual void SetOwnerValue(std::int32_t value);
  virtual std::int32_t GetOwnerValue() const;
  // The category of the saved texts offered.
  virtual void SetCategory(std::int32_t value);
  virtual std::int32_t GetCategory() const;
  virtual void SaveDictionary();
  virtual void LoadDictionary();
  QLabel* LSaved = nullptr;
  TDictionaryMemoFrame* DictFrame = nullptr;
  QPushButton* BCancel = nullptr;
  QPushButton* BOK = nullptr;

protected:
  void FormShow() override;
  bool WorkChanged() override;
  // Closing any way other than OK (Cancel, Escape, the close box) takes
  // back the changes to the saved texts.
  void FormClose(TCloseAction& action) override;

private:
  void CreateComponents();
  void ConnectEvents();
  void BOKClick();
  void BCancelClick();
  // The saved texts the list offers, in its order.
  QStringList SavedTexts() const;

  QStringList FSavedAtStart;
};
