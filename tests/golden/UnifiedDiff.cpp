#include "UnifiedDiff.h"

#include <algorithm>
#include <cstddef>

namespace qarn::golden {

namespace {

// One line of the edit script: ' ' kept, '-' only expected, '+' only actual.
struct Edit {
    char Kind;
    std::size_t ExpectedLine;  // 0-based position in Expected (of the next line for '+')
    std::size_t ActualLine;    // 0-based position in Actual (of the next line for '-')
    const std::string* Text;
};

// The shortest edit script by longest common subsequence. Golden files are small; very long
// inputs fall back to "all removed, all added", which still shows both sides.
std::vector<Edit> EditScript(const std::vector<std::string>& A, const std::vector<std::string>& B)
{
    const std::size_t n = A.size(), m = B.size();
    std::vector<Edit> edits;
    if (n * m > 16'000'000) {
        for (std::size_t i = 0; i < n; ++i) edits.push_back({'-', i, 0, &A[i]});
        for (std::size_t j = 0; j < m; ++j) edits.push_back({'+', n, j, &B[j]});
        return edits;
    }
    std::vector<std::vector<unsigned>> lcs(n + 1, std::vector<unsigned>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            lcs[i][j] =
                A[i] == B[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && A[i] == B[j]) {
            edits.push_back({' ', i, j, &A[i]});
            ++i, ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            edits.push_back({'-', i, j, &A[i]});
            ++i;
        } else {
            edits.push_back({'+', i, j, &B[j]});
            ++j;
        }
    }
    return edits;
}

std::string Range(std::size_t Start, std::size_t Count)
{
    // Unified diff ranges are 1-based; an empty range names the line before it.
    std::size_t first = Count == 0 ? Start : Start + 1;
    return std::to_string(first) + "," + std::to_string(Count);
}

std::string Hunk(const std::vector<Edit>& Edits, std::size_t From, std::size_t To)
{
    std::size_t expectedCount = 0, actualCount = 0;
    for (std::size_t k = From; k < To; ++k) {
        if (Edits[k].Kind != '+') ++expectedCount;
        if (Edits[k].Kind != '-') ++actualCount;
    }
    std::string out = "@@ -" + Range(Edits[From].ExpectedLine, expectedCount) + " +" +
                      Range(Edits[From].ActualLine, actualCount) + " @@\n";
    for (std::size_t k = From; k < To; ++k) out += Edits[k].Kind + *Edits[k].Text + "\n";
    return out;
}

}  // namespace

std::string UnifiedDiff(const std::vector<std::string>& Expected,
                        const std::vector<std::string>& Actual, const std::string& ExpectedName,
                        const std::string& ActualName)
{
    if (Expected == Actual) return "";
    constexpr std::size_t kContext = 3;
    std::vector<Edit> edits = EditScript(Expected, Actual);
    std::string out = "--- " + ExpectedName + "\n+++ " + ActualName + "\n";
    std::size_t k = 0;
    while (k < edits.size()) {
        while (k < edits.size() && edits[k].Kind == ' ') ++k;
        if (k == edits.size()) break;
        std::size_t from = k >= kContext ? k - kContext : 0;
        // Extend the hunk while the next change is within two contexts of the last one.
        std::size_t last = k;
        for (std::size_t p = k; p < edits.size() && p <= last + 2 * kContext; ++p)
            if (edits[p].Kind != ' ') last = p;
        std::size_t to = std::min(edits.size(), last + 1 + kContext);
        out += Hunk(edits, from, to);
        k = last + 1;
    }
    return out;
}

}  // namespace qarn::golden
