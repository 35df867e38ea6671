#pragma once
// Keyboard mnemonics for the captions the language texts give a window: the
// "&" before a letter that makes Alt+letter press a button, tick a check box,
// focus a label's buddy or choose a tab or a menu item.
//
// The texts carry no "&" of their own, so the letters are chosen when a
// window is shown, once its texts are in place: each caption keeps a "&" it
// already has, and otherwise gets the first free letter (a-z or a digit) that
// starts a word, else the first free letter anywhere, else "j", whose
// underline hides in the letter's tail, else none. A crowded window moves
// captions to other letters so that as many as can get one, the buttons
// before all others (the window's default button first, whichever button
// has the focus: the letters never move with it), but never onto the "j".
// Letters are unique within one scope: a window (its own push buttons
// first, then tab titles, then the push buttons of a page, so that a
// window's buttons keep their letters on every page; then labels with a
// buddy, check boxes and radio buttons, group titles), the top level of a
// menu bar, and each menu. A window inside the main window's work area is
// a scope of its own; a window shown as a page of another shares that
// one's scope.
//
// Only captions shown take part: a hidden page gets its letters when it is
// chosen, a control shown again in a shown window (whose letter another
// caption may have taken meanwhile) as it is shown, and a caption set later
// when Alt is pressed over it (a tool button puts its action's text back
// whenever the action changes). Captions that are no command are left
// alone: labels without a buddy, rich text, tool buttons whose commands have
// menu items or sit in a tool bar, window titles, controls whose caption is
// data (KeepWithoutMnemonic); a tool button with a
// command of its own (a picture button whose action no menu holds) counts as
// a push button.
#include <QObject>
#include <QSet>
#include <QString>

class QWidget;

// The caption's mnemonic letter in lower case, or a null QChar ("&&" is a
// plain "&").
QChar CaptionMnemonic(const QString& caption);
// The caption with a mnemonic: its own when it has one, else the first letter
// free in `taken` (word starts first). The letter used is added to `taken`.
QString CaptionWithMnemonic(const QString& caption, QSet<QChar>& taken);

// Marks a control whose caption is data, not a command's name (an entry's
// text as a tick box's label, "31.03.2019: …"): it gets no letter, and its
// "&&" stays a plain "&".
void KeepWithoutMnemonic(QWidget* control);

// Gives the captions of the window (or work-area window) and of its menu bars their
// mnemonics.
void AssignWindowMnemonics(QWidget* window);
// A menu bar's or menu's items, and each sub-menu's items in a scope of its own.
void AssignMenuMnemonics(QWidget* menu);

// While installed, every window and every menu gets its mnemonics each time
// it is shown, and a window again when Alt is pressed in it (for captions
// set after it was shown). The program installs it at start-up.
void InstallMnemonicAssigner();
void RemoveMnemonicAssigner();
