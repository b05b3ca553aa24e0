#pragma once

// Named moments in work that must survive the program being killed (installing
// the template, copying a company, upgrading a schema). Tests kill a child
// program at one of them to show that the next run still ends in a whole
// database or a clear message.
//
// Inert unless the environment variable CORVENA_CRASH_AT is set to
// "<step>:<n>": then the n-th time `step` is reached the process is killed
// outright (SIGKILL), with no clean-up of any kind, as a power cut or a killed
// program would leave things.
//
// `CrashPoint` names the moments tests kill a child program at (`CORVENA_CRASH_AT=<step>:<n>`); it does
// nothing unless that variable is set.
namespace CrashPoint {

void reached(const char* step);

}  // namespace CrashPoint
