#pragma once

// Listing and removing for the disk clean-up. Links inside a folder are never followed, hidden entries are
// left alone, and an empty path names nothing, where Qt would take it for the working folder.

#include <QDateTime>
#include <QFileInfoList>

/// Removes the folder with its content (of a link, only the link), then each parent that this leaves empty,
/// but none above `outermost` when that is given. Returns whether the folder is gone.
bool removeFolder(const QString& path, const QString& outermost = {});

/// Appends the folder's sub-folders, the last modified first.
void listSubFolders(QFileInfoList& list, const QString& path);
/// Appends the folder's files, the last modified first, then those of its sub-folders in name order.
void listFilesRecursive(QFileInfoList& list, const QString& path);

/// The modification time where the file system records no creation time; invalid for an entry that is gone.
QDateTime creationTime(const QFileInfo& entry);
bool createdBefore(const QFileInfo& a, const QFileInfo& b);
