#pragma once

// The program's version: 2.3, revision 0.
inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 3;
inline constexpr int kVersionRevision = 0;
