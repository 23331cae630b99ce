#pragma once

#include "istation.h"

/// The way to the stations, their models, and the indices by which the PLC selects a model.
/// A station's key is the name of its engine solution. Whatever is asked about a key without a station is
/// answered with false or an empty value. GUI thread only.
class IYgCtrl : public QObject
{
    Q_OBJECT

public:
    /// Reads the PLC indices and builds one station per solution. False without an engine.
    virtual bool init() = 0;

    virtual QString currentModel(QString key) const = 0;
    /// In ascending order.
    virtual QStringList stationKeys() const = 0;
    /// Owned by the controller.
    virtual IStation* station(QString key) const = 0;

    /// Adds the model to the engine and the station, or to neither. Refuses an empty name, a listed one,
    /// "TEMPLATE" in any case, and one that the engine does not take or cannot store.
    virtual bool addModel(QString key, QString model) = 0;
    /// Removes the model from the engine, the station and the PLC indices. Refuses the current model and one
    /// that the engine does not give up. Also false when the model is gone but that could not be stored.
    virtual bool delModel(QString key, QString model) = 0;
    /// See IStation::setCurrentModel(). Refuses an empty name.
    virtual bool ISelModel(QString key, QString model) = 0;

    /// Stores the indices of all stations, whatever the arguments. Returns whether the file was written.
    virtual bool savePlcIndex(QString key, QString model) = 0;

    /// Whether the model is calibrated.
    virtual bool hasTemplateImage(QString key, QString model) const = 0;
    /// Null unless the model is calibrated.
    virtual QImage templateImage(QString key, QString model) const = 0;

    /// 0 for a model that was never given one.
    virtual int plcIndex(QString key, QString model) const = 0;
    /// Neither checks for a conflict nor stores; follow it with savePlcIndex().
    virtual bool setPlcIndex(QString key, QString model, int plcIndex) = 0;
    /// The first of the station's models, by name, that was given this index; empty when there is none.
    virtual QString modelByPlcIndex(QString key, int plcIndex) const = 0;
};
