#pragma once

#include <QString>

class FrmReport;

// The two title rows every account list report starts with: the company's name
// (white on dark blue, bold, 14 points) and its address (on light grey, bold).
void addCompanyHeaders(FrmReport& report);

// " as on " + today as "dd/MMM/yyyy", the ending of the reports' page titles.
QString asOnToday();

// The colour numbers the report window takes (red + 256 x green + 65536 x blue).
namespace ReportColours {
inline constexpr int kWhite = 255 + 255 * 256 + 255 * 65536;
inline constexpr int kDarkBlue = 192 * 65536;
inline constexpr int kLightGrey = 224 + 224 * 256 + 224 * 65536;
inline constexpr int kLightBlue = 206 + 230 * 256 + 247 * 65536;
} // namespace ReportColours
