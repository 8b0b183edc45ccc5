/*
 * Checks that MasterDML opens the database that TestRoot prepares and becomes the shared instance,
 * reads the workstation id from the settings file, and runs statements through named queries with
 * bound values. It also checks that opening refuses a missing file or a missing AKTNA table, and
 * that a Transaction stores nothing unless it is committed.
 */
#include "data/MasterDML.h"
#include "data/Settings.h"
#include "data/Transaction.h"
#include "platform/AppError.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QTest>

using zepu::AppError;
using zepu::data::MasterDML;
using zepu::data::Transaction;
using zepu::test::TestRoot;
using Q = MasterDML::Query;

class MasterDMLTest : public QObject {
    Q_OBJECT
private slots:
    void opensAndReadsSettings() {
        TestRoot root;
        root.writeSettings("[WSID]\r\nID=FARM1\r\n");
        auto dml = root.openDataModule();
        // instance() hands back the very module that the open just made.
        QCOMPARE(&MasterDML::instance(), dml.get());
        QCOMPARE(zepu::data::Settings::shared().sINIWSID, QStringLiteral("FARM1"));
        // The named query AKTNQRY comes ready, reading from AKTNA.
        QVERIFY(dml->query(Q::AKTNQRY).lastQuery().contains("FROM AKTNA"));
        // The open module holds no lock between statements: another writer gets through.
        root.exec("INSERT INTO AKTNA VALUES (9, 'A', '外部', 0)");
        QCOMPARE(dml->run(Q::SQLQRY1, "PRAGMA journal_mode").next(), true);
        QCOMPARE(dml->query(Q::SQLQRY1).value(0).toString(), QStringLiteral("delete"));
    }

    void missingFileIsAnErrorAndNotCreated() {
        TestRoot root;
        QFile::remove(root.databasePath());
        try {
            root.openDataModule();
            QFAIL("opened a missing database");
        } catch (const AppError& e) {
            // The error names the database setting, so the user can see which path was wrong.
            QVERIFY(e.text().contains("ZEPU_DB"));
        }
        QVERIFY(!QFile::exists(root.databasePath()));
    }

    void missingAccountingUnitTableIsAnError() {
        TestRoot root;
        root.exec("DROP TABLE AKTNA");
        try {
            root.openDataModule();
            QFAIL("opened a database without AKTNA");
        } catch (const AppError& e) {
            QVERIFY(e.text().contains("AKTNA"));
        }
    }

    void valuesAreBoundAsTyped() {
        TestRoot root;
        auto dml = root.openDataModule();
        // The third value holds quotes and a second statement; because it is bound and not spliced
        // into the text, it is stored as it was given and AKTNA survives.
        dml->run(Q::SQLQRY1, "INSERT INTO AKTNA VALUES (?, ?, ?, ?)", {1, "A", "O'Neil農園'); DROP TABLE AKTNA;--", 12});
        QCOMPARE(root.value("SELECT AATNM FROM AKTNA WHERE AATAN = 1").toString(),
                 QStringLiteral("O'Neil農園'); DROP TABLE AKTNA;--"));
    }

    void transactionRollsBackUnlessCommitted() {
        TestRoot root;
        auto dml = root.openDataModule();
        {
            Transaction t(*dml);
            dml->run(Q::SQLQRY1, "INSERT INTO AKTNA VALUES (?, 'A', ?, 0)", {1, "本店"});
            // Two named queries write inside one transaction; leaving the block without commit()
            // undoes both of them.
            dml->run(Q::SQLQRY2, "INSERT INTO CKTNA VALUES (?, 'A', ?, 0, 10, 'ws', 20261212, 101010)", {1, "本店"});
            // no commit: an error would have left here
        }
        QCOMPARE(root.value("SELECT COUNT(*) FROM AKTNA").toInt(), 0);
        QCOMPARE(root.value("SELECT COUNT(*) FROM CKTNA").toInt(), 0);

        try {
            Transaction t(*dml);
            dml->run(Q::SQLQRY1, "INSERT INTO AKTNA VALUES (?, 'A', ?, 0)", {2, "支店"});
            // This statement throws before commit() is reached, and unwinding the transaction also
            // drops the row inserted just before it.
            dml->run(Q::SQLQRY2, "INSERT INTO NOSUCHTABLE VALUES (1)");
            t.commit();
            QFAIL("the failed statement did not throw");
        } catch (const AppError&) {
        }
        QCOMPARE(root.value("SELECT COUNT(*) FROM AKTNA").toInt(), 0);

        {
            Transaction t(*dml);
            {
                // A transaction opened inside another; both commit here, and the row is stored
                // exactly once.
                Transaction inner(*dml);
                dml->run(Q::SQLQRY1, "INSERT INTO AKTNA VALUES (?, 'A', ?, 0)", {3, "本店"});
                inner.commit();
            }
            t.commit();
        }
        QCOMPARE(root.value("SELECT COUNT(*) FROM AKTNA").toInt(), 1);
    }
};

ZEPU_TEST_CLASS(MasterDMLTest)
#include "MasterDMLTest.moc"
