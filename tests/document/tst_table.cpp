/*
 * Checks that a default-constructed Table starts with two columns, needing no application object.
 */
#include "document/table.h"

#include <QtTest>

class TestTable : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() { Table t; QCOMPARE(t.columnCount(), 2); }
};

QTEST_APPLESS_MAIN(TestTable)
#include "tst_table.moc"
