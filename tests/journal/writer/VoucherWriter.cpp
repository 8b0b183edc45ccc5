// Saves generated vouchers through the voucher store, for crash tests and long runs.
//
// Usage: voucher_writer <database> <count> <seed>
//
// Opens the existing database <database>, which holds the accounting units 1 to 3, then saves
// <count> new vouchers of 2 to 8 balanced lines (years 2024 and 2025, those units, amounts from the
// seed <seed>), each in the one transaction of a save. After each commit it prints
// "<year> <unit> <number>" on a line of its own and flushes, so a reader knows every voucher that was
// committed before the process ended. Exit code 0 after <count> vouchers, 1 on a wrong command line,
// 2 when a save fails (the error on stderr).
#include "data/DataModule.h"
#include "journal/VoucherStore.h"
#include "journal/WorkLines.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <random>

using namespace zepu::journal;
using zepu::data::Money;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool countOk = false;
    bool seedOk = false;
    const int count = args.size() == 4 ? args.at(2).toInt(&countOk) : 0;
    const unsigned seed = args.size() == 4 ? args.at(3).toUInt(&seedOk) : 0;
    if (!countOk || !seedOk || count < 0) {
        std::fprintf(stderr, "usage: voucher_writer <database> <count> <seed>\n");
        return 1;
    }
    try {
        zepu::data::DataModule dml(args.at(1));
        VoucherStore store;
        const WorkLineTable work{JournalWorkTable};
        std::mt19937 random(seed);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        for (int i = 0; i < count; ++i) {
            const int year = pick(2024, 2025);
            const int unit = pick(1, 3);
            work.clear();
            const int lines = pick(2, 8);
            Money debit;
            for (int line = 1; line < lines; ++line) {
                const Money amount(pick(1, 99999) * 10);
                work.store({.side = 1, .line = line, .account = 5110, .amount = amount});
                debit += amount;
            }
            work.store({.side = 2, .line = 1, .account = 1010, .amount = debit});
            const VoucherHeader header{.date = year * 10000 + pick(1, 12) * 100 + pick(1, 28),
                                       .entryName = QStringLiteral("自動%1").arg(i)};
            const int number = store.saveNew(year, unit, header, work.all(), QDateTime::currentDateTime());
            std::printf("%d %d %d\n", year, unit, number);
            std::fflush(stdout);
        }
    } catch (const zepu::AppError& e) {
        std::fprintf(stderr, "%s %s\n", qPrintable(e.messages().join(QLatin1Char(' '))),
                     qPrintable(e.text()));
        return 2;
    }
    return 0;
}
