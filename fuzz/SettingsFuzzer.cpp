// Loads an arbitrary settings file: the store reads it when it is created, answers every
// setting, and writes it back when it goes. Each record that a line gives must also survive
// being written as a line and read again unchanged, since the store writes what it read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchEnvironment.h"
#include "fuzz/FuzzSupport.h"
#include "ide/settings/colConfig.h"

namespace {

// A number written and read back may change between whole and floating (a floating value is
// written in its shortest form, 6300 for 6300.0, and read back as the type its text shows); its
// value may not change.
bool SameValue(const qarn::Variant& A, const qarn::Variant& B)
{
    if (A.IsNumber() && B.IsNumber()) {
        const double a = A.GetDouble(), b = B.GetDouble();
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    return A == B;
}

// Every line that reads as a record reads back the same after it is written out again.
void CheckRecordRoundTrip(const std::string& Text)
{
    std::size_t start = 0;
    while (start <= Text.size()) {
        std::size_t end = Text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = Text.size();
        const std::string line = Text.substr(start, end - start);
        start = end + 1;
        qarn::clsConfigValue record, again;
        std::string problem;
        if (!qarn::colConfig::ParseRecord(line, record, problem)) continue;
        const std::string written = qarn::colConfig::FormatRecord(record);
        if (!qarn::colConfig::ParseRecord(written, again, problem) ||
            again.ConfigType != record.ConfigType || again.SubClass != record.SubClass ||
            !SameValue(again.Value, record.Value)) {
            std::fprintf(stderr, "record changed on the way out:\n  read:    %s\n  written: %s\n",
                         line.c_str(), written.c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size)
{
    using namespace qarn;
    const std::string text(fuzz::AsText(Data, Size));
    const std::string folder = fuzz::ScratchFolder();
    fuzz::WriteFile(folder, kSettingsFileName, text);
    CheckRecordRoundTrip(text);

    bench::QuietHost host;
    {
        colConfig store(folder, folder, &host);
        for (int n = -1; n <= 37; ++n) {
            store.GetConfig(n);
            store.GetConfig(n, "Saved");
        }
        store.SetConfig(Variant(9.75), 35);
        store.SetConfig(Variant("text with \"quotes\", commas"), 2);
    }  // writes the file back
    colConfig reread(folder, folder, &host);
    return 0;
}
