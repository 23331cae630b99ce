/*
 * Reads and writes wheel models, their camera links and the information tables of single models in
 * one SQLite file. The object is itself the connection, so it is passed as *this to the functions
 * that run the SQL. createModelTable has to come first, since it opens the connection. Lookups go
 * through selectWhere and inserts through insertKeyed, which keep the bound values in the order of
 * the statement.
 */
#include "qsqlitewheelhubyg.h"

#include "runsql.h"
#include "sqlbuilders.h"

namespace {

constexpr char kModelTable[] = "e_wh_models";
constexpr char kModelKey[] = "md_unique";
constexpr char kLinkTable[] = "r_wh_model_camera";
constexpr char kInfoTablePrefix[] = "e_yg_model_info";

QStringList linkColumns()
{
    return {"model_id", "camera_id", "camera_key"};
}

} // namespace

// The names are simply joined: "data/" gives "data/wheelhubyg.db", but "data" would give
// "datawheelhubyg.db".
QSqliteWheelHubYg::QSqliteWheelHubYg(const QString& folder)
    : QSqliteGeneral(folder + "wheelhubyg.db")
{}

bool QSqliteWheelHubYg::createModelTable()
{
    // SQLite does not enforce the lengths in these types; longer texts are stored whole.
    const QVariantMap columns = {{"md_cali", "INT(1) DEFAULT '0'"},  {"md_camKey", "VARCHAR(32)"},
                                 {"md_count", "INT(1) DEFAULT '0'"}, {"md_id", "VARCHAR(2)"},
                                 {"md_index", "INT(100)"},           {"md_model", "VARCHAR(20)"},
                                 {"md_stamp", "VARCHAR(32)"},        {"md_text", "TEXT"}};
    return openConnection(*this)
           && trySql(*this, buildCreateTableSql(kModelTable, kModelKey, "VARCHAR(60) PRIMARY KEY", columns));
}

QStringList QSqliteWheelHubYg::modelIdsByCameraKey(const QString& cameraKey)
{
    return firstColumnTexts(selectWhere(kLinkTable, linkColumns(), "camera_key", cameraKey));
}

QList<ModelCameraLink> QSqliteWheelHubYg::cameraLinksByModelId(const QString& modelId)
{
    QList<ModelCameraLink> links;
    QSqlQuery rows = selectWhere(kLinkTable, linkColumns(), "model_id", modelId);
    while (rows.next()) {
        bool isNumber = false;
        const int cameraId = rows.value("camera_id").toInt(&isNumber);
        // Without this test, an empty or non-numeric id would turn into camera 0. A genuine 0 is
        // kept.
        if (isNumber)
            links.append({cameraId, rows.value("camera_key").toString()});
    }
    return links;
}

QStringList QSqliteWheelHubYg::modelNamesByCamKey(const QString& cameraKey)
{
    return firstColumnTexts(selectWhere(kModelTable, {"md_model"}, "md_camKey", cameraKey));
}

bool QSqliteWheelHubYg::insertModelRow(const QString& key, const QVariantMap& values)
{
    // The empty arguments are ruled out before the lookup runs. A key that is taken shows up as a
    // found row and gives false without a warning.
    if (key.isEmpty() || values.isEmpty() || selectWhere(kModelTable, {kModelKey}, kModelKey, key).next())
        return false;
    return insertKeyed(kModelTable, kModelKey, key, values);
}

bool QSqliteWheelHubYg::deleteModelRow(const QString& key)
{
    // True means that the statement ran, so deleting a key that does not exist succeeds too.
    return trySql(*this, buildDeleteSql(kModelTable, buildEqualsTerm(kModelKey)), {key});
}

bool QSqliteWheelHubYg::modelRowValue(const QString& key, const QString& column, QVariant& value)
{
    QSqlQuery row = selectWhere(kModelTable, {column}, kModelKey, key);
    // A failed statement ends here as well, because next() on an inactive query is false. A row
    // whose column is NULL does count as found and yields a null value.
    if (!row.next())
        return false;
    value = row.value(0);
    return true;
}

bool QSqliteWheelHubYg::modelRowRecord(const QString& key, QSqlRecord& record)
{
    QSqlQuery row = selectWhere(kModelTable, {}, kModelKey, key);
    if (!row.next())
        return false;
    // The record carries the values only while the query stands on a row, so it is taken after
    // next().
    record = row.record();
    return true;
}

bool QSqliteWheelHubYg::updateModelRowValue(const QString& key, const QString& column, const QVariant& value,
                                            int mode)
{
    const QMutexLocker lock(&m_mutex);
    if (mode != 0)
        return false;
    // The new value comes before the key, as SET stands before WHERE. An unknown key changes no
    // row and still gives true.
    return trySql(*this, buildUpdateSql(kModelTable, {{column, value}}, buildEqualsTerm(kModelKey)),
                  {value, key});
}

bool QSqliteWheelHubYg::ensureModelColumn(const QString& column, const QString& type)
{
    const QStringList columns =
        firstColumnTexts(runSql(*this, "SELECT name FROM pragma_table_info(?)", {kModelTable}));
    // SQLite ignores case in column names: with "md_id" present, adding "MD_ID" would be refused
    // as a duplicate.
    return columns.contains(column, Qt::CaseInsensitive)
           || trySql(*this, buildAddColumnSql(kModelTable, column, type));
}

bool QSqliteWheelHubYg::dropModelColumn(const QString& column)
{
    return trySql(*this, buildDropColumnSql(kModelTable, column));
}

bool QSqliteWheelHubYg::saveModelInfo(const QString& modelName, const QString& keyColumn,
                                      const QString& keyValue, const QVariantMap& values)
{
    // Each model has its own table; model "A1" is kept in "e_yg_model_infoA1".
    const QString table = kInfoTablePrefix + modelName;
    QVariantMap columns = values;
    // Only the copy has its values overwritten with column types; the original map is still needed
    // for the insert.
    for (QVariant& type : columns)
        type = "VARCHAR(20)";
    // Creation adds "mf_time" and the map's columns, so keyColumn has to be one that the table
    // has. An existing table is not widened: a later map with a new column makes the insert fail.
    return trySql(*this, buildCreateTableSql(table, "mf_time", "VARCHAR(90) PRIMARY KEY", columns))
           && insertKeyed(table, keyColumn, keyValue, values);
}

QSqlQuery QSqliteWheelHubYg::selectWhere(const QString& table, const QStringList& columns,
                                         const QString& column, const QString& value)
{
    return runSql(*this, buildSelectSql(table, columns, buildEqualsTerm(column)), {value});
}

bool QSqliteWheelHubYg::insertKeyed(const QString& table, const QString& keyColumn, const QString& keyValue,
                                    const QVariantMap& values)
{
    // The key value leads and the map's values follow in the order of their column names: key "K1"
    // with {"md_id": "7", "md_model": "A"} binds "K1", "7", "A".
    return trySql(*this, buildKeyedInsertSql(table, keyColumn, keyValue, values),
                  QVariantList{keyValue} + values.values());
}
