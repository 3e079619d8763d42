#include "ide/MainMenuTable.h"

namespace qarn {

const std::vector<TopMenu>& MainMenuTable()
{
    static const std::vector<TopMenu> Table = {
        {"Menu_File",
         "&File",
         {{"Menu_File_NewSource", "&New Source File", "Ctrl+N", false},
          {"Menu_File_OpenSource", "&Open Source File", "Ctrl+O", false},
          {"Menu_File_GetFromWeb", "&Get Source from Web", "", false},
          {"Menu_File_Sep1", "-", "", false},
          {"Menu_File_Save", "&Save Source File", "Ctrl+S", true},
          {"Menu_File_SaveSourceAs", "Save Source File As", "", true},
          {"Menu_File_Sep2", "-", "", false},
          {"Menu_File_SaveAll", "Save All Source", "", false},
          {"Menu_File_Sep3", "-", "", false},
          {"Menu_File_Print", "&Print Source File", "Ctrl+P", false}}},
        {"Menu_View",
         "&View",
         {{"Menu_View_Variables", "View &Variables", "F11", false},
          {"Menu_View_Calculator", "View Hex &Calculator", "F12", false},
          {"Menu_View_Sep1", "-", "", false},
          {"Menu_View_Options", "&Options", "", false}}},
        {"Menu_Edit",
         "&Edit",
         {{"Menu_Edit_Undo", "&Undo last", "Ctrl+Z", false},
          {"Menu_Edit_1Sep", "-", "", false},
          {"Menu_Edit_Cut", "Cu&t", "Ctrl+X", false},
          {"Menu_Edit_Copy", "&Copy", "Ctrl+C", false},
          {"Menu_Edit_Paste", "&Paste ", "Ctrl+V", false},
          {"Menu_Edit_Sep1", "-", "", false},
          {"Menu_Edit_Find", "Find", "Ctrl+F", false},
          {"Menu_Edit_FindNext", "Find &Next", "F3", false},
          {"Menu_Edit_Replace", "&Replace", "Ctrl+H", false},
          {"Menu_Edit_Goto", "&Goto Line Number", "Ctrl+G", false},
          {"Menu_Edit_Sep3", "-", "", false},
          {"Menu_Edit_SelectAll", "Select &All", "Ctrl+A", false}}},
        {"Menu_Compile",
         "&Compile",
         {{"Menu_Compile_SyntaxCheck", "&Syntax Check", "Shift+F5", false},
          {"Menu_Compile_CompileSource", "&Compile Source ", "F5", false},
          {"menu_compile_sep1", "-", "", false},
          {"menu_compile_resetMain", "&Reset File To Compile (temporary)", "", false}}},
        {"Kelvane_Menu",
         "&Kelvane",
         {{"Menu_Kelvane_OpenComms", "Open Terminal  Window", "F6", false},
          {"Menu_Kelvane_sep1", "-", "", false},
          {"Menu_Kelvane_DownloadCurrent", "Download Current Program", "F7", true},
          {"Menu_Kelvane_DowloadSaved", "Download Saved Program", "Shift+F7", true}}},
        {"Menu_Windows",
         "&Windows",
         {{"Menu_Windows_TileHorizontal", "Tile &Horizontally", "", false},
          {"Menu_Windows_TileVertical", "Tile &Vertically", "", false},
          {"Menu_Windows_Cascade", "Arrange in &Cascade", "", false},
          {"Menu_Windows_ArrangeIcons", "Arrange &Icons", "", false},
          {"Menu_Windows_Sep1", "-", "", false}}},
        {"Menu_Help",
         "&Help",
         {{"Menu_Help_Help", "&Help", "F1", false},
          {"Menu_Help_Sep1", "-", "", false},
          {"Menu_Help_Velmora", "&Velmora on the Web", "", false},
          {"Menu_Help_Sep2", "-", "", false},
          {"Menu_Help_About", "&About Velmora QarnCompiler", "", false}}},
    };
    return Table;
}

const std::vector<ToolbarEntry>& MainToolbarTable()
{
    // Each last field matches an item name in MainMenuTable. A row has no disabled flag of its
    // own: that File_Save belongs to a command that starts disabled can be seen only from
    // Menu_File_Save. Rows with the same first field stand together, five for ToolbarFile, then
    // four for ToolbarCompile and four for ToolbarText.
    static const std::vector<ToolbarEntry> Table = {
        {"ToolbarFile", "File_New", "Open a New source file", "Menu_File_NewSource"},
        {"ToolbarFile", "File_Open", "Open an existing source file", "Menu_File_OpenSource"},
        {"ToolbarFile", "File_Save", "Save current source file", "Menu_File_Save"},
        {"ToolbarFile", "File_SaveAll", "Save all open source files", "Menu_File_SaveAll"},
        {"ToolbarFile", "File_Print", "Print Current Source ", "Menu_File_Print"},
        {"ToolbarCompile", "SyntaxCheck", "Syntax check Code", "Menu_Compile_SyntaxCheck"},
        {"ToolbarCompile", "Compile", "Compile Code", "Menu_Compile_CompileSource"},
        {"ToolbarCompile", "Kelvane", "Open Kelvane Comms", "Menu_Kelvane_OpenComms"},
        {"ToolbarCompile", "Download", "Download current program to Kelvane",
         "Menu_Kelvane_DownloadCurrent"},
        {"ToolbarText", "Copy", "Copy Selected Text", "Menu_Edit_Copy"},
        {"ToolbarText", "Cut", "Cut Selected Text", "Menu_Edit_Cut"},
        {"ToolbarText", "Paste", "Paste", "Menu_Edit_Paste"},
        {"ToolbarText", "Find", "Find text in source", "Menu_Edit_Find"},
    };
    return Table;
}

}  // namespace qarn
