#pragma once
// What the built-in support modules need from the machine, checked by their
// start-up functions so that a missing piece stops the program at start-up
// with the library error instead of failing later in the middle of a job.
// Each check answers false rather than throwing.

namespace Platform {

// A GUI application object exists, so the Qt platform plugin is loaded.
bool HasGuiApplication();
// The font database knows at least one font family (needs a GUI application).
bool HasFonts();
// A new file can be created, exclusively, in the temporary folder.
bool HasWritableTempFolder();

} // namespace Platform
