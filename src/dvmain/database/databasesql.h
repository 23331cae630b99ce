#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>

/// One row of "warningtable".
struct WarningRecord
{
    QString message;
    QString time;
    QString warnClass;
};

/// One SQL connection with the operations that suit any table, for use on the thread that created it.
/// Every operation returns whether its statements succeeded, and warns with the database's error if not.
class DataBaseSql : public QObject
{
    Q_OBJECT

public:
    /// Registers the connection under the name, which for "QSQLITE" is also the file; opens nothing.
    /// With a driver other than "QSQLITE" and "QMYSQL" every operation fails.
    DataBaseSql(const QString& name, const QString& driver);
    ~DataBaseSql() override;

    bool open();
    void close();

    /// For a server database; they take effect when the connection is next opened.
    void setDatabaseName(const QString& name);
    void setHost(const QString& host, int port);
    void setUser(const QString& user, const QString& password);

    /// Creates the table if it is missing: a self-numbering key, then the columns, given with their types.
    bool createTable(const QString& table, const QString& key, const QVariantMap& columns);

    /// Opens the connection, with a second attempt if the first fails.
    virtual bool init();
    virtual bool insert(QString table, QVariantMap values);
    /// Changes the row whose "uid" the map gives; refuses a map without one.
    virtual bool update(QString table, QVariantMap values);
    /// The condition is SQL; an empty one is refused.
    virtual bool remove(QString table, QString condition);

    virtual bool insertBound(QVariantMap values, QString table) = 0;
    virtual bool execSql(QString sql, QSqlQuery& result) = 0;
    virtual bool query(QVariantMap params, QSqlQuery& result) = 0;
    virtual bool addWarning(WarningRecord record) = 0;
    virtual bool trimWarnings(int warnClass, int keep) = 0;
    virtual bool clearTables() = 0;
    virtual bool deleteBefore(QString time) = 0;

    /// The statement of the report that "Type" selects (see ReportType), or an empty text. The caller binds
    /// its placeholders ":time1", ":time2", ":name" and ":logType" to the parameters of those names.
    /// "Count" = 1 asks for the number of rows; "CheckType" = "Count" for the model column of types 2 and 4.
    virtual QString buildReportSql(QVariantMap params);

    /// Periods run from "time1" to "time2" and include neither.
    enum ReportType {
        DetectionsAtTime = 0,
        DetectionsOfModel = 1, ///< in the period, of the model "name"
        DetectionsInPeriod = 2,
        WarningsOfClass = 3, ///< in the period, of the class "logType", newest first
        ModelsInPeriod = 4,  ///< one row for each model
    };

protected:
    static constexpr char kKeyColumn[] = "uid";
    static constexpr char kDetectionTable[] = "ygtable";
    static constexpr char kWarningTable[] = "warningtable";

    const QSqlDatabase& connection() const { return m_connection; }

private:
    QSqlDatabase m_connection;
    QSqlQuery m_lastQuery;
    QString m_driver;
};
