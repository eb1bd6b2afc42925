/*
 * Feeds raw bytes to TextEncoding::decode and compares the result with the expected text, for
 * files in one encoding and files that mix two.
 */
#include "core/base/text_encoding.h"

#include <QtTest>

class TestTextEncoding : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
};

void TestTextEncoding::decode_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9\r\n\xE2\x82\xAC 5\r\n") << "Café\r\n€ 5\r\n";
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row
    // tells the two apart.
    QTest::newRow("Windows-1252") << QByteArray("Caf\xE9\r\n\x80 5\r\n") << "Café\r\n€ 5\r\n";
    // One line in the old code page leaves the UTF-8 lines around it alone.
    QTest::newRow("mixed, CR LF lines")
        << QByteArray("Caf\xC3\xA9\r\n\x80 5\r\nS\xC3\xBC\xC3\x9F\r\n") << "Café\r\n€ 5\r\nSüß\r\n";
    QTest::newRow("mixed, LF lines") << QByteArray("a=Caf\xE9\nb=Caf\xC3\xA9") << "a=Café\nb=Café";
    // A lone CR has to end a line here, or both spellings of é would fall into the same line.
    QTest::newRow("mixed, CR lines") << QByteArray("Caf\xE9\rCaf\xC3\xA9\r") << "Café\rCafé\r";
    // The literal is split because a hex escape takes in every hex digit that follows, and the C
    // of "Caf" is one.
    QTest::newRow("byte-order mark before a mixed file") << QByteArray("\xEF\xBB\xBF"
                                                                       "Caf\xC3\xA9\n\xE9")
                                                         << "Café\né";
}

void TestTextEncoding::decode()
{
    QFETCH(QByteArray, file);
    QTEST(TextEncoding::decode(file), "text");
}

QTEST_APPLESS_MAIN(TestTextEncoding)
#include "tst_text_encoding.moc"
