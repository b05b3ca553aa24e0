#pragma once

// The colour numbers the report window takes (red + 256 x green + 65536 x blue):
// the company's name white on dark blue, its address on light grey, and the
// column headings on light blue; the registers' totals on beige, their bills
// and taxed line headings on khaki, their net and grand totals on tan.
namespace ReportColours {
inline constexpr int kWhite = 255 + 255 * 256 + 255 * 65536;
inline constexpr int kDarkBlue = 192 * 65536;
inline constexpr int kLightGrey = 224 + 224 * 256 + 224 * 65536;
inline constexpr int kLightBlue = 206 + 230 * 256 + 247 * 65536;
inline constexpr int kBeige = 237 + 235 * 256 + 222 * 65536;
inline constexpr int kKhaki = 222 + 219 * 256 + 199 * 65536;
inline constexpr int kTan = 219 + 208 * 256 + 185 * 65536;
} // namespace ReportColours
