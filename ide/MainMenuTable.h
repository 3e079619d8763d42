// The menu bar and toolbar buttons of the main window, as data: item name, caption, shortcut and
// whether the item starts disabled. An item with the caption "-" is a separator.
#pragma once

#include <QString>

#include <vector>

namespace qarn {

struct MenuEntry {
    const char* Name;
    const char* Caption;
    const char* Shortcut;
    bool Disabled;
};

struct TopMenu {
    const char* Name;
    const char* Caption;
    std::vector<MenuEntry> Items;
};

struct ToolbarEntry {
    const char* Toolbar;
    const char* Key;
    const char* Tooltip;
    const char* Runs;  // the menu item whose command the button runs
};

const std::vector<TopMenu>& MainMenuTable();
const std::vector<ToolbarEntry>& MainToolbarTable();

}  // namespace qarn
