// Tip of the Day's numbers and texts.
#include "common/language_fixture.h"
#include "core/settings/tip_rotation.h"

#include <QtTest>

class TestTipRotation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs nextNumber once per row here, pairing the two by the _data suffix. The rows
    // cover the step within the range, the wrap from 14 to 1 and texts that come back unchanged.
    void nextNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("next");
        QTest::newRow("design number") << "1"
                                       << "2";
        QTest::newRow("middle") << "7"
                                << "8";
        QTest::newRow("13") << "13"
                            << "14";
        QTest::newRow("last wraps") << "14"
                                    << "1";
        // Any other text, compared exactly, stays as it is.
        QTest::newRow("15") << "15"
                            << "15";
        QTest::newRow("0") << "0"
                           << "0";
        QTest::newRow("leading zero") << "07"
                                      << "07";
        QTest::newRow("blank") << " 7"
                               << " 7";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("word") << "five"
                              << "five";
    }

    void nextNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, next);
        QCOMPARE(NextTipNumber(number), next);
    }

    // Starts at 1 and steps kTipCount times: the first step gives 2, the thirteenth 14, the
    // fourteenth 1 again. A cycle that skipped or repeated a number would leave fewer than
    // kTipCount entries in the set.
    void aFullRoundVisitsEveryTipOnce()
    {
        QString number = "1";
        QSet<QString> seen;
        for (int i = 0; i < kTipCount; ++i) {
            number = NextTipNumber(number);
            seen.insert(number);
        }
        QCOMPARE(number, QString("1"));
        QCOMPARE(seen.size(), kTipCount);
        QCOMPARE(TipNumber("14"), 14);
        // Text that is no number gives 0, which no tip uses because tips count from 1.
        QCOMPARE(TipNumber("x"), 0);
    }

    // The list counts from 0 and the tips from 1, so at(1) holds tip 2 and at(13) the last one,
    // tip 14.
    void englishTexts()
    {
        const QStringList tips = TipTexts(TextLookup());
        QCOMPARE(tips.size(), kTipCount);
        QCOMPARE(tips.at(1),
                 QString("You can move a column or row by simply drag it with the mouse."));
        QCOMPARE(tips.at(7),
                 QString("That you can find the next maching text you search for by press <F3>."));
        QCOMPARE(tips.at(13),
                 QString("You can insert new rows by pressing the <Insert> key on your keyboard."));
    }

    // Tips are looked up as "Tip1" to "Tip14", not by their English sentence. The third entry has
    // tip 2's English sentence as its key, and its "nicht dieser" must not turn up in the list.
    void translatedTextsUseTheirOwnKeys()
    {
        TextLookup texts;
        GermanTranslation german(texts, "Tip1=Erster\r\nTip14=Letzter\r\n"
                                        "You can move a column or row by simply drag it with the "
                                        "mouse.=nicht dieser\r\n");
        const QStringList tips = TipTexts(texts);
        QCOMPARE(tips.at(0), QString("Erster"));
        QCOMPARE(tips.at(13), QString("Letzter"));
        // "Tip2" is missing: its English text, not the key or nothing.
        QVERIFY(tips.at(1).startsWith("You can move a column or row"));
    }
};

QTEST_APPLESS_MAIN(TestTipRotation)
#include "tst_tip_rotation.moc"
