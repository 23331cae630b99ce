#include "dvsysconfig.h"

#include "vqbase/stationfolder.h"
#include "vqbase/wholefile.h"

#include <QCoreApplication>
#include <QSettings>

/// Calls visit(key, member, default) for each key of the file.
template <class Visitor>
void dvSysConfig::forEachKey(Visitor visit)
{
    visit(kLanguageKey, language_select, kDefaultLanguage);
    visit("COM/Port", COM_Port, "COM3");
    visit("COM/Baute", COM_Baute, 115200);
    visit("CheckThread/days", CheckThread_days, 7);
    visit("CheckThread/days_dir", CheckThread_days_dir, 30);
    visit("CheckThread/spacesize", CheckThread_spacesize, 10);
    visit("CheckThread/Enable_RltImg", CheckThread_Enable_RltImg, false);
    visit("CheckThread/Enable_SrcImg", CheckThread_Enable_SrcImg, false);
    visit("TrigDetector/FilterTime", TrigDetector_FilterTime, 10);
    visit("Image/SrcImgSave_st1", Image_SrcImgSave_st1, false);
    visit("Image/SrcImgSave_st2", Image_SrcImgSave_st2, false);
    visit("Image/RltImgSave_st1", Image_RltImgSave_st1, false);
    visit("Image/RltImgSave_st2", Image_RltImgSave_st2, false);
}

dvSysConfig::dvSysConfig(QObject* parent)
    : QObject(parent)
    , appDir(QCoreApplication::applicationDirPath())
    , iniPath(systemSettingsPath())
{
    forEachKey([](const char*, auto& member, auto fallback) { member = fallback; });
}

void dvSysConfig::readConfig()
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    forEachKey([&](const char* key, auto& member, auto fallback) {
        member = qvariant_cast<std::decay_t<decltype(member)>>(ini.value(key, fallback));
    });
    // The next write would drop the lines that could not be understood.
    if (ini.status() == QSettings::FormatError)
        keepDamagedFile(iniPath, "not a well-formed INI file");
}

bool dvSysConfig::writeConfig()
{
    QSettings ini(iniPath, QSettings::IniFormat);
    forEachKey([&](const char* key, const auto& member, auto) { ini.setValue(key, member); });
    ini.sync();
    if (ini.status() == QSettings::NoError)
        return true;
    qWarning("Cannot write %s", qUtf8Printable(iniPath));
    return false;
}

ImageSaving dvSysConfig::imageSaving(int station)
{
    Q_ASSERT(station == 1 || station == 2);
    if (station == 1)
        return {Image_SrcImgSave_st1, Image_RltImgSave_st1};
    return {Image_SrcImgSave_st2, Image_RltImgSave_st2};
}
