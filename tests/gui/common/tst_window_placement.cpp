// Stored window rectangles fitted to the screens of this run.
#include "gui/common/window_placement.h"

#include <QtTest>

// Both functions under test are handed the screens as rectangles, so the rows can describe
// monitors that the machine running the test does not have.
class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void fitsStoredRectangleToScreens_data();
    void fitsStoredRectangleToScreens();
    void placesBesideTheAnchorOnTheScreen_data();
    void placesBesideTheAnchorOnTheScreen();
};

void TestWindowPlacement::fitsStoredRectangleToScreens_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("fitted");

    const QList<QRect> one{QRect(0, 0, 1600, 1200)};
    const QList<QRect> two{QRect(0, 0, 1600, 1200), QRect(1600, 0, 1920, 1080)};
    // As the store keeps them: left, top, right, bottom.
    auto stored = [](int l, int t, int r, int b) {
        // QRect takes the last pixel inside as its second corner, while the stored right and
        // bottom lie one past it. So 100, 100, 900, 700 becomes a rectangle of 800 by 600.
        return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    };

    QTest::newRow("inside stays") << stored(100, 100, 900, 700) << one
                                  << stored(100, 100, 900, 700);
    // The window is 1200 wide, so its left edge goes to 1600 - 1200 = 400; the top already fits
    // and stays.
    QTest::newRow("second monitor gone")
        << stored(2000, 100, 3200, 900) << one << stored(400, 100, 1600, 900);
    QTest::newRow("second monitor there")
        << stored(2000, 100, 3200, 900) << two << stored(2000, 100, 3200, 900);
    QTest::newRow("huge shrinks to the screen")
        << stored(0, 0, 100000, 100000) << one << stored(0, 0, 1600, 1200);
    QTest::newRow("above and left of every screen")
        << stored(-5000, -3000, -4200, -2400) << one << stored(0, 0, 800, 600);
    QTest::newRow("half off the bottom")
        << stored(100, 1000, 900, 1400) << one << stored(100, 800, 900, 1200);
    // Most of it lies on the second screen, which ends at x = 3520 and is 1080 high. The width of
    // 1900 fits, so the window only slides left to 3520 - 1900 = 1620, but its height is cut from
    // 1200 to 1080.
    QTest::newRow("larger than the smaller screen it is on")
        << stored(1700, 0, 3600, 1200) << two << stored(1620, 0, 3520, 1080);
}

void TestWindowPlacement::fitsStoredRectangleToScreens()
{
    QFETCH(QRect, stored);
    QFETCH(QList<QRect>, screens);
    QTEST(FitToScreens(stored, screens), "fitted");
}

void TestWindowPlacement::placesBesideTheAnchorOnTheScreen_data()
{
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QRect>("placed");
    const QSize size(680, 540);
    // The screen is 1600 x 900.
    QTest::newRow("right of it") << QRect(100, 100, 757, 468) << QRect(QPoint(857, 100), size);
    // On the right it would end at 800 + 757 + 680 = 2237, past 1600, so it goes to 800 - 680 =
    // 120.
    QTest::newRow("left of it when the right has no room")
        << QRect(800, 50, 757, 468) << QRect(QPoint(120, 50), size);
    // Neither 1300 + 680 nor 300 - 680 stays on the screen, so the right edges are lined up: 1300
    // - 680 = 620.
    QTest::newRow("over it when neither side has room")
        << QRect(300, 100, 1000, 600) << QRect(QPoint(620, 100), size);
    // The top is raised to 900 - 540 = 360.
    QTest::newRow("never off the bottom")
        << QRect(100, 700, 757, 468) << QRect(QPoint(857, 360), size);
    QTest::newRow("an anchor off the screen")
        << QRect(-3000, -2000, 757, 468) << QRect(QPoint(0, 0), size);
    QTest::newRow("no anchor: centred") << QRect() << QRect(QPoint(460, 180), size);
}

void TestWindowPlacement::placesBesideTheAnchorOnTheScreen()
{
    QFETCH(QRect, anchor);
    QTEST(PlaceBeside(anchor, QSize(680, 540), QRect(0, 0, 1600, 900)), "placed");
    // Larger than the screen: shrunk to it.
    QCOMPARE(PlaceBeside(anchor, QSize(4000, 3000), QRect(0, 0, 1600, 900)),
             QRect(0, 0, 1600, 900));
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
