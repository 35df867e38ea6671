#pragma once
// Library-wide settings that the loads read: the stream decoder applied to
// every language text before it is parsed, the resource module that resource
// texts and string-table texts come from, and the handler run after every
// successful load (window translation re-applies the texts there). They are
// process-wide and set by the library's set-up calls; defaults: no decoder,
// the host's resources, no handler. The caller owns a module it sets and
// keeps it alive while it is set.
#include "translation/MemoryStream.h"

#include <functional>

class QObject;

namespace Guitalvero {

class LanguageShell;
class TResourceModule;

// Gets the exact bytes about to be parsed and may rewrite them; false refuses the text.
using FnStreamDecoder = std::function<bool(TMemoryStream& stream)>;
using FnShellLoaded = std::function<void(LanguageShell& shell)>;

void SetStreamDecoder(FnStreamDecoder decoder);
const FnStreamDecoder& StreamDecoder();

// nullptr restores the host's own resources.
void SetResourceModule(const TResourceModule* module);
const TResourceModule& ResourceModule();

// The application object whose owned windows are translated all at once;
// null (the default) owns nothing.
void SetAppObject(QObject* app);
QObject* AppObject();

void SetShellLoadedHandler(FnShellLoaded handler);
const FnShellLoaded& ShellLoadedHandler();

} // namespace Guitalvero
