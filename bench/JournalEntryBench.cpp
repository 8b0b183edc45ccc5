// Journal entry's line grid on a long voucher: the time from Enter on the last line field to the
// grid shown again with the line confirmed (the line checks, the store into the work lines, the grid
// read again and painted).
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench/bench_journal_entry [lines per side] [database]
//   lines per side  of the stored voucher loaded on the screen (default 99, the most a side holds)
//   database        where the install root's database is built (default: a temporary folder)
//
// Reported: the first confirmation apart from the median of the repeats, with the resident memory.
#include "data/DataModule.h"
#include "journal/JournalEntryScreen.h"
#include "platform/Prompter.h"
#include "screens/GridView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "BenchSqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

using zepu::journal::JournalEntryScreen;

using namespace zepu::bench;

namespace {

// Answers every question Yes, as the user confirming each line.
class YesPrompter : public zepu::platform::Prompter {
public:
    zepu::platform::Answer show(const zepu::platform::Message&) override { return zepu::platform::Answer::Yes; }
    QString saveFileName(const zepu::platform::SaveFileRequest&) override { return {}; }
    PrinterChoice choosePrinter() override { return {}; }
};




// Voucher 2026-1-1 with `lines` debit lines of 肥料費 and as many credit lines of 現金.
void build(const QString& path, int lines) {
    sqlite3* db = createInstalledDatabase(path);
    exec(db, "INSERT INTO AKTNA VALUES (1,'A','本店',0);"
             "INSERT INTO AKAIA VALUES (2026,1,1,0,0,'A',20260401,0,0,'','',0,0,0,'長い伝票','',0,0,0,0,0,0,0,0,0,20260401,20260401)");
    QByteArray rows = "BEGIN;";
    for (int line = 1; line <= lines; ++line) {
        rows += QStringLiteral("INSERT INTO AKAIA VALUES (2026,1,1,1,%1,'A',20260401,5040,0,'肥料費','',%2,1,0,'肥料購入 %1','',"
                               "0,0,0,0,0,0,0,0,%2,20260401,20260401);"
                               "INSERT INTO AKAIA VALUES (2026,1,1,2,%1,'A',20260401,1010,0,'現金','',%2,0,0,'支払 %1','',"
                               "0,0,0,0,0,0,0,0,%2,20260401,20260401);")
                    .arg(line)
                    .arg(line * 100)
                    .toUtf8();
    }
    exec(db, rows + "COMMIT;");
    sqlite3_close(db);
}

void keyTo(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

void enter(const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (e) e->setText(text);
    keyTo(Qt::Key_Return);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::max(1, std::min(999, std::atoi(argv[1]))) : 99;
    QTemporaryDir dir;
    const QString path = benchDatabase(dir, argc, argv);
    build(path, lines);

    zepu::data::DataModule dml(path);
    YesPrompter yes;
    zepu::platform::Prompter::install(&yes);
    JournalEntryScreen* screen = JournalEntryScreen::open(nullptr);
    screen->show();
    QApplication::setActiveWindow(screen);
    if (!QTest::qWaitForWindowActive(screen)) std::fprintf(stderr, "the screen did not become active\n");

    // The voucher loaded in mode 2, then the header confirmed: the line-key step waits.
    enter(QStringLiteral("2026"));
    enter(QStringLiteral("1"));
    enter(QStringLiteral("1"));
    screen->field(QStringLiteral("fmiAKKIN0e"))->setFocus();
    enter(QString());
    std::printf("voucher of %d lines per side loaded: %d rows in the grid\n", lines,
                screen->lineGrid()->model()->rowCount());

    const double before = residentMegabytes();
    std::vector<double> times;
    const int repeats = 30;
    for (int i = 0; i <= repeats; ++i) {
        // Side 1, a line of the voucher: its fields are filled; the rate's Enter confirms it.
        enter(QStringLiteral("1"));
        enter(QString::number(1 + i % lines));
        screen->field(QStringLiteral("fmiAKRT1e"))->setFocus();
        QElapsedTimer t;
        t.start();
        enter(QString());
        QApplication::processEvents(); // the grid painted
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    const double first = times.front();
    std::vector<double> rest(times.begin() + 1, times.end());
    std::sort(rest.begin(), rest.end());
    std::printf("line confirmed to grid shown: first %.2f ms, median %.2f ms, worst %.2f ms over %d repeats; "
                "rss %.1f MB (+%.1f)\n",
                first, rest[rest.size() / 2], rest.back(), repeats, residentMegabytes(), residentMegabytes() - before);
    std::printf("grid rows after the run: %d\n", screen->lineGrid()->model()->rowCount());
    delete screen;
    zepu::platform::Prompter::install(nullptr);
    return 0;
}
