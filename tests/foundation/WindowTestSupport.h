#pragma once
// Helpers of the window tests: the built-in Polish texts as the active
// language of the translation library (answering the text lookups and
// translating windows), a catcher
// for the addresses the program hands to the system, and a way to act on a
// modal window once it runs.
#include "foundation/GuiTalvero.h"
#include "resources/Resources.h"

#include <QDesktopServices>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

namespace WindowTest {

// The built-in texts as the program has them: the translation library bound
// through the client and the built-in language loaded into its active shell.
class TBuiltinTexts {
public:
  TBuiltinTexts()
  {
    Resources::InitResources();
    if (!IsGUITalveroLoaded()) InitGUITalvero(QStringLiteral(ZK_TALVERO_LIBRARY));
    VRT_SetResourceModule(nullptr);
    VRT_FreeAllShells();
    const std::span ids(Resources::BuiltinLanguage);
    const std::vector<int32_t> resids(ids.begin(), ids.end());
    if (!VRT_LoadMultiPartShellRes(resids.data(), static_cast<uint32_t>(resids.size())))
      ADD_FAILURE() << "built-in texts do not load";
  }

  QString GetText(const QByteArray& section, const QByteArray& key) const { return VRT_LngStrW(section, key); }

  // Translates the window as the program does.
  bool Translate(QObject* window) const { return VRT_UpdateMe(window); }

  // The keys of a section, "$include" left out.
  static QList<QByteArray> Keys(const char* section)
  {
    QList<QByteArray> keys;
    const int32_t index = VRT_GetSectionIndex(section);
    if (index < 0) return keys;
    for (uint32_t i = 0; i < VRT_GetValueCount(static_cast<uint32_t>(index)); ++i) {
      const QByteArray key = VRT_GetValueName2(static_cast<uint32_t>(index), i);
      if (key != "$include") keys.append(key);
    }
    return keys;
  }
};

// Every key of the window's section names the window or one of its components.
inline void ExpectKeysNameComponents(const QObject& window, const char* section)
{
  const QList<QByteArray> keys = TBuiltinTexts::Keys(section);
  EXPECT_FALSE(keys.isEmpty()) << section;
  for (const QByteArray& key : keys) {
    const QString name = QString::fromUtf8(key);
    EXPECT_TRUE(window.objectName() == name || window.findChild<QObject*>(name) != nullptr)
        << section << " key " << key.constData() << " names no component";
  }
}

// Records the addresses handed to the system instead of opening them.
class TUrlCatcher : public QObject {
  Q_OBJECT
public:
  TUrlCatcher()
  {
    for (const char* scheme : Schemes) QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
  }
  ~TUrlCatcher() override
  {
    for (const char* scheme : Schemes) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }

  QList<QUrl> Opened;
  // Called by name by the system's address handling.
  Q_INVOKABLE void Open(const QUrl& url) { Opened.append(url); }

private:
  static constexpr const char* Schemes[] = {"http", "https", "mailto", "file", "ftp"};
};

// A system without a program for any address: the system's address handling
// takes none (its handler names no method), and nothing is started.
class TUrlRefuser : public QObject {
  Q_OBJECT
public:
  TUrlRefuser()
  {
    for (const char* scheme : Schemes) QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "NoProgram");
  }
  ~TUrlRefuser() override
  {
    for (const char* scheme : Schemes) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }

private:
  static constexpr const char* Schemes[] = {"http", "https", "mailto", "file", "ftp"};
};

// Runs `action` once the modal window that the caller is about to show runs.
inline void WhenModal(std::function<void()> action)
{
  QTimer::singleShot(0, std::move(action));
}

} // namespace WindowTest
