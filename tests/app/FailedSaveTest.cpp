#include "app/ScreenTable.h"
#include "screens/Screen.h"
#include "support/HeldWriteLock.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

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

} // namespace

// A save on each screen family, its commit kept out by another program reading the file (a long
// report) past the busy wait: the box says the file is in use, the message line no longer says the
// file is being updated, and nothing is written.
class FailedSaveTest : public QObject {
    Q_OBJECT
private slots:
    void failedSaveSaysSoOnTheMessageLine_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("line"); // the message line after the failure
        const QString failed = QStringLiteral("ファイルの更新に失敗しました");
        QTest::newRow("journal entry") << "AI1010FRM" << failed;
        QTest::newRow("journal dictionary") << "AX3010FRM" << failed;
        QTest::newRow("master maintenance (accounting units)") << "AX1010FRM" << failed;
        QTest::newRow("control file") << "AX7010FRM" << failed;
        QTest::newRow("aggregation settings' bulk creation") << "AX6010FRM" << failed;
        QTest::newRow("year-end (a criteria screen)") << "AU1010FRM" << QString();
        QTest::newRow("data initialisation") << "AE1010FRM" << QStringLiteral("データの初期化に失敗しました");
    }
    void failedSaveSaysSoOnTheMessageLine() {
        QFETCH(QString, form);
        QFETCH(QString, line);
        Fixture t(form);
        std::unique_ptr<HeldWriteLock> reader;
        const auto holdRead = [&] { reader = holdFile(t.root.databasePath(), HeldWriteLock::Kind::Read); };
        const auto before = t.everything();
        if (form == "AI1010FRM") {
            t.enter("fmiAKNENe", "2024");
            t.enter("fmiAKTANe", "1");
            t.enter("fmiAKTNOe", "7");
            holdRead();
            t.key(Qt::Key_F2);
        } else if (form == "AX3010FRM") {
            retype(t.edit("fmiACTANe"), "1");
            retype(t.edit("fmiACSWCe"), "12");
            t.enter("fmiACSHCe", "3");
            holdRead();
            t.key(Qt::Key_F2);
        } else if (form == "AX1010FRM") {
            t.enter("fmiAATANe", "1");
            holdRead();
            t.key(Qt::Key_F2);
        } else if (form == "AX7010FRM") {
            holdRead();
            t.key(Qt::Key_F2);
        } else if (form == "AX6010FRM") {
            holdRead();
            QTest::mouseClick(t.screen->findChild<QPushButton*>("btnCRT"), Qt::LeftButton);
        } else if (form == "AU1010FRM") {
            t.edit("fmiNENe")->setText("2025");
            holdRead();
            t.enter("fmiHKCTOe", QString());
        } else {
            t.screen->findChild<QGroupBox*>("rgbSND")->findChildren<QRadioButton*>().at(1)->click();
            holdRead();
            t.key(Qt::Key_F1, Qt::ShiftModifier);
        }
        QVERIFY(reader);
        QCOMPARE(
            t.prompter.texts().last(),
            QStringLiteral("他のプログラムがファイルを使用中です。しばらくしてからもう一度実行して下さい。"));
        QCOMPARE(t.screen->messageLine(), line);
        reader->release();
        QVERIFY(reader->committed());
        QCOMPARE(t.everything(), before);
    }
};

ZEPU_TEST_CLASS(FailedSaveTest)
#include "FailedSaveTest.moc"
