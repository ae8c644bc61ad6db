#pragma once

namespace kmf {

// The system's warning sound, for input the program drops.
void Beep();

// How many times Beep has sounded in this process; tests read it.
int BeepCount();

}  // namespace kmf
