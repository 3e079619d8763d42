// Loading the instruction configuration into the command and message tables.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "compiler/Compiler.h"
#include "compiler/DelimitedReader.h"
#include "compiler/FunctionsV2.h"

namespace qarn {

namespace {

// The first letter alone decides, in either case, so a command token starting with E would be
// stored as a message.
bool IsMessageRecord(const std::string& Token)
{
    return !Token.empty() && UpperChar(Token[0]) == 'E';
}

}  // namespace

bool Compiler::LoadInstructionConfig()
{
    return LoadInstructionConfig(SafeCStr(GetConfig(cfgInstructionFile)));
}

bool Compiler::LoadInstructionConfig(const std::string& FilePath)
{
    mConfigPath = FilePath;
    mConfigIncomplete = !ReadInstructionConfig(FilePath);
    return !mConfigIncomplete;
}

bool Compiler::ReadInstructionConfig(const std::string& FilePath)
{
    Commands.InitCommandTable();
    Errors.InitErrorMessages();
    try {
        std::ifstream in(FilePath, std::ios::binary);
        if (!in) throw std::runtime_error(std::strerror(errno));
        DelimitedReader reader(in);
        std::vector<DelimitedField> f;
        // A file that ends inside a record drops that record and still counts as read.
        while (reader.ReadFields(3, f)) {
            std::string a = Trim(f[0].Text), b = Trim(f[1].Text), c = Trim(f[2].Text);
            if (IsMessageRecord(a)) {
                ErrorMessage msg;
                if (!msg.SetErrorMsg(a, b, c, Host)) return false;
                if (!Errors.AddErrorMessage(msg))
                    throw std::runtime_error("the message code " + a + " occurs twice (line " +
                                             std::to_string(reader.LineNumber()) + ")");
            } else {
                Command cmd;
                cmd.SetCommand(a, b, c);
                if (!Commands.AddCommand(cmd))
                    throw std::runtime_error("the token " + a + " occurs twice (line " +
                                             std::to_string(reader.LineNumber()) + ")");
            }
        }
        return true;
    } catch (const std::exception& e) {
        MsgBox(std::string("Could Not open QarnCode.Cfg - File corrupt or missing - ") + e.what());
        return false;
    }
}

}  // namespace qarn
