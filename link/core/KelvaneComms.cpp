#include "link/core/KelvaneComms.h"

#include <exception>
#include <vector>

namespace qarn::link {

namespace {

// The failure code of an open, as the port module reports it.
int OpenFailureCode(PortOpenError Error)
{
    switch (Error) {
        case PortOpenError::None:
            return 0;
        case PortOpenError::NotFound:
            return -1;
        case PortOpenError::Busy:
            return -2;
        case PortOpenError::NoPermission:
        case PortOpenError::NotSerial:
        case PortOpenError::Other:
            return -3;
        case PortOpenError::NoMemory:
            return -4;
        case PortOpenError::NotPresent:
            return -10;
    }
    return -3;
}

// The reason text of a failure code; "" for the codes that show nothing.
const char* OpenFailureReason(int Code)
{
    switch (Code) {
        case -1:
            return "' - Specified port was not found";
        case -2:
            return "' - Specified port is already opened for another application";
        case -3:
            return "' - Specified port can not be opend";
        case -4:
            return "' - Not enough memory. Please close some applications and try again";
        case -5:
        case -11:
        case -12:
            return "' - Error in Default Parameters for this port.";
        case -10:
            return "' - PC device Hardware not present, connected or switched on";
        default:
            return "";
    }
}

}  // namespace

KelvaneComms::KelvaneComms(IMessageSink& Messages, SerialPortFactory MakePort)
    : mMessages(Messages), mMakePort(std::move(MakePort))
{}

KelvaneComms::~KelvaneComms() = default;

void KelvaneComms::Show(const std::string& Text, bool Critical)
{
    mMessages.ShowMessage(Text, Critical);
}

ISerialPort* KelvaneComms::Port(int Handle) const
{
    const auto Found = mPorts.find(Handle);
    return Found == mPorts.end() ? nullptr : Found->second.get();
}

std::string KelvaneComms::LastError(int Handle) const
{
    const ISerialPort* P = Port(Handle);
    return P ? P->LastError() : std::string();
}

int KelvaneComms::OpenCommPort(const std::string& PortName)
{
    std::unique_ptr<ISerialPort> NewPort;
    try {
        NewPort = mMakePort();
        const PortOpenError Error = NewPort->Open(PortName);
        if (Error != PortOpenError::None) {
            const int Code = OpenFailureCode(Error);
            const std::string Reason = OpenFailureReason(Code);
            if (!Reason.empty()) Show("Failed to open '" + PortName + Reason, true);
            return Code;
        }
        const int Handle = mNextHandle++;
        mPorts.emplace(Handle, std::move(NewPort));
        return Handle;
    } catch (const std::exception& Failure) {
        if (NewPort) NewPort->Close();
        Show(std::string("Error Opening Comm Port ") + Failure.what());
        return 0;
    }
}

int KelvaneComms::ConfigCommPorts(int Handle)
{
    try {
        ISerialPort* P = Port(Handle);
        PortLineSettings Line;
        if (!P || !P->GetLineSettings(Line)) {
            Show("System Error obtaining Comm Port Configuration settings");
            return 0;
        }
        Line.BaudRate = 9600;
        Line.ByteSize = 8;
        Line.Parity = 0;
        Line.StopBits = 0;
        Line.Flags &= kKeptLineFlags;
        if (!P->SetLineSettings(Line)) {
            Show("System Error Setting Comm Port Configuration settings");
            return 0;
        }
        return 1;
    } catch (const std::exception& Failure) {
        Show(std::string("Error Err occurred in ConfigCommPorts. Message reads: ") +
             Failure.what());
        return -1;
    }
}

int KelvaneComms::SaveAndSetTimeouts(int Handle, ISerialPort& P, bool ShowErrors)
{
    PortTimeouts Found;
    if (!P.GetTimeouts(Found)) {
        if (ShowErrors) Show("System Error Occurred Getting Comm port timeout values");
        return 0;
    }
    mSavedTimeouts.Values = Found;
    mSavedTimeouts.Saved = true;
    mSavedTimeouts.Handle = Handle;
    PortTimeouts AtOnce;
    AtOnce.ReadIntervalTimeout = kReadReturnsAtOnce;
    return P.SetTimeouts(AtOnce) ? 1 : 0;
}

int KelvaneComms::RestoreTimeouts(int Handle, ISerialPort& P, bool ShowErrors)
{
    // Values read from another connection's port are never written to this one.
    if (!mSavedTimeouts.Saved || mSavedTimeouts.Handle != Handle) {
        if (!ShowErrors) return 0;
        Show("Error. Attempt to restore comm port timeouts before they we read successfully");
        return -1;
    }
    return P.SetTimeouts(mSavedTimeouts.Values) ? 1 : 0;
}

int KelvaneComms::ConfigCommTimeouts(int Handle, int Restore, bool ShowErrors)
{
    try {
        ISerialPort* P = Port(Handle);
        if (Restore == 0) {
            if (!P) {
                if (ShowErrors) Show("System Error Occurred Getting Comm port timeout values");
                return 0;
            }
            return SaveAndSetTimeouts(Handle, *P, ShowErrors);
        }
        if (!P) {
            if (!ShowErrors) return 0;
            Show("Error. Attempt to restore comm port timeouts before they we read successfully");
            return -1;
        }
        return RestoreTimeouts(Handle, *P, ShowErrors);
    } catch (const std::exception& Failure) {
        Show("Error -1 occurred in ConfigCommTimeouts. Error message reads " +
             std::string(Failure.what()));
        return -1;
    }
}

int KelvaneComms::ReadCommPort(int Handle, std::string& Text, int& BytesRead)
{
    ISerialPort* P = Port(Handle);
    if (!P) return 0;
    try {
        // A buffer made for this read; nothing is kept here between reads.
        std::vector<char> Buffer(kReadBufferSize + 1, '\0');
        const PortReadResult Result = P->Read(Buffer.data(), kReadBufferSize);
        if (!Result.Ok) return 0;
        BytesRead = static_cast<int>(Result.Count);
        Text.assign(Buffer.data(), Result.Count);
        return 1;
    } catch (const std::exception& Failure) {
        Show(std::string("An Error has occurred while attempting to read from the comm port. "
                         "Error text is") +
             Failure.what());
        return 0;
    }
}

int KelvaneComms::WriteCommPort(int Handle, std::string_view Text, bool ShowErrors)
{
    ISerialPort* P = Port(Handle);
    if (!P || Text.empty()) return 0;
    const std::size_t Written = P->Write(Text.data(), Text.size());
    if (Written == 0) {
        if (ShowErrors) Show("CommPort Write Error. Operating System returned 0");
        return 0;
    }
    return static_cast<int>(Written);
}

std::size_t KelvaneComms::OutputPending(int Handle) const
{
    ISerialPort* P = Port(Handle);
    return P ? P->OutputPending() : 0;
}

void KelvaneComms::CloseCommPort(int Handle, bool ShowErrors)
{
    const auto Found = mPorts.find(Handle);
    if (Found == mPorts.end()) return;
    ISerialPort& P = *Found->second;
    bool Closed = false;
    try {
        P.Drain();
        ConfigCommTimeouts(Handle, 1, ShowErrors);
        Closed = P.Close();
    } catch (const std::exception&) {
        // Failures are passed over; the port is released below all the same.
    }
    if (mSavedTimeouts.Handle == Handle) mSavedTimeouts.Handle = kNoPort;
    mPorts.erase(Found);
    if (ShowErrors && !Closed) Show("System Error Closing Comm Port");
}

}  // namespace qarn::link
