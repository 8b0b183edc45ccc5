#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/Settings.h"
#include "data/Transaction.h"
#include "platform/AppError.h"
#include "support/HeldWriteLock.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QSqlError>
#include <QTest>

using zepu::AppError;
using zepu::data::DataModule;
using zepu::data::Transaction;
using zepu::test::HeldWriteLock;
using zepu::test::TestRoot;
using zepu::test::unitRows;

Q_DECLARE_METATYPE(HeldWriteLock::Kind)

class DataModuleTest : public QObject {
    Q_OBJECT
private slots:
    void opensAndReadsSettings() {
        TestRoot root;
        root.writeSettings("[WSID]\r\nID=FARM1\r\n");
        auto dml = root.openDataModule();
        QCOMPARE(&DataModule::instance(), dml.get());
        QCOMPARE(zepu::data::Settings::shared().workstationId, QStringLiteral("FARM1"));
        // The open module holds no lock between statements: another writer gets through.
        root.exec(unitRows({{9, "外部"}}));
        QSqlQuery journal = dml->exec("PRAGMA journal_mode");
        QVERIFY(journal.next());
        QCOMPARE(journal.value(0).toString(), QStringLiteral("delete"));
        // A statement meeting another program's write waits for it this long before it fails.
        QSqlQuery timeout = dml->exec("PRAGMA busy_timeout");
        QVERIFY(timeout.next());
        QCOMPARE(timeout.value(0).toInt(), 5000);
    }

    // Each statement has a query of its own: a read nested in an outer loop, and a write there, leave
    // the outer rows as they were.
    void nestedStatementsKeepTheOuterRows() {
        TestRoot root;
        root.exec(unitRows({{1, "本店"}, {2, "支店"}, {3, "農場"}}));
        auto dml = root.openDataModule();
        QSqlQuery outer = dml->exec("SELECT AATAN FROM AKTNA ORDER BY AATAN");
        QList<int> seen;
        while (outer.next()) {
            seen << outer.value(0).toInt();
            QSqlQuery inner = dml->exec("SELECT COUNT(*) FROM AKTNA WHERE AATAN > ?", {outer.value(0)});
            QVERIFY(inner.next());
            dml->exec("INSERT INTO CKTNA VALUES (?, 'A', '', 0, 10, 'ws', 20261212, 101010)",
                      {inner.value(0)});
        }
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
        QCOMPARE(root.rows("SELECT CATAN FROM CKTNA ORDER BY rowid"), (QList<QVariantList>{{2}, {1}, {0}}));
    }

    // A kept statement lent again while a run of it is still being read gets a query of its own, and
    // one given back holds no lock, even with rows left unread.
    void keptStatementsNestAndHoldNoLock() {
        TestRoot root;
        root.exec(unitRows({{1, "本店"}, {2, "支店"}, {3, "農場"}}));
        auto dml = root.openDataModule();
        const QString units = QStringLiteral("SELECT AATAN FROM AKTNA WHERE AATAN >= ? ORDER BY AATAN");
        QList<int> seen;
        QList<int> after;
        {
            auto outer = dml->execKept(units, {1});
            while (outer->next()) {
                seen << outer->value(0).toInt();
                auto inner = dml->execKept(units, {seen.last() + 1});
                after << (inner->next() ? inner->value(0).toInt() : 0);
            }
        }
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
        QCOMPARE(after, (QList<int>{2, 3, 0}));
        {
            auto unfinished = dml->execKept(units, {1});
            QVERIFY(unfinished->next());
        }
        root.exec(unitRows({{9, "外部"}})); // another connection commits
        auto again = dml->execKept(units, {9});
        QVERIFY(again->next());
        QCOMPARE(again->value(0).toInt(), 9);
    }

    void missingFileIsAnErrorAndNotCreated() {
        TestRoot root;
        QFile::remove(root.databasePath());
        try {
            root.openDataModule();
            QFAIL("opened a missing database");
        } catch (const AppError& e) {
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
        dml->exec("INSERT INTO AKTNA VALUES (?, ?, ?, ?)", {1, "A", "O'Neil農園'); DROP TABLE AKTNA;--", 12});
        QCOMPARE(root.value("SELECT AATNM FROM AKTNA WHERE AATAN = 1").toString(),
                 QStringLiteral("O'Neil農園'); DROP TABLE AKTNA;--"));
    }

    void transactionRollsBackUnlessCommitted() {
        TestRoot root;
        auto dml = root.openDataModule();
        {
            Transaction t(*dml);
            dml->exec("INSERT INTO AKTNA VALUES (?, 'A', ?, 0)", {1, "本店"});
            dml->exec("INSERT INTO CKTNA VALUES (?, 'A', ?, 0, 10, 'ws', 20261212, 101010)", {1, "本店"});
            // no commit: an error would have left here
        }
        QCOMPARE(root.value("SELECT COUNT(*) FROM AKTNA").toInt(), 0);
        QCOMPARE(root.value("SELECT COUNT(*) FROM CKTNA").toInt(), 0);

        try {
            Transaction t(*dml);
            dml->exec("INSERT INTO AKTNA VALUES (?, 'A', ?, 0)", {2, "支店"});
            dml->exec("INSERT INTO NOSUCHTABLE VALUES (1)");
            t.commit();
            QFAIL("the failed statement did not throw");
        } catch (const AppError&) {
        }
        QCOMPARE(root.value("SELECT COUNT(*) FROM AKTNA").toInt(), 0);

        {
            Transaction t(*dml);
            {
                Transaction inner(*dml);
                dml->exec("INSERT INTO AKTNA VALUES (?, 'A', ?, 0)", {3, "本店"});
                inner.commit();
            }
            t.commit();
        }
        QCOMPARE(root.value("SELECT COUNT(*) FROM AKTNA").toInt(), 1);

        // An action on the file cannot join one begun for the program's own tables: it could not
        // wait for the write lock there.
        {
            Transaction t(*dml, Transaction::Writes::ProgramTablesOnly);
            dml->exec("INSERT INTO WAZ1010A VALUES (2024, 1, 1010, 0, 'A')");
            QVERIFY_THROWS_EXCEPTION(AppError, Transaction{*dml});
            t.commit();
        }
        QCOMPARE(TestRoot::programValue("SELECT COUNT(*) FROM WAZ1010A").toInt(), 1);
    }

    // The connection's work tables are its own copies of the file's: the same columns and indexes,
    // in the temp schema; the file gains nothing.
    void workTablesAreTheConnectionsOwnCopies() {
        TestRoot root;
        const QString fileObjects = QStringLiteral("SELECT type, name FROM sqlite_master ORDER BY name");
        const auto before = root.rows(fileObjects);
        auto dml = root.openDataModule();
        for (const QString& table : zepu::data::workTables()) {
            const QString columns =
                QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info('%1', '%2')");
            QCOMPARE(TestRoot::programRows(columns.arg(table, "temp")),
                     root.rows(columns.arg(table, "main")));
            const QString indexes = QStringLiteral(
                "SELECT name FROM %2 WHERE type='index' AND tbl_name='%1' AND sql IS NOT NULL");
            QCOMPARE(TestRoot::programRows(indexes.arg(table, "sqlite_temp_master")),
                     root.rows(indexes.arg(table, "sqlite_master")));
        }
        QCOMPARE(TestRoot::programValue("SELECT COUNT(*) FROM sqlite_temp_master WHERE type='table'").toInt(),
                 3);
        QCOMPARE(root.rows(fileObjects), before);
        dml->exec("INSERT INTO WAZ1010A VALUES (2024, 1, 1010, 0, 'A')");
        QCOMPARE(TestRoot::programValue("SELECT COUNT(*) FROM WAZ1010A").toInt(), 1);
        QCOMPARE(root.value("SELECT COUNT(*) FROM WAZ1010A").toInt(), 0);
    }

    // SQLite finds a table by its name without case: a file storing its work table in lower case
    // still gets the connection's own copy, and the file's table stays empty.
    void workTableNamedInLowerCaseGetsItsCopy() {
        TestRoot root;
        const QList<QVariantList> definitions = root.rows(
            "SELECT sql FROM sqlite_master WHERE tbl_name='WAZ1010A' AND sql IS NOT NULL ORDER BY type='index'");
        QVERIFY(!definitions.isEmpty());
        QString script = QStringLiteral("DROP TABLE WAZ1010A;");
        for (const QVariantList& d : definitions)
            script +=
                d.at(0).toString().replace(QStringLiteral("WAZ1010A"), QStringLiteral("waz1010a")) + ';';
        root.exec(script);
        auto dml = root.openDataModule();
        QCOMPARE(TestRoot::programValue("SELECT COUNT(*) FROM sqlite_temp_master WHERE type='table'").toInt(),
                 3);
        dml->exec("INSERT INTO WAZ1010A VALUES (2024, 1, 1010, 0, 'A')");
        QCOMPARE(TestRoot::programValue("SELECT COUNT(*) FROM WAZ1010A").toInt(), 1);
        QCOMPARE(root.value("SELECT COUNT(*) FROM waz1010a").toInt(), 0);
    }

    // Errors the user can act on say what happened in Japanese; any other keeps the database's text.
    void databaseErrorTexts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("holdingWriteLock");
        const QString busy =
            QStringLiteral("他のプログラムがデータを更新中です。しばらくしてからもう一度実行して下さい。");
        const QString inUse =
            QStringLiteral("他のプログラムがファイルを使用中です。しばらくしてからもう一度実行して下さい。");
        const QString taken = QStringLiteral(
            "同じコードのデータが既に登録されています。他のプログラムが先に登録した可能性があります。");
        QTest::newRow("busy") << "5"
                              << "database is locked" << busy << false;
        QTest::newRow("busy timeout") << "773"
                                      << "database is locked" << busy << false;
        QTest::newRow("busy with the write lock held") << "5"
                                                       << "database is locked" << inUse << true;
        QTest::newRow("busy timeout with the write lock held") << "773"
                                                               << "database is locked" << inUse << true;
        QTest::newRow("locked") << "6"
                                << "database table is locked" << busy << false;
        QTest::newRow("unique") << "2067"
                                << "UNIQUE constraint failed: AKTNA.AATAN" << taken << false;
        QTest::newRow("primary key") << "1555"
                                     << "UNIQUE constraint failed: X.A" << taken << false;
        QTest::newRow("plain constraint, unique")
            << "19"
            << "UNIQUE constraint failed: AKTNA.AATAN" << taken << false;
        QTest::newRow("plain constraint, not null") << "19"
                                                    << "NOT NULL constraint failed: AKTNA.AATNM"
                                                    << "NOT NULL constraint failed: AKTNA.AATNM" << false;
        QTest::newRow("not null") << "1299"
                                  << "NOT NULL constraint failed: AKTNA.AATNM"
                                  << "NOT NULL constraint failed: AKTNA.AATNM" << false;
        QTest::newRow("trigger") << "1811"
                                 << "disk full"
                                 << "disk full" << false;
        QTest::newRow("no code") << ""
                                 << "no such table: X"
                                 << "no such table: X" << false;
    }
    void databaseErrorTexts() {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(bool, holdingWriteLock);
        QCOMPARE(zepu::data::databaseErrorText(QSqlError("driver", text, QSqlError::StatementError, code),
                                               holdingWriteLock),
                 shown);
    }

    // The connection's file replaced or removed under it: SQLite's own code says so, and a read-only,
    // I/O or open error does while nothing is at the connection's path. Then the text says the
    // program must be started again, whatever lock it held; otherwise the database's text stays.
    void fileReplacedOrRemovedTexts_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("gone"); // the text says so
        QTest::newRow("file moved") << "1032" << true << true;
        QTest::newRow("read only, file gone") << "8" << false << true;
        QTest::newRow("read only, file there") << "8" << true << false;
        QTest::newRow("I/O error, file gone") << "266" << false << true;
        QTest::newRow("I/O error, file there") << "266" << true << false;
        QTest::newRow("cannot open, file gone") << "14" << false << true;
        QTest::newRow("other error, file gone") << "1811" << false << false;
    }
    void fileReplacedOrRemovedTexts() {
        QFETCH(QString, code);
        QFETCH(bool, fileThere);
        QFETCH(bool, gone);
        const TestRoot root;
        const QString path = fileThere ? root.databasePath() : root.root() + "/gone";
        const QSqlError error("driver", "the database's text", QSqlError::StatementError, code);
        for (const bool holdingWriteLock : {false, true})
            QCOMPARE(zepu::data::databaseErrorText(error, holdingWriteLock, path),
                     gone ? zepu::data::fileGoneText() : QStringLiteral("the database's text"));
    }

    // A background read opens a connection of its own beside the program's: on a file removed under
    // the running program it says so, and creates none.
    void readConnectionOnARemovedFileSaysSo() {
        TestRoot root;
        auto dml = root.openDataModule();
        QVERIFY(QFile::remove(root.databasePath()));
        try {
            zepu::data::ReadConnection connection(root.databasePath());
            QFAIL("opened a removed database");
        } catch (const AppError& e) {
            QCOMPARE(e.text(), zepu::data::fileGoneText());
        }
        QVERIFY(!QFile::exists(root.databasePath()));
    }

    // Another program keeps the file busy past the wait, and the text says whether it writes or only
    // reads. Its write keeps a save from beginning and lets reads through; its exclusive lock (held
    // while it commits) keeps out a save and a read alike; its read (a long report) lets a save begin
    // and write but not commit, and lets reads through. A refused save stores nothing.
    void busyFileSaysWhatTheOtherProgramDoes_data() {
        QTest::addColumn<HeldWriteLock::Kind>("kind");
        QTest::addColumn<QString>("save"); // the failed save's text
        QTest::addColumn<QString>("read"); // the failed read's text; empty: it reads
        const QString busy =
            QStringLiteral("他のプログラムがデータを更新中です。しばらくしてからもう一度実行して下さい。");
        QTest::newRow("another program writes") << HeldWriteLock::Kind::Write << busy << QString();
        QTest::newRow("another program commits") << HeldWriteLock::Kind::Exclusive << busy << busy;
        QTest::newRow("another program reads")
            << HeldWriteLock::Kind::Read
            << QStringLiteral(
                   "他のプログラムがファイルを使用中です。しばらくしてからもう一度実行して下さい。")
            << QString();
    }
    void busyFileSaysWhatTheOtherProgramDoes() {
        QFETCH(HeldWriteLock::Kind, kind);
        QFETCH(QString, save);
        QFETCH(QString, read);
        TestRoot root;
        root.exec(unitRows({{1, "本店"}}));
        auto dml = root.openDataModule();
        const auto failure = [](const std::function<void()>& work) {
            try {
                work();
            } catch (const AppError& e) {
                return e.text();
            }
            return QString();
        };
        auto other = zepu::test::holdFile(root.databasePath(), kind);
        QCOMPARE(failure([&] { dml->exec("SELECT COUNT(*) FROM AKTNA"); }), read);
        QCOMPARE(failure([&] {
                     Transaction t(*dml);
                     dml->exec("INSERT INTO AKTNA VALUES (?, 'A', ?, 0)", {5, QStringLiteral("新農場")});
                     t.commit();
                 }),
                 save);
        other->release();
        QVERIFY(other->committed());
        QCOMPARE(root.value("SELECT COUNT(*) FROM AKTNA WHERE AATAN = 5").toInt(), 0);
    }

    // The driver's own error of a key stored twice reaches the user in Japanese.
    void keyStoredTwiceIsWordedForTheUser() {
        TestRoot root;
        root.exec(unitRows({{1, "本店"}}));
        auto dml = root.openDataModule();
        try {
            dml->exec("INSERT INTO AKTNA VALUES (?, 'A', ?, 0)", {1, "本店"});
            QFAIL("a key was stored twice");
        } catch (const AppError& e) {
            QVERIFY2(e.text().startsWith(QStringLiteral("同じコードのデータが既に登録されています")),
                     qPrintable(e.text()));
        }
    }
};

ZEPU_TEST_CLASS(DataModuleTest)
#include "DataModuleTest.moc"
