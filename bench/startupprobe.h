#pragma once

class QWidget;

namespace quelvar {

// For bench/startup.sh: with QUELVAR_STARTUP_PROBE=1 in the environment, once the window has painted for
// the first time, prints one line to standard output and ends the program:
//   startup monotonic_ns=<CLOCK_MONOTONIC now> since_start_ms=<since the process started, 10 ms grain>
//           cpu_ms=<processor time of all threads> vmhwm_kb=<peak resident memory>
// The launcher compares monotonic_ns with the moment it started the process.
bool startupProbeRequested();
void installStartupProbe(QWidget *window);

} // namespace quelvar
