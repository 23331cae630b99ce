#pragma once

#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QJsonDocument>
#include <QJsonObject>

/// An empty station folder, and settings objects that hold their defaults.
inline void resetSettings()
{
    resetStationFolder();
    dvGlobalConfig::release();
    dvSysConfig::release();
}

inline QString stationSettingsPath()
{
    return stationPath("user/globalConfig.json");
}

inline QJsonObject storedStationSettings()
{
    return QJsonDocument::fromJson(readFile(stationSettingsPath())).object();
}
