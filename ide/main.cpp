#include <cstdio>

int main()
{
    std::puts("QarnCompiler: the main window is not built yet; the compiler core is.");
    return 0;
}
