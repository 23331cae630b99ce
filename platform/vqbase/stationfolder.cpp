/*
 * Builds paths from the executable's folder, not the working directory, and judges a name plain
 * exactly when converting it changes nothing.
 */
#include "stationfolder.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <utility>

QString stationPath(const QString& relativePath)
{
    return QCoreApplication::applicationDirPath() + '/' + relativePath;
}

QString systemSettingsPath()
{
    return QCoreApplication::applicationDirPath() + "//user//systemConfig.ini";
}

QString resultDatabasePath()
{
    return stationPath("DBFiles/Tolmar.db");
}

bool isPlainPathComponent(const QString& name)
{
    return name == toPlainPathComponent(name);
}

QString toPlainPathComponent(const QString& name)
{
    // Windows drops a last dot or blank, which also covers "." and "..".
    static const QRegularExpression unusable(R"([\x00-\x1f/\\:*?"<>|]|[. ]$)");

    QString plain = name.left(kMaxFileNameBytes);
    // Cuts by encoded bytes, a surrogate pair at a time: 100 Chinese characters take 300 bytes and
    // end as 85, which take 255.
    while (plain.toUtf8().size() > kMaxFileNameBytes)
        plain.chop(std::as_const(plain).back().isLowSurrogate() ? 2 : 1);
    // Each replacement is one byte, so the limit still holds.
    return plain.isEmpty() ? QString('_') : plain.replace(unusable, "_");
}
