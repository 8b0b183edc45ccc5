// Journal entry on a generated book.
//
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench/bench_journal_entry [vouchers] [database]
//   vouchers  size of the generated book (default 100000), as the voucher store's benchmark makes
//             it, with one long voucher of 99 lines per side (2026, unit 1, number 1) beside it
//   database  where the install root's database is built (default: a temporary folder)
//   ZEPU_BENCH_JOURNAL=wal  runs the cases with write-ahead logging and full sync
//
// Each case runs in a process of its own and is reported as its first run and the median of the
// repeats, with the resident memory after it, its growth and the process's peak:
//   line  Enter on the last line field of the long voucher to the grid shown again with the line
//         confirmed (the line checks, the store into the work lines, the grid read again and painted)
//   next  F10 on a voucher of the book to the next voucher shown (the neighbour found, its lines
//         copied into the work lines, the header and the grid shown and painted)
//   prev  F11 likewise, to the voucher before
//
// Figures (release build, 100,000 vouchers, shared 8-core AMD EPYC; medians of three alternating
// runs): next 2.9–4.3 ms, prev 3.1–3.9 ms, much as before the statements were kept prepared (3.7–3.9
// and 3.8–5.3 ms): about half of it is the committed rewrite of the work lines, whose syncs dominate.
// With ZEPU_BENCH_JOURNAL=wal next takes 2.2–3.0 ms against 3.5–3.9 ms in the same runs.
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
#include "GeneratedBook.h"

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




constexpr int LongVoucherLines = 99;

// The generated book and voucher 2026-1-1 with `lines` debit lines of 肥料費 and as many credit lines of 現金.
void build(const QString& path, int vouchers, int lines) {
    generate(path, vouchers);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) throw std::runtime_error("cannot open the book");
    exec(db, "INSERT INTO AKAIA VALUES (2026,1,1,0,0,'A',20260401,0,0,'','',0,0,0,'長い伝票','',0,0,0,0,0,0,0,0,0,20260401,20260401)");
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


// A line of the long voucher confirmed again and again.
void lineCase(JournalEntryScreen* screen) {
    // The voucher loaded in mode 2, then the header confirmed: the line-key step waits.
    enter(QStringLiteral("2026"));
    enter(QStringLiteral("1"));
    enter(QStringLiteral("1"));
    screen->field(QStringLiteral("fmiAKKIN0e"))->setFocus();
    enter(QString());
    std::printf("voucher of %d lines per side loaded: %d rows in the grid\n", LongVoucherLines,
                screen->lineGrid()->model()->rowCount());
    report("line", measure(30, [&](int i) {
        // Side 1, a line of the voucher: its fields are filled; the rate's Enter confirms it.
        enter(QStringLiteral("1"));
        enter(QString::number(1 + i % LongVoucherLines));
        screen->field(QStringLiteral("fmiAKRT1e"))->setFocus();
    }, [](int) {
        enter(QString());
        QApplication::processEvents(); // the grid painted
    }));
}

// F10 (F11) from a voucher in the middle of unit 1, each press to the voucher after (before) the one shown.
void neighbourCase(JournalEntryScreen* screen, int vouchers, bool forward) {
    enter(QString::number(Year));
    enter(QStringLiteral("1"));
    enter(QString::number(std::max(1, vouchers / Units / 2)));
    report(forward ? "next" : "prev", measure(200, [](int) {}, [&](int) {
        QTest::keyClick(screen, forward ? Qt::Key_F10 : Qt::Key_F11);
        QApplication::processEvents(); // the header and the grid painted
    }));
    std::printf("shown last: %s-%s, %d rows in the grid\n", qPrintable(screen->field(QStringLiteral("fmiAKTANe"))->text()),
                qPrintable(screen->field(QStringLiteral("fmiAKTNOe"))->text().trimmed()), screen->lineGrid()->model()->rowCount());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const BenchArgs args = benchArgs(dir, argc, argv, 100000);
    if (!args.isCase()) {
        build(args.database, args.size, LongVoucherLines);
        std::printf("book of %d vouchers at %s%s\n", args.size, qPrintable(args.database),
                    journalPragmas().isEmpty() ? "" : "; write-ahead log");
        std::fflush(stdout);
        return runCases(args, argv[0], {"line", "next", "prev"}) ? 0 : 1;
    }

    zepu::data::DataModule dml(args.database);
    for (const QString& pragma : journalPragmas()) dml.exec(pragma);
    YesPrompter yes;
    zepu::platform::Prompter::install(&yes);
    JournalEntryScreen* screen = JournalEntryScreen::open(nullptr);
    screen->show();
    QApplication::setActiveWindow(screen);
    if (!QTest::qWaitForWindowActive(screen)) std::fprintf(stderr, "the screen did not become active\n");
    if (args.onlyCase == QLatin1String("line")) lineCase(screen);
    if (args.onlyCase == QLatin1String("next") || args.onlyCase == QLatin1String("prev"))
        neighbourCase(screen, args.size, args.onlyCase == QLatin1String("next"));
    delete screen;
    zepu::platform::Prompter::install(nullptr);
    return 0;
}
