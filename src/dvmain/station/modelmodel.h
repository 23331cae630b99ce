#pragma once

#include <QAbstractTableModel>

class IStation;

/// A station's models as a read-only table of name, PLC index and calibration state, with the current model's
/// row in green. It holds no copy: each cell and caption is worked out when it is asked for.
class ModelModel : public QAbstractTableModel
{
public:
    enum Column { NameColumn, PlcIndexColumn, CalibrationColumn, ColumnCount };

    explicit ModelModel(const IStation* station);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    /// Makes every view load all rows again.
    void refresh();

private:
    QVariant cellValue(const QString& model, int column) const;

    const IStation* m_station;
};
