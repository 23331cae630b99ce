/*
 * Drives an image viewer with simulated mouse, wheel and key input and checks what becomes of the
 * regions on its image. Most slots build a fresh Viewer, add regions in image pixels, send input
 * through its ViewInput, and then compare the region points, the recorded signals, the cursor or
 * the painted colours. Slots whose name ends in _data supply the rows for the slot of the same
 * name without it. Mouse button state belongs to the application rather than to a viewer, so
 * cleanup() lets go of a button that a slot left pressed.
 */
#include "viewinput.h"

#include "imageview/awesomeimgviewer.h"
#include "imageview/awesomepointroi.h"
#include "imageview/awesomerectroi.h"

#include <QSignalSpy>

// Needed to use both types as test data columns, which travel as QVariant.
Q_DECLARE_METATYPE(AwesomeRoiType)
Q_DECLARE_METATYPE(Qt::CursorShape)

namespace {

using Points = QList<QPointF>;

// Middle of the default 640 by 480 image. The viewer takes region positions relative to it, so
// pixel (50, 50) is passed as (-270, -190).
constexpr QPointF kCenter(320, 240);

// Goes clockwise from the top left, the order in which the viewer reports corners; lists are
// compared element by element. For {400, 300, 100, 50} this gives (400, 300), (500, 300), (500,
// 350), (400, 350).
Points cornersOf(const QRectF& rect)
{
    return {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
}

// Turning a rectangle leaves small fractions in its corners, so they are rounded before they are
// compared with whole pixels.
Points rounded(Points points)
{
    for (QPointF& point : points)
        point = point.toPoint();
    return points;
}

/// Shown at zoom 1, where the handle size is 15; scene coordinates are the pixels of its first image.
struct Viewer : AwesomeImgViewer
{
    // Runs after the members below are set up, so the spies are already listening when the first
    // image is set.
    explicit Viewer(const QImage& image = greyImage(640, 480)) { setImage(image); }

    using AwesomeImgViewer::limitToImage;

    void addPoint(const QString& id, QPointF pixel) { addPointRoi(pixel - kCenter, 10, 0, id); }

    // Needs four points, in the order of cornersOf(); the count isn't checked.
    void addQuadrilateral(const QString& id, const Points& pixels)
    {
        addAffineRoi(pixels[0] - kCenter, pixels[1] - kCenter, pixels[2] - kCenter, pixels[3] - kCenter, id);
    }

    QVector<AwesomeRoiInfo> infos() const
    {
        QVector<AwesomeRoiInfo> all;
        collectRoiInfos(all);
        return all;
    }

    // An unknown id gives an empty list. Tests use that to show that no region was made, while a
    // call of first() on the result needs the region to exist.
    Points pointsOf(const QString& id) const
    {
        for (const AwesomeRoiInfo& info : infos()) {
            if (info.id == id)
                return info.points;
        }
        return {};
    }

    /// The ids of the selected regions, sorted and joined.
    QString selection() const
    {
        QStringList ids;
        // The scene also holds the image item, for which the cast gives null.
        for (QGraphicsItem* item : items()) {
            if (const auto* roi = dynamic_cast<AwesomeRoiBase*>(item); roi && roi->isSelected())
                ids.append(roi->id());
        }
        ids.sort();
        return ids.join("");
    }

    // Regions are children of the image item. Call it only while there is exactly one: with none
    // first() has nothing to return, and a child that is no region makes the reference cast throw.
    AwesomeRoiBase& onlyRoi() const
    {
        return dynamic_cast<AwesomeRoiBase&>(*imageItem()->childItems().first());
    }

    // These members are destroyed before the viewer they refer to, so no spy records while the
    // base class is torn down.
    ViewInput input{*this};
    QSignalSpy detectChanges{this, &AwesomeImgViewer::roiChanged};
    QSignalSpy filterChanges{this, &AwesomeImgViewer::filterroiChanged};
    QSignalSpy lockedDrags{this, &AwesomeImgViewer::roiLockIng};
    QSignalSpy clicks{this, &AwesomeImgViewer::pixelClicked};
};

} // namespace

class TestRegions : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy keeps signal arguments as QVariant, so the type must be registered before the
    // first spy records one.
    void initTestCase() { qRegisterMetaType<AwesomeRoiInfo>(); }

    void stateDecidesColourPenAndLayer()
    {
        RoiStyle style;
        // The pen is a sixteenth of the handle size, 48 / 16 = 3, and half as wide again once
        // selected, 4.5.
        style.handleSize = 48;
        AwesomePointRoi roi(&style, 10, nullptr);
        QSignalSpy picks(&roi, &AwesomeRoiBase::toggledPick);
        const QWidget widget;
        // With no colour given and no special state, the text colour of the widget's palette is
        // used.
        QCOMPARE(roi.currentColor(&widget), widget.palette().color(QPalette::Text));
        QCOMPARE(roi.penWidth(), 3.0);

        roi.setFaded(true);
        QCOMPARE(roi.currentColor(nullptr), QColor(0, 200, 0, 30));
        QCOMPARE(roi.zValue(), 2.0);
        roi.setHovered(true);
        // rgb() drops the alpha, so this compares just the lightened green.
        QCOMPARE(roi.currentColor(nullptr).rgb(), QColor(0, 200, 0).lighter(150).rgb());
        QCOMPARE(roi.zValue(), 1.0);
        roi.setSelected(true);
        // Repeating the same state must not emit toggledPick again, hence the single pick counted
        // below. The selected red keeps the alpha of 30 from fading, which is still on.
        roi.setSelected(true);
        QCOMPARE(roi.currentColor(nullptr), QColor(200, 0, 0, 30));
        QCOMPARE(roi.zValue(), 3.0);
        QCOMPARE(roi.penWidth(), 4.5);
        QCOMPARE(picks.size(), 1);
    }

    void labelsAndLimitsWorkWithoutAStyle()
    {
        AwesomeRectRoi rect(nullptr, {100, 60}, nullptr);
        // The rectangle is centred on its origin and grows by 8 on every side: -50 - 8 = -58, -30
        // - 8 = -38, and 100 + 16 by 60 + 16.
        QCOMPARE(rect.roiRect(), QRectF(-58, -38, 116, 76));
        rect.showLabel();
        // A label needs a text: until an id is set, its rectangle stays null even though it is
        // switched on.
        QVERIFY(rect.labelRect().isNull());
        rect.setId("R");
        QCOMPARE(rect.labelRect(), QRectF(-35, -37, 15, 15));
        // The limit is narrower than the region, so the width shrinks from 100 to 80, while the
        // height of 60 fits and stays. The region also moves so that its top left corner lies at
        // (0, 0).
        rect.setLimitRect({0, 0, 80, 200});
        QCOMPARE(rect.mapRectToParent(QRectF(rect.points()[0], rect.points()[2])), QRectF(0, 0, 80, 60));
        QVERIFY(rect.keepInsideLimit());
        // One pixel above the limit is enough for the answer to change to false.
        rect.moveBy(0, -1);
        QVERIFY(!rect.keepInsideLimit());

        AwesomePointRoi point(nullptr, 10, nullptr);
        QCOMPARE(point.boundingRect(), QRectF(-11, -21, 22, 42));
        point.setId("P1");
        point.showLabel();
        QCOMPARE(point.pointLabelRect(), QRectF(0, 0, 15, 15));
        point.setPos(-5, 20);
        // An empty limit means no limit, so the position outside the later one is kept. The real
        // limit then clamps each axis by itself: -5 becomes 0 and 20 becomes 10.
        point.setLimitRect({});
        QCOMPARE(point.pos(), QPointF(-5, 20));
        point.setLimitRect({0, 0, 100, 10});
        QCOMPARE(point.pos(), QPointF(0, 10));
    }

    // Odd sizes have no whole pixel in the middle, and a second image of another size no longer
    // matches the scene laid out for the first. Either could shift the reported pixel against the
    // painted one.
    void markerReportsThePixelItIsPaintedOn_data()
    {
        QTest::addColumn<QSize>("firstSize");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("zoom");
        QTest::newRow("even") << QSize(160, 120) << QSize(160, 120) << 1;
        QTest::newRow("odd") << QSize(161, 121) << QSize(161, 121) << 2;
        QTest::newRow("after a larger image") << QSize(200, 150) << QSize(161, 121) << 2;
        QTest::newRow("after no image") << QSize(0, 0) << QSize(161, 120) << 2;
    }

    void markerReportsThePixelItIsPaintedOn()
    {
        QFETCH(QSize, firstSize);
        QFETCH(QSize, size);
        QFETCH(int, zoom);
        Viewer viewer(greyImage(firstSize.width(), firstSize.height()));
        viewer.setViewScale(zoom);
        QImage image = greyImage(size.width(), size.height());
        image.setPixelColor(70, 45, Qt::white);
        const QGraphicsPixmapItem* item = viewer.setImage(image);
        // Turns an image pixel into a scene position. The pixmap is drawn from offset() and not
        // from the item's origin, so the offset is added first. It maps anew at each call and thus
        // stays right after the image was dragged.
        const auto scenePos = [item](double x, double y) {
            return item->mapToScene(QPointF(x, y) + item->offset());
        };
        const QPointF home = item->pos();
        // No region lies here, so the drag moves the image itself by (113 - 100, 93 - 100) = (13,
        // -7).
        viewer.input.drag(scenePos(100, 100), scenePos(113, 93));
        QCOMPARE(item->pos(), home + QPointF(13, -7));

        viewer.addPointRoi(QPointF(30, 40) + item->offset(), 10, AwesomeImgViewer::kNoRotation, "P1");
        QCOMPARE(viewer.pointsOf("P1"), Points{QPointF(30, 40)});
        // The point is grabbed 3 right of and 2 above its centre and must keep that distance:
        // moving by (40, 5) takes it from (30, 40) to (70, 45), the white pixel, not to the mouse
        // at (73, 43).
        viewer.input.drag(scenePos(33, 38), scenePos(73, 43));

        // The pixel is reported for the press, not for the release.
        QCOMPARE(viewer.clicks.last()[0], QPoint(33, 38));
        QCOMPARE(viewer.filterChanges.size(), 2);
        const auto info = viewer.filterChanges.last()[0].value<AwesomeRoiInfo>();
        QVERIFY(info.id == "P1" && info.type == AwesomeRoiType::Point);
        QCOMPARE(viewer.filterChanges.last()[1], "P1");
        // Not the fuzzy comparison of points: a caller may truncate.
        QVERIFY(info.points.size() == 1 && info.points[0].x() == 70.0 && info.points[0].y() == 45.0);
        // kNoRotation leaves out the cross, so the image shows through at the centre. White there
        // proves that the marker sits on the very pixel it reports.
        QCOMPARE(viewer.input.colorAt(viewer.onlyRoi().graphicsItem()->scenePos()), QColor(Qt::white));
    }

    void pointShowsItsCrossAndFades_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QPointF>("place");
        QTest::addColumn<bool>("painted");
        constexpr double kNone = AwesomeImgViewer::kNoRotation;
        QTest::newRow("cross") << 10.0 << 0.0 << QPointF(0, 5) << true;
        QTest::newRow("no cross") << 10.0 << kNone << QPointF(0, 5) << false;
        // A place 5 along an arm turned by 45 degrees lies at 5 * 0.707, about 3.5, on both axes.
        // The next row probes where the arm was before the turn.
        QTest::newRow("turned cross") << 10.0 << 45.0 << QPointF(3.5, 3.5) << true;
        QTest::newRow("turned away") << 10.0 << 45.0 << QPointF(0, 5) << false;
        QTest::newRow("circle") << 10.0 << kNone << QPointF(10, 0) << true;
        // A negative size asks for a faded circle, which is too faint to count as red at the same
        // place.
        QTest::newRow("faded circle") << -10.0 << kNone << QPointF(10, 0) << false;
    }

    void pointShowsItsCrossAndFades()
    {
        QFETCH(double, size);
        QFETCH(double, rotation);
        QFETCH(QPointF, place);
        Viewer viewer;
        viewer.setViewScale(4);
        viewer.centerOn(kCenter);
        // Keeps the mouse well away from the point, as hovering would change its colour.
        viewer.input.moveTo(kCenter + QPointF(50, 50));
        viewer.addPointRoi({}, size, rotation, "P", Qt::red);

        const QColor color = viewer.input.colorAt(kCenter + place);
        QTEST(color.red() > 200 && color.green() < 80, "painted");
    }

    void verticalDragLeavesTheColumnExact()
    {
        Viewer viewer;
        // At this zoom scene positions don't fall on whole view pixels, so a careless conversion
        // would leave the column slightly off.
        viewer.setViewScale(0.53);
        viewer.input.drag({500, 400}, {513, 393});
        for (int column = 20; column < 640; column += 31) {
            // Adding the same id again replaces the region, which keeps onlyRoi() valid in every
            // round.
            viewer.addPoint("P", QPoint(column, 50));
            const QPointF start = viewer.onlyRoi().graphicsItem()->scenePos();
            viewer.input.drag(start, start + QPointF(0, 60));
            const QPointF end = viewer.pointsOf("P").first();
            // The cast cuts off the fraction, so a column that came back as 50.999 instead of 51
            // would fail.
            QCOMPARE(int(end.x()), column);
            QVERIFY(end.y() > 100);
        }
    }

    void lockedRegionsAreSelectedButStay()
    {
        Viewer viewer;
        viewer.addPoint("P", {50, 50});
        viewer.addRectRoi({200, 200}, {100, 60}, 0, "R");
        viewer.addQuadrilateral("Q", cornersOf({400, 300, 100, 50}));
        const Points before = viewer.pointsOf("P") + viewer.pointsOf("R") + viewer.pointsOf("Q");
        viewer.setRoisLocked(true);

        viewer.input.drag({50, 50}, {80, 80});
        viewer.input.drag({250, 200}, {280, 200});
        viewer.input.drag({500, 300}, {520, 300});

        // Each press still selects its region alone, so the last one pressed remains.
        QCOMPARE(viewer.selection(), "Q");
        QCOMPARE(viewer.pointsOf("P") + viewer.pointsOf("R") + viewer.pointsOf("Q"), before);
        QCOMPARE(viewer.filterChanges.size(), 0);
        // Three locked drags raise two roiLockIng signals, the first of them for the point.
        QCOMPARE(viewer.lockedDrags.size(), 2);
        QCOMPARE(viewer.lockedDrags[0][0], "P");
    }

    void rectangleFollowsTheMouse_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<Points>("corners");
        // The rectangle spans 150 to 250 by 170 to 230. A press at x = 246 moves it by the mouse's
        // way, here (10, 20), while one at 247 in the next row already takes hold of the right
        // side.
        QTest::newRow("inside moves")
            << 0.0 << QPoint(246, 200) << QPoint(256, 220) << cornersOf({160, 190, 100, 60});
        // A side jumps to the mouse instead of keeping the distance of the press: it ends at 280,
        // not at 250 + 33 = 283. Motion along the side is ignored.
        QTest::newRow("right side") << 0.0 << QPoint(247, 200) << QPoint(280, 220)
                                    << cornersOf({150, 170, 130, 60});
        QTest::newRow("top side") << 0.0 << QPoint(200, 167) << QPoint(210, 150)
                                  << cornersOf({150, 150, 100, 80});
        QTest::newRow("corner") << 0.0 << QPoint(150, 230) << QPoint(140, 250)
                                << cornersOf({140, 170, 110, 80});
        // The left side is pulled past the right one at 250 but stops at 249, which leaves a width
        // of 1.
        QTest::newRow("never flips") << 0.0 << QPoint(150, 200) << QPoint(300, 200)
                                     << cornersOf({249, 170, 1, 60});
        // A press 4 outside the right side turns the rectangle. From right of the centre to below
        // it is a quarter turn clockwise, which takes the first corner from (150, 170) to (230,
        // 150).
        QTest::newRow("ring turns") << 0.0 << QPoint(254, 200) << QPoint(200, 254)
                                    << Points{{230, 150}, {230, 250}, {170, 250}, {170, 150}};
        QTest::newRow("turned side") << 90.0 << QPoint(200, 250) << QPoint(205, 290)
                                     << Points{{230, 150}, {230, 290}, {170, 290}, {170, 150}};
        // Moving by -220 would put the left side at -70; with the limit it stops at 1.
        QTest::newRow("stops at the limit")
            << 0.0 << QPoint(240, 200) << QPoint(20, 200) << cornersOf({1, 170, 100, 60});
    }

    void rectangleFollowsTheMouse()
    {
        QFETCH(double, rotation);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        Viewer viewer;
        viewer.limitToImage = true;
        // With this id the changes arrive through roiChanged, and filterroiChanged stays silent.
        viewer.addRectRoi({200, 200}, {100, 60}, rotation, "myDetect");

        viewer.input.drag(from, to);

        QCOMPARE(viewer.detectChanges.size(), 2);
        QCOMPARE(viewer.filterChanges.size(), 0);
        QTEST(rounded(viewer.detectChanges.last()[0].value<AwesomeRoiInfo>().points), "corners");
    }

    void cursorTurnsWithTheRectangle_data()
    {
        QTest::addColumn<double>("rotation");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QCursor>("cursor");
        // Ring cursors are pictures named by their angle.
        const auto turning = [](int degrees) {
            return QCursor(QString(":/cursor_rotate_%1.png").arg(degrees));
        };
        QTest::newRow("inside") << 0.0 << QPoint(40, 0) << QCursor(Qt::SizeAllCursor);
        QTest::newRow("idle middle") << 0.0 << QPoint(0, 0) << QCursor(Qt::ArrowCursor);
        QTest::newRow("top right") << 0.0 << QPoint(50, -30) << QCursor(Qt::SizeBDiagCursor);
        // The resize cursors come in steps of 45 degrees, so a side turned by 20 still counts as
        // horizontal and one turned by 30 as diagonal.
        QTest::newRow("side at 20") << 20.0 << QPoint(50, 0) << QCursor(Qt::SizeHorCursor);
        QTest::newRow("side at 30") << 30.0 << QPoint(50, 0) << QCursor(Qt::SizeFDiagCursor);
        QTest::newRow("side at -90") << -90.0 << QPoint(-50, 0) << QCursor(Qt::SizeVerCursor);
        QTest::newRow("ring below left") << 0.0 << QPoint(-60, 40) << turning(135);
        // The place is given in the rectangle's own coordinates and turns with it: above is -90,
        // and -90 + 135 = 45.
        QTest::newRow("ring above at 135") << 135.0 << QPoint(0, -40) << turning(45);
    }

    void cursorTurnsWithTheRectangle()
    {
        QFETCH(double, rotation);
        QFETCH(QPoint, point);
        QFETCH(QCursor, cursor);
        Viewer viewer;
        viewer.input.moveTo({5, 5});
        viewer.addRectRoi({200, 200}, {100, 60}, rotation, "R");

        viewer.input.moveTo(viewer.onlyRoi().graphicsItem()->mapToScene(point));
        QCOMPARE(viewer.cursor().shape(), cursor.shape());
        // Picture cursors all share one shape, so only their pixmaps tell 45 from 135.
        QCOMPARE(viewer.cursor().pixmap().toImage(), cursor.pixmap().toImage());

        viewer.input.moveTo({5, 5});
        QCOMPARE(viewer.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!viewer.onlyRoi().isHovered());
    }

    void hoverShowsWhatAPressWouldDo_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("pickMode");
        QTest::addColumn<Qt::CursorShape>("shape");
        QTest::newRow("point") << QPoint(50, 50) << false << Qt::SizeAllCursor;
        // In pick mode a press toggles the point instead of moving it, so no move cursor is shown.
        QTest::newRow("point in pick mode") << QPoint(50, 50) << true << Qt::ArrowCursor;
        QTest::newRow("corner") << QPoint(402, 298) << false << Qt::PointingHandCursor;
        QTest::newRow("edge") << QPoint(450, 302) << false << Qt::PointingHandCursor;
        QTest::newRow("inside") << QPoint(450, 325) << false << Qt::ArrowCursor;
    }

    void hoverShowsWhatAPressWouldDo()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, pickMode);
        Viewer viewer;
        viewer.addPoint("P", {50, 50});
        viewer.addQuadrilateral("Q", cornersOf({400, 300, 100, 50}));
        viewer.setPickMode(pickMode);
        viewer.input.moveTo({5, 5});
        // Set after the mode, so that any other shape found below comes from hovering.
        viewer.setCursor(Qt::ArrowCursor);

        viewer.input.moveTo(point);
        QTEST(viewer.cursor().shape(), "shape");
        QVERIFY(viewer.selection().isEmpty());
    }

    void singleRectangleShadesTheRest()
    {
        Viewer viewer;
        viewer.limitToImage = true;
        viewer.addPoint("P", {50, 50});
        viewer.setSingleRectRoi(true, {200, 200}, {100, 60}, 0, "Detect");
        // Switching to a single rectangle removes the point that was there before.
        QCOMPARE(viewer.infos().size(), 1);
        QCOMPARE(viewer.input.colorAt({250, 200}), QColor(0, 200, 0));
        QCOMPARE(viewer.input.colorAt({200, 200}), QColor(128, 128, 128));
        // The plain image has 128 here, so a bound of 135 detects even a faint green shade outside
        // the rectangle, while the check before shows that its inside stays clear.
        QVERIFY(viewer.input.colorAt({600, 400}).green() > 135);

        viewer.setSingleRectRoi(false, {}, {}, 0, {});
        QCOMPARE(viewer.input.colorAt({600, 400}), QColor(128, 128, 128));
    }

    void quadrilateralFollowsTheMouse_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<Points>("corners");
        QTest::addColumn<int>("changes");
        // The larger part of the motion picks the edge: (10, 2) is mostly horizontal, so the top
        // edge grows by 10 at both ends and its height stays. In the next row (2, -10) shortens
        // the right side by 10 at both ends.
        QTest::newRow("corner stretches its top edge")
            << QPoint(100, 0) << QPoint(110, 2) << Points{{-10, 0}, {110, 0}, {100, 50}, {0, 50}} << 2;
        QTest::newRow("or its side") << QPoint(100, 50) << QPoint(102, 40)
                                     << Points{{0, 0}, {100, 10}, {100, 40}, {0, 50}} << 2;
        // Both ends move towards the middle at 50, and 60 would carry them past each other. They
        // stop at 49 and 51.
        QTest::newRow("edge keeps two pixels")
            << QPoint(0, 0) << QPoint(60, 0) << Points{{49, 0}, {51, 0}, {100, 50}, {0, 50}} << 2;
        QTest::newRow("also from its end")
            << QPoint(0, 50) << QPoint(0, -10) << Points{{0, 24}, {100, 0}, {100, 50}, {0, 26}} << 2;
        // An edge slides only along its own direction: of the motion (10, 7) the bottom edge takes
        // the 10, and the left edge in the next row takes the 10 of (8, 10).
        QTest::newRow("bottom edge slides")
            << QPoint(50, 51) << QPoint(60, 58) << Points{{0, 0}, {100, 0}, {110, 50}, {10, 50}} << 2;
        QTest::newRow("left edge slides")
            << QPoint(1, 25) << QPoint(9, 35) << Points{{0, 10}, {100, 0}, {100, 50}, {0, 60}} << 2;
        QTest::newRow("inside grabs nothing")
            << QPoint(5, 5) << QPoint(25, 5) << cornersOf({0, 0, 100, 50}) << 0;
    }

    void quadrilateralFollowsTheMouse()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        Viewer viewer;
        viewer.addQuadrilateral("Q", cornersOf({0, 0, 100, 50}));
        viewer.input.drag(from, to);
        QTEST(viewer.pointsOf("Q"), "corners");
        QTEST(viewer.filterChanges.size(), "changes");
    }

    void edgeWithoutLengthStaysANumber()
    {
        Viewer viewer;
        // The first two corners coincide, so the top edge has no direction to slide along.
        // Dividing by its length of zero would give NaN, which equals nothing and would fail the
        // comparison with the unchanged corners.
        const Points triangle{{150, 100}, {150, 100}, {200, 200}, {100, 200}};
        viewer.addQuadrilateral("Q", triangle);
        viewer.input.drag({150, 98}, {120, 98});
        QCOMPARE(viewer.filterChanges.size(), 2);
        QCOMPARE(viewer.pointsOf("Q"), triangle);
    }

    void clicksAndKeysSelect()
    {
        Viewer viewer;
        viewer.addPoint("A", {50, 50});
        viewer.addPoint("B", {150, 50});
        viewer.addRectRoi({300, 300}, {100, 60}, 0, "C");

        viewer.input.click({50, 50});
        viewer.input.click({150, 50});
        QCOMPARE(viewer.selection(), "B");
        // Control adds to the selection, whereas a plain click replaces it; Shift on a selected
        // region takes that one out.
        viewer.input.click({350, 300}, Qt::ControlModifier);
        QCOMPARE(viewer.selection(), "BC");
        viewer.input.click({150, 50}, Qt::ShiftModifier);
        QCOMPARE(viewer.selection(), "C");
        // With Shift held as well, the shortcut for selecting all must not fire.
        viewer.input.key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(viewer.selection(), "C");
        viewer.input.key(Qt::Key_A, Qt::ControlModifier);
        // Delete leaves the regions in place, so all three are still selected afterwards.
        viewer.input.key(Qt::Key_Delete);
        QCOMPARE(viewer.selection(), "ABC");
        viewer.selectRoi("B");
        QCOMPARE(viewer.selection(), "B");
        viewer.input.click({600, 400});
        QCOMPARE(viewer.selection(), "");
    }

    void pickModeTogglesAndSweeps()
    {
        Viewer viewer;
        viewer.addPoint("A", {50, 50});
        viewer.addPoint("B", {100, 50});
        viewer.addPoint("C", {150, 50});
        viewer.setPickMode(true);

        // B lies between the two ends and is picked on the way. The point under the press is not
        // dragged along.
        viewer.input.drag({50, 50}, {150, 50});
        QCOMPARE(viewer.selection(), "ABC");
        QCOMPARE(viewer.pointsOf("A"), Points{QPointF(50, 50)});
        viewer.input.click({50, 50});
        QCOMPARE(viewer.selection(), "BC");
        viewer.input.drag({150, 50}, {100, 50});
        QCOMPARE(viewer.selection(), "");
        viewer.input.click({50, 50});
        // Turning on adding drops the selection that the click before made.
        viewer.onBtnAddClicked(true);
        QCOMPARE(viewer.selection(), "");
    }

    void onlyPixelsOfARealImageAreReported()
    {
        Viewer viewer;
        viewer.addPoint("P", {50, 50});
        // Columns run from 0 to 639, so the first click is just outside and must not be reported.
        viewer.input.click({640, 479});
        viewer.input.click({639, 479});
        viewer.setPixelPickMode(true);
        QVERIFY(!viewer.cursor().pixmap().isNull());
        // In pixel pick mode the press reports its pixel and leaves the point where it is.
        viewer.input.drag({50, 50}, {90, 90});
        QCOMPARE(viewer.pointsOf("P"), Points{QPointF(50, 50)});
        viewer.setPixelPickMode(false);

        viewer.clear();
        // After clear() there is still an image to show, but a drag on it neither reports a pixel
        // nor moves it. The list below therefore ends with the pixel picked before.
        QVERIFY(!viewer.image().isNull());
        viewer.input.drag({320, 240}, {340, 240});
        QCOMPARE(viewer.imageItem()->pos(), kCenter);
        QCOMPARE(viewer.clicks, (QList<QVariantList>{{QPoint(639, 479)}, {QPoint(50, 50)}}));
    }

    void regionsAreDrawn_data()
    {
        QTest::addColumn<AwesomeRoiType>("type");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<Points>("points");
        // Dragging to the left or upwards is allowed: from x = 100 to 41 gives a left side of 41
        // and a width of 59.
        QTest::newRow("rectangle") << AwesomeRoiType::Rect << QPoint(41, 150) << cornersOf({41, 100, 59, 50});
        QTest::newRow("quadrilateral")
            << AwesomeRoiType::Affine << QPoint(140, 20) << cornersOf({100, 20, 40, 80});
        // A point stays where the button went down. A release 2 right and 1 up still counts as a
        // click; 2 right and 2 up, in the next row, is too far and makes none.
        QTest::newRow("point") << AwesomeRoiType::Point << QPoint(102, 99) << Points{{100, 100}};
        QTest::newRow("point that slipped") << AwesomeRoiType::Point << QPoint(102, 98) << Points{};
        QTest::newRow("no type") << AwesomeRoiType::None << QPoint(150, 150) << Points{};
    }

    void regionsAreDrawn()
    {
        QFETCH(AwesomeRoiType, type);
        QFETCH(QPoint, to);
        Viewer viewer;
        viewer.setDrawType(type);

        viewer.setDrawMode(true);
        viewer.input.press({100, 100});
        viewer.input.moveTo(to);
        // Escape comes while the button is down, so the release after it must not finish the
        // region.
        viewer.input.key(Qt::Key_Escape);
        viewer.input.release(to);
        QVERIFY(viewer.infos().isEmpty());

        // Draw mode has to be switched on again after Escape. The new region gets the id "1", so
        // the cancelled one used up no number.
        viewer.setDrawMode(true);
        viewer.input.drag({100, 100}, to);
        QTEST(viewer.pointsOf("1"), "points");
        QVERIFY(viewer.clicks.isEmpty());
    }

    void regionsAreKeptByName()
    {
        Viewer viewer;
        viewer.addPoint("2", {10, 10});
        // A region without an id gets the number after the highest one in use, so "2" is followed
        // by "3" and "4" although "1" is free.
        viewer.addPoint({}, {20, 20});
        viewer.addPoint({}, {30, 30});
        viewer.addPoint("Filter", {1, 1});
        // The second "Filter" replaces the first, which makes five regions in all together with
        // "Detect". The latter is not among the filter names.
        viewer.addPoint("Filter", {40.6, 40});
        viewer.addRectRoi({200, 200}, {-100, 60}, 0, "Detect");
        QCOMPARE(viewer.imageItem()->childItems().size(), 5);
        QCOMPARE(viewer.filterRoiNames(), (QStringList{"2", "3", "4", "Filter"}));

        // Setting a size and position leaves a point where it is, and an unknown id is ignored.
        // The 40.6 is rounded to 41, not cut off.
        viewer.setRoiGeometry({0, 0}, {10, 10}, "Filter");
        viewer.setRoiGeometry({0, 0}, {10, 10}, "missing");
        QCOMPARE(viewer.filterRoiPoints()["Filter"], QVector<QPoint>{QPoint(41, 40)});
        viewer.setDetectRoiGeometry({0, 0}, {40, 20});
        AwesomeRoiInfo detect;
        viewer.detectRoiInfo(detect);
        // The position is relative to the image centre: 320 - 40 / 2 = 300 and 240 - 20 / 2 = 230.
        QCOMPARE(detect.points, cornersOf({300, 230, 40, 20}));

        viewer.removeFilterRois();
        QList<AwesomeRoiInfo> filters;
        viewer.filterRoiInfos(filters);
        QCOMPARE(filters.size(), 3);
        viewer.clearRois();
        // The one item left in the scene is the image.
        QCOMPARE(viewer.items().size(), 1);
    }

    void missingGeometryGetsDefaults()
    {
        Viewer viewer;
        viewer.setSingleAffineRoi(true, {}, {10, -20}, {}, {}, "Q");
        // Null corners are filled in from the image's corners; only the second was given and lands
        // at (320 + 10, 240 - 20).
        QCOMPARE(viewer.pointsOf("Q"), (Points{{0, 0}, {330, 220}, {640, 480}, {0, 480}}));
        viewer.setSingleRectRoi(true, {}, {10, 10}, 0, "Detect");
        // With a null position, the requested 10 by 10 becomes 128 by 128, starting at (-1, -1).
        QCOMPARE(viewer.pointsOf("Detect"), cornersOf({-1, -1, 128, 128}));
        viewer.setRoisRotation(180);
        viewer.addDefaultRectRoi({5, 5}, {}, 45, "Filter");
        QCOMPARE(viewer.pointsOf("Filter").first(), QPointF(479, 479));
    }

    void handlesKeepTheirSizeOnTheScreen()
    {
        Viewer viewer;
        viewer.addRectRoi({200, 200}, {100, 60}, 0, "R");
        const double pointSize = viewer.onlyRoi().labelFont().pointSizeF();
        // One wheel step back multiplies the zoom by 0.9, which lands on 0.5. In the scene the
        // handle size of 15 must then double to 30, so the region reaches 30 beyond each side: -50
        // - 30 = -80 and 100 + 60 = 160.
        viewer.setViewScale(0.5 / 0.9);
        viewer.input.wheel(-1);
        QCOMPARE(viewer.onlyRoi().roiRect(), QRectF(-80, -60, 160, 120));
        QVERIFY(viewer.onlyRoi().labelFont().pointSizeF() > 2 * pointSize);
    }

    void zoomIsResetOnRequest()
    {
        Viewer viewer;
        viewer.setViewScale(2);
        viewer.resetZoom();
        QCOMPARE(viewer.transform().m11(), 1.0);

        // The request is made ahead and takes effect with the next setImage(), so the zoom of 3
        // and the shifted position set in between are both undone.
        viewer.resetZoomOnNewImage();
        viewer.setViewScale(3);
        viewer.imageItem()->setPos(10, 10);
        viewer.setImage(greyImage(64, 48));
        QCOMPARE(viewer.transform().m11(), 1.0);
        QCOMPARE(viewer.imageItem()->pos(), QPointF(0, 0));
    }

    void overlayCoversTheImageAndHiddenRegionsComeBack()
    {
        Viewer viewer;
        QImage overlay(10, 10, QImage::Format_RGB32);
        overlay.fill(Qt::blue);
        viewer.setOverlayImage(greyImage(20, 20));
        // The second overlay takes the place of the first; (9, 9) is its last covered pixel.
        viewer.setOverlayImage(overlay);
        viewer.addRectRoi({200, 200}, {100, 60}, 0, "R", Qt::red);
        QCOMPARE(viewer.input.colorAt({9, 9}), QColor(Qt::blue));

        viewer.onBtnHideRoiPressed();
        // Regions are hidden just while the button is held, and the grey of the image shows where
        // the red side was.
        QCOMPARE(viewer.input.colorAt({250, 200}), QColor(128, 128, 128));
        viewer.onBtnHideRoiReleased();
        QCOMPARE(viewer.input.colorAt({250, 200}), QColor(Qt::red));

        viewer.clear();
        // clear() removes the old overlay with the scene, so a new one must be made and attached
        // to the current image item.
        QCOMPARE(viewer.setOverlayImage(overlay)->parentItem(), viewer.imageItem());
    }

    void regionsMayGoInMidDrag_data()
    {
        QTest::addColumn<bool>("wholeScene");
        QTest::addColumn<QPoint>("grabbed");
        QTest::newRow("regions") << false << QPoint(50, 50);
        QTest::newRow("whole scene") << true << QPoint(50, 50);
        // No region lies at (400, 400), so the press takes hold of the image instead.
        QTest::newRow("whole scene while the image is dragged") << true << QPoint(400, 400);
    }

    void regionsMayGoInMidDrag()
    {
        QFETCH(bool, wholeScene);
        QFETCH(QPoint, grabbed);
        Viewer viewer;
        viewer.addPoint("P", {50, 50});
        viewer.input.press(grabbed);
        viewer.input.moveTo({60, 60});
        // Whatever was grabbed is deleted while the button is still down. The moves and the
        // release that follow must not reach for it.
        wholeScene ? viewer.clear() : viewer.clearRois();
        viewer.input.moveTo({70, 70});
        viewer.input.release({70, 70});

        viewer.setImage(greyImage(640, 480));
        viewer.addPoint("P", {100, 100});
        // A fresh drag must start clean, with nothing left of the interrupted one: the point moves
        // by exactly (10, 5).
        viewer.input.drag({100, 100}, {110, 105});
        QCOMPARE(viewer.pointsOf("P"), Points{QPointF(110, 105)});

        // The viewer itself goes in mid-drag too.
        viewer.input.press({110, 105});
        // No release follows, so the button is still down when the viewer is destroyed; cleanup()
        // lets it go.
        viewer.input.moveTo({120, 120});
    }

    void viewerWorksBeforeItsFirstImage()
    {
        // The plain class is used because Viewer sets an image in its constructor.
        AwesomeImgViewer viewer;
        const ViewInput input(viewer);
        viewer.addRectRoi({20, 20}, {10, 10}, 0, "R");
        viewer.setDrawType(AwesomeRoiType::Rect);
        viewer.setDrawMode(true);
        input.key(Qt::Key_Escape);
        viewer.setDrawMode(true);
        input.drag({0, 0}, {50, 50});
        input.click({0, 0});
        input.wheel(1);
        // Without an image a region can be added by code, but the drag in draw mode adds none.
        QCOMPARE(viewer.filterRoiNames(), QStringList{"R"});
    }

    void cleanup()
    {
        // The buttons' state outlives the window in which they were pressed.
        if (QApplication::mouseButtons() != Qt::NoButton)
            Viewer().input.release({0, 0});
    }
};

QTEST_MAIN(TestRegions)
#include "tst_regions.moc"
