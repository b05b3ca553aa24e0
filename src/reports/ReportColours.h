#pragma once

// The colour numbers the report window takes (red + 256 x green + 65536 x blue):
// the company's name white on dark blue, its address on light grey, and the
// column headings on light blue.
namespace ReportColours {
inline constexpr int kWhite = 255 + 255 * 256 + 255 * 65536;
inline constexpr int kDarkBlue = 192 * 65536;
inline constexpr int kLightGrey = 224 + 224 * 256 + 224 * 65536;
inline constexpr int kLightBlue = 206 + 230 * 256 + 247 * 65536;
} // namespace ReportColours
