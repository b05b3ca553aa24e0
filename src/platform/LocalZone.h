#pragma once

// The computer's time zone, read once for the run.
//
// Without TZ in its environment the C library takes the zone from the
// computer's zone file, and looks at that file again (a call to the file
// system) every time a moment is turned into local time: Qt asks for that for
// every local date and time it reads or shows (today's date, the clock a check
// reads, a date box's text, a file's time). Naming the same file in TZ lets
// the library read it once and keep it: the zone, and so every local date and
// time, stays the computer's as before. A zone changed on the computer while
// the program runs is taken at its next start.
//
// The program names it as it loads (before main runs), so every program,
// test and bench built on this library reads its zone once.
namespace LocalZone {

// What the C library reads when TZ is not set: the computer's zone file,
// named as TZ names a file (":" and its path).
inline constexpr const char* kComputerZone = ":/etc/localtime";

// Names the computer's zone file in TZ when TZ is not set (an empty TZ,
// which means UTC, is kept as it is, as is any zone the user set).
void nameComputerZone();

}  // namespace LocalZone
