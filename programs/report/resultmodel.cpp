/*
 * Feeds a table view with results that a reader delivers in limited steps. Each request for more
 * raises the number of wanted rows by a page; readStep() then repeats through a timer until that
 * number is reached or the reader has no more to give. The running timer is also the sign that a
 * search is under way, and it blocks further requests from the view meanwhile.
 */
#include "resultmodel.h"

#include "vqbase/transmittedvalues.h"

#include <QColor>

namespace {

/// From this angle on, a result says that no part was found.
constexpr double kNoPartAngle = 361;
constexpr QRgb kFailureColor = 0xc62828;

bool foundPart(const ResultRow& result)
{
    return result.angle < kNoPartAngle;
}

int alignmentOf(int column)
{
    switch (column) {
    case ResultModel::Angle:
    case ResultModel::Score:
        return Qt::AlignVCenter | Qt::AlignRight;
    case ResultModel::Error:
        return Qt::AlignCenter;
    default:
        return Qt::AlignVCenter | Qt::AlignLeft;
    }
}

} // namespace

ResultModel::ResultModel(ResultReader& reader)
    : m_reader(reader)
{
    // The interval stays 0, so the next step runs as soon as the event loop is free and the window
    // can respond between steps.
    m_nextStep.setSingleShot(true);
    connect(&m_nextStep, &QTimer::timeout, this, &ResultModel::readStep);
}

void ResultModel::setFilter(const ResultFilter& filter)
{
    beginResetModel();
    // A pending step of the old search must not run against the new filter.
    m_nextStep.stop();
    m_rows.clear();
    m_reader.start(filter);
    endResetModel();
    // Rows may be inserted only after the reset has ended. The reader was just started and the
    // timer stopped, so this request is accepted.
    fetchMore({});
}

QString ResultModel::storedStationName(int station)
{
    return QString("Station_%1").arg(station);
}

int ResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int ResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ResultRow& result = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(result, index.column());
    case Qt::TextAlignmentRole:
        return alignmentOf(index.column());
    case Qt::ForegroundRole:
        // An empty value leaves the view's own colour; a missing part or an error code other than
        // 0 turns the text red.
        return foundPart(result) && result.error == 0 ? QVariant() : QColor(kFailureColor);
    default:
        return {};
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return alignmentOf(section);
    if (role != Qt::DisplayRole)
        return {};
    // The order must match the Column enum. Captions are translated at each request, so a new
    // language needs no stored text replaced.
    const QStringList captions = {tr("序号"), tr("时间"), tr("工位"),   tr("型号"),
                                  tr("角度"), tr("得分"), tr("错误码"), tr("结果说明")};
    return captions.value(section);
}

bool ResultModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !isSearching() && m_reader.state() == ResultReader::State::MoreToRead;
}

void ResultModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // With 200 rows present, the goal becomes 400.
    m_wantedRows = m_rows.size() + kPageRows;
    readStep();
}

void ResultModel::readStep()
{
    // Asks just for what the page still lacks: if 50 of 200 rows have come, the limit is 150. It
    // stays above 0, because another step is scheduled only while rows are missing.
    const QVector<ResultRow> rows = m_reader.step(m_wantedRows - m_rows.size());
    // Started before the rows are inserted and the signal is sent, so that receivers already see
    // isSearching() as true, and a view that asks for more during the insertion is refused. After
    // a failed read the state differs and the search stops.
    if (m_reader.state() == ResultReader::State::MoreToRead && m_rows.size() + rows.size() < m_wantedRows)
        m_nextStep.start();
    if (!rows.isEmpty()) {
        beginInsertRows({}, m_rows.size(), m_rows.size() + rows.size() - 1);
        m_rows += rows;
        endInsertRows();
    }
    emit sgProgress();
}

QString ResultModel::cellText(const ResultRow& result, int column)
{
    switch (column) {
    case Number:
        return QString::number(result.uid);
    case Time: // stored with a blank before the milliseconds
        // Sections 0 and 1 are the day and the clock, the rest the milliseconds: "10:11:12 345"
        // ends up as "10:11:12.345".
        return result.time.section(' ', 0, 1) + '.' + result.time.section(' ', 2);
    case Station:
        return stationCaption(result.station);
    case Model:
        return result.model;
    case Angle:
        return foundPart(result) ? transmittedAngleText(result.angle) : tr("未找到");
    case Score:
        return QString::number(result.score, 'f', 1);
    case Error:
        return QString::number(result.error);
    default:
        return result.tip;
    }
}

QString ResultModel::stationCaption(const QString& storedName)
{
    for (const int station : {1, 2}) {
        if (storedName == storedStationName(station))
            return tr("工位%1").arg(station);
    }
    // A name that matches neither station is shown as stored.
    return storedName;
}
