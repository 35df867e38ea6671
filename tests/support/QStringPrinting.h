#pragma once
// GoogleTest prints a QString it compares as its text (UTF-8, in quotes),
// not as the bytes of the object: every test program sees this declaration
// before GoogleTest (the test programs' precompiled headers carry it, or it
// is included first where they are not used), so that each of its
// comparisons prints alike.
#include <QString>

#include <iosfwd>

void PrintTo(const QString& text, std::ostream* os);
