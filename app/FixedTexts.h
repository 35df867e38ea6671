#pragma once
// The few texts the program shows before any language is loaded (the
// translation library missing, no display): fixed in Polish and English,
// kept among the program's resources. Readable before the application
// object exists. An unknown key gives the empty text.
#include <QString>

QString FixedText(const char* key);
