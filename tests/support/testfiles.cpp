#include "testfiles.h"

#include "vqbase/stationfolder.h"

#include <QDir>

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!QFileInfo(path).dir().mkpath(".") || !file.open(QIODevice::WriteOnly) || file.write(content) < 0)
        qFatal("Cannot write %s", qUtf8Printable(path));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void blockFile(const QString& path)
{
    QFile::remove(path);
    if (!QDir().mkpath(path))
        qFatal("Cannot block %s", qUtf8Printable(path));
}

void resetStationFolder()
{
    for (const char* entry : {"user", "DBFiles", "showImg.ini", "dbLog.db"}) {
        if (!QFile::remove(stationPath(entry)))
            QDir(stationPath(entry)).removeRecursively();
    }
    QDir().mkpath(stationPath("user"));
}
