#pragma once

// The program's version: 2.3, revision 1008 (2.3.1008).
inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 3;
inline constexpr int kVersionRevision = 1008;
