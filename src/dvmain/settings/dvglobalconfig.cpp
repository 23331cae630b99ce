/*
 * Maps one JSON file onto the members through a single key table, forEachKey(), which reading and
 * writing both walk, so a key added there works in both directions. Reading converts each value by
 * the type of its default and remembers the first one that does not fit. Writing uses that memory
 * to keep a copy of the old file before replacing it, and forgets it once the new file is saved.
 */
#include "dvglobalconfig.h"

#include "vqbase/wholefile.h"
#include "wholenumber.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace {

// Keeps the two points apart when the file has neither: (0, 0) and (100, 100).
constexpr int kMissingSecondPoint = 100;

/// The value as the member's type, or nothing when it has another.
std::optional<QString> readAs(const QJsonValue& value, const QString&)
{
    // The unnamed second parameter only selects the overload; its value plays no part.
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

std::optional<bool> readAs(const QJsonValue& value, bool)
{
    return value.isBool() ? std::optional(value.toBool()) : std::nullopt;
}

std::optional<int> readAs(const QJsonValue& value, int)
{
    // JSON numbers arrive as double: 500.0 reads as 500, while 500.5 gives nothing.
    return value.isDouble() ? wholeNumber<int>(value.toDouble()) : std::nullopt;
}

std::optional<double> readAs(const QJsonValue& value, double)
{
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

/// The value as the file holds it, such as 3000000000 or "500".
QString storedText(const QJsonValue& value)
{
    // A JSON document holds an array or an object, not a bare value, so the value is wrapped and
    // the brackets are cut off again: ["500"] has 7 characters, and the 5 from index 1 are "500"
    // with its quotes.
    const QByteArray inArray = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(inArray.mid(1, inArray.size() - 2));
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
        // Holds references, so what a visitor assigns lands in the members themselves.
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
        // Written 0.0 and not 0, because the type of the default picks the readAs() overload: as
        // an int it would turn down an offset of 1.5.
        visit("StationXOffset" + suffix, settings.xOffset, 0.0);
        visit("StationYOffset" + suffix, settings.yOffset, 0.0);
    }
    visit("onlineMode", onlineMode, false);
    visit("pointCircle", pointCircle, kDefaultPointCircle);
    visit("trigerFilter", trigerFilter, kDefaultTriggerFilter);
}

SettingsFindings dvGlobalConfig::readConfig()
{
    // The early returns below come before any member is assigned, and they also leave m_lostValue
    // from an earlier read in place.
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
        const auto typed = readAs(value, fallback);
        member = typed.value_or(fallback);
        // A missing key is undefined and takes its default silently; a null is present, so it
        // counts as mistyped.
        if (!typed && !value.isUndefined()) {
            findings.mistypedKeys += key;
            findings.mistypedTexts += storedText(value);
        }
    });

    // A JSON value shows its own kind: 3000000000 is a number, "500" a text.
    m_lostValue = warnOfMistypedValues(path, findings, "%1");
    return findings;
}

bool dvGlobalConfig::writeConfig()
{
    QJsonObject stored;
    // The object starts out empty, so the new file holds the keys of the table and no others.
    forEachKey([&](const QString& key, const auto& member, const auto&) { stored.insert(key, member); });
    // Has to come before the save, which replaces the content to be kept.
    if (!m_lostValue.isEmpty())
        keepDamagedFile(filePath(), m_lostValue);
    if (!saveWholeFile(filePath(), QJsonDocument(stored).toJson()))
        return false;
    m_lostValue.clear();
    return true;
}

StationSettings dvGlobalConfig::station(int number)
{
    Q_ASSERT(number == 1 || number == 2);
    if (number == 1) {
        // The references bind by position, in the order StationSettings declares them; two of the
        // same type swapped here would still compile.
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
