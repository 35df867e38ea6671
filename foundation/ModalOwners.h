#pragma once
// How a modal window of the program that was minimised comes back over the
// windows it blocks, its owners.
//
// A modal window stands over every other window of the program, and the
// program gives them neither a click nor a key while it is open. A window
// manager may still minimise it on its own (most of the program's modal
// windows have no parent widget: they live from start-up and open over
// whichever window calls them); with no task bar nothing brought it back,
// and the windows left on the screen were deaf. So every window of the
// program is an owner that brings back the minimised modal windows, the last
// opened on top and active:
//   - when a mouse button is pressed on it, although the program takes no
//     other notice of that press while a modal window is open (the press is
//     seen as the system delivers it, before the blocking drops it);
//   - when it is made active;
//   - when it comes back from being minimised itself.
// Nothing is done while no modal window is minimised. TBaseForm applies this
// to every window of the program. Nothing here throws.
class QWidget;

namespace ModalOwners {

// The minimised modal windows come back, the modal window opened last on
// top and active; `owner`, when given, is the window that asks (a modal
// window itself, it stays as it is; minimised or hidden, it asks nothing).
void BringBackModalWindows(QWidget* owner = nullptr);

// Watches, once per application, for mouse presses on the program's windows
// as the system delivers them; each brings the minimised modal windows back
// once the press has been handled.
void WatchClicksOnOwners();

}  // namespace ModalOwners
