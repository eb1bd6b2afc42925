// Stored window rectangles fitted to the screens of this run.
#include "gui/common/window_placement.h"

#include <QtTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void fitsStoredRectangleToScreens_data();
    void fitsStoredRectangleToScreens();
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
        return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
    };

    QTest::newRow("inside stays") << stored(100, 100, 900, 700) << one
                                  << stored(100, 100, 900, 700);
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
    QTest::newRow("larger than the smaller screen it is on")
        << stored(1700, 0, 3600, 1200) << two << stored(1620, 0, 3520, 1080);
}

void TestWindowPlacement::fitsStoredRectangleToScreens()
{
    QFETCH(QRect, stored);
    QFETCH(QList<QRect>, screens);
    QTEST(FitToScreens(stored, screens), "fitted");
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
