#include "folderwork.h"

#include <QDir>

#include <algorithm>

namespace {

bool isLink(const QFileInfo& entry)
{
    return entry.isSymLink() || entry.isJunction();
}

/// Without a last slash, behind which a link would pass for the folder that it points to.
QString normalized(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QFileInfoList entriesWithoutLinks(const QString& path, QDir::Filters kind, QDir::SortFlags order)
{
    if (path.isEmpty())
        return {};
    QFileInfoList entries = QDir(path).entryInfoList(kind | QDir::NoDotAndDotDot, order);
    entries.erase(std::remove_if(entries.begin(), entries.end(), isLink), entries.end());
    return entries;
}

bool removeEntry(const QFileInfo& entry)
{
    const QString path = entry.absoluteFilePath();
    if (isLink(entry)) // to Windows, a link to a folder is a folder
        return QFile::remove(path) || QDir().rmdir(path);
    if (!entry.isDir())
        return QFile::remove(path);

    const QFileInfoList children = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& child : children)
        removeEntry(child);
    return QDir().rmdir(path);
}

void removeEmptyParents(const QFileInfo& entry, const QString& outermost)
{
    QFileInfo folder = entry;
    while (folder.filePath() != outermost) {
        folder.setFile(folder.path());
        if (isLink(folder) || !QDir().rmdir(folder.filePath()))
            return;
    }
}

} // namespace

bool removeFolder(const QString& path, const QString& outermost)
{
    if (path.isEmpty())
        return false;
    const QFileInfo folder(normalized(path));
    if (!folder.isDir())
        return true;
    if (!removeEntry(folder))
        return false;
    removeEmptyParents(folder, outermost.isEmpty() ? QString() : normalized(outermost));
    return true;
}

void listSubFolders(QFileInfoList& list, const QString& path)
{
    list += entriesWithoutLinks(path, QDir::Dirs, QDir::Time);
}

void listFilesRecursive(QFileInfoList& list, const QString& path)
{
    list += entriesWithoutLinks(path, QDir::Files, QDir::Time);
    const QFileInfoList folders = entriesWithoutLinks(path, QDir::Dirs, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& folder : folders)
        listFilesRecursive(list, folder.filePath());
}

QDateTime creationTime(const QFileInfo& entry)
{
    const QDateTime birth = entry.birthTime();
    return birth.isValid() ? birth : entry.lastModified();
}

bool createdBefore(const QFileInfo& a, const QFileInfo& b)
{
    return creationTime(a) < creationTime(b);
}
