#pragma once
// The ends of the program that are not the user closing its window, as far
// as the program can see them:
// - an interrupting signal (SIGTERM, SIGHUP, SIGINT). The handler only
//   writes the signal's number into a pipe that the event loop watches; the
//   loop then ends every modal loop and presses the main window's close box,
//   so the program ends through its usual close path, and once
//   CWinApp::Run is done the signal ends the process as it would have
//   (status 128 + its number). A second one of the same signal ends it at
//   once.
// - the display's loss: the toolkit ends the process itself, with exit()
//   ("The X11 connection broke"). What exit() runs calls
//   CWinApp::OnEndingNow, from wherever the program stood.
// - the end of the session (Windows' WM_QUERYENDSESSION and WM_ENDSESSION,
//   a session manager's request to save): CWinApp::OnEndingNow, since the
//   system ends the process once the message is answered.
// CWinApp::Run watches for them while InitInstance runs.

namespace platform::ui {

enum class Ending {
    kNone,
    kSignal,
    kDisplayLost,
    kSessionEnd,
};

// What has begun to end the program; kNone while nothing has (a session's
// end that was only asked about is none yet).
Ending CurrentEnding();

// Starts and stops the watch. Only where a signal would have ended the
// program is it caught: a signal ignored (nohup) stays ignored.
void WatchEndings();
void StopWatchingEndings();

// After Run's work: a caught signal ends the process now, as it would have
// when it came. Returns when none was caught.
void FinishEnding();

}  // namespace platform::ui

namespace platform::ui::testing {

// Delivers an ending the way the system does, to a program whose watch is
// on (WatchEndings): a signal is raised and reaches the window once events
// are processed; the display's loss runs what the toolkit's exit() runs,
// without exiting; the session's end sends the system's messages, or the
// session manager's request. False when the platform has no such ending.
bool DeliverEnding(Ending ending);

// Forgets a delivered ending and starts the watch afresh, for the next test.
void ResetEndings();

}  // namespace platform::ui::testing
