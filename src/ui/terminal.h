// The terminal's mode and the ways out of it. Raw mode, the alternate screen and
// the hidden cursor must be undone however the program ends: a normal close, a
// return from main, a crash, a hangup or terminate signal, or a suspend (the shell
// gets a usable terminal back, and the game gets its screen back on resume).
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

namespace tarnwick::terminal {

// Switches standard input to raw mode, keeping the previous mode in `old`.
// Gives the error text, or an empty text on success.
std::string EnterRawMode(termios& old);

// Makes every way out restore `old`: the exit of the process, fatal signals and
// suspension; installs the handlers that record hangup and terminate.
void ArmRestoration(const termios& old);

// Restores the saved mode, erases the game's frame, gives back the mouse,
// shows the cursor and leaves the alternate screen.
// Only the first call after ArmRestoration does anything; safe in a signal handler.
void Restore();

// Asks the terminal for mouse reports. Every way out gives the mouse back to
// the terminal (its own selection and scrolling), and a return from a
// suspension asks for it again.
void EnableMouse();

// Writes all of `bytes` to standard output. Once the screen is armed, output
// that is gone (a closed pipe, a terminal whose reader went away) counts as a
// hangup: PendingTerminationSignal gives SIGHUP and the key wait ends.
void WriteOut(std::string_view bytes);

// Ends the game as a hangup would: the output is gone.
void OutputLost();

// Writes to standard output outside play, where a closed output is simply
// ignored (never a SIGPIPE).
void WriteOutOnce(std::string_view bytes);

// A descriptor that becomes readable when a signal wants the key wait to end,
// so a signal landing just before a blocking wait is never missed. -1 if unarmed.
int WakeFd();
void DrainWake();

// True once after the game came back from a suspension (its screen is blank).
bool TakeResumed();

// Counts the times the terminal may have changed size: every resize signal, and
// every return from a suspension (a stopped job hears of no resize). The size
// is asked of the terminal again only when this count moves.
unsigned ResizeCount();

// Stops the game like a shell job, as Ctrl-Z does in a shell: the terminal is
// handed back first and taken again when the job goes on.
void Suspend();

// Forgets whatever the terminal holds for the game to read.
void DiscardInput();

// The size of standard output; false when it cannot be learned.
bool QuerySize(int& width, int& height);

}  // namespace tarnwick::terminal
