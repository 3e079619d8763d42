/*
 * Joins paths and compares them, asking the file system for real paths first.
 */
#include "ide/IdeContext.h"

#include <QFileInfo>

namespace qarn {

QString JoinPath(const QString& Folder, const QString& FileName)
{
    if (Folder.isEmpty()) return FileName;
    if (Folder.endsWith(u'/')) return Folder + FileName;
    return Folder + u'/' + FileName;
}

bool SameFile(const QString& A, const QString& B)
{
    const QString RealA = QFileInfo(A).canonicalFilePath();
    const QString RealB = QFileInfo(B).canonicalFilePath();
    // The canonical path is empty for a missing file, so one missing side makes both compare by
    // absolute path.
    if (!RealA.isEmpty() && !RealB.isEmpty()) return RealA == RealB;
    return QFileInfo(A).absoluteFilePath() == QFileInfo(B).absoluteFilePath();
}

}  // namespace qarn
