// Keeps the core library non-empty until its first module lands.
namespace qarn {
int CoreLibraryAnchor = 0;
}
