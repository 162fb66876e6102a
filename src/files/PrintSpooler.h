#pragma once
// Hands spooled printer output to the system's print spooler.

// Starts "lp -o raw" (found on PATH, started with an argument vector, never
// through a shell) with the open file descriptor as its standard input, read
// from the start, and waits for it. The raw option passes the printer codes
// of the reports through unchanged. Returns 1 when lp accepted the job;
// else 0 with the reason in messageLine. lp's own messages never reach the
// program's standard output or standard error: what lp says when it refuses
// the job becomes part of the message, on one line and with its control
// characters written as '?'.
int submitToPrintSpooler(int descriptor);
