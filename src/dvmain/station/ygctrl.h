#pragma once

#include "iygctrl.h"

#include <QMap>

#include <map>
#include <memory>

class IDetectorEngine;
class ISolution;
struct DetectTaskInfo;

/// The station controller. It keeps the PLC indices in "user/plcIndex.json", together with those of stations
/// that the engine does not offer at present.
class CYgCtrl : public IYgCtrl
{
    Q_OBJECT

public:
    /// The engine is not owned, and may be null.
    explicit CYgCtrl(IDetectorEngine* engine);
    ~CYgCtrl() override;

    bool init() override;
    QString currentModel(QString key) const override;
    QStringList stationKeys() const override;
    IStation* station(QString key) const override;
    bool addModel(QString key, QString model) override;
    bool delModel(QString key, QString model) override;
    bool ISelModel(QString key, QString model) override;
    bool savePlcIndex(QString key, QString model) override;
    bool hasTemplateImage(QString key, QString model) const override;
    QImage templateImage(QString key, QString model) const override;
    int plcIndex(QString key, QString model) const override;
    bool setPlcIndex(QString key, QString model, int plcIndex) override;
    QString modelByPlcIndex(QString key, int plcIndex) const override;

    /// Whether there is an engine that offers a solution manager.
    bool hasEngine() const;

private:
    void readPlcIndexFile();
    bool writePlcIndexFile() const;
    bool buildStations();
    void addStation(const QString& key, const QStringList& models);
    /// Returns whether an index was dropped.
    bool keepPlcIndicesOf(const QString& key, const QStringList& models);

    ISolution* solutionOf(const QString& key) const;
    /// Null unless the model is calibrated.
    const DetectTaskInfo* calibrationOf(const QString& key, const QString& model) const;

    std::map<QString, std::unique_ptr<IStation>> m_stations;
    IDetectorEngine* m_engine;
    QMap<QString, QMap<QString, int>> m_plcIndices; ///< by station key, then by model
    QString m_plcIndexPath;
};
