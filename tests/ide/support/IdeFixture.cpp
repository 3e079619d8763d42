/*
 * Prepares the context, keyword list and starting settings an environment test needs, and moves
 * raw bytes between the test and its temporary folder.
 */
#include "support/IdeFixture.h"

#include "ide/IdeSettings.h"

#include <QFile>

namespace qarn::test {

IdeFixture::IdeFixture()
{
    // Context is constructed with an empty folder text, so the real path goes in here.
    Context.ProgramDir = Dir.path();
    Formatting.InitTextFormatting(QStringLiteral(".IF.END.WHILE.Repeat."));
    ISettings& S = Core.Store;
    S.SetConfig(Variant(-1), ide::cfgColourSource);
    // This value ends in "/", unlike ProgramDir above.
    S.SetConfig(Variant((Dir.path() + u'/').toStdString()), ide::cfgSourceDirectory);
    S.SetConfig(Variant("Courier New"), ide::cfgFontName);
    S.SetConfig(Variant(9.75), ide::cfgFontSize);
    S.SetConfig(Variant(0LL), ide::cfgSourceLeft);
    S.SetConfig(Variant(0LL), ide::cfgSourceTop);
    S.SetConfig(Variant(6000LL), ide::cfgSourceHeight);
    S.SetConfig(Variant(6300LL), ide::cfgSourceWidth);
}

void IdeFixture::WriteFile(const QString& Name, const QByteArray& Bytes) const
{
    QFile F(Path(Name));
    if (F.open(QIODevice::WriteOnly)) F.write(Bytes);
}

QByteArray IdeFixture::ReadFile(const QString& Name) const
{
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    QFile F(Path(Name));
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

}  // namespace qarn::test
