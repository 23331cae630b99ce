/*
 * Shows stored results in a table and the image of the selected one beside it. A change of a
 * filter field runs search(), which restarts the model; the model's first rows then select row 0,
 * and that selection loads the image. After each reading step the model also has the list's
 * message or status line refreshed. Texts set at run time are rebuilt from the current state, so
 * the same methods serve a change of language.
 */
#include "reportwindow.h"

#include "vqbase/stationfolder.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr int kListWidth = 740;
constexpr int kColumnPadding = 14;

/// The stored path is a full one; after the station folder has been moved, the image lies below the new one.
QString locateImage(const QString& storedPath)
{
    // With a stored path of "/old/DBFiles/Images/a.png" the marker is found at 4, and
    // "DBFiles/Images/a.png" is looked up below the present station folder. A path that still
    // exists, or lacks the marker, is used as it is.
    const int root = storedPath.lastIndexOf("/DBFiles/Images/");
    return root < 0 || QFileInfo::exists(storedPath) ? storedPath : stationPath(storedPath.mid(root + 1));
}

} // namespace

ReportWindow::ReportWindow(const QString& databasePath)
    : m_reader(databasePath)
    , m_model(m_reader)
{
    m_ui.setupUi(this);
    m_ui.m_splitter->setSizes({kListWidth, width() - kListWidth});
    m_ui.m_viewer->installEventFilter(this);
    // The filter and the table must be ready before the first search: it reads the dates, and its
    // rows reach the window through the connections made in setUpTable().
    setUpFilter();
    setUpTable();
    search();
    m_ui.m_table->setFocus();
}

void ReportWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        // New captions and cell texts can need other widths.
        fitColumns();
        showListState();
        showSelectedImage();
    }
    QWidget::changeEvent(event);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the viewer alone. The event is passed on, so the viewer still
    // handles its own resize.
    if (event->type() == QEvent::Resize)
        fitImage();
    return QWidget::eventFilter(watched, event);
}

void ReportWindow::setUpFilter()
{
    const QDate today = QDate::currentDate();
    const QDate oldest = m_reader.oldestDay();
    // Without a readable oldest day the range is just today. The minimum keeps the range from
    // starting after its end when stored results carry a later day than the clock. The dates are
    // set before the signals are connected, so they start no searches of their own.
    m_ui.m_firstDay->setDate(oldest.isValid() ? std::min(oldest, today) : today);
    m_ui.m_lastDay->setDate(today);

    connect(m_ui.m_firstDay, &QDateEdit::dateChanged, this, &ReportWindow::search);
    connect(m_ui.m_lastDay, &QDateEdit::dateChanged, this, &ReportWindow::search);
    connect(m_ui.m_station, qOverload<int>(&QComboBox::currentIndexChanged), this, &ReportWindow::search);
    connect(m_ui.m_refresh, &QPushButton::clicked, this, &ReportWindow::search);
}

void ReportWindow::setUpTable()
{
    // This comes first because it gives the table a new selection model, to which the last
    // connection belongs. It also lets the table handle inserted rows before onRowsInserted()
    // selects one.
    m_ui.m_table->setModel(&m_model);
    connect(&m_model, &ResultModel::rowsInserted, this, &ReportWindow::onRowsInserted);
    connect(&m_model, &ResultModel::sgProgress, this, &ReportWindow::showListState);
    connect(m_ui.m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ReportWindow::showSelectedImage);
}

void ReportWindow::search()
{
    const int station = m_ui.m_station->currentIndex(); // the first entry is "all"
    m_model.setFilter({m_ui.m_firstDay->date(), m_ui.m_lastDay->date(),
                       station == 0 ? QString() : ResultModel::storedStationName(station)});
    // Resetting the model clears the selection without a signal, so the old image would stay. If
    // rows arrived at once, onRowsInserted() has already selected one and its image is shown.
    if (m_model.rowCount() == 0)
        showSelectedImage();
}

void ReportWindow::onRowsInserted(const QModelIndex& /*parent*/, int first)
{
    // Later pages must not move the user's selection or change the column widths.
    if (first > 0)
        return;
    fitColumns();
    m_ui.m_table->selectRow(0);
}

void ReportWindow::fitColumns()
{
    // The last column takes the rest.
    for (int column = 0; column < ResultModel::ColumnCount - 1; ++column) {
        m_ui.m_table->resizeColumnToContents(column);
        m_ui.m_table->setColumnWidth(column, m_ui.m_table->columnWidth(column) + kColumnPadding);
    }
}

void ReportWindow::showListState()
{
    const bool isEmpty = m_model.rowCount() == 0;
    const QString problem = problemText();
    // The pages are of different types, so one is cast to give both branches a common type.
    m_ui.m_listPages->setCurrentWidget(isEmpty ? static_cast<QWidget*>(m_ui.m_listMessage) : m_ui.m_table);
    m_ui.m_listMessage->setText(problem.isEmpty() ? emptyListText() : problem);
    // With rows present, a read that fails later leaves them visible and reports the problem in
    // the status line.
    if (isEmpty)
        m_ui.m_status->clear();
    else
        m_ui.m_status->setText(problem.isEmpty() ? countText() : problem);
}

QString ReportWindow::problemText() const
{
    switch (m_reader.state()) {
    case ResultReader::State::NoDatabase:
        return tr("找不到结果数据库：%1").arg(QDir::toNativeSeparators(m_reader.databasePath()));
    case ResultReader::State::Unreadable:
        return tr("无法读取结果数据库：%1").arg(m_reader.errorText());
    default:
        return {};
    }
}

QString ReportWindow::emptyListText() const
{
    // A reversed date range matches no row, so its search ends with the first step and the next
    // check can name the cause.
    if (m_model.isSearching())
        return tr("正在查找…");
    if (m_ui.m_firstDay->date() > m_ui.m_lastDay->date())
        return tr("开始日期晚于结束日期");
    return tr("没有符合条件的记录");
}

QString ReportWindow::countText() const
{
    if (m_reader.state() == ResultReader::State::AtEnd)
        return tr("记录数：%1").arg(m_model.rowCount());
    if (m_model.isSearching())
        return tr("记录数：%1，正在查找…").arg(m_model.rowCount());
    // Neither at the end nor searching: a page is full and the next one waits for the view to ask.
    return tr("已显示最新的 %1 条记录，向下滚动可查看更多").arg(m_model.rowCount());
}

void ReportWindow::showSelectedImage()
{
    const QModelIndex current = m_ui.m_table->currentIndex();
    if (!current.isValid())
        return showImageMessage(tr("未选择记录"));
    const QString storedPath = m_model.resultAt(current.row()).imagePath;
    if (storedPath.isEmpty())
        return showImageMessage(tr("此记录未保存结果图像"));
    const QImage image(locateImage(storedPath));
    // The message names the stored path, even if another place was tried.
    if (image.isNull())
        return showImageMessage(
            tr("结果图像已删除或无法读取：\n%1").arg(QDir::toNativeSeparators(storedPath)));

    m_ui.m_viewer->setImage(image);
    m_ui.m_imagePages->setCurrentWidget(m_ui.m_viewer);
    // Fitting reads the size from the viewer, so the image must be set before.
    fitImage();
}

void ReportWindow::showImageMessage(const QString& text)
{
    m_ui.m_imageMessage->setText(text);
    m_ui.m_imagePages->setCurrentWidget(m_ui.m_imageMessage);
}

void ReportWindow::fitImage()
{
    const QSize size = m_ui.m_viewer->image().size();
    // Before the first image there is nothing to fit, and the division below would be by zero.
    if (size.isEmpty())
        return;
    const QSizeF room = m_ui.m_viewer->contentsRect().size();
    m_ui.m_viewer->centerImageItem();
    // The smaller ratio makes the whole image fit: 1280 x 1024 in a room of 640 x 600 gives 0.5
    // and 0.586, so 0.5 is used. Room is a QSizeF so that the ratios keep their fractions.
    m_ui.m_viewer->setViewScale(std::min(room.width() / size.width(), room.height() / size.height()));
}
