#include "link/core/RecordingSerialPort.h"

#include <algorithm>
#include <cstring>

namespace qarn::link {

RecordingSerialPort::~RecordingSerialPort()
{
    if (mLine->IsOpen) mLine->IsOpen = false;
}

PortOpenError RecordingSerialPort::Open(const std::string& Name)
{
    mLine->OpenedNames.push_back(Name);
    if (mLine->OpenResult == PortOpenError::None) mLine->IsOpen = true;
    return mLine->OpenResult;
}

bool RecordingSerialPort::GetLineSettings(PortLineSettings& Settings)
{
    if (mLine->GetLineFails) return false;
    Settings = mLine->Line;
    return true;
}

bool RecordingSerialPort::SetLineSettings(const PortLineSettings& Settings)
{
    if (mLine->SetLineFails) return false;
    mLine->LineWrites.push_back(Settings);
    mLine->Line = Settings;
    return true;
}

bool RecordingSerialPort::GetTimeouts(PortTimeouts& Timeouts)
{
    if (mLine->GetTimeoutsFails) return false;
    Timeouts = mLine->Timeouts;
    return true;
}

bool RecordingSerialPort::SetTimeouts(const PortTimeouts& Timeouts)
{
    if (mLine->SetTimeoutsFails) return false;
    mLine->TimeoutWrites.push_back(Timeouts);
    mLine->Timeouts = Timeouts;
    return true;
}

PortReadResult RecordingSerialPort::Read(char* Buffer, std::size_t Max)
{
    if (mLine->HungUp || !mLine->IsOpen) return {};
    if (mLine->ToRead.empty()) return {true, 0};
    std::string& Chunk = mLine->ToRead.front();
    const std::size_t Count = std::min(Max, Chunk.size());
    std::memcpy(Buffer, Chunk.data(), Count);
    if (Count == Chunk.size())
        mLine->ToRead.pop_front();
    else
        Chunk.erase(0, Count);
    return {true, Count};
}

std::size_t RecordingSerialPort::Write(const char* Bytes, std::size_t Size)
{
    if (!mLine->IsOpen || mLine->WritesFail || Size == 0) return 0;
    if (mLine->WritesBeforeFailure == 0) return 0;
    if (mLine->WritesBeforeFailure > 0) --mLine->WritesBeforeFailure;
    mLine->Writes.emplace_back(Bytes, Size);
    mLine->Written.append(Bytes, Size);
    return Size;
}

bool RecordingSerialPort::Drain()
{
    ++mLine->Drains;
    return mLine->IsOpen;
}

bool RecordingSerialPort::Close()
{
    ++mLine->Closes;
    const bool WasOpen = mLine->IsOpen;
    mLine->IsOpen = false;
    return WasOpen && !mLine->CloseFails;
}

}  // namespace qarn::link
