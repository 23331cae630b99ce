#pragma once

// Small helpers for graphics items, item widgets, layouts, text and files. They keep no state.

#include <QColor>
#include <QDir>
#include <QPixmap>
#include <QPolygonF>

class QAbstractGraphicsShapeItem;
class QComboBox;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QGridLayout;
class QLayout;
class QLayoutItem;
class QListWidget;
class QListWidgetItem;
class QTableWidget;
class QTableWidgetItem;

// Geometry and graphics items

/// The mean of the vertices; the origin for an empty polygon.
QPointF polygonCenter(const QPolygonF& polygon);
/// "x, y, width, height"
QString rectText(const QRectF& rect);
void setShapePenColor(QAbstractGraphicsShapeItem* item, const QColor& color);
QGraphicsItem* selectedItemOfScene(const QGraphicsScene* scene);
QGraphicsItem* selectedItemOfView(const QGraphicsView* view);
/// Paints over the pixmap, so a translucent colour blends with it.
void fillPixmap(QPixmap* pixmap, const QColor& color);

// Combo boxes: each returns false and changes nothing when the box has no such entry.

bool syncComboIndex(const QComboBox* from, QComboBox* to);
bool syncComboText(const QComboBox* from, QComboBox* to);
bool selectComboText(QComboBox* box, const QString& text, Qt::MatchFlags flags);

// Lists and tables

void addIconItems(QListWidget* list, const QList<QPixmap>& pixmaps);
void setIconItems(QListWidget* list, const QList<QPixmap>& pixmaps);
/// Appends to out; rows that the list doesn't have are skipped.
void itemsAtRows(const QListWidget* list, const QList<int>& rows, QList<QListWidgetItem*>& out);
void setItemsBackground(const QList<QListWidgetItem*>& items, const QColor& color);
void setRowsBackground(QListWidget* list, const QList<int>& rows, const QColor& color);
/// Whitens the marked items and makes the first selected item the only mark, in blue. Returns its row.
/// Without a selection the result is -1 and marked keeps its entries.
int markSelectedItem(QListWidget* list, QList<QListWidgetItem*>& marked);
/// markSelectedItem() for rows.
int markSelectedRow(QListWidget* list, QList<int>& markedRows);
int selectAndMarkRows(QListWidget* list, const QList<int>& rows, QList<int>& markedRows);
void selectItems(QListWidget* list, const QList<QListWidgetItem*>& items);
/// -1 without a selection.
int selectedRow(const QListWidget* list);
QListWidgetItem* firstSelectedItem(const QListWidget* list);
/// The cell's item, which is created if there is none; null for a cell outside the table.
QTableWidgetItem* ensureTableItem(QTableWidget* table, int row, int column);

// Layouts and windows

/// Copies both spacings and the margins.
void copyGridSpacing(const QGridLayout* from, QGridLayout* to);
/// The widget's layout; a box layout is created if there is none.
QLayout* ensureBoxLayout(QWidget* widget, bool vertical, int margin, int spacing);

// A box layout inserts at the index, a grid takes it as the column of its first row, any other appends.
void insertWidgetAt(QLayout* layout, int index, QWidget* widget, int stretch, Qt::Alignment alignment);
void insertLayoutAt(QLayout* layout, int index, QLayout* child, int stretch, Qt::Alignment alignment);
/// In a box layout the stretch is a spacer before the item.
void insertItemAt(QLayout* layout, int index, QLayoutItem* item, int stretch);

/// The widget's index in the layout or the nested layout that holds it, which goes to found; else -1.
int findWidgetInLayout(QLayout* layout, QWidget* widget, QLayout** found);
void centerOnScreen(QWidget* widget);

// Text, time and files

/// The milliseconds since the epoch, in hexadecimal.
QString timeIdText();
/// The file name up to its first dot.
QString fileBaseName(const QString& path);
/// Whether the text contains one of the list's strings.
bool containsAnyOf(const QStringList& list, const QString& text);
/// Whether one of the list's strings contains the text.
bool anyContains(const QString& text, const QStringList& list);
QStringList splitWords(const QString& text);
/// Appends to out; files that don't load are skipped.
void loadPixmaps(const QStringList& files, QList<QPixmap>& out);
/// Breadth first. Each folder is named on standard output as it is searched.
QList<QFileInfo> findFilesRecursive(const QDir& folder, const QStringList& nameFilters,
                                    QDir::Filters filters);
