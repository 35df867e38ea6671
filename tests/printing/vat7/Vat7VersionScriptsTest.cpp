// What every form version's script does alike, one typed suite over the
// versions: a script prints a declaration of its own version only.
#include "declarations/Vat7.h"
#include "printing/vat7/Vat7Script.h"
#include "printing/vat7/Vat7v15Script.h"
#include "printing/vat7/Vat7v16Script.h"
#include "printing/vat7/Vat7v17Script.h"
#include "printing/vat7/Vat7v18Script.h"
#include "tests/printing/vat7/DeclarationScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace Zkdataspace;

namespace {

// A version's script, its own declaration class and that of another version.
template <class TScript, class TOwn, class TOther>
struct TVersionScript {
  using Script = TScript;
  using Own = TOwn;
  using Other = TOther;
};

template <class TVersion>
class Vat7VersionScripts : public testing::Test {
protected:
  TDeclarationPrintoutScope Scope;
};

using VersionScripts = testing::Types<TVersionScript<TVat7Script, TVat7, TVat7_v17>,
                                      TVersionScript<TVat7_v15Script, TVat7_v15, TVat7_v17>,
                                      TVersionScript<TVat7_v16Script, TVat7_v16, TVat7_v17>,
                                      TVersionScript<TVat7_v17Script, TVat7_v17, TVat7_v16>,
                                      TVersionScript<TVat7_v18Script, TVat7_v18, TVat7_v17>>;
TYPED_TEST_SUITE(Vat7VersionScripts, VersionScripts);

// A declaration of another version raises before anything is written; the
// output list's old lines are gone. Its own version's declaration prints.
TYPED_TEST(Vat7VersionScripts, DeclarationOfAnotherVersionIsRefused)
{
  typename TypeParam::Other other;
  typename TypeParam::Script script;
  static_cast<TVat7DeclarationScript&>(script).SetDeclaration(&other);
  QStringList output{QStringLiteral("stale")};
  EXPECT_THROW(script.Make(output), EDeclarationPrintout);
  EXPECT_TRUE(output.isEmpty());

  typename TypeParam::Own own;
  typename TypeParam::Script ownScript;
  static_cast<TVat7DeclarationScript&>(ownScript).SetDeclaration(&own);
  EXPECT_NO_THROW(ownScript.Make(output));
  EXPECT_FALSE(output.isEmpty());
}

}  // namespace
