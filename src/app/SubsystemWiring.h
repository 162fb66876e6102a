#pragma once
// Connects the subsystems that may not depend on the program shell (the
// results display, the setup screens) to what the shell owns: the help
// window, the frame title, the prompt buffers and the report jobs.

class ProgramObjects;

void connectSubsystems(ProgramObjects& objects);
