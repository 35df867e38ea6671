#pragma once
// The one-time hint pages: HTML pages of the program's hints folder, each
// shown in the shared hint window until the user ticks the box that asks not
// to show it again. Whether a page is still due is its flag in the settings
// (section "HINTS"); the flag reaches the settings file when the settings are
// next saved.
//
// Each operation shows its page modally when its flag is set, then sets the
// flag to whether the box was left unticked, and returns true; with the flag
// cleared, its page missing from the hints folder, or no hint window made
// yet, it shows nothing, leaves the flag as it is and returns false.
bool ShowWelcomeScreen();
bool ShowDLHint();
bool ShowRYHint();
bool ShowBackupHint();
bool ShowOnlineBackupHint();
bool ShowAutonumberingHint();
bool ShowGUIHint();
