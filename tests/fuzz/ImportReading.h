#pragma once

#include <QString>

namespace fuzz {

// A workbook read as the import reads it: the mapping window its header row,
// Import its whole sheet once (the scan) and then its records again. A
// refusal (ImportError) is an answer; records that are not as the scan counted
// them, or not each as wide as the fields, abort.
void readAsImported(const QString& path);

}  // namespace fuzz
