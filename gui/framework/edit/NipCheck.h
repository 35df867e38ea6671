#pragma once
// Checks of a NIP or a PESEL as the user types it. A text that looks like a
// domestic NIP gone wrong (IsSuspectDomesticNip: what is left after blanks,
// hyphens and a leading "PL" is no ten digits with the right check digit) is
// warned about; the user may keep it (a number not yet issued, a foreign one
// typed without its country prefix). An empty field and a NIP with another
// EU prefix are never warned about, except for the company's own NIP: a
// Polish taxpayer's NIP has no other country's prefix. A PESEL is eleven
// digits with the right check digit. Nothing here raises.
//
// The questions have No as the default button: Enter keeps the window open
// with the field to correct.

class QLineEdit;

// The NIP in `edit` may be stored: it is no suspect NIP, or the user answers
// Yes to the question `key` of language section `section`, whose "%s" takes
// the NIP. No brings the edit's page up, puts the focus on it and answers
// false.
bool ConfirmTypedNip(QLineEdit* edit, const char* section, const char* key);
// The same for the company's own NIP (IsSuspectTaxpayerNip).
bool ConfirmOwnNip(QLineEdit* edit, const char* section, const char* key);
// The same for a PESEL (IsSuspectPesel).
bool ConfirmTypedPesel(QLineEdit* edit, const char* section, const char* key);

// For a NIP edit of a form that has no save of its own to ask at: when the
// user leaves the edit, or presses Enter in it, after changing its text to a
// suspect NIP, a warning (GENERAL "SuspectNipWarning") says so; the form goes
// on. Text the program puts into the edit is never warned about.
void WarnOfSuspectNips(QLineEdit* edit);

// For an edit made with WarnOfSuspectNips whose form asks with
// ConfirmTypedNip when it saves: leaving the edit warns no more, so a NIP is
// told about once, by the question.
void AskAboutNipAtSaveOnly(QLineEdit* edit);
