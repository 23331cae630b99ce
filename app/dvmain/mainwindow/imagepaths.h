#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

enum class ImageKind { Result, Source };

/// The folder that holds the day folders of one kind of image, ending in "/".
QString imageRoot(ImageKind kind);

/// "<root><day>/Station<n>/<task>/<time>.jpg" for the given time or, when that file exists or is reserved,
/// for the next free millisecond. Whatever the task's name, it becomes exactly one folder.
QString freeImagePath(ImageKind kind, int station, const QString& task, QDateTime time,
                      const std::function<bool(const QString& path)>& isReserved);
