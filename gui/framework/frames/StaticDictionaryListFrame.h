#pragma once
// TStaticDictionaryListFrame: one combo box listing options given in code as
// (number, caption) pairs; a derived frame adds them in FillOptions and ends
// its constructor with Reload(false), since a base class cannot reach a
// derived class's code while it is being built. The frame owns its options;
// a reload drops them. Choosing an option calls OnChange, which stays silent
// while the list is rebuilt. The combo box takes the focus given to the
// frame. Nothing here throws.
#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;

class TStaticDictionaryListFrame : public QFrame {
  Q_OBJECT
public:
  struct TOption {
    std::int32_t Id = 0;
    QString Caption;
  };
  using TChangeEvent = std::function<void(TStaticDictionaryListFrame* sender)>;

  explicit TStaticDictionaryListFrame(QWidget* parent = nullptr);
  ~TStaticDictionaryListFrame() override;

  // The combo box and the frame take the value.
  virtual void SetEnabled(bool value);
  // 0 when nothing or the empty entry is chosen.
  virtual std::int32_t GetSelectedId() const;
  // Chooses the first option with the id; without one, the empty entry when
  // the list has it, else nothing.
  virtual void SetSelectedId(std::int32_t id);
  virtual void FillOptions() = 0;
  virtual void AddOption(std::int32_t id, const QString& caption);
  // Renames the empty entry, when the list has one.
  virtual void SetEmptyCaption(const QString& text);
  // Rebuilds the list without telling OnChange; with keepSelection the index
  // chosen before stays chosen while the new list is long enough.
  virtual void Reload(bool keepSelection);

  QComboBox* CBDictionary = nullptr;
  TChangeEvent OnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;

  std::vector<std::unique_ptr<TOption>> FOptions;
  bool FHasEmptyEntry = false;
  QString FEmptyCaption;
  bool FReloading = false;

private:
  void CBDictionarySelect();
  void FrameEnter();
  const TOption* OptionAt(int index) const;
};
