/*
 * Checks how the tracks of a disc become rows of a project table and how CDDB answers then fill
 * those rows. Small helpers build the disc reading, a fresh music CD table and the CDDB events by
 * hand, so no drive or server is needed. AppendTrackRows inserts the rows and hands back their
 * range in its last argument; ApplyCddbEvent takes that range, so the append has to come first.
 * Both calls return a TableChange that tells which part of the table changed.
 */
#include "core/app/user_error.h"
#include "core/project/project_templates.h"
#include "core/readers/cddb_conversation.h"
#include "core/readers/disc_id.h"
#include "core/readers/track_rows.h"
#include "core/settings/text_lookup.h"

#include <QtTest>

namespace {

// A disc whose tracks k start at the given offsets (0: no track), each
// with the given length.
DiscReading discOf(const QList<int>& offsets, const QList<Msf>& lengths)
{
    DiscReading disc;
    for (int k = 0; k < offsets.size(); ++k)
        disc.tracks.entries[std::size_t(k)].startOffset = offsets[k];
    // Entries with offset 0 are counted too, so leaving them out is up to AppendTrackRows.
    disc.tracks.trackCount = int(offsets.size());
    disc.trackLengths.assign(lengths.begin(), lengths.end());
    return disc;
}

Table freshMusicCdProject()
{
    Table table;
    ApplyProjectTemplate(table, *TemplateFor(ProjectKind::MusicCD), TextLookup());
    // Column 0 holds the row numbers. They must be right before an append, or the append reports
    // the whole table as changed.
    table.renumber();
    return table;
}

QStringList column(const Table& table, int c)
{
    QStringList texts;
    // Row 0 is left out, so index 0 of the list is table row 1, the empty row of a fresh project.
    for (int r = 1; r < table.rowCount(); ++r)
        texts << table.cell(c, r);
    return texts;
}

CddbEvent matchEvent(const QString& artist, const QString& album)
{
    CddbEvent e;
    e.kind = CddbEvent::Kind::Match;
    e.artist = artist;
    e.album = album;
    return e;
}

CddbEvent titlesEvent(const QStringList& titles)
{
    CddbEvent e;
    e.kind = CddbEvent::Kind::Titles;
    e.titles = titles;
    return e;
}

} // namespace

class TestTrackRows : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void freshMusicCdProjectGetsTrackRowsAfterItsEmptyRow();
    void tracksWithoutStartAreLeftOut();
    void misnumberedTableChangesEverything();
    void artistAlbumAndTitlesGoIntoTheTrackRows();
    void narrowTableLosesOnlyMissingColumns();
};

void TestTrackRows::texts_data()
{
    QTest::addColumn<int>("track");
    QTest::addColumn<Msf>("length");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("time");
    // 74 of 75 frames is almost another second, yet the time stays 3:07: frames are dropped, not
    // rounded.
    QTest::newRow("first") << 1 << Msf{3, 7, 74} << "01"
                           << "3:07";
    // 65 * 75 frames at 75 frames a second are 65 seconds, shown as 1:05.
    QTest::newRow("65 seconds") << 9 << Msf::fromFrames(65 * 75) << "09"
                                << "1:05";
    QTest::newRow("long") << 10 << Msf{12, 45, 0} << "10"
                          << "12:45";
    QTest::newRow("last") << 99 << Msf{0, 0, 0} << "99"
                          << "0:00";
}

void TestTrackRows::texts()
{
    QFETCH(int, track);
    QFETCH(Msf, length);
    QFETCH(QString, number);
    QFETCH(QString, time);
    QCOMPARE(TrackNumberText(track), number);
    QCOMPARE(TrackTimeText(length), time);
}

void TestTrackRows::freshMusicCdProjectGetsTrackRowsAfterItsEmptyRow()
{
    Table table = freshMusicCdProject();
    QCOMPARE(table.rowCount(), 2);
    TrackRows rows;
    const TableChange change = AppendTrackRows(
        table, discOf({150, 14290, 32300}, {{3, 8, 40}, {4, 0, 10}, {1, 5, 0}}), rows);

    // The range is half open: the tracks fill rows 2, 3 and 4, and 5 is the row after them.
    QCOMPARE(rows, (TrackRows{2, 5}));
    // Four rows come in at row 2: three tracks and an empty row that closes the table.
    QCOMPARE(change, TableChange::rowsInserted(2, 4));
    QCOMPARE(column(table, 0), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(column(table, 1), (QStringList{"", "01", "02", "03", ""}));
    QCOMPARE(column(table, 2), (QStringList{"", "3:08", "4:00", "1:05", ""}));
    for (int c = 3; c < table.columnCount(); ++c)
        QCOMPARE(column(table, c), QStringList(5));
}

// A track whose start is 0 has no row; the numbers keep the table's index.
void TestTrackRows::tracksWithoutStartAreLeftOut()
{
    Table table = freshMusicCdProject();
    TrackRows rows;
    AppendTrackRows(table, discOf({150, 0, 900}, {{0, 10, 0}, {0, 5, 0}, {0, 20, 0}}), rows);
    // Tracks 1 and 3 take rows 2 and 3, so the range ends at 4 with no gap for track 2.
    QCOMPARE(rows, (TrackRows{2, 4}));
    QCOMPARE(column(table, 1), (QStringList{"", "01", "03", ""}));
    // Lengths are picked by the track's own index: the second row shows 0:20, not the 0:05 of the
    // track left out.
    QCOMPARE(column(table, 2), (QStringList{"", "0:10", "0:20", ""}));
}

void TestTrackRows::misnumberedTableChangesEverything()
{
    Table table = freshMusicCdProject();
    // Row 1 should carry the number 1. Putting it right alters a row above the inserted ones, so a
    // change limited to the new rows would be too small.
    table.setCell(0, 1, QStringLiteral("7"));
    TrackRows rows;
    QCOMPARE(AppendTrackRows(table, discOf({150}, {{1, 0, 0}}), rows), TableChange::everything());
    QCOMPARE(column(table, 0), (QStringList{"1", "2", "3"}));
}

void TestTrackRows::artistAlbumAndTitlesGoIntoTheTrackRows()
{
    Table table = freshMusicCdProject();
    TrackRows rows;
    AppendTrackRows(table, discOf({150, 1000, 2000}, {{0, 11, 25}, {0, 13, 25}, {1, 0, 0}}), rows);

    // The area reads left, top, right, bottom, all inclusive: columns 3 to 5 of rows 2 to 4. It
    // takes in title column 4, which lies between artist and album.
    QCOMPARE(
        ApplyCddbEvent(table, rows, matchEvent(QStringLiteral("AC/DC"), QStringLiteral("Back"))),
        TableChange::inCells({3, 2, 5, 4}));
    QCOMPARE(column(table, 3), (QStringList{"", "AC/DC", "AC/DC", "AC/DC", ""}));
    QCOMPARE(column(table, 5), (QStringList{"", "Back", "Back", "Back", ""}));

    // Titles beyond the track rows have no row to go to.
    QCOMPARE(ApplyCddbEvent(table, rows, titlesEvent({"One", "Two", "Three", "Four"})),
             TableChange::inCells({4, 2, 4, 4}));
    QCOMPARE(column(table, 4), (QStringList{"", "One", "Two", "Three", ""}));
    // A shorter list touches only as many rows as it has titles, so Two and Three stay.
    QCOMPARE(ApplyCddbEvent(table, rows, titlesEvent({"Uno"})), TableChange::inCells({4, 2, 4, 2}));
    QCOMPARE(column(table, 4), (QStringList{"", "Uno", "Two", "Three", ""}));
    QCOMPARE(ApplyCddbEvent(table, rows, titlesEvent({})), TableChange::none());

    CddbEvent status;
    status.kind = CddbEvent::Kind::Status;
    QCOMPARE(ApplyCddbEvent(table, rows, status), TableChange::none());
    QCOMPARE(column(table, 6), QStringList(5)); // the year stays empty
}

// A project of another kind has fewer columns: nothing is written beside it.
void TestTrackRows::narrowTableLosesOnlyMissingColumns()
{
    Table table;
    // Only columns 0 to 2 exist: row number, track number and time. Artist, title and album belong
    // in 3, 4 and 5, and writing them must not widen the table.
    table.setColumnCount(3);
    TrackRows rows;
    AppendTrackRows(table, discOf({150}, {{2, 3, 0}}), rows);
    ApplyCddbEvent(table, rows, matchEvent(QStringLiteral("A"), QStringLiteral("B")));
    ApplyCddbEvent(table, rows, titlesEvent({"T"}));
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(column(table, 1), (QStringList{"", "01", ""}));
    QCOMPARE(column(table, 2), (QStringList{"", "2:03", ""}));
}

QTEST_APPLESS_MAIN(TestTrackRows)
#include "tst_track_rows.moc"
