/*
 * Answers a table view's questions by asking the station anew for each cell. A row number is the
 * model's index in the station's list, and the other cells of the row are looked up by the name
 * found there. No change is noticed here: whoever alters what the table shows has to call
 * refresh().
 */
#include "modelmodel.h"

#include "station.h"

#include <QColor>

namespace {

constexpr QColor kCurrentBackground(50, 250, 0, 80);
constexpr QColor kOtherBackground(255, 255, 255);
constexpr QColor kCalibratedColor(0, 0, 0);
constexpr QColor kUncalibratedColor(255, 0, 25);

QVariant columnCaption(int column)
{
    switch (column) {
    case ModelModel::NameColumn:
        return QObject::tr("模型号");
    case ModelModel::PlcIndexColumn:
        return QObject::tr("PLC索引值");
    case ModelModel::CalibrationColumn:
        return QObject::tr("标定情况");
    default:
        return {};
    }
}

} // namespace

ModelModel::ModelModel(const IStation* station)
    : m_station(station)
{}

int ModelModel::rowCount(const QModelIndex& /*parent*/) const
{
    return m_station->modelCount();
}

int ModelModel::columnCount(const QModelIndex& /*parent*/) const
{
    return ColumnCount;
}

QVariant ModelModel::data(const QModelIndex& index, int role) const
{
    const QString model = m_station->modelAt(index.row());
    if (role == Qt::DisplayRole)
        return cellValue(model, index.column());
    if (role == Qt::BackgroundRole)
        return model == m_station->currentModel() ? kCurrentBackground : kOtherBackground;
    if (role == Qt::ForegroundRole && index.column() == CalibrationColumn)
        return m_station->hasTemplateImage(model) ? kCalibratedColor : kUncalibratedColor;
    return {};
}

QVariant ModelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row captions count from 1, so row 0 is headed "1".
    return orientation == Qt::Horizontal ? columnCaption(section) : section + 1;
}

void ModelModel::refresh()
{
    // An empty reset is enough, because the rows live in the station and have changed by now. It
    // also costs the view its current row, so ModelView::currentRow() is -1 afterwards.
    beginResetModel();
    endResetModel();
}

QVariant ModelModel::cellValue(const QString& model, int column) const
{
    switch (column) {
    case NameColumn:
        return model;
    case PlcIndexColumn:
        return m_station->plcIndex(model);
    case CalibrationColumn:
        return calibrationText(m_station->hasTemplateImage(model));
    default:
        return {};
    }
}
