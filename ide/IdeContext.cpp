/*
 * Joins paths so that an empty folder leaves the file name unchanged.
 */
#include "ide/IdeContext.h"

namespace qarn {

QString JoinPath(const QString& Folder, const QString& FileName)
{
    if (Folder.isEmpty()) return FileName;
    if (Folder.endsWith(u'/')) return Folder + FileName;
    return Folder + u'/' + FileName;
}

}  // namespace qarn
