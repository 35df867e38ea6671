// The embedded object edit window base over a test document with lines:
// Cancel puts the copy taken at the start back (sub-objects included), OK
// keeps the changes only with valid input, a copy never lands on another
// object, and the outputs store the controls or not as they should.
#include "gui/framework/edit/EmbeddedObjectBaseWnd.h"

#include "gui/framework/edit/DocumentPrinting.h"
#include "tests/datacore/TestLists.h"
#include "tests/foundation/WindowTestSupport.h"
#include "tests/support/ModalRuns.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Edits the document's title; an empty title is refused.
class TDocumentWnd : public TEmbeddedObjectBaseWnd {
public:
  TDocumentWnd()
  {
    ETitle = MakeComponent<QLineEdit>(this, "ETitle");
    (new QVBoxLayout(this))->addWidget(ETitle);
    InitForm();
  }
  void ObjectToControls(bool firstShow) override
  {
    FirstShows.push_back(firstShow);
    ETitle->setText(QString(Document()->Title));
  }
  bool ControlsToObject(bool validate) override
  {
    if (validate && ETitle->text().isEmpty()) {
      ErrorMsg(QStringLiteral("no title"));
      return false;
    }
    Document()->Title = ETitle->text();
    return true;
  }
  void MakePrintScript(QStringList& lines) override { lines << QString(Document()->Title); }
  TTestDocument* Document() const { return static_cast<TTestDocument*>(FSourceObject); }

  QLineEdit* ETitle = nullptr;
  std::vector<bool> FirstShows;
};

// Printing that writes down what it was given.
class TRecordingPrinting : public TDocumentPrinting {
public:
  bool IsAvailable() const override { return true; }
  bool CanWritePdf() const override { return Pdf; }
  bool PrintDocument(const QStringList& markup, bool, int, int, TBaseForm*) override
  {
    Printed << markup;
    return true;
  }
  int PreviewDocument(const QStringList& markup, bool, TBaseForm*, bool, TBaseForm*) override
  {
    Previewed << markup;
    return PreviewAnswer;
  }
  bool SaveDocumentToPDF(const QStringList& markup, const QString& fileName, TPDFParams& params, bool) override
  {
    Saved << markup;
    EXPECT_TRUE(fileName.isEmpty());
    EXPECT_TRUE(params.AskForPath);
    params.UsersPath = QStringLiteral("/tmp/chosen.pdf");
    return true;
  }
  void InitPDFParamsFromPrinter(TPDFParams&) override {}
  void SignPDF(const TPDFSignatureParams&) override {}
  bool AskSignature(TBaseForm*, TSignatureChoice&) override { return false; }
  bool AskCertificatePassword(TBaseForm*, QString&) override { return false; }
  void OpenFile(const QString& path) override { Opened << path; }

  bool Pdf = true;
  int PreviewAnswer = mrNone;
  QStringList Printed, Previewed, Saved, Opened;
};

class EmbeddedObjectBaseWndTest : public testing::Test {
protected:
  void SetUp() override
  {
    InstallTestListFactory();
    Document.Id = 7;
    Document.Title = QStringLiteral("Faktura");
    AddLines(*Document.Lines, {"a", "b"});
    Line(0)->Id = 101;
    Line(1)->Id = 102;
  }
  TTestLine* Line(int index) const { return static_cast<TTestLine*>(Document.Lines->GetItem(index)); }
  // Title, id and every line with its id and flags.
  static QStringList State(const TTestDocument& document)
  {
    QStringList state{QStringLiteral("%1:%2").arg(document.Id).arg(QString(document.Title))};
    for (int i = 0; i < document.Lines->GetCount(); ++i) {
      const auto* line = static_cast<const TTestLine*>(document.Lines->GetItem(i));
      state << QStringLiteral("%1:%2:%3%4")
                   .arg(line->Id)
                   .arg(QString(line->Name))
                   .arg(line->Inserted ? "I" : "")
                   .arg(line->Deleted ? "D" : "");
    }
    return state;
  }

  WindowTest::TBuiltinTexts Texts;
  TestSupport::TScriptedMessageBoxes Boxes;
  TestSupport::TScriptedModalRuns Runs;
  TTestDocument Document;
  TDocumentWnd Wnd;
};

TEST_F(EmbeddedObjectBaseWndTest, CancelRestoresTheSourceExactlyWithItsLines)
{
  // A line deleted before editing began stays deleted (and stays in the
  // list, so that storing the document deletes it).
  Document.Lines->AddNewItem()->Name = QStringLiteral("gone");
  Line(2)->Id = 103;
  Line(2)->Deleted = true;
  const QStringList before = State(Document);
  Wnd.SetSourceObject(&Document);
  Wnd.EditObject(true);
  EXPECT_EQ(Wnd.FirstShows, std::vector<bool>{true});
  Runs.Actions.push_back([this](TBaseForm&) {
    Wnd.ETitle->setText(QStringLiteral("Rachunek"));
    Wnd.ControlsToObject(false);
    // The window's own actions change the lines.
    Line(0)->Name = QStringLiteral("a2");
    Document.Lines->AddNewItem()->Inserted = true;
    Document.Lines->RemoveItem(Line(1));
    Wnd.reject();
  });
  EXPECT_EQ(RunModal(Wnd), mrCancel);
  EXPECT_EQ(State(Document), before);
}

TEST_F(EmbeddedObjectBaseWndTest, OkKeepsTheChangesOnlyWithValidInput)
{
  Wnd.SetSourceObject(&Document);
  Wnd.EditObject(true);
  Runs.Actions.push_back([this](TBaseForm&) {
    Wnd.ETitle->clear();
    Wnd.SetModalResult(mrOk);
    EXPECT_TRUE(Wnd.isVisible()) << "invalid input keeps the window open";
    Wnd.ETitle->setText(QStringLiteral("Rachunek"));
    Wnd.SetModalResult(mrOk);
  });
  EXPECT_EQ(RunModal(Wnd), mrOk);
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(QString(Document.Title), QStringLiteral("Rachunek"));
}

// The copy belongs to the object it was taken of: a cancel never writes it
// over another object, whose id would then be lost.
TEST_F(EmbeddedObjectBaseWndTest, ACopyIsNeverPutBackOntoAnotherObject)
{
  Wnd.SetSourceObject(&Document);
  Wnd.EditObject(true);
  TTestDocument other;
  other.Id = 9;
  other.Title = QStringLiteral("Inny");
  Wnd.SetSourceObject(&other);
  EXPECT_EQ(Wnd.BackupObject(), nullptr);
  Wnd.EditObject(false);
  Runs.Actions.push_back([this](TBaseForm&) { Wnd.reject(); });
  EXPECT_EQ(RunModal(Wnd), mrCancel);
  EXPECT_EQ(other.Id, 9u);
  EXPECT_EQ(QString(other.Title), QStringLiteral("Inny"));

  // Before any copy, Cancel leaves the source alone.
  TDocumentWnd fresh;
  fresh.SetSourceObject(&Document);
  Document.Title = QStringLiteral("Zmieniony");
  Runs.Actions.push_back([&fresh](TBaseForm&) { fresh.reject(); });
  EXPECT_EQ(RunModal(fresh), mrCancel);
  EXPECT_EQ(QString(Document.Title), QStringLiteral("Zmieniony"));
}

// Printing stores the controls first; the PDF shows the object as the
// controls last wrote it.
TEST_F(EmbeddedObjectBaseWndTest, PrintStoresTheControlsAndPdfShowsTheObject)
{
  auto owned = std::make_unique<TRecordingPrinting>();
  TRecordingPrinting* printing = owned.get();
  auto previous = SetDocumentPrinting(std::move(owned));
  Wnd.SetSourceObject(&Document);
  Wnd.EditObject(true);
  Wnd.ETitle->setText(QStringLiteral("Rachunek"));
  Wnd.ExportPdf();
  EXPECT_EQ(printing->Saved, QStringList{"Faktura"});
  EXPECT_EQ(printing->Opened, QStringList{"/tmp/chosen.pdf"});
  printing->PreviewAnswer = mrOk;
  Wnd.Preview();
  EXPECT_EQ(printing->Previewed, QStringList{"Rachunek"});
  EXPECT_EQ(printing->Printed, QStringList{"Rachunek"}) << "the preview's print button prints";

  printing->Pdf = false;
  Wnd.ExportPdf();
  ASSERT_EQ(Boxes.Calls.size(), 1u);
  EXPECT_EQ(Boxes.Calls[0].Text, Texts.GetText("EMBEDDEDOBJECTBASEWND", "ErrorDoPDF"));
  EXPECT_EQ(printing->Saved.size(), 1);
  SetDocumentPrinting(std::move(previous));
}

}  // namespace
