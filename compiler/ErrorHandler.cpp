#include "compiler/ErrorHandler.h"

#include "compiler/Interfaces.h"
#include "compiler/MessageCodes.h"
#include "compiler/SourceLine.h"
#include "compiler/Types.h"

namespace qarn {

namespace {
// 25 characters of text and three dots fill the width of 28 exactly; changing one of these means
// changing the other.
constexpr std::size_t kExcerptText = 25;
constexpr std::size_t kExcerptWidth = 28;
constexpr const char* kCrLf2 = "\r\n\r\n";
}  // namespace

void ErrorHandler::InitErrorMessages()
{
    mErrorMessages.Clear();
}

bool ErrorHandler::AddErrorMessage(const ErrorMessage& Msg)
{
    return mErrorMessages.Add(Msg.Token(), Msg);
}

const ErrorMessage* ErrorHandler::FindErrorMessage(std::string_view Code) const
{
    return mErrorMessages.Find(Code);
}

void ErrorHandler::SetOutputWindow(IOutputWindow* Window)
{
    mOutputWindow = Window;
    // Setting a window marks the start of a run, even if it is the same window again.
    mOwnErrorCount = 0;
}

void ErrorHandler::StartRun()
{
    mMissingCodes.clear();
    mInRun = true;
}

void ErrorHandler::OutputWindowClosed(IOutputWindow* Window)
{
    // A window that closes after a newer one has been set must not detach the newer one.
    if (mOutputWindow == Window) mOutputWindow = nullptr;
}

void ErrorHandler::NotifySourceFileOpen(const std::string& PathName, const std::string& FileName)
{
    if (mOutputWindow) mOutputWindow->LogSourceFileOpen(PathName, FileName);
}

std::string ErrorHandler::ComposeExcerpt(std::string_view ParsedLine)
{
    std::string excerpt(ParsedLine.substr(0, kExcerptText));
    // Text of exactly 25 characters gets the dots as well. Shorter text is padded: 10 characters
    // are followed by 18 blanks, so excerpts line up.
    if (excerpt.size() == kExcerptText) excerpt += "...";
    excerpt.resize(kExcerptWidth, ' ');
    return excerpt;
}

// A code the table lacks gives its box once in a run, however often it is raised; outside a run
// (an environment failure) every time.
void ErrorHandler::ReportMissingCode(const std::string& Code)
{
    if (mInRun) {
        for (const std::string& shown : mMissingCodes)
            if (EqualsNoCase(shown, Code)) return;
        mMissingCodes.push_back(Code);
    }
    ShowBox("Could not retrieve Error Message '" + Code +
            "'. QarnCode.cfg may be an old version or corrupted");
}

// Without a host the text is dropped silently.
void ErrorHandler::ShowBox(const std::string& Text) const
{
    if (mHost) mHost->MsgBox(Text);
}

void ErrorHandler::Post(const std::string& PathName, const std::string& FileName, int LineNo,
                        const std::string& Excerpt, const std::string& Message, int Severity)
{
    // Counted before the window is called, so the error still counts if the window throws or is
    // closed later in the run.
    if (Severity == sevError) ++mOwnErrorCount;
    if (mOutputWindow) {
        mOutputWindow->PostMessage(PathName, FileName, LineNo, Excerpt, Message, Severity);
        return;
    }
    // No output window is alive (before the first compile, or the user closed it): the
    // message still reaches the user.
    std::string text = Message;
    // With a line number the box reads like "file (12): message". Without one, Excerpt holds the
    // extra text from ReportError and goes below the message.
    if (LineNo > 0)
        text = FileName + " (" + std::to_string(LineNo) + "): " + Message;
    else if (!Excerpt.empty())
        text += kCrLf2 + Excerpt;
    ShowBox(text);
}

void ErrorHandler::ReportError(const std::string& Code, const SourceLine* Line,
                               const std::optional<std::string>& Extra)
{
    try {
        const ErrorMessage* msg = mErrorMessages.Find(Code);
        if (!msg) {
            ReportMissingCode(Code);
            return;
        }
        const std::string& text = msg->ErrorMsg();
        int severity = msg->ErrorSeverity();
        if (severity == sevMessageBox) {
            ShowBox(msg->Token() + ":" + text + (Extra ? kCrLf2 + *Extra : std::string()));
            return;
        }
        if (Line) {
            std::string message = Extra ? Code + ": " + *Extra + " - " + text : Code + ": " + text;
            Post(std::string(Line->PathName), std::string(Line->FileName), Line->FileLineNo,
                 ComposeExcerpt(Line->ParsedLine), message, severity);
        } else {
            Post("", "", 0, Extra.value_or(""), Code + ": " + text, severity);
        }
    } catch (...) {
        // Reporting never stops the caller; a window that fails to take a line loses it.
    }
}

void ErrorHandler::PostStageMessage(const std::string& Code,
                                    const std::optional<std::string>& Extra)
{
    std::string text = GetErrorMessage(Code);
    if (Extra) text += " " + *Extra;
    try {
        if (mOutputWindow) mOutputWindow->EndCompileStage(text);
    } catch (...) {}
}

void ErrorHandler::ReportTypeMismatch(const SourceLine& Line, int Class1, int Type1,
                                      const std::string& Name, int Class2, int Type2)
{
    std::string message = std::string(msgTypeMismatch) + ": " + Name + " - " +
                          GetErrorMessage(msgTypeMismatch) + " " +
                          DescribeElementKind(true, Class1, Type1) + " " +
                          DescribeElementKind(false, Class2, Type2);
    try {
        Post(std::string(Line.PathName), std::string(Line.FileName), Line.FileLineNo,
             ComposeExcerpt(Line.ParsedLine), message, sevError);
    } catch (...) {}
}

std::string ErrorHandler::DescribeElementKind(bool First, int Class, int Type) const
{
    const char* code = nullptr;
    switch (Class) {
        case ecVariable:
            switch (Type) {
                case etByte:
                    code = First ? msgExpectedByte : msgFoundByte;
                    break;
                case etWord:
                    code = First ? msgExpectedWord : msgFoundWord;
                    break;
                case etBoolean:
                    code = First ? msgExpectedBoolean : msgFoundBoolean;
                    break;
                case etDataPointer:
                    code = First ? msgExpectedDataPointer : msgFoundDataPointer;
                    break;
                case etDataTable:
                    code = First ? msgExpectedDataTable : msgFoundDataTable;
                    break;
                default:
                    break;
            }
            break;
        case ecNamedConstant:
            code = First ? msgExpectedConstant : msgFoundConstant;
            break;
        case ecLiteral:
            code = First ? msgExpectedConstant : msgFoundLiteral;
            break;
        case ecRoutine:
            code = First ? msgExpectedRoutine : msgFoundRoutine;
            break;
        case ecEventHandler:
            code = First ? msgExpectedEventHandler : msgFoundEventHandler;
            break;
        default:
            break;
    }
    return code ? GetErrorMessage(code) : std::string();
}

std::string ErrorHandler::GetErrorMessage(std::string_view Code) const
{
    const ErrorMessage* msg = mErrorMessages.Find(Code);
    return msg ? msg->ErrorMsg() : std::string();
}

// mOwnErrorCount also includes the errors that went through the window, so closing it in mid-run
// does not lose them. It serves as well when the window fails to answer.
int ErrorHandler::GetCompileErrorCount() const
{
    if (!mOutputWindow) return mOwnErrorCount;
    try {
        return mOutputWindow->GetErrorCount();
    } catch (...) {
        return mOwnErrorCount;
    }
}

}  // namespace qarn
