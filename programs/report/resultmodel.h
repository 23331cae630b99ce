#pragma once

#include "resultreader.h"

#include <QAbstractTableModel>
#include <QTimer>

/// The results that pass a filter, as a table that grows by a page whenever its view reaches the end.
/// A page that takes several steps of the reader is gathered from the event loop.
class ResultModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Number, Time, Station, Model, Angle, Score, Error, Tip, ColumnCount };

    static constexpr int kPageRows = 200;

    /// The reader must outlive the model.
    explicit ResultModel(ResultReader& reader);

    /// Starts again from the newest result.
    void setFilter(const ResultFilter& filter);
    const ResultRow& resultAt(int row) const { return m_rows[row]; }
    bool isSearching() const { return m_nextStep.isActive(); }

    /// The name under which a station's results are stored.
    static QString storedStationName(int station);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    /// After every step of the reader, whether it brought rows or not.
    void sgProgress();

private:
    void readStep();
    static QString cellText(const ResultRow& result, int column);
    static QString stationCaption(const QString& storedName);

    ResultReader& m_reader;
    QVector<ResultRow> m_rows;
    int m_wantedRows = 0;
    QTimer m_nextStep;
};
