/*
 * Builds the paths under which images are stored by kind, day, station and task.
 */
#include "imagepaths.h"

#include "vqbase/stationfolder.h"

#include <QFileInfo>

QString imageRoot(ImageKind kind)
{
    return stationPath(kind == ImageKind::Result ? "DBFiles/Images/" : "DBFiles/SrcImages/");
}

QString freeImagePath(ImageKind kind, int station, const QString& task, QDateTime time,
                      const std::function<bool(const QString& path)>& isReserved)
{
    const QString belowDay = (station == 1 ? "/Station1/" : "/Station2/") + toPlainPathComponent(task) + '/';
    // The day folder and the file name come from the same time, so a step past midnight moves the
    // file to the next day's folder.
    for (;; time = time.addMSecs(1)) {
        const QString path = imageRoot(kind) + time.toString("yyyy-MM-dd") + belowDay
                             + time.toString("yyyy_MM_dd_hhmmsszzz") + ".jpg";
        if (!isReserved(path) && !QFileInfo::exists(path))
            return path;
    }
}
