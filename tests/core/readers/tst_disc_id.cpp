/*
 * Checks how a disc's track table becomes a CDDB identifier and query line. Most cases write a cue
 * image with given track lengths in frames, open it through LibcdioAudioDevice and pass the device
 * to ReadDisc() or ReadTrackStarts(); the device has to be open first. Track counts outside 1 to
 * 99 come from CountingDevice instead and must end in a UserError. The expected numbers rest on 75
 * frames a second and a first track at frame 150.
 */
#include "common/cd_image.h"
#include "core/app/user_error.h"
#include "core/readers/disc_id.h"
#include "core/readers/libcdio_audio_device.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A device that reports any track count, for the counts no CD image can
// produce. Every track is a minute long.
class CountingDevice : public CdAudioDevice
{
public:
    explicit CountingDevice(int count) : m_count(count) {}
    bool open() override { return true; }
    bool play() override { return true; }
    void stop() override {}
    void close() override {}
    bool setTimeFormatMsf() override { return true; }
    int trackCount() override { return m_count; }
    // Tracks count from 1: track 1 starts at frame 150 and track 2 at 150 + 4500 = 4650, which is
    // 1:02:00. The step of 4500 frames is 60 * 75, so it has to agree with the minute
    // trackLength() returns.
    Msf trackStart(int t) override { return Msf::fromFrames(150 + (t - 1) * 4500); }
    Msf trackLength(int) override { return {1, 0, 0}; }
    QString errorText() const override { return QStringLiteral("The drive has gone away."); }

private:
    int m_count;
};

QList<int> ninetyNineShortTracks()
{
    QList<int> lengths;
    // Gives uneven lengths from 300 to 499 frames that are the same on every run: 300, 337, 374
    // and so on. With the first track at 150 the starts are 150, 450, 787 and 1161, as the
    // expected query line has them.
    for (int i = 0; i < 99; ++i)
        lengths << 300 + (i * 37) % 200;
    return lengths;
}

} // namespace

class TestDiscId : public QObject
{
    Q_OBJECT
private slots:
    void digitSum_data();
    void digitSum();
    void identifierAndQueryLine_data();
    void identifierAndQueryLine();
    void trackTableHoldsStartsInMinutesSecondsAndFrames();
    void trackCountOutsideOneTo99IsAnError_data();
    void trackCountOutsideOneTo99IsAnError();
};

void TestDiscId::digitSum_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("sum");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one digit") << 7 << 7;
    QTest::newRow("190") << 190 << 10;
    // The longest sum an int can need: 2+1+4+7+4+8+3+6+4+7 = 46.
    QTest::newRow("largest int") << 2147483647 << 46;
}

void TestDiscId::digitSum()
{
    QFETCH(int, value);
    QFETCH(int, sum);
    QCOMPARE(DigitSum(value), sum);
}

void TestDiscId::identifierAndQueryLine_data()
{
    QTest::addColumn<QList<int>>("trackFrames");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("queryStart");
    QTest::addColumn<QString>("queryEnd");

    // Tracks at 0:02:00 and 3:10:40, lengths 3:08:40 and 4:00:10.
    QTest::newRow("two tracks, id with a leading zero") << QList<int>{14140, 18010} << "0c01ac02"
                                                        << "cddb query 0c01ac02 2 0150 14290 430"
                                                        << "";
    // The track starts in second 2 and ends at frame 150 + 24750 = 24900, second 332. The id is
    // the digit sum 02, then 332 - 2 = 330 as 014a, then the track count 01. The query line ends
    // with 332, counted from the start of the disc, not with 330.
    QTest::newRow("one track") << QList<int>{24750} << "02014a01"
                               << "cddb query 02014a01 1 0150 332"
                               << "";
    // Two tracks of 0:10:74: the lead-out is frame 1799, 23 whole seconds
    // from the start of the disc and 21 after the first start; the track
    // lengths cut to whole seconds would add up to only 20. The second track
    // starts at frame 974, written with a leading zero.
    QTest::newRow("offset below 1000, disc length") << QList<int>{824, 824} << "05001502"
                                                    << "cddb query 05001502 2 0150 0974 23"
                                                    << "";
    // The checksum of 1064 is kept mod 255.
    QTest::newRow("99 tracks") << ninetyNineShortTracks() << "2c020f63"
                               << "cddb query 2c020f63 99 0150 0450 0787 1161 "
                               << " 38470 38922 39411 529";
}

void TestDiscId::identifierAndQueryLine()
{
    QFETCH(QList<int>, trackFrames);
    QFETCH(QString, id);
    QFETCH(QString, queryStart);
    QFETCH(QString, queryEnd);

    QTemporaryDir folder;
    LibcdioAudioDevice device(WriteCueImage(folder.path(), trackFrames));
    QVERIFY2(device.open(), qPrintable(device.errorText()));
    const DiscReading disc = ReadDisc(device);

    QCOMPARE(disc.discId.text, id);
    // The number and the text must be the same id, the text being its hexadecimal form. For the 99
    // tracks, 1064 % 255 = 44 gives the leading 2c.
    QCOMPARE(disc.discId.value, id.toUInt(nullptr, 16));
    QVERIFY2(disc.queryLine.startsWith(queryStart), qPrintable(disc.queryLine));
    QVERIFY2(disc.queryLine.endsWith(queryEnd), qPrintable(disc.queryLine));
    // Every string ends with an empty one, so the check above proves nothing for rows without a
    // queryEnd. Those rows must hold the whole line in queryStart.
    if (queryEnd.isEmpty())
        QCOMPARE(disc.queryLine, queryStart);
    // The line has the words "cddb", "query", id, track count, one offset per track and the
    // seconds: n + 5 words, so n + 4 blanks. This covers the middle of the 99-track line, which
    // the row leaves out.
    QCOMPARE(disc.queryLine.count(QLatin1Char(' ')), trackFrames.size() + 4);
}

void TestDiscId::trackTableHoldsStartsInMinutesSecondsAndFrames()
{
    QTemporaryDir folder;
    LibcdioAudioDevice device(WriteCueImage(folder.path(), {14140, 18010}));
    QVERIFY(device.open());
    TrackTable table;
    table.entries[5].startOffset = 99; // left over from an earlier read
    ReadTrackStarts(device, table);

    QCOMPARE(table.trackCount, 2);
    QCOMPARE(table.entries[0], (TrackEntry{0, 2, 150}));
    // 14290 frames are 190 seconds and 40 frames, so 3 minutes 10. The last field keeps the full
    // offset, not the remaining 40 frames.
    QCOMPARE(table.entries[1], (TrackEntry{3, 10, 14290}));
    // Entries past the track count must be reset, or a shorter disc would keep starts from the one
    // read before.
    QCOMPARE(table.entries[5], TrackEntry{});
}

void TestDiscId::trackCountOutsideOneTo99IsAnError_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << 0 << "The disc has no tracks";
    QTest::newRow("100") << 100 << "The disc reports 100 tracks; an audio CD has at most 99";
    // A count of -1 means the device failed, so the message is the device's own errorText(),
    // expected here without its final full stop.
    QTest::newRow("device cannot tell") << -1 << "The drive has gone away";
}

void TestDiscId::trackCountOutsideOneTo99IsAnError()
{
    QFETCH(int, count);
    QFETCH(QString, message);
    CountingDevice device(count);
    try {
        ReadDisc(device);
        // Reached only when ReadDisc() returns normally; without it a missing exception would pass
        // unnoticed.
        QFAIL("no error");
    } catch (const UserError& e) {
        QCOMPARE(e.text(), message);
    }
}

QTEST_APPLESS_MAIN(TestDiscId)
#include "tst_disc_id.moc"
