/*
 * Checks the image view's helper functions for geometry, text, combo boxes, lists, tables, layouts
 * and files. Each slot builds its own widgets or temporary folder, so no state passes from one
 * slot to the next. Within a slot the order counts: later checks start from the selection, marks
 * or layout that earlier calls left behind.
 */
#include "imageview/guihelpers.h"
#include "support/testfiles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QScreen>
#include <QStackedLayout>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

class TestGuiHelpers : public QObject
{
    Q_OBJECT

private slots:
    void geometryAndText()
    {
        // The corners' mean gives the centre: (0 + 9 + 0) / 3 = 3 and (0 + 0 + 3) / 3 = 1. An
        // empty polygon must give the origin, not a division by zero.
        QCOMPARE(polygonCenter(QPolygonF({{0, 0}, {9, 0}, {0, 3}})), QPointF(3, 1));
        QCOMPARE(polygonCenter({}), QPointF());
        QCOMPARE(rectText({1.5, 2, 30, 40}), "1.5, 2, 30, 40");
        QCOMPARE(fileBaseName("a.b/part.v2.jpg"), "part");
        // The two functions search in opposite directions: here the list holds the parts to look
        // for, in the next check it holds the texts to look in. Both respect case.
        QVERIFY(containsAnyOf({"x", "am"}, "camera") && !containsAnyOf({"AM", "cameras"}, "camera"));
        QVERIFY(anyContains("am", {"x", "camera"}) && !anyContains("camera", {"am", "CAMERA"}));
        QCOMPARE(splitWords(" one\ttwo \n three "), (QStringList{"one", "two", "three"}));
    }

    void comboBoxFollowsOnlyToAnEntryItHas()
    {
        QComboBox from;
        QComboBox to;
        to.addItems({"a", "b"});
        // An empty source has no entry to follow, so the target stays on "a", its first item.
        QVERIFY(!syncComboIndex(&from, &to));
        from.addItems({"b", "A", "c"});
        QVERIFY(syncComboText(&from, &to));
        from.setCurrentIndex(2);
        QVERIFY(!syncComboIndex(&from, &to));
        from.setCurrentIndex(1);
        // Syncing respects case, so "A" doesn't match "a" and "b" stays current. Only the explicit
        // MatchFixedString below ignores case.
        QVERIFY(!syncComboText(&from, &to));
        QCOMPARE(to.currentText(), "b");
        QVERIFY(selectComboText(&to, "A", Qt::MatchFixedString));
        QCOMPARE(to.currentText(), "a");
    }

    void markMovesWithTheSelection()
    {
        QPixmap icon(4, 4);
        fillPixmap(&icon, Qt::red);
        QCOMPARE(icon.toImage().pixelColor(3, 3), QColor(Qt::red));
        QListWidget list;
        list.addItem("replaced");
        setIconItems(&list, {icon, icon, icon});
        QCOMPARE(list.count(), 3);

        // Row 0 stands for an earlier mark that must turn white again; row 7 doesn't exist and
        // must be skipped, as must -1 and 3 below.
        QList<int> marked{0, 7};
        QCOMPARE(selectAndMarkRows(&list, {-1, 2, 3}, marked), 2);
        QCOMPARE(selectedRow(&list), 2);
        QCOMPARE(list.item(0)->background().color(), QColor(Qt::white));
        QCOMPARE(list.item(2)->background().color(), QColor(Qt::blue));

        list.clearSelection();
        // Without a selection the old mark is still wiped, but the list of marked rows keeps its
        // 2.
        QCOMPARE(markSelectedRow(&list, marked), -1);
        QCOMPARE(list.item(2)->background().color(), QColor(Qt::white));
        QCOMPARE(marked, QList<int>{2});
        QCOMPARE(selectAndMarkRows(nullptr, {0}, marked), -1);
    }

    void tableItemIsCreatedOnce()
    {
        QTableWidget table(2, 2);
        const QTableWidgetItem* item = ensureTableItem(&table, 1, 0);
        QVERIFY(item && item == table.item(1, 0) && item == ensureTableItem(&table, 1, 0));
        // Column 2 lies outside a table of two columns, so no item is made.
        QVERIFY(!ensureTableItem(&table, 0, 2));
    }

    void layoutsAreFilledAndSearched()
    {
        QWidget window;
        QLayout* box = ensureBoxLayout(&window, true, 3, 4);
        QVERIFY(qobject_cast<QVBoxLayout*>(box));
        // An existing layout is returned as it is: neither the other direction nor the zero
        // margins are applied to it.
        QCOMPARE(ensureBoxLayout(&window, false, 0, 0), box);
        QCOMPARE(box->contentsMargins(), QMargins(3, 3, 3, 3));

        auto* grid = new QGridLayout;
        auto* stack = new QStackedLayout;
        auto* inGrid = new QWidget;
        auto* inStack = new QWidget;
        auto* spacer = new QSpacerItem(1, 1);
        insertLayoutAt(box, 0, grid, 0, {});
        insertLayoutAt(grid, 1, stack, 0, {});
        insertWidgetAt(grid, 2, inGrid, 0, {});
        // Index 5 is past the end of the empty stack, so the widget lands at index 0, where the
        // search finds it.
        insertWidgetAt(stack, 5, inStack, 0, {});
        insertItemAt(box, 0, spacer, 7);
        QCOMPARE(grid->itemAtPosition(0, 2)->widget(), inGrid);
        QCOMPARE(static_cast<QBoxLayout*>(box)->stretch(0), 7);
        QCOMPARE(box->itemAt(1), spacer);

        QLayout* found = nullptr;
        // The search descends from box through grid to stack; the index counts within the
        // innermost layout, which is handed back through found. A miss resets found to null.
        QCOMPARE(findWidgetInLayout(box, inStack, &found), 0);
        QCOMPARE(found, stack);
        QCOMPARE(findWidgetInLayout(box, &window, &found), -1);
        QVERIFY(!found);

        centerOnScreen(&window);
        QCOMPARE(window.geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    }

    void filesAreFoundBreadthFirst()
    {
        const QTemporaryDir folder;
        // The names tell the depth, not the alphabetical order: a search going depth first could
        // meet a/deep/third.jpg before b/second.jpg.
        for (const char* name : {"a/deep/third.jpg", "b/second.jpg", "first.jpg", "other.txt"})
            writeFile(folder.filePath(name), "no picture");

        QStringList names;
        for (const QFileInfo& file : findFilesRecursive(folder.path(), {"*.jpg"}, QDir::Files))
            names.append(file.baseName());
        QCOMPARE(names, (QStringList{"first", "second", "third"}));

        QList<QPixmap> pixmaps;
        // Of the two paths one yields a pixmap, as first.jpg holds the text "no picture".
        loadPixmaps({folder.filePath("first.jpg"), ":/imagena.png"}, pixmaps);
        QCOMPARE(pixmaps.size(), 1);
    }
};

QTEST_MAIN(TestGuiHelpers)
#include "tst_guihelpers.moc"
