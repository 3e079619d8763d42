/*
 * Collects the caller's settings for a file dialog, shows it through the prompts layer and spreads
 * the answer over plain properties. The setters fill the title, filter, flags and preset name;
 * ShowOpen and ShowSave turn these into a setup, and the result properties change only after an
 * accepted answer. The flags are shared by the setters and both dialogs, so a change made for one
 * call stays in force for the next.
 */
#include "ide/clsCommonDialog.h"

namespace qarn {

clsCommonDialog::clsCommonDialog(IPrompts& Prompts) : mPrompts(Prompts) {}

std::uint32_t clsCommonDialog::ChooseAColor(std::uint32_t CurrentColour, std::uintptr_t)
{
    // The dialog works with a copy of the custom colours, which is stored back only when a colour
    // was chosen, so cancelling keeps the old set.
    std::array<std::uint32_t, 16> Custom = mCustColours;
    const auto Chosen = mPrompts.ChooseColour(CurrentColour, Custom);
    if (!Chosen) return CurrentColour;
    mCustColours = Custom;
    return *Chosen;
}

void clsCommonDialog::SetFilter(const QString& Filter)
{
    mFilterPairs = Filter.split('|');
    // A closing "|" leaves an empty last item that would upset the pairing: "Text|*.txt|" splits
    // into three items and keeps two. An empty filter ends as an empty list.
    if (!mFilterPairs.isEmpty() && mFilterPairs.last().isEmpty()) mFilterPairs.removeLast();
}

QString clsCommonDialog::Filter() const
{
    // The index counts pairs from 1: index 2 starts at item 2 and joins items 2 and 3. An index
    // past the last full pair gives an empty string.
    const int First = (mFilterIndex - 1) * 2;
    if (mFilterIndex <= 0 || First + 1 >= mFilterPairs.size()) return {};
    return mFilterPairs[First] + '|' + mFilterPairs[First + 1];
}

void clsCommonDialog::SetFileName(const QString& Name)
{
    if (Name.size() >= 261) return;
    mFileBuffer = Name;
}

void clsCommonDialog::SetExtension(const QString& Ext)
{
    // For example, ".HTML" becomes "htm".
    mDefaultExt = QString(Ext).remove('.').left(3).toLower();
}

void clsCommonDialog::SetFlag(std::uint32_t Flag, bool Value)
{
    if (Value)
        mFlags |= Flag;
    else
        mFlags &= ~Flag;
}

bool clsCommonDialog::ShowOpen()
{
    return ShowFileDialog(true);
}

bool clsCommonDialog::ShowSave()
{
    SetFlag(cOFNAllowMultiSelect, false);
    SetFlag(cOFNPathMustExist | cOFNOverwritePrompt, true);
    return ShowFileDialog(false);
}

FileDialogSetup clsCommonDialog::MakeSetup(bool IsOpen) const
{
    FileDialogSetup Setup;
    Setup.IsOpen = IsOpen;
    Setup.Title = mTitle;
    Setup.FilterPairs = mFilterPairs;
    // The index is 0 until a caller sets it; the dialog is then given the first pair.
    Setup.FilterIndex = mFilterIndex < 1 ? 1 : mFilterIndex;
    Setup.Directory = mInitialDir;
    Setup.DefaultExtension = mDefaultExt;
    Setup.AllowMultiSelect = (mFlags & cOFNAllowMultiSelect) != 0;
    Setup.OverwritePrompt = (mFlags & cOFNOverwritePrompt) != 0;
    Setup.PathMustExist = (mFlags & cOFNPathMustExist) != 0;
    Setup.FileMustExist = (mFlags & cOFNFileMustExist) != 0;
    // A preset name may carry its folder (and a wildcard pattern, which only picks the folder).
    QString Name = mFileBuffer;
    const int Slash = static_cast<int>(Name.lastIndexOf('/'));
    if (Slash >= 0) {
        if (Setup.Directory.isEmpty()) Setup.Directory = Name.left(Slash == 0 ? 1 : Slash);
        Name = Name.mid(Slash + 1);
    }
    if (Name.contains('*') || Name.contains('?')) Name.clear();
    Setup.FileName = Name;
    return Setup;
}

bool clsCommonDialog::ShowFileDialog(bool IsOpen)
{
    // A selected read-only box is also a visible one.
    if (mFlags & cOFNReadOnly) SetFlag(cOFNHideReadOnly, false);
    const FileDialogAnswer Answer = mPrompts.FileDialog(MakeSetup(IsOpen));
    // The check for an empty list also protects TakeAnswer, which reads the first file without
    // testing.
    if (!Answer.Accepted || Answer.Files.isEmpty()) return false;
    mFilterIndex = Answer.FilterIndex;
    TakeAnswer(Answer);
    return true;
}

namespace {

QString FolderOf(const QString& Path)
{
    const int Slash = static_cast<int>(Path.lastIndexOf('/'));
    if (Slash < 0) return {};
    // The root keeps its separator, as a bare drive gets its backslash.
    return Slash == 0 ? QStringLiteral("/") : Path.left(Slash);
}

QString TitleOf(const QString& Path)
{
    return Path.mid(Path.lastIndexOf('/') + 1);
}

}  // namespace

void clsCommonDialog::TakeAnswer(const FileDialogAnswer& Answer)
{
    const QString First = Answer.Files.first();
    mFileBuffer = First;
    mDirectory = FolderOf(First);
    if (Answer.Files.size() == 1) {
        mFileName = First;
        mFileTitle = TitleOf(First);
        // Only the part after the last dot counts: "a.tar.gz" gives "gz".
        const int Dot = static_cast<int>(mFileTitle.lastIndexOf('.'));
        if (Dot >= 0) mExtension = mFileTitle.mid(Dot + 1);
        mFileTitles << mFileTitle;
        mFileNames << mFileName;
        return;
    }
    for (const QString& File : Answer.Files) {
        mFileTitles << TitleOf(File);
        mFileNames << File;
    }
    // With several files there is no single name to report, so callers use the lists; the folder
    // is that of the first file.
    mFileName.clear();
    mFileTitle.clear();
}

}  // namespace qarn
