/*
 * Wraps common Qt chores on graphics items, combo boxes, lists, layouts, text and files in free
 * functions that build on one another. The list functions turn rows into items, then colour or
 * select these; the marking functions also hand the new mark back through their last argument,
 * which the caller passes in again next time. Lookups report a miss as null, -1 or false, and
 * their callers here rely on that instead of testing first.
 */
#include "guihelpers.h"

#include <QAbstractGraphicsShapeItem>
#include <QComboBox>
#include <QDateTime>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLayout>
#include <QListWidget>
#include <QQueue>
#include <QScreen>
#include <QTableWidget>

#include <algorithm>
#include <iostream>
#include <numeric>

namespace {

bool selectComboIndex(QComboBox* box, int index)
{
    // Also turns down the -1 of a failed search or of a source box without a selection, which
    // would otherwise clear the target's selection.
    if (index < 0 || index >= box->count())
        return false;
    box->setCurrentIndex(index);
    return true;
}

} // namespace

QPointF polygonCenter(const QPolygonF& polygon)
{
    if (polygon.isEmpty())
        return {};
    // This is no centre of area: a square from (0, 0) to (4, 4) that repeats its first corner at
    // the end gives 8 / 5 = 1.6 for x and y, not 2.
    return std::accumulate(polygon.begin(), polygon.end(), QPointF()) / polygon.size();
}

QString rectText(const QRectF& rect)
{
    return QString("%1, %2, %3, %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

void setShapePenColor(QAbstractGraphicsShapeItem* item, const QColor& color)
{
    if (!item)
        return;
    QPen pen = item->pen();
    pen.setColor(color);
    item->setPen(pen);
}

QGraphicsItem* selectedItemOfScene(const QGraphicsScene* scene)
{
    // value(0) yields null for an empty list. The scene returns its selection in no particular
    // order, so with several items selected any of them may come back.
    return scene ? scene->selectedItems().value(0) : nullptr;
}

QGraphicsItem* selectedItemOfView(const QGraphicsView* view)
{
    return view ? selectedItemOfScene(view->scene()) : nullptr;
}

void fillPixmap(QPixmap* pixmap, const QColor& color)
{
    QPainter painter(pixmap);
    painter.setPen(color);
    painter.setBrush(color);
    // The pen needs the colour too: the outline runs along the top and left edges inside the
    // pixmap, while its right and bottom lines fall just outside.
    painter.drawRect(pixmap->rect());
}

bool syncComboIndex(const QComboBox* from, QComboBox* to)
{
    return selectComboIndex(to, from->currentIndex());
}

bool syncComboText(const QComboBox* from, QComboBox* to)
{
    return selectComboText(to, from->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

bool selectComboText(QComboBox* box, const QString& text, Qt::MatchFlags flags)
{
    // Of several matching entries the first one wins.
    return selectComboIndex(box, box->findText(text, flags));
}

void addIconItems(QListWidget* list, const QList<QPixmap>& pixmaps)
{
    for (const QPixmap& pixmap : pixmaps)
        list->addItem(new QListWidgetItem(QIcon(pixmap), QString()));
}

void setIconItems(QListWidget* list, const QList<QPixmap>& pixmaps)
{
    // Deletes the old items, so item pointers kept from before, such as the marks of
    // markSelectedItem(), must not be used afterwards.
    list->clear();
    addIconItems(list, pixmaps);
}

void itemsAtRows(const QListWidget* list, const QList<int>& rows, QList<QListWidgetItem*>& out)
{
    if (!list)
        return;
    for (const int row : rows) {
        // Order and duplicates are kept: in a list of three rows, {2, 7, 0} gives the items of
        // rows 2 and 0.
        if (QListWidgetItem* item = list->item(row))
            out.append(item);
    }
}

void setItemsBackground(const QList<QListWidgetItem*>& items, const QColor& color)
{
    for (QListWidgetItem* item : items)
        item->setBackground(color);
}

void setRowsBackground(QListWidget* list, const QList<int>& rows, const QColor& color)
{
    QList<QListWidgetItem*> items;
    itemsAtRows(list, rows, items);
    setItemsBackground(items, color);
}

int markSelectedItem(QListWidget* list, QList<QListWidgetItem*>& marked)
{
    if (!list)
        return -1;
    // Whitening comes first because the selected item may be among the old marks and has to end up
    // blue. The marked items must still exist.
    setItemsBackground(marked, Qt::white);
    QListWidgetItem* selected = firstSelectedItem(list);
    if (!selected)
        return -1;
    marked = {selected};
    setItemsBackground(marked, Qt::blue);
    return list->row(selected);
}

int markSelectedRow(QListWidget* list, QList<int>& markedRows)
{
    QList<QListWidgetItem*> marked;
    itemsAtRows(list, markedRows, marked);
    const int row = markSelectedItem(list, marked);
    // With row 1 marked and row 3 selected, row 1 turns white, row 3 blue, and markedRows becomes
    // {3}.
    if (row >= 0)
        markedRows = {row};
    return row;
}

int selectAndMarkRows(QListWidget* list, const QList<int>& rows, QList<int>& markedRows)
{
    QList<QListWidgetItem*> items;
    itemsAtRows(list, rows, items);
    // Adds to the present selection, so the row that gets marked and returned need not be one of
    // the given rows.
    selectItems(list, items);
    return markSelectedRow(list, markedRows);
}

void selectItems(QListWidget* list, const QList<QListWidgetItem*>& items)
{
    for (QListWidgetItem* item : items) {
        if (item->listWidget() == list)
            item->setSelected(true);
    }
}

int selectedRow(const QListWidget* list)
{
    const QListWidgetItem* item = firstSelectedItem(list);
    // An item proves that the list isn't null, since firstSelectedItem() finds none in a null
    // list.
    return item ? list->row(item) : -1;
}

QListWidgetItem* firstSelectedItem(const QListWidget* list)
{
    return list ? list->selectedItems().value(0) : nullptr;
}

QTableWidgetItem* ensureTableItem(QTableWidget* table, int row, int column)
{
    // Tested before an item is created, because the table takes ownership only of an item that it
    // can place.
    if (!table->model()->hasIndex(row, column))
        return nullptr;
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    return item;
}

void copyGridSpacing(const QGridLayout* from, QGridLayout* to)
{
    to->setHorizontalSpacing(from->horizontalSpacing());
    to->setVerticalSpacing(from->verticalSpacing());
    to->setContentsMargins(from->contentsMargins());
}

QLayout* ensureBoxLayout(QWidget* widget, bool vertical, int margin, int spacing)
{
    if (!widget)
        return nullptr;
    // An existing layout may be of any kind and keeps its own margins and spacing; the other
    // arguments count only for a new one.
    if (widget->layout())
        return widget->layout();

    // Passing the widget installs the layout on it. The cast gives both branches a common type.
    QLayout* layout = vertical ? static_cast<QLayout*>(new QVBoxLayout(widget)) : new QHBoxLayout(widget);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

void insertWidgetAt(QLayout* layout, int index, QWidget* widget, int stretch, Qt::Alignment alignment)
{
    // A grid has no use for the stretch, and other layouts ignore index, stretch and alignment. A
    // null layout fails every cast, so nothing happens.
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        box->insertWidget(index, widget, stretch, alignment);
    else if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->addWidget(widget, 0, index, alignment);
    else if (layout)
        layout->addWidget(widget);
}

void insertLayoutAt(QLayout* layout, int index, QLayout* child, int stretch, Qt::Alignment alignment)
{
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        box->insertLayout(index, child, stretch);
    else if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->addLayout(child, 0, index, alignment);
    else if (layout)
        layout->addItem(child);
}

void insertItemAt(QLayout* layout, int index, QLayoutItem* item, int stretch)
{
    if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        box->insertItem(index, item);
        // Goes in at the same index and pushes the item on: for index 2 the spacer ends up at 2
        // and the item at 3.
        box->insertStretch(index, stretch);
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->addItem(item, 0, index);
    } else if (layout) {
        layout->addItem(item);
    }
}

int findWidgetInLayout(QLayout* layout, QWidget* widget, QLayout** found)
{
    if (!layout || !widget || !found)
        return -1;

    int index = layout->indexOf(widget);
    *found = index >= 0 ? layout : nullptr;
    // Stops at the first hit, since another call would reset found to null. Entries that aren't
    // layouts pass null down and yield -1. For the second button of a nested row the result is 1,
    // with found set to that row.
    for (int i = 0; index < 0 && i < layout->count(); ++i)
        index = findWidgetInLayout(layout->itemAt(i)->layout(), widget, found);
    return index;
}

void centerOnScreen(QWidget* widget)
{
    QRect geometry = widget->geometry();
    // Uses screen coordinates, so the widget should be a window of its own. Its frame isn't
    // counted.
    geometry.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    widget->setGeometry(geometry);
}

QString timeIdText()
{
    // Two calls within the same millisecond give the same text.
    return QString::number(QDateTime::currentMSecsSinceEpoch(), 16);
}

QString fileBaseName(const QString& path)
{
    return QFileInfo(path).baseName();
}

bool containsAnyOf(const QStringList& list, const QString& text)
{
    return std::any_of(list.begin(), list.end(), [&](const QString& entry) { return text.contains(entry); });
}

bool anyContains(const QString& text, const QStringList& list)
{
    return std::any_of(list.begin(), list.end(), [&](const QString& entry) { return entry.contains(text); });
}

QStringList splitWords(const QString& text)
{
    // simplified() turns tabs and line breaks into single spaces; skipping empty parts makes a
    // blank text give an empty list.
    return text.simplified().split(' ', Qt::SkipEmptyParts);
}

void loadPixmaps(const QStringList& files, QList<QPixmap>& out)
{
    for (const QString& file : files) {
        // After a skipped file the indexes in out no longer match those in files.
        if (QPixmap pixmap; pixmap.load(file))
            out.append(pixmap);
    }
}

QList<QFileInfo> findFilesRecursive(const QDir& folder, const QStringList& nameFilters, QDir::Filters filters)
{
    // AllDirs exempts folders from the name filters, so "*.png" still reaches subfolders. Without
    // NoDotAndDotDot the search would run in circles. Files are found only if the caller's filters
    // include QDir::Files.
    filters |= QDir::AllDirs | QDir::NoDotAndDotDot;
    QList<QFileInfo> files;
    QQueue<QDir> pending;
    pending.enqueue(folder);
    while (!pending.isEmpty()) {
        const QDir current = pending.dequeue();
        std::cout << "find dir " << qPrintable(current.path()) << std::endl;
        for (const QFileInfo& entry : current.entryInfoList(nameFilters, filters, QDir::NoSort)) {
            if (entry.isDir())
                pending.enqueue(entry.filePath());
            else
                files.append(entry);
        }
    }
    return files;
}
