#pragma once

#include "settingsfindings.h"
#include "vqbase/dvbdefine.h"

#include <QObject>
#include <QPoint>

#include <array>

inline constexpr std::array kStationNumbers = {1, 2};
inline constexpr int kNoStation = 0;

/// The members of dvGlobalConfig that belong to one station.
struct StationSettings
{
    QString& cameraKey;
    QString& solution;
    QString& runModel;
    QPoint& point1; ///< the two calibration points, image pixels
    QPoint& point2;
    double& length; ///< their real distance, millimetres
    double& scale;  ///< millimetres per pixel
    double& xOffset;
    double& yOffset;
    bool& swapAxes;
};

/// What the two stations run and how their pixels become millimetres, kept in "user/globalConfig.json".
/// GUI thread only.
class dvGlobalConfig : public QObject, public dv_singleton_base<dvGlobalConfig>
{
    Q_OBJECT

public:
    explicit dvGlobalConfig(QObject* parent = nullptr);

    /// A file that is missing, damaged or without keys leaves every member as it is. A key of the wrong type
    /// reads as its default, with a warning; an integer must be a whole number that its member can hold.
    SettingsFindings readConfig();
    /// Returns whether the file was written. A file whose last read found a value of the wrong type is first
    /// kept in "<file>.bad".
    [[nodiscard]] bool writeConfig();

    QString filePath() const;

    /// The number is 1 or 2.
    StationSettings station(int number);
    /// The first station that is bound to it, or kNoStation.
    int stationOfCamera(const QString& cameraKey) const;
    int stationOfSolution(const QString& solution) const;

    QString station_camkey_1;
    QString station_camkey_2;
    QString station_solution_1;
    QString station_solution_2;
    QString station_runModel_1;
    QString station_runModel_2;

    QPoint point1_1;
    QPoint point2_1;
    double length_1 = kDefaultLength;
    double StationScale_1 = kDefaultScale;
    double StationXOffset_1 = 0.0;
    double StationYOffset_1 = 0.0;
    bool station_xytrans_1 = false;

    QPoint point1_2;
    QPoint point2_2;
    double length_2 = kDefaultLength;
    double StationScale_2 = kDefaultScale;
    double StationXOffset_2 = 0.0;
    double StationYOffset_2 = 0.0;
    bool station_xytrans_2 = false;

    int pointCircle = kDefaultPointCircle; ///< size of the calibration markers
    bool onlineMode = false;               ///< the PLC chooses the models
    QString appDir;
    int trigerFilter = kDefaultTriggerFilter; ///< milliseconds in which a station ignores further triggers

private:
    static constexpr double kDefaultLength = 1000.0;
    static constexpr double kDefaultScale = 1.0;
    static constexpr int kDefaultPointCircle = 20;
    static constexpr int kDefaultTriggerFilter = 1000;

    template <class Visitor>
    void forEachKey(Visitor visit);

    /// The first value that the last read found to have the wrong type, in words; it is in the file until a
    /// write succeeds.
    QString m_lostValue;
};
