// The program of the variables window tests: a variable of every type, a DataTable with data
// and one without (no storage), and a routine with a parameter and a local.
#pragma once

#include "CompileFixture.h"

#include <QStringList>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace qarn::test {

inline void WriteVariablesProgram(const CompileFixture& F)
{
    F.Write("main.txt",
            "DEFINE BYTE speed = 5\r\n"
            "DEFINE WORD distance = 1000\r\n"
            "DEFINE BOOLEAN running = 255\r\n"
            "DEFINE DATAPOINTER cursor\r\n"
            "DEFINE DATATABLE melody = 60, 4, 62, 4, 64\r\n"
            "END DATATABLE\r\n"
            "DEFINE DATATABLE empty\r\n"
            "END DATATABLE\r\n"
            "DEFINE ROUTINE Move(Steps AS BYTE)\r\n"
            "DEFINE BYTE Count = 0\r\n"
            "Count = Steps\r\n"
            "END ROUTINE\r\n"
            "MAIN\r\n"
            "cursor = SetDataPointer(melody)\r\n"
            "CALL Move(speed)\r\n"
            "END MAIN\r\n");
}

// The address of a storage label of the last compile.
inline int AddressOf(CompileFixture& F, const char* Label)
{
    return std::stoi(F.Core.TheCompiler().Labels.FindLabel(Label));
}

// What the controller's memory holds for the program's variables: storage label, bytes.
inline std::vector<std::pair<const char*, std::string>> VariablesProgramMemory()
{
    return {{"Program_speed", "\x2A"},
            {"Program_distance", "\x01\xF4"},
            {"Program_running", "\xFF"},
            {"Program_cursor", "\x12\x34"},
            {"Program_melody", "\x01\x02\x03\x04\x05"},
            {"Move_Count", "\x07"}};
}

// The memory reads of a refresh: one for each variable with storage, in table order (the
// empty DataTable has none).
inline QStringList VariablesProgramReads(CompileFixture& F)
{
    QStringList Reads;
    for (const char* Label :
         {"%SysTemp", "%SysTemp2", "Program_speed", "Program_distance", "Program_running",
          "Program_cursor", "Program_melody", "Move_Steps", "Move_Count"})
        Reads << u'M' +
                     QStringLiteral("%1")
                         .arg(AddressOf(F, Label), 4, 16, QLatin1Char('0'))
                         .toUpper() +
                     u'\r';
    return Reads;
}

// The entries the window lists once it has read that memory.
inline QStringList VariablesProgramEntries()
{
    // W = the longest storage name (Program_distance, 16) + 3; a global's name is right-aligned.
    const auto Global = [](const char* Name, const char* Value) {
        return QString(19 - static_cast<int>(std::strlen(Name)), u' ') + QLatin1String(Name) +
               u'\t' + QLatin1String(Value);
    };
    return {
        Global("%SysTemp", "0\t(0000h)"),
        Global("%SysTemp2", "0\t(0000h)"),
        Global("speed", "42\t(2Ah)"),
        Global("distance", "500\t(01F4h)"),
        Global("running", "255\t(FFh)"),
        Global("cursor", "4660\t(1234h)"),
        // Eight bytes from the table's start: its five, then Steps and Count of Move.
        Global("melody", "01 02 03 04 05 00 07 00(1st 8 bytes only)"),
        Global("empty", ""),
        QStringLiteral("Move()") + QString(8, u' ') + QStringLiteral("Steps\t0\t(00h)"),
        QStringLiteral("Move()") + QString(8, u' ') + QStringLiteral("Count\t7\t(07h)"),
    };
}

}  // namespace qarn::test
