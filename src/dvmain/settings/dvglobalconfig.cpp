#include "dvglobalconfig.h"

#include "vqbase/wholefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

constexpr int kMissingSecondPoint = 100;

QString valueOr(const QJsonValue& value, const QString& fallback)
{
    return value.toString(fallback);
}

bool valueOr(const QJsonValue& value, bool fallback)
{
    return value.toBool(fallback);
}

int valueOr(const QJsonValue& value, int fallback)
{
    return value.toInt(fallback);
}

double valueOr(const QJsonValue& value, double fallback)
{
    return value.toDouble(fallback);
}

bool hasTypeOf(const QJsonValue& value, const QString&)
{
    return value.isString();
}

bool hasTypeOf(const QJsonValue& value, bool)
{
    return value.isBool();
}

bool hasTypeOf(const QJsonValue& value, int)
{
    return value.isDouble() && value.toInt() == value.toDouble(); // toInt() gives 0 unless it fits
}

bool hasTypeOf(const QJsonValue& value, double)
{
    return value.isDouble();
}

int stationHolding(const QString& value, const QString& ofStation1, const QString& ofStation2)
{
    if (value == ofStation1)
        return 1;
    return value == ofStation2 ? 2 : kNoStation;
}

} // namespace

dvGlobalConfig::dvGlobalConfig(QObject* parent)
    : QObject(parent)
    , appDir(QCoreApplication::applicationDirPath())
{}

/// Calls visit(key, member, what a missing key reads as) for each key of the file.
template <class Visitor>
void dvGlobalConfig::forEachKey(Visitor visit)
{
    for (const int number : kStationNumbers) {
        const StationSettings settings = station(number);
        const QString suffix = '_' + QString::number(number);
        visit("station_camkey" + suffix, settings.cameraKey, QString());
        visit("station_solution" + suffix, settings.solution, QString());
        visit("station_runModel" + suffix, settings.runModel, QString());
        visit("station_xytrans" + suffix, settings.swapAxes, false);
        visit("point1_x" + suffix, settings.point1.rx(), 0);
        visit("point1_y" + suffix, settings.point1.ry(), 0);
        visit("point2_x" + suffix, settings.point2.rx(), kMissingSecondPoint);
        visit("point2_y" + suffix, settings.point2.ry(), kMissingSecondPoint);
        visit("length" + suffix, settings.length, kDefaultLength);
        visit("StationScale" + suffix, settings.scale, kDefaultScale);
        visit("StationXOffset" + suffix, settings.xOffset, 0.0);
        visit("StationYOffset" + suffix, settings.yOffset, 0.0);
    }
    visit("onlineMode", onlineMode, false);
    visit("pointCircle", pointCircle, kDefaultPointCircle);
    visit("trigerFilter", trigerFilter, kDefaultTriggerFilter);
}

SettingsFindings dvGlobalConfig::readConfig()
{
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return {};
    const auto stored = readJsonObject(path);
    if (!stored)
        return {QFileInfo(path).size() == 0 ? SettingsFindings::Empty : SettingsFindings::Damaged, {}};
    if (stored->isEmpty())
        return {SettingsFindings::Empty, {}};

    SettingsFindings findings;
    forEachKey([&](const QString& key, auto& member, const auto& fallback) {
        const QJsonValue value = stored->value(key);
        if (!value.isUndefined() && !hasTypeOf(value, fallback)) {
            qWarning("%s: the value of \"%s\" has the wrong type, and the default stands in for it",
                     qUtf8Printable(path), qUtf8Printable(key));
            findings.mistypedKeys += key;
        }
        member = valueOr(value, fallback);
    });
    return findings;
}

bool dvGlobalConfig::writeConfig()
{
    QJsonObject stored;
    forEachKey([&](const QString& key, const auto& member, const auto&) { stored.insert(key, member); });
    return saveWholeFile(filePath(), QJsonDocument(stored).toJson());
}

StationSettings dvGlobalConfig::station(int number)
{
    Q_ASSERT(number == 1 || number == 2);
    if (number == 1) {
        return {station_camkey_1, station_solution_1, station_runModel_1, point1_1,
                point2_1,         length_1,           StationScale_1,     StationXOffset_1,
                StationYOffset_1, station_xytrans_1};
    }
    return {station_camkey_2, station_solution_2, station_runModel_2, point1_2,         point2_2,
            length_2,         StationScale_2,     StationXOffset_2,   StationYOffset_2, station_xytrans_2};
}

int dvGlobalConfig::stationOfCamera(const QString& cameraKey) const
{
    return stationHolding(cameraKey, station_camkey_1, station_camkey_2);
}

int dvGlobalConfig::stationOfSolution(const QString& solution) const
{
    return stationHolding(solution, station_solution_1, station_solution_2);
}

QString dvGlobalConfig::filePath() const
{
    return appDir + "/user/globalConfig.json";
}
