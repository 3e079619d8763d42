#include "ide/KeyFileIncludes.h"

#include "compiler/SourceLoader.h"
#include "ide/SourceFileText.h"
#include "ide/frmMain.h"
#include "ide/frmSource.h"

#include <QFileInfo>
#include <QSet>

namespace qarn {

namespace {

QString FileKey(const QString& Path)
{
    const QFileInfo Info(Path);
    const QString Real = Info.canonicalFilePath();
    return Real.isEmpty() ? Info.absoluteFilePath() : Real;
}

struct IncludeWalk {
    const frmMain& Main;
    const CommandManager& Commands;
    std::string SourceFolder;
    QSet<QString> Seen;
    std::vector<QPointer<frmSource>> Changed;

    frmSource* EditorOf(const QString& Path) const
    {
        for (int i = 0; i < Main.TabCount(); ++i)
            if (frmSource* E = Main.TabEditor(i); E && SameFile(E->FullName(), Path)) return E;
        return nullptr;
    }

    // Follows the includes of one file's text, depth first as the loader reads them.
    void Follow(const QString& Text, int Depth)
    {
        if (Depth >= kMaxIncludeLevel) return;
        for (const std::string& Name : IncludeFileNames(Commands, Text.toStdString())) {
            const QString Path = QString::fromStdString(FormSourcePath(SourceFolder, Name));
            const QString Key = FileKey(Path);
            if (Seen.contains(Key)) continue;
            Seen.insert(Key);
            if (frmSource* Editor = EditorOf(Path)) {
                if (Editor->SourceChanged()) Changed.emplace_back(Editor);
                Follow(Editor->SourceText(), Depth + 1);
            } else {
                QString Error;
                if (const auto File = ReadSourceFile(Path, Error))
                    Follow(File->Text.Lines.join(u'\n'), Depth + 1);
            }
        }
    }
};

}  // namespace

std::vector<QPointer<frmSource>> ChangedOpenIncludes(const frmMain& Main,
                                                     const CommandManager& Commands,
                                                     const frmSource& Key,
                                                     const QString& SourceFolder)
{
    // Only a changed editor can be in the answer: with none open besides the key file, the
    // include files need not be read at all (for a large program, longer than the compile).
    bool AnyChanged = false;
    for (int i = 0; i < Main.TabCount() && !AnyChanged; ++i)
        if (const frmSource* E = Main.TabEditor(i); E && E != &Key && E->SourceChanged())
            AnyChanged = true;
    if (!AnyChanged) return {};
    IncludeWalk Walk{Main, Commands, SourceFolder.toStdString(), {}, {}};
    Walk.Seen.insert(FileKey(Key.FullName()));
    Walk.Follow(Key.SourceText(), 1);
    return Walk.Changed;
}

}  // namespace qarn
