// The program's pictures load from its resources and render offscreen: a
// missing SVG plugin, a typo in a name or a broken file shows up here.
#include "common/project_fixture.h"
#include "gui/app/command_table.h"
#include "gui/app/startup.h"
#include "gui/common/icon_set.h"
#include "gui/document/document_window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

namespace {

// The share of a rendered icon's pixels that are not transparent.
double coverage(const QIcon& icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage();
    // pixmap() may give back less than the size asked for, or a null pixmap when nothing could be
    // drawn. Either counts as 0, so the loops below read only a full image.
    if (image.isNull() || image.width() != size || image.height() != size)
        return 0;
    int opaque = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    // The cast keeps this from being an integer division, which would give 0 for any icon not
    // fully covered. At size 16 there are 256 pixels, so a share above 0.15 takes at least 39 of
    // them.
    return double(opaque) / (size * size);
}

} // namespace

class TestIconSet : public QObject
{
    Q_OBJECT
private slots:
    void menuAndToolbarPictures_data();
    void menuAndToolbarPictures();
    void everyIconFileRenders();
    void unknownNamesGiveNoIcon();
    void programIconOnWindows();
};

void TestIconSet::menuAndToolbarPictures_data()
{
    QTest::addColumn<QString>("name");
    for (const CommandRow& row : CommandTable())
        if (row.icon)
            QTest::newRow(row.icon) << QString::fromLatin1(row.icon);
}

void TestIconSet::menuAndToolbarPictures()
{
    QFETCH(QString, name);
    QVERIFY(!name.isEmpty());
    QVERIFY2(QFile::exists(QStringLiteral(":/icons/%1.svg").arg(name)), qPrintable(name));
    const QIcon icon = NamedIcon(name);
    QVERIFY(!icon.isNull());
    // Drawn, not blank: the toolbar's and the menus' sizes.
    QVERIFY2(coverage(icon, 16) > 0.15, qPrintable(name));
    QVERIFY2(coverage(icon, 24) > 0.15, qPrintable(name));
}

void TestIconSet::everyIconFileRenders()
{
    NamedIcon(kProgramIconName); // registers the resources
    const QStringList files = QDir(QStringLiteral(":/icons")).entryList({"*.svg"}, QDir::Files);
    // An empty listing would let the loop below pass without testing a picture, so one file that
    // has to be there is asked for first.
    QVERIFY(files.contains(kProgramIconName + QStringLiteral(".svg")));
    for (const QString& file : files) {
        const QIcon icon = NamedIcon(QFileInfo(file).completeBaseName());
        QVERIFY2(coverage(icon, 16) > 0.15, qPrintable(file));
    }
}

void TestIconSet::unknownNamesGiveNoIcon()
{
    QVERIFY(NamedIcon(QStringLiteral("no-such-icon")).isNull());
    QVERIFY(NamedIcon(QString()).isNull());
}

void TestIconSet::programIconOnWindows()
{
    InitializeApplication();
    const QIcon program = NamedIcon(kProgramIconName);
    QVERIFY(coverage(program, 32) > 0.3);
    // Copies of a QIcon share their cache key, so equal keys mean the same icon and not merely one
    // that looks alike. The document window below has to use it too.
    QCOMPARE(QApplication::windowIcon().cacheKey(), program.cacheKey());
    ProjectFixture f;
    TForm2 document(f.project);
    QCOMPARE(document.windowIcon().cacheKey(), program.cacheKey());
}

QTEST_MAIN(TestIconSet)
#include "tst_icon_set.moc"
