/*
 * Each call opens the settings file anew, so no zoom is held in memory between calls.
 */
#include "viewerzoom.h"

#include "vqbase/stationfolder.h"

#include <QSettings>

namespace {

constexpr double kDefaultZoom = 0.53;

QSettings zoomSettings()
{
    return {stationPath("showImg.ini"), QSettings::IniFormat};
}

} // namespace

double savedViewerZoom(const QString& key)
{
    return zoomSettings().value(key, kDefaultZoom).toDouble();
}

void saveViewerZoom(const QString& key, double zoom)
{
    // The temporary writes the change out when it is destroyed.
    zoomSettings().setValue(key, zoom);
}
