/*
 * Checks how the libcdio-based audio device reads CD images, using small cue and TOC images
 * written into a temporary folder. Each test builds a device from a path, lets CheckAudioDisc
 * decide whether it is an audio disc, and then compares track counts, starts and lengths or the
 * error text. Positions are in minutes, seconds and frames, 75 frames to the second, and the first
 * track starts at two seconds. The error cases cover missing, unreadable and data images as well
 * as a machine without a drive.
 */
#include "common/cd_image.h"
#include "core/readers/libcdio_audio_device.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cdio/cdio.h>

class TestCdImage : public QObject
{
    Q_OBJECT
private slots:
    void cueSheetGivesTracksStartsAndLengths();
    void cueSheetWithDifferentlyNamedBinFile();
    void tocFileFindsItsDataBesideIt();
    void reopeningAndClosing();
    void failures_data();
    void failures();
    void noDefaultDrive();

private:
    // Lives as long as the test object, so files written by failures_data() are still there when
    // failures() runs. All tests write into it, so an image that must stay apart needs its own
    // sheet name.
    QTemporaryDir m_folder;
};

void TestCdImage::cueSheetGivesTracksStartsAndLengths()
{
    // The numbers are track lengths in frames. Track 2 starts at 150 + 14140 = 14290 frames, which
    // is 190 seconds and 40 frames or 3:10:40; track 3 starts 18010 frames later, at 32300 or
    // 7:10:50.
    LibcdioAudioDevice device(WriteCueImage(m_folder.path(), {14140, 18010, 4875}));
    QVERIFY2(CheckAudioDisc(device), qPrintable(device.errorText()));
    QVERIFY(device.open());
    QVERIFY(device.setTimeFormatMsf());
    QCOMPARE(device.trackCount(), 3);
    QCOMPARE(device.trackStart(1), (Msf{0, 2, 0}));
    QCOMPARE(device.trackStart(2), (Msf{3, 10, 40}));
    QCOMPARE(device.trackStart(3), (Msf{7, 10, 50}));
    QCOMPARE(device.trackLength(1), (Msf{3, 8, 40}));
    QCOMPARE(device.trackLength(2), (Msf{4, 0, 10}));
    // The last track ends one frame short of the lead-out.
    QCOMPARE(device.trackLength(3), (Msf{1, 5, 0}));
    // Track numbers outside 1 to 3 give an empty time instead of a failure.
    QCOMPARE(device.trackStart(4), Msf{});
    QCOMPARE(device.trackLength(0), Msf{});
}

// libcdio itself reads only "<sheet name>.bin"; a sheet naming another
// file still opens.
void TestCdImage::cueSheetWithDifferentlyNamedBinFile()
{
    const QString cue = WriteCueImage(m_folder.path(), {1000, 2000}, "AUDIO",
                                      QStringLiteral("named"), "Some Album (Disc 1).bin");
    // Makes sure that the name libcdio would try by itself is missing, so the device can only have
    // found the data through the sheet.
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("named.bin"))));
    LibcdioAudioDevice device(cue);
    QVERIFY2(CheckAudioDisc(device), qPrintable(device.errorText()));
    QCOMPARE(device.trackCount(), 2);
    QCOMPARE(device.trackStart(2).totalFrames(), 1150);
    QCOMPARE(device.trackLength(2).totalFrames(), 2000);
}

// libcdio looks for a TOC file's data file from the working folder.
void TestCdImage::tocFileFindsItsDataBesideIt()
{
    QDir folder(m_folder.path());
    QVERIFY(folder.mkpath(QStringLiteral("toc")));
    QFile data(folder.filePath(QStringLiteral("toc/audio.bin")));
    // Only the size is set, 2352 bytes for each frame; the sound itself plays no part. The second
    // track has 18011 frames, one more than the length expected below, because the last track is
    // reported one frame short.
    QVERIFY(data.open(QIODevice::WriteOnly) && data.resize(qint64(14140 + 18011) * 2352));
    QFile toc(folder.filePath(QStringLiteral("toc/disc.toc")));
    QVERIFY(toc.open(QIODevice::WriteOnly));
    toc.write("CD_DA\n"
              "TRACK AUDIO\nFILE \"audio.bin\" 0 03:08:40\n"
              "TRACK AUDIO\nFILE \"audio.bin\" 03:08:40 04:00:11\n");
    toc.close();

    // The working folder belongs to the whole process, so opening the image must leave it as it
    // was.
    const QString before = QDir::currentPath();
    LibcdioAudioDevice device(toc.fileName());
    QVERIFY2(CheckAudioDisc(device), qPrintable(device.errorText()));
    QCOMPARE(QDir::currentPath(), before);
    QCOMPARE(device.trackCount(), 2);
    QCOMPARE(device.trackStart(2), (Msf{3, 10, 40}));
    QCOMPARE(device.trackLength(2), (Msf{4, 0, 10}));
}

void TestCdImage::reopeningAndClosing()
{
    LibcdioAudioDevice device(WriteCueImage(m_folder.path(), {1000}));
    QVERIFY(device.open());
    // Opening a device that is already open must succeed and leave it usable.
    QVERIFY(device.open());
    QCOMPARE(device.trackCount(), 1);
    device.close();
    QVERIFY(!device.isOpen());
    // After closing, the queries answer with -1 or an empty time, and play() fails with a message
    // of its own.
    QCOMPARE(device.trackCount(), -1);
    QCOMPARE(device.trackStart(1), Msf{});
    QVERIFY(!device.play());
    QCOMPARE(device.errorText(), QStringLiteral("The CD-audio device is not open."));
}

void TestCdImage::failures_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("message");

    const QDir dir(m_folder.path());
    const QString missing = dir.filePath(QStringLiteral("nothing.cue"));
    QTest::newRow("nothing there")
        << missing << false
        << QStringLiteral("There is no CD drive or CD image at \"%1\".").arg(missing);

    const QString garbage = dir.filePath(QStringLiteral("garbage.cue"));
    QFile file(garbage);
    if (file.open(QIODevice::WriteOnly))
        file.write("this is no cue sheet\n");
    file.close();
    QTest::newRow("unreadable sheet")
        << garbage << false << QStringLiteral("The CD image \"%1\" cannot be read.").arg(garbage);

    const QString lonely =
        WriteCueImage(m_folder.path(), {1000}, "AUDIO", QStringLiteral("lonely"));
    // The sheet stays valid and only its data is gone, so the failure comes from the missing file
    // and not from the text of the sheet.
    QFile::remove(dir.filePath(QStringLiteral("lonely.bin")));
    QTest::newRow("sheet without its data")
        << lonely << false << QStringLiteral("The CD image \"%1\" cannot be read.").arg(lonely);

    // The one row in which open() succeeds: the image is readable, and only CheckAudioDisc turns
    // it down because its track holds data.
    QTest::newRow("data disc") << WriteCueImage(m_folder.path(), {1000}, "MODE1/2352",
                                                QStringLiteral("data"))
                               << true << QStringLiteral("The disc is not an audio CD.");

    QTest::newRow("folder instead of a drive")
        << m_folder.path() << false
        << QStringLiteral("The CD drive \"%1\" cannot be opened.").arg(m_folder.path());
}

void TestCdImage::failures()
{
    QFETCH(QString, source);
    QFETCH(bool, opens);
    QFETCH(QString, message);

    LibcdioAudioDevice device(source);
    QCOMPARE(device.open(), opens);
    QVERIFY(!CheckAudioDisc(device));
    QCOMPARE(device.errorText(), message);
}

void TestCdImage::noDefaultDrive()
{
    driver_id_t driver = DRIVER_DEVICE;
    if (char* name = cdio_get_default_device_driver(&driver)) {
        // libcdio hands over an allocated string. It is freed before QSKIP, which returns from the
        // function at once.
        free(name);
        QSKIP("this machine has a CD drive");
    }
    LibcdioAudioDevice device;
    QVERIFY(!device.open());
    QCOMPARE(device.errorText(), QStringLiteral("No CD drive was found."));
}

// No application object is created; these tests wait for no signals and need no event loop.
QTEST_APPLESS_MAIN(TestCdImage)
#include "tst_cd_image.moc"
