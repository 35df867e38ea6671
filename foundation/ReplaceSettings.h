#pragma once
// Swapping in a settings object that was loaded whole beforehand: a restore
// loads the archive into a new TMySettings and only then replaces the live
// one, so a failed load never leaves the program with settings half read.
#include "foundation/MySettings.h"

#include <memory>

// Replaces the settings by the given object (null: a new one with defaults).
void ReplaceSettings(std::unique_ptr<TMySettings> settings);
