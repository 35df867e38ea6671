#pragma once
// TWaitCursor: the hourglass for as long as the object lives. Made as a local
// object around a lengthy operation, it puts back the screen cursor it found
// however the block is left, an exception included; nested wait cursors
// restore in reverse order, so the outermost restores what was there before.
#include <Qt>

class TWaitCursor {
public:
  TWaitCursor();
  virtual ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
  Qt::CursorShape FSavedCursor;
};
