#include "BookFixture.h"
#include "XlsxFile.h"

#include "maintenance/DataInitialiser.h"
#include "platform/AppError.h"
#include "reportscreens/JournalBookScreen.h"
#include "reportscreens/LedgerScreens.h"
#include "reportscreens/StatementScreens.h"
#include "support/HeldWriteLock.h"
#include "support/OtherProgram.h"
#include "support/StatementHook.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zepu::test;
using zepu::screens::CriteriaScreen;

namespace {

// Units 1 and 2 with opening cash and vouchers of 2024; the seed's aggregation settings place them
// on the blue-return statements.
TableRows books() {
    return balanceRows({{2024, 1, 1010, 0, 50000}, {2024, 2, 1010, 0, 20000}}) +
           bookVoucher(1, 1, 20240410, 1, 1) + bookVoucher(1, 2, 20240520, 2, 2) +
           bookVoucher(2, 1, 20240601, 1, 1);
}

// A report's criteria screen on a fresh root with the books above, saving a workbook of 2024.
struct ReportFixture : BookScreenFixture {
    QTemporaryDir out;
    ReportFixture(const std::function<CriteriaScreen*()>& open, const QString& templateName)
        : BookScreenFixture(books(), open, templateName) {
        set("fmiNENe", "2024");
        choose("rgbPRT", 1);
        // The blue return's calculation sheet is a workbook of its own, read from nothing.
        if (screen->objectName() == QLatin1String("AP6010FRM")) choose("rgbSND2", 1);
    }
    QString path(const QString& name) const { return out.filePath(name); }
    // Confirms a run whose save dialog takes `name`.
    void run(const QString& name) {
        prompter.fileNames << path(name);
        next();
    }
};

// The six reports by caption, with the template each fills.
std::unique_ptr<ReportFixture> openReport(const QString& caption) {
    using namespace zepu::reportscreens;
    const auto made = [](CriteriaScreen* (*open)(QWidget*), const char* templateName) {
        return std::make_unique<ReportFixture>([open] { return open(nullptr); },
                                               QString::fromLatin1(templateName));
    };
    if (caption == QStringLiteral("仕訳帳")) return made(openJournalBookScreen, "AP1010XL");
    if (caption == QStringLiteral("現金出納帳")) return made(openCashBookScreen, "AP2010XL");
    if (caption == QStringLiteral("総勘定元帳")) return made(openGeneralLedgerScreen, "AP3010XL");
    if (caption == QStringLiteral("残高試算表")) return made(openTrialBalanceScreen, "AP4010XL");
    if (caption == QStringLiteral("収支推移表")) return made(openIncomeTrendScreen, "AP5010XL");
    return made(openBlueReturnScreen, "AP6010XL");
}

// The other copy's data initialisation without backup, its wait for the file cut short: empty when
// it committed, else the text its box shows.
QString otherCopyClears(OtherProgram& other) {
    return other.get([] {
        zepu::data::DataModule& dml = zepu::data::DataModule::instance();
        dml.exec(QStringLiteral("PRAGMA busy_timeout=50"));
        try {
            zepu::maintenance::DataInitialiser::clearWorkingData(dml, {});
            return QString();
        } catch (const zepu::AppError& e) {
            return e.text();
        }
    });
}

// Every cell of a saved workbook as "sheet!A5=text", sorted; nothing when no workbook was saved.
QStringList contents(const QString& path) {
    if (!QFile::exists(path)) return {};
    const XlsxFile book(path);
    QStringList out;
    for (const QString& sheet : book.sheetNames()) {
        const QHash<QString, QString> values = book.values(sheet);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            out << sheet + QLatin1Char('!') + it.key() + QLatin1Char('=') + it.value();
    }
    out.sort();
    return out;
}

const QString fileInUse =
    QStringLiteral("他のプログラムがファイルを使用中です。しばらくしてからもう一度実行して下さい。");

qint64 storedLines(const ReportFixture& fx) {
    return fx.root.value(QStringLiteral("SELECT COUNT(*) FROM AKAIA")).toLongLong();
}

} // namespace

// A report reads everything it shows (the report range, names, opening balances, lines) in one
// read of the file. The other copy's commit between two of its reads waits for the read and, past
// its wait, is refused with the busy text; the output is that of the file before it. Once the last
// line is read the read is over: a commit while the save dialog is up goes through, and the
// workbook still shows what was read.
class OneStatePerRunTest : public QObject {
    Q_OBJECT
private slots:
    void runShowsTheFileBeforeTheOtherCopysCommit_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("reads"); // the statement the commit comes before
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<bool>("atDialog"); // the commit comes at the save dialog instead
        const struct {
            const char* report;
            const char* reads;
            int occurrence;
        } moments[] = {
            // A unit's name, read on the walk over the lines.
            {"仕訳帳", "FROM AKTNA", 1},
            // The lines, read after the report range, the opening balances and the counter lines.
            {"現金出納帳", "FROM WAZ1010A W", 1},
            {"総勘定元帳", "FROM WAZ1010A W", 1},
            // Balances and lines, read after the report range.
            {"残高試算表", "FROM WAZ1010A W", 1},
            {"収支推移表", "FROM WAZ1010A W", 1},
            // The balance sheet's accounts, read after the profit and loss statement's.
            {"青色申告決算書", "FROM AKMKA LEFT JOIN ASTSA", 2},
        };
        for (const auto& m : moments)
            for (const bool atDialog : {false, true})
                QTest::addRow("%s %s", m.report, atDialog ? "at the save dialog" : "while it reads")
                    << QString::fromUtf8(m.report) << QString::fromLatin1(m.reads) << m.occurrence
                    << atDialog;
    }
    void runShowsTheFileBeforeTheOtherCopysCommit() {
        QFETCH(QString, report);
        QFETCH(QString, reads);
        QFETCH(int, occurrence);
        QFETCH(bool, atDialog);
        const auto fx = openReport(report);
        fx->run(QStringLiteral("before.xlsx"));
        const QStringList before = contents(fx->path(QStringLiteral("before.xlsx")));
        QVERIFY2(!before.isEmpty(), qPrintable(fx->prompter.texts().join('|')));

        OtherProgram other(fx->root.databasePath());
        QString commit = QStringLiteral("never tried");
        const auto clear = [&] { commit = otherCopyClears(other); };
        std::unique_ptr<StatementHook> hook;
        if (atDialog)
            fx->prompter.atDialog = clear;
        else // from the confirmation on: the checks before it read names of their own
            fx->prompter.whileShown = [&](const zepu::platform::Message& m) {
                if (m.text == QStringLiteral("印刷してもよいですか？"))
                    hook = std::make_unique<StatementHook>(reads, occurrence, clear);
            };
        const qint64 rows = storedLines(*fx);
        fx->run(QStringLiteral("during.xlsx"));

        QCOMPARE(contents(fx->path(QStringLiteral("during.xlsx"))), before);
        QCOMPARE(commit, atDialog ? QString() : fileInUse);
        if (!atDialog) {
            QCOMPARE(storedLines(*fx), rows);
            // The run's read ended with it.
            QCOMPARE(otherCopyClears(other), QString());
        }
        QCOMPARE(storedLines(*fx), 0);
    }

    // The run writes only the program's own report range beside its read: it goes through while the
    // other copy holds the file's write lock, whose commit then follows.
    void runBesideTheOtherCopysWrite_data() {
        QTest::addColumn<QString>("report");
        for (const char* report :
             {"仕訳帳", "現金出納帳", "総勘定元帳", "残高試算表", "収支推移表", "青色申告決算書"})
            QTest::newRow(report) << QString::fromUtf8(report);
    }
    void runBesideTheOtherCopysWrite() {
        QFETCH(QString, report);
        const auto fx = openReport(report);
        auto writer = holdFile(fx->root.databasePath(), HeldWriteLock::Kind::Write);
        fx->run(QStringLiteral("book.xlsx"));
        QVERIFY2(QFile::exists(fx->path(QStringLiteral("book.xlsx"))),
                 qPrintable(fx->prompter.texts().join('|')));
        writer->release();
        QVERIFY(writer->committed());
    }

    // A run stopped at its progress window or failing halfway ends its read too: the other copy's
    // commit goes through at once.
    void stoppedOrFailedRunEndsItsRead_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("stopped at the progress window") << false;
        QTest::newRow("failed selecting the lines") << true;
    }
    void stoppedOrFailedRunEndsItsRead() {
        QFETCH(bool, fails);
        const auto fx = openReport(QStringLiteral("総勘定元帳"));
        if (fails)
            fx->root.exec("DROP TABLE ANAMA"); // the lines' statement names their account class from it
        else
            fx->prompter.cancelAtProgress = 1;
        fx->run(QStringLiteral("book.xlsx"));
        QVERIFY(!QFile::exists(fx->path(QStringLiteral("book.xlsx"))));
        QCOMPARE(
            fx->prompter.texts().contains(QStringLiteral("[201]会計データを取得時にエラーが発生しました")),
            fails);
        OtherProgram other(fx->root.databasePath());
        QCOMPARE(otherCopyClears(other), QString());
        QCOMPARE(storedLines(*fx), 0);
    }
};
ZEPU_TEST_CLASS(OneStatePerRunTest)

#include "OneStatePerRunTest.moc"
