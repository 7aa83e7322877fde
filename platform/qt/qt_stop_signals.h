#pragma once
// Ctrl+C in the terminal (SIGINT), SIGTERM and SIGHUP end the program as its
// quit command does: the event loops return and everything is destroyed in
// order, so the simulated InDesign leaves no half-written file behind.
// Nothing to do on Windows, where a GUI program has no terminal.

namespace quirewell::platform {

// Call once, after the QApplication exists.
void quitOnStopSignals();

}  // namespace quirewell::platform
