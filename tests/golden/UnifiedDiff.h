// A unified diff of two lists of lines, for showing how a golden case's actual output differs
// from what it expects.
#pragma once

#include <string>
#include <vector>

namespace qarn::golden {

// The diff in unified form (headers "--- ExpectedName" and "+++ ActualName", hunks with three
// lines of context); "" when the lists are equal.
std::string UnifiedDiff(const std::vector<std::string>& Expected,
                        const std::vector<std::string>& Actual, const std::string& ExpectedName,
                        const std::string& ActualName);

}  // namespace qarn::golden
