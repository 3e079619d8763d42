#include "ide/SettingsStoreAdapter.h"

#include "ide/IdeSettings.h"

namespace qarn {

// Until the settings-file store is part of the build, the program runs on an in-memory store
// holding the default settings.
std::unique_ptr<ISettings> MakeSettingsStore(const QString& ProgramDir, IHost&)
{
    auto Store = std::make_unique<MemorySettings>();
    const std::string Dir = ProgramDir.toStdString();
    const auto Set = [&](int N, Variant V) { Store->SetConfig(V, N); };
    Set(0, "COM1");
    Set(1, 0);
    Set(2, "");
    Set(3, "");
    Set(4, 1);
    Set(5, 0x80000008LL);
    Set(6, 0x0000C000);
    Set(7, 0x00404040);
    Set(8, 0x80000005LL);
    Set(9, Dir + "/QarnCompiler.cfg");
    Set(10, Dir + "/");
    Set(11, Dir + "/");
    const int Rect[] = {0, 0, 6000, 6300, 6300, 0, 6300, 6000, 0, 6000, 12600, 3000, 2000, 1000, 7000, 10000};
    for (int i = 0; i < 16; ++i) Set(12 + i, Rect[i]);
    Set(28, 0);
    Set(29, 0);
    Set(30, Dir + "/QarnCodeHelp.htm");
    Set(31, "www.velmora.example");
    Set(33, "www.velmora.example/forums/index.php");
    Set(34, "Courier New");
    Set(35, 9.75);
    Set(36, -1);
    return Store;
}

void SaveSettingsStore(ISettings&) {}

}  // namespace qarn
