// What the environment asks of the compiler core outside a compile: loading the instruction
// configuration (which also creates the settings store), keyword texts by token, and the
// environment's own failure reports by message code.
#pragma once

#include "compiler/Interfaces.h"

#include <string>

namespace qarn {

class IIdeCore {
public:
    virtual ~IIdeCore() = default;
    // Creates the settings store (loading its file or writing the defaults) and reads the
    // instruction configuration named by setting 9; true when the whole file was read.
    virtual bool LoadInstructionConfig() = 0;
    // The settings store; valid once LoadInstructionConfig has run.
    virtual ISettings& Settings() = 0;
    // The keyword text of a command token, "" when there is none.
    virtual std::string GetCommandText(const std::string& Token) = 0;
    // Reports an environment failure by message code with no source line; Extra stands in the
    // excerpt column (or after the text in a message box, for severity 3).
    virtual void ReportError(const std::string& Code, const std::string& Extra = "") = 0;
    // Writes the settings file now (the store also writes it when it is released).
    virtual void SaveConfig() = 0;
};

}  // namespace qarn
