// The language register of the program over the shared library.
#include "foundation/Languages.h"

#include "TalveroTestSupport.h"
#include "TranslationTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

using namespace TalveroTest;
using TranslationTest::Language;
using TranslationTest::WriteFile;

namespace {

// Empties both registers after the base set-up, because they are reached through free functions
// and outlive a single test. A record left behind would be found by FindByCode in the next one.
class LanguagesTest : public TalveroFixture {
protected:
  void SetUp() override
  {
    TalveroFixture::SetUp();
    GUILanguages().Clear();
    DocLanguages().Clear();
    BackToDocLang();  // forgets a remembered document language
  }
};

TEST_F(LanguagesTest, MultiPartRecordTakesItsHeaderFromTheFirstPart)
{
  QTemporaryDir dir;
  WriteFile(dir.filePath("a.lng"), Language("[A]\nk=a\n", "EN", "English"));
  WriteFile(dir.filePath("b.lng"), "[B]\nk=b\n");
  WriteFile(dir.filePath("c.lng"), "[C]\n$include=A;\n");
  TComplexLanguageRecord record;
  // Order matters: the first name added is what GetFileName returns, and its file supplies the
  // header.
  for (const char* name : {"a.lng", "b.lng", "c.lng"}) record.AddFileName(QFile::encodeName(dir.filePath(name)));
  ASSERT_EQ(record.GetFileNameCount(), 3);
  EXPECT_EQ(record.GetFileName(), QFile::encodeName(dir.filePath("a.lng")));
  ASSERT_TRUE(record.LoadHeader());
  EXPECT_EQ(record.GetISOCode(), "EN");
  EXPECT_EQ(VRT_GetSectionCount(), 0u);  // the header alone touches no shell

  ASSERT_TRUE(record.Load());
  EXPECT_EQ(record.GetName(), QStringLiteral("English"));
  EXPECT_EQ(VRT_LngStr("A", "k"), "a");
  EXPECT_EQ(VRT_LngStr("B", "k"), "b");
  // Section C holds nothing but the include, so "a" can only come from section A of the first
  // file. The three parts are therefore read as one text.
  EXPECT_EQ(VRT_LngStr("C", "k"), "a");
}

TEST_F(LanguagesTest, FailedLoadChangesNoField)
{
  TLanguageRecord record;
  record.SetFileName("/no/such/file.lng");
  EXPECT_FALSE(record.Load());
  EXPECT_EQ(record.GetFileName(), "/no/such/file.lng");
  EXPECT_EQ(record.GetISOCode(), "");
  TLanguageRecord empty;
  EXPECT_FALSE(empty.Load());
  EXPECT_FALSE(empty.LoadHeader());
}

TEST_F(LanguagesTest, BuiltInGuiLanguageIsRegisteredThenLoadedIntoShellZero)
{
  // A second shell is made active so that the checks can tell "shell 0" from "whichever shell is
  // active".
  const uint32_t other = VRT_CreateNewShell();
  ASSERT_TRUE(VRT_ActivateShell(other));
  LoadEmbeddedGUILang(1, QList<int32_t>{10302, 10002, 10202});
  // Registering reads the header only and leaves the active shell alone.
  EXPECT_EQ(VRT_GetActiveShell(), other);
  TLanguageRecord* polish = GUILanguages().FindByCode(1);
  ASSERT_NE(polish, nullptr);
  EXPECT_EQ(polish->GetISOCode(), "PL");
  EXPECT_EQ(polish->GetDLLIndex(), 0u);
  // The record already points at shell 0, but its texts are not there until Load.
  EXPECT_EQ(VRT_LngStr_2(0, "NUMBERS", "Yes"), "");

  // Activate comes before Load so that the record's own shell is the active one when the texts
  // arrive.
  ASSERT_TRUE(polish->Activate());
  ASSERT_TRUE(polish->Load());
  EXPECT_EQ(polish->GetName(), QStringLiteral("Polski"));
  EXPECT_EQ(VRT_LngStrW("Numbers", "Yes"), QStringLiteral("tak"));
  EXPECT_EQ(GUILanguages().GetActive(), polish);
  EXPECT_EQ(GUILanguages().FindByDLLIndex(-1), nullptr);
  EXPECT_EQ(GUILanguages().FindByDLLIndex(0), polish);
  // Code 5 was never registered, so the call reports failure instead of picking another language.
  EXPECT_FALSE(ActivateGUILang(5));
  EXPECT_TRUE(ActivateGUILang(1));
}

TEST_F(LanguagesTest, SwitchingBetweenDocumentAndGuiLanguages)
{
  EXPECT_FALSE(SwitchToGUILang(1));  // no document language: nothing remembered
  LoadEmbeddedGUILang(1, 10302);
  BackToDocLang();
  EXPECT_EQ(VRT_GetActiveShell(), 0u);

  VRT_SetResourceModule(":/translationtest");
  ASSERT_TRUE(LoadEmbeddedDocLang(2, 500));
  // The fixture's shell holds slot 0, so the document language gets a shell of its own at index 1
  // and becomes active at once.
  const uint32_t document = DocLanguages().FindByCode(2)->GetDLLIndex();
  EXPECT_EQ(document, 1u);
  EXPECT_EQ(VRT_GetActiveShell(), document);
  EXPECT_EQ(VRT_LngStr("S", "k"), "v");

  // The switch remembers shell 1 before going to shell 0, and the first BackToDocLang uses that
  // memory up. ActivateGUILang remembers nothing, so the second call stays on shell 0.
  ASSERT_TRUE(SwitchToGUILang(1));
  EXPECT_EQ(VRT_GetActiveShell(), 0u);
  BackToDocLang();
  EXPECT_EQ(VRT_GetActiveShell(), document);
  ASSERT_TRUE(ActivateGUILang(1));
  BackToDocLang();  // already gone back once
  EXPECT_EQ(VRT_GetActiveShell(), 0u);
}

TEST_F(LanguagesTest, VerifyResourceAlignsTheTarget)
{
  TLanguageRecord reference;
  TLanguageRecord target;
  reference.SetDLLIndex(0);
  // LoadText fills the active shell, here still shell 0, which the reference record points at.
  LoadText(Language("[A]\nx=1\ny=line||break ## 5%\n[B]\nk=v\n"));
  target.SetDLLIndex(VRT_CreateNewShell());
  const uint32_t other = VRT_CreateNewShell();
  ASSERT_TRUE(target.Activate());
  LoadText(Language("[A]\nx=own\n[C]\nz=1\n[B]\nk=v\nextra=1\n"));
  ASSERT_TRUE(VRT_ActivateShell(other));

  // True means the target was changed: the missing y is copied in, while section C and the key
  // "extra" go because the reference lacks them. The target's own x stays, since only the
  // structure is aligned.
  EXPECT_TRUE(VerifyResource(reference, target));
  EXPECT_EQ(VRT_GetActiveShell(), other);
  ASSERT_TRUE(target.Activate());
  EXPECT_EQ(DumpActive(), "[HEAD]Symbol=PL,Name=Polski [A]x=own,y=line||break ## 5%% [B]k=v");
  // The dump shows the stored form, the lookup the decoded one: "||" becomes a line break, "##" a
  // single "#" and "%%" a single "%".
  EXPECT_EQ(VRT_LngStrW("A", "y"), QStringLiteral("line\r\nbreak # 5%"));

  // Two languages of one structure: nothing changes.
  const std::string aligned = DumpActive();
  EXPECT_FALSE(VerifyResource(reference, target));
  EXPECT_EQ(DumpActive(), aligned);
}

TEST(LanguageCodes, TwoLetterSymbols)
{
  const char* const symbols[] = {"PL", "EN", "DE", "IT", "SE", "NL", "ES"};
  for (uint32_t code = 0; code < 7; ++code) EXPECT_EQ(LanguageCodeToString(code), symbols[code]) << code;
  EXPECT_EQ(LanguageCodeToString(7), "");
}

} // namespace
