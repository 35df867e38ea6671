#pragma once
// Helpers of the window tests: the built-in Polish texts as the active
// language (answering the text lookups and translating windows), a catcher
// for the addresses the program hands to the system, and a way to act on a
// modal window once it runs.
#include "foundation/TextLookup.h"
#include "resources/Resources.h"
#include "translation/LanguageShell.h"
#include "translation/WindowTranslation.h"

#include <QDesktopServices>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <span>

namespace WindowTest {

// The built-in texts, loaded once for the process, installed as the text
// lookup for the object's lifetime.
class TBuiltinTexts : public TTextLookup {
public:
  TBuiltinTexts() : FScope(*this) {}

  static const Guitalvero::LanguageShell& Shell()
  {
    static const Guitalvero::LanguageShell* shell = [] {
      Resources::InitResources();
      auto* loaded = new Guitalvero::LanguageShell;
      const std::span ids(Resources::BuiltinLanguage);
      if (!loaded->LoadResources(QList<int>(ids.begin(), ids.end()))) ADD_FAILURE() << "built-in texts do not load";
      return loaded;
    }();
    return *shell;
  }

  // The stored text, "%s" left for the caller to fill.
  QString GetText(const QByteArray& section, const QByteArray& key) const override
  {
    const Guitalvero::Section* found = Shell().Sections().Find(section);
    const Guitalvero::Line* line = found != nullptr ? found->FindLine(key, true) : nullptr;
    return line != nullptr ? line->Value() : QString();
  }

  // Applies the window's section as the translation library does.
  bool Translate(QObject* window) const { return Guitalvero::UpdateWindow(Shell(), window); }

  // The keys of a section, "$include" left out.
  static QList<QByteArray> Keys(const char* section)
  {
    QList<QByteArray> keys;
    if (const Guitalvero::Section* found = Shell().Sections().Find(section))
      for (int i = 0; i < found->Count(); ++i)
        if (found->Item(i).Name() != "$include") keys.append(found->Item(i).Name());
    return keys;
  }

private:
  TScopedTextLookup FScope;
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

// Runs `action` once the modal window that the caller is about to show runs.
inline void WhenModal(std::function<void()> action)
{
  QTimer::singleShot(0, std::move(action));
}

} // namespace WindowTest
