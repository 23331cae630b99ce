#pragma once

#include "qsqlitegeneral.h"

#include <QRecursiveMutex>
#include <QSqlRecord>
#include <QVariantMap>

struct ModelCameraLink
{
    int cameraId = 0;
    QString cameraKey;
};

/// The model database "wheelhubyg.db": the models ("e_wh_models", each under its key "md_unique"), their
/// cameras ("r_wh_model_camera", only read here) and one information table for each model.
/// A statement that fails gives false or an empty list, and a warning.
class QSqliteWheelHubYg : public QSqliteGeneral
{
public:
    /// The folder is given with its closing separator.
    explicit QSqliteWheelHubYg(const QString& folder);

    /// Opens the connection if need be, which no other operation does.
    bool createModelTable();

    QStringList modelIdsByCameraKey(const QString& cameraKey);
    /// Leaves out the links whose camera id is no number.
    QList<ModelCameraLink> cameraLinksByModelId(const QString& modelId);
    QStringList modelNamesByCamKey(const QString& cameraKey);

    /// Refuses an empty key, an empty map and a key that is taken.
    bool insertModelRow(const QString& key, const QVariantMap& values);
    bool deleteModelRow(const QString& key);
    /// These two give false, and leave the last argument alone, when there is no such row.
    bool modelRowValue(const QString& key, const QString& column, QVariant& value);
    bool modelRowRecord(const QString& key, QSqlRecord& record);
    /// Mode 0 sets the column to the value; there is no other mode.
    bool updateModelRowValue(const QString& key, const QString& column, const QVariant& value, int mode);

    /// Adds the column unless the model table has it. The type is SQL.
    bool ensureModelColumn(const QString& column, const QString& type);
    bool dropModelColumn(const QString& column);

    /// Adds a row to the model's information table, which the first call creates with the map's columns.
    bool saveModelInfo(const QString& modelName, const QString& keyColumn, const QString& keyValue,
                       const QVariantMap& values);

private:
    QSqlQuery selectWhere(const QString& table, const QStringList& columns, const QString& column,
                          const QString& value);
    bool insertKeyed(const QString& table, const QString& keyColumn, const QString& keyValue,
                     const QVariantMap& values);

    QRecursiveMutex m_mutex;
};
