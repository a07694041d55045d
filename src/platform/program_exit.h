#pragma once

// Ending the program is an exception so that every frame loop unwinds and each
// main decides what to do last (the headless runner still writes its state).
struct ProgramExit {
    int status;
};

[[noreturn]] inline void endProgram(int status)
{
    throw ProgramExit { status };
}
