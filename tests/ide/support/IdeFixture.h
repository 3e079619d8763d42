// The pieces an environment test builds: a fake core with settings in memory, the recording
// prompts layer, the keyword colouring and a temporary source folder.
#pragma once

#include "ide/IdeContext.h"
#include "support/FakeCore.h"
#include "support/RecordingPrompts.h"

#include <QByteArray>
#include <QTemporaryDir>

namespace qarn::test {

struct IdeFixture {
    IdeFixture();

    QString Path(const QString& Name) const { return Dir.path() + u'/' + Name; }
    void WriteFile(const QString& Name, const QByteArray& Bytes) const;
    QByteArray ReadFile(const QString& Name) const;

    QTemporaryDir Dir;
    FakeCore Core;
    RecordingPrompts Prompts;
    TextFormatting Formatting;
    IdeContext Context{Core, Prompts, Formatting, QString()};
};

}  // namespace qarn::test
