#pragma once
// The taxpayer's fields a JPK file cannot do without, shared by the windows
// that make the files: a blank one makes a file the tax office's schema
// refuses, so the window refuses at once and says which fields to fill
// instead of going on to a file that could not be written.
#include <vector>

class QLineEdit;

// True when no field is given; otherwise tells that the file cannot be made
// without the given (blank) fields, naming them by their labels, puts the
// focus on the first one and returns false.
bool RequiredTaxpayerFieldsFilled(const std::vector<QLineEdit*>& blank);
