#pragma once
// TRecordBaseWnd: what the company's register windows (fixed assets,
// equipment) share. Each edits one stored record in memory: "Zapisz" stores
// it and writes the company's data file; any other way out asks whether to
// discard the changes (TAsksBeforeDropping), and No keeps the window. A window made with
// AskWhenChanged asks only when the record differs from what was loaded or
// last saved; the others ask even when nothing changed.
// The outputs (print, preview, PDF) check the paper first, so a paper
// smaller than A4 stops them before anything is stored; an output that
// stores the record first writes the data file too and tells the user the
// changes are now saved. A record unchanged since it was loaded or last
// saved is neither stored nor written again, and nothing is said. The texts "PaperA4", "DiscardPrompt" and
// "SavedBeforeOutput" come from the section the derived window names.
#include "gui/framework/edit/ContentMark.h"
#include "gui/framework/edit/DiscardAskingForm.h"
#include "gui/framework/edit/ObjectBaseWnd.h"

class TRecordBaseWnd : public TAsksBeforeDropping<TObjectBaseWndEx> {
  Q_OBJECT
public:
  enum TDiscardQuestion { AskAlways, AskWhenChanged };
  TRecordBaseWnd(QWidget* parent, const char* messagesSection, TDiscardQuestion discardQuestion = AskAlways);

  void SetMode(int mode) override;
  void Print(bool saveFirst, bool reload) override;
  void Preview(bool saveFirst, bool reload) override;
  void ExportPdf(bool saveFirst, bool reload, bool asGraphics, bool sign, bool forEmail) override;

protected:
  void FormCloseQuery(bool& canClose) override;
  // Whether leaving without saving must ask first.
  bool WorkChanged() override;
  QString DropQuestion() const override { return RecordMessage("DiscardPrompt"); }
  QString RecordMessage(const char* key) const;
  // The paper message when the printer's paper is smaller than A4; false then.
  bool CheckPaper();
  // Stores the record for an output, writes the data file and tells the
  // user, when it changed since it was loaded or last saved; false when the
  // store refused.
  bool SaveForOutput();

private:
  const char* FMessagesSection;
  TDiscardQuestion FDiscardQuestion;
  TContentMark FSaved;  // the record as loaded or last saved
};
