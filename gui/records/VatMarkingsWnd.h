#pragma once
// The special VAT markings of an entry's VAT record: a 13-bit set that
// tells, for the transaction kinds the VAT-7 declaration splits further,
// which article of the VAT act the entry falls under.
//
// TSpecialVatQualifications_v17Frame shows the set in five scrolled groups:
// three check boxes (bits 1, 2, 4), one choice of two (bits 8 and 16) and
// one choice of eight (bits 32 to 4096). A fresh frame holds 48, the VAT
// record's default. Setting a value sets each check box to its bit and
// checks, in each choice, the radio of the lowest bit set; a choice whose
// bits are all clear keeps what it showed.
//
// TSpecialVatQualifications_v17Wnd is the modal dialog around the frame,
// made once and reused; the caller reads GetMarkings after OK.
// Escape, its cancel button and the close box ask before they drop what
// was changed in it since it was shown (TAsksBeforeDropping).
#include "foundation/BaseForm.h"
#include "gui/framework/edit/DiscardAskingForm.h"

#include <QScrollArea>

#include <array>
#include <utility>
#include <vector>
#include <cstdint>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QVBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;

class TSpecialVatQualifications_v17Frame : public QScrollArea {
  Q_OBJECT
public:
  explicit TSpecialVatQualifications_v17Frame(QWidget* parent = nullptr);

  virtual std::uint32_t GetMarkings() const;
  virtual void SetMarkings(std::uint16_t value);
  // Moves the check boxes' and radios' captions (long article texts) into
  // the word-wrapped labels beside them, which click their button.
  void WrapCaptions();

  QLabel* LKrajGroup = nullptr;
  QCheckBox* CBKrajArt129 = nullptr;
  QLabel* LZagranicaGroup = nullptr;
  QCheckBox* CBZagranicaArt100 = nullptr;
  QLabel* LImportUslugGroup = nullptr;
  QCheckBox* CImportUslugArt28B = nullptr;
  QLabel* LNabycieGroup = nullptr;
  QRadioButton* RBNabyciePodatnikNabywcaArt17Ust1Pkt5 = nullptr;
  QRadioButton* RBNabyciePodatnikNabywcaArt17Ust1Pkt78 = nullptr;
  QLabel* LInneGroup = nullptr;
  QRadioButton* RBSpisZNaturyArt14 = nullptr;
  QRadioButton* RBZwrotKasyArt111 = nullptr;
  QRadioButton* RBSrTransportuArt103 = nullptr;
  QRadioButton* RBPaliwaArt103 = nullptr;
  QRadioButton* RBKorektaNabycieST = nullptr;
  QRadioButton* RBKorektaNabyciePozostale = nullptr;
  QRadioButton* RBKorektaArt89BUst1 = nullptr;
  QRadioButton* RBKorektaArt89BUst4 = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // A button of the frame on its own row, its caption in a label beside it.
  void AddChoice(QAbstractButton* button, QVBoxLayout* layout);
  std::vector<std::pair<QAbstractButton*, QLabel*>> FCaptions;
  // Each choice is one exclusive group.
  QButtonGroup* FBuyerTaxedGroup = nullptr;
  QButtonGroup* FOtherGroup = nullptr;
  // The "Inne" radios in the order of their bits, 32 to 4096.
  std::array<QRadioButton*, 8> FOtherRadios{};
};

class TSpecialVatQualifications_v17Wnd : public TAsksBeforeDropping<TBaseForm> {
  Q_OBJECT
public:
  explicit TSpecialVatQualifications_v17Wnd(QWidget* parent = nullptr);

  virtual std::uint32_t GetMarkings() const;
  virtual void SetMarkings(std::uint16_t value);

  void BOKClick();
  void BCancelClick();
  Q_INVOKABLE void OnShellLoaded() override;

  TSpecialVatQualifications_v17Frame* SpecialVatQualifications_v17Frame = nullptr;
  QWidget* Panel1 = nullptr;
  QPushButton* BOK = nullptr;
  QPushButton* BCancel = nullptr;

protected:
  void FormShow() override;
};
