#pragma once

#include <QString>

class FrmReport;

// The colours of the final-accounts reports (red + 256 x green + 65536 x blue).
namespace StatementColours {
inline constexpr int kWhite = 16777215;
inline constexpr int kDarkBlue = 12582912;
inline constexpr int kLightGrey = 14737632;
inline constexpr int kPaleBlue = 16246478;
inline constexpr int kTotalBeige = 14609389;
}  // namespace StatementColours

// The column header of the two-sided statements: seven cells with the "~"
// rule columns.
void setTwoColumnHeader(FrmReport& report);

// The display form of the statements' dates.
inline const QString kStatementDateFormat = QStringLiteral("dd/MMM/yyyy");
