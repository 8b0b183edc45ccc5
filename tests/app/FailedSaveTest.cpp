#include "app/ScreenTable.h"
#include "data/DatabaseError.h"
#include "screens/Screen.h"
#include "support/HeldWriteLock.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <unistd.h>

using namespace zepu::test;
using zepu::screens::Screen;

namespace {

// Unit 1 in the processing year 2024 with its basic information, voucher 2024-1-7 and the
// dictionary entry 1-12-3, each two balanced lines.
TableRows book() {
    return unitRows({{1, "本店"}}) +
           "UPDATE ACN1A SET AGTNO=2024 WHERE AGTYP=1; UPDATE ACN1A SET AGNAM='山田太郎' WHERE AGTYP IN (1,3);" +
           voucherRows({.voucher = 7,
                        .text = QStringLiteral("手入力"),
                        .lines = {{.side = Debit,
                                   .account = 5040,
                                   .accountName = QStringLiteral("肥料費"),
                                   .amount = 1000,
                                   .tax = 1,
                                   .recorded = 1000},
                                  {.side = Credit,
                                   .account = 1010,
                                   .accountName = QStringLiteral("現金"),
                                   .amount = 1000,
                                   .recorded = 1000}}}) +
           dictionaryRows(
               {{.entry = 12, .subEntry = 3, .text = QStringLiteral("肥料購入")},
                {.entry = 12,
                 .subEntry = 3,
                 .side = Debit,
                 .line = 1,
                 .account = 5040,
                 .amount = 1000,
                 .tax = 1},
                {.entry = 12, .subEntry = 3, .side = Credit, .line = 1, .account = 1010, .amount = 1000}});
}

struct Fixture : ScreenFixture<Screen> {
    explicit Fixture(const QString& form)
        : ScreenFixture(
              book(), [form] { return qobject_cast<Screen*>(zepu::app::programScreens()[form](nullptr)); }) {}

    // Every table of the file, row by row.
    QList<QVariantList> everything() const {
        QList<QVariantList> all;
        for (const QVariantList& table :
             root.rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))
            all += root.rows(QStringLiteral("SELECT '%1', * FROM %1").arg(table.at(0).toString()));
        return all;
    }
};

// Each screen family's save: the form's keys typed, then `justBefore`, then the key that saves.
void save(Fixture& t, const QString& form, const std::function<void()>& justBefore) {
    if (form == "AI1010FRM") {
        t.enter("fmiAKNENe", "2024");
        t.enter("fmiAKTANe", "1");
        t.enter("fmiAKTNOe", "7");
        justBefore();
        t.key(Qt::Key_F2);
    } else if (form == "AX3010FRM") {
        retype(t.edit("fmiACTANe"), "1");
        retype(t.edit("fmiACSWCe"), "12");
        t.enter("fmiACSHCe", "3");
        justBefore();
        t.key(Qt::Key_F2);
    } else if (form == "AX1010FRM") {
        t.enter("fmiAATANe", "1");
        justBefore();
        t.key(Qt::Key_F2);
    } else if (form == "AX7010FRM") {
        justBefore();
        t.key(Qt::Key_F2);
    } else if (form == "AX6010FRM") {
        justBefore();
        QTest::mouseClick(t.screen->findChild<QPushButton*>("btnCRT"), Qt::LeftButton);
    } else if (form == "AU1010FRM") {
        t.edit("fmiNENe")->setText("2025");
        justBefore();
        t.enter("fmiHKCTOe", QString());
    } else {
        t.screen->findChild<QGroupBox*>("rgbSND")->findChildren<QRadioButton*>().at(1)->click();
        justBefore();
        t.key(Qt::Key_F1, Qt::ShiftModifier);
    }
}

// The screen families, each with its message line after a failed save.
struct Family {
    const char* name;
    const char* form;
    QString line;
};
QList<Family> families() {
    const QString failed = QStringLiteral("ファイルの更新に失敗しました");
    return {{"journal entry", "AI1010FRM", failed},
            {"journal dictionary", "AX3010FRM", failed},
            {"master maintenance (accounting units)", "AX1010FRM", failed},
            {"control file", "AX7010FRM", failed},
            {"aggregation settings' bulk creation", "AX6010FRM", failed},
            {"year-end (a criteria screen)", "AU1010FRM", QString()},
            {"data initialisation", "AE1010FRM", QStringLiteral("データの初期化に失敗しました")}};
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class FailedSaveTest : public QObject {
    Q_OBJECT
private slots:
    // A save on each screen family, its commit kept out by another program reading the file (a long
    // report) past the busy wait: the box says the file is in use, the message line no longer says the
    // file is being updated, and nothing is written.
    void failedSaveSaysSoOnTheMessageLine_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("line"); // the message line after the failure
        for (const Family& f : families())
            QTest::newRow(f.name) << QString::fromLatin1(f.form) << f.line;
    }
    void failedSaveSaysSoOnTheMessageLine() {
        QFETCH(QString, form);
        QFETCH(QString, line);
        Fixture t(form);
        std::unique_ptr<HeldWriteLock> reader;
        const auto before = t.everything();
        save(t, form, [&] { reader = holdFile(t.root.databasePath(), HeldWriteLock::Kind::Read); });
        QVERIFY(reader);
        QCOMPARE(
            t.prompter.texts().last(),
            QStringLiteral("他のプログラムがファイルを使用中です。しばらくしてからもう一度実行して下さい。"));
        QCOMPARE(t.screen->messageLine(), line);
        reader->release();
        QVERIFY(reader->committed());
        QCOMPARE(t.everything(), before);
    }

    // The file replaced under the running program, as a restore renames a backup over it, or
    // removed: each screen family's save fails with a box that says so and that the program must be
    // started again, and writes nothing, neither to the file it had open nor to the one now there.
    void saveOnAFileReplacedOrRemovedSaysSo_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("replaced");
        for (const Family& f : families())
            for (const bool replaced : {true, false})
                QTest::addRow("%s, %s", f.name, replaced ? "replaced" : "removed")
                    << QString::fromLatin1(f.form) << f.line << replaced;
    }
    void saveOnAFileReplacedOrRemovedSaysSo() {
        QFETCH(QString, form);
        QFETCH(QString, line);
        QFETCH(bool, replaced);
        Fixture t(form);
        const QString path = t.root.databasePath();
        const QByteArray before = bytesOf(path);
        // The file the program opened stays reachable here to be read afterwards.
        const QString opened = t.root.root() + "/opened";
        QCOMPARE(::link(path.toLocal8Bit().constData(), opened.toLocal8Bit().constData()), 0);
        const QString restored = t.root.root() + "/restored";
        QVERIFY(QFile::copy(path, restored));
        save(t, form, [&] {
            if (replaced)
                QCOMPARE(std::rename(restored.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
            else
                QVERIFY(QFile::remove(path));
        });
        QCOMPARE(t.prompter.texts().last(), zepu::data::fileGoneText());
        QCOMPARE(t.screen->messageLine(), line);
        QCOMPARE(bytesOf(opened), before);
        QCOMPARE(QFile::exists(path), replaced);
        if (replaced) QCOMPARE(bytesOf(path), before);
        QVERIFY(!QFile::exists(path + "-journal"));
    }
};

ZEPU_TEST_CLASS(FailedSaveTest)
#include "FailedSaveTest.moc"
