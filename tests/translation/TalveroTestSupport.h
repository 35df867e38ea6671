#pragma once
// The shared library libtalvero.so as the program uses it: bound through the
// translation client once per test run and kept loaded, as the program keeps
// it. Each test starts from a library in its start state (one empty shell,
// active; the program's own resources; no stream decoder).
#include "foundation/GuiTalvero.h"
#include "resources/Resources.h"

#include <QString>
#include <gtest/gtest.h>

namespace TalveroTest {

class TalveroFixture : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    Resources::InitResources();
    if (!IsGUITalveroLoaded()) InitGUITalvero(QStringLiteral(ZK_TALVERO_LIBRARY));
  }

  void SetUp() override
  {
    VRT_SetResourceModule(nullptr);
    VRT_SetStreamDecoder(nullptr);
    VRT_FreeAllShells();
  }

  void TearDown() override { VRT_SetResourceModule(nullptr); }

  // Loads a language text into the active shell.
  static void LoadText(QByteArray text)
  {
    ASSERT_TRUE(VRT_LoadShellMem(&text));
  }

  // "[section]key=value,..." of the active shell, values in the file notation.
  static std::string DumpActive()
  {
    QString out;
    for (uint32_t s = 0; s < VRT_GetSectionCount(); ++s) {
      if (s > 0) out += u' ';
      out += u'[' + QString::fromUtf8(VRT_GetSectionName2(s)) + u']';
      for (uint32_t v = 0; v < VRT_GetValueCount(s); ++v) {
        if (v > 0) out += u',';
        out += QString::fromUtf8(VRT_GetValueName2(s, v)) + u'=' + VRT_GetValueW2(s, v);
      }
    }
    return out.toStdString();
  }
};

} // namespace TalveroTest
