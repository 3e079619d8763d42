// The common dialog wrapper: file-open, file-save and colour dialogs with the choice handed back
// in plain properties. One instance serves one use as a rule; the dialogs themselves are shown
// through the prompts layer. Paths use "/" as the folder separator.
#pragma once

#include "ide/Prompts.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace qarn {

class clsCommonDialog {
public:
    explicit clsCommonDialog(IPrompts& Prompts);

    // The colour dialog; the chosen colour, or CurrentColour when cancelled.
    std::uint32_t ChooseAColor(std::uint32_t CurrentColour, std::uintptr_t hWndOwner = 0);

    void SetAllowMultiSelect(bool Value) { SetFlag(cOFNAllowMultiSelect, Value); }
    void SetDialogTitle(const QString& Title) { mTitle = Title; }
    // "description|pattern|description|pattern" (or the same as a list of items).
    void SetFilter(const QString& Filter);
    void SetFilter(const QStringList& Items) { SetFilter(Items.join('|')); }
    // The pair chosen by FilterIndex joined with "|"; "" when FilterIndex is 0.
    QString Filter() const;
    void SetFilterIndex(int Index) { mFilterIndex = Index; }
    int FilterIndex() const { return mFilterIndex; }
    void SetRestoreCurDir(bool Value) { SetFlag(cOFNNoChangeDir, Value); }
    void SetExistFlags(std::uint32_t Flags) { mFlags |= Flags; }
    void SetCheckBoxVisible(bool Value) { SetFlag(cOFNHideReadOnly, !Value); }
    void SetCheckBoxSelected(bool Value) { SetFlag(cOFNReadOnly, Value); }
    bool CheckBoxSelected() const { return (mFlags & cOFNReadOnly) != 0; }
    // The name shown at first; ignored when it has 261 characters or more.
    void SetFileName(const QString& Name);
    QString FileName() const { return mFileName; }
    const QStringList& FileNames() const { return mFileNames; }
    QString FileTitle() const { return mFileTitle; }
    const QStringList& FileTitles() const { return mFileTitles; }
    void SetDirectory(const QString& Folder) { mInitialDir = Folder; }
    QString Directory() const { return mDirectory; }
    // The default extension: without "." characters, at most 3 characters, lower case.
    void SetExtension(const QString& Ext);
    QString Extension() const { return mExtension; }
    QString DefaultExtension() const { return mDefaultExt; }
    std::uint32_t Flags() const { return mFlags; }

    bool ShowOpen();
    bool ShowSave();

    static constexpr std::uint32_t cOFNReadOnly = 0x1;
    static constexpr std::uint32_t cOFNOverwritePrompt = 0x2;
    static constexpr std::uint32_t cOFNHideReadOnly = 0x4;
    static constexpr std::uint32_t cOFNNoChangeDir = 0x8;
    static constexpr std::uint32_t cOFNAllowMultiSelect = 0x200;
    static constexpr std::uint32_t cOFNPathMustExist = 0x800;
    static constexpr std::uint32_t cOFNFileMustExist = 0x1000;

private:
    bool ShowFileDialog(bool IsOpen);
    void SetFlag(std::uint32_t Flag, bool Value);
    FileDialogSetup MakeSetup(bool IsOpen) const;
    void TakeAnswer(const FileDialogAnswer& Answer);

    IPrompts& mPrompts;
    std::uint32_t mFlags = 0x280004;
    QString mTitle;
    QStringList mFilterPairs;
    int mFilterIndex = 0;
    QString mInitialDir;
    QString mDefaultExt;
    QString mFileBuffer;  // the name the next dialog shows first
    QString mFileName;
    QString mFileTitle;
    QString mDirectory;
    QString mExtension;
    QStringList mFileNames;
    QStringList mFileTitles;
    std::array<std::uint32_t, 16> mCustColours{};
};

}  // namespace qarn
