#pragma once

#include "data/DataModule.h"
#include "journal/VoucherStore.h"
#include "journal/WorkLines.h"
#include "support/Rows.h"
#include "support/ScriptedPrompter.h"
#include "support/TestRoot.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

namespace zepu::test {

// The work table of journal entry, as its screen and the voucher store see it.
inline const journal::WorkLineTable& journalLines() {
    static const journal::WorkLineTable lines{journal::JournalWorkTable};
    return lines;
}

// A fresh install root with the accounting units 1 to 3 (a new voucher or entry is stored only on a
// unit that is) and the data module open on it, a prompter that records the boxes, and helpers that
// write fixture vouchers straight into the file.
struct VoucherFixture {
    TestRoot root;
    std::unique_ptr<data::DataModule> dml;
    ScriptedPrompter prompter;
    const QDateTime now{QDate(2024, 5, 6), QTime(7, 8, 9)};

    explicit VoucherFixture(const TableRows& sql = {}) {
        root.writeSettings("[WSID]\r\nID=FARM1\r\n");
        root.exec(units() + sql);
        dml = root.openDataModule();
    }

    static TableRows units() { return unitRows({{1, "本店"}, {2, "支店"}, {3, "加工所"}}); }

    // One AKAIA row as another program would have written it (entry and change date 20240101).
    static TableRows row(int year, int unit, int number, int side, int line, qint64 amount, int account = 0,
                         const QString& text = {}) {
        return voucherRow({.year = year,
                           .unit = unit,
                           .voucher = number,
                           .side = side,
                           .line = line,
                           .date = year * 10000 + 401,
                           .account = account,
                           .amount = amount,
                           .text = text,
                           .recorded = amount,
                           .entered = 20240101,
                           .changed = 20240101});
    }
    // A balanced voucher of 1 April: header, one debit (5110) and one credit (1010) line of `amount`.
    static TableRows voucher(int year, int unit, int number, qint64 amount = 1000) {
        return voucherRows(
            {.year = year,
             .unit = unit,
             .voucher = number,
             .date = year * 10000 + 401,
             .entered = 20240101,
             .changed = 20240101,
             .lines = {{.side = Debit, .account = 5110, .amount = amount, .recorded = amount},
                       {.side = Credit, .account = 1010, .amount = amount, .recorded = amount}}});
    }

    static journal::LineInput line(int side, int line, int account, qint64 amount, int rate = 0) {
        return {.side = side,
                .line = line,
                .account = account,
                .accountName = QStringLiteral("科目%1").arg(account),
                .amount = data::Money(amount),
                .rate = rate};
    }

    // Every row of the tables a save writes, as text: equal before and after means nothing changed.
    QString dump() const {
        QStringList out;
        for (const char* table : {"AKAIA", "CKAIA", "ACN1A"})
            for (const QVariantList& r :
                 root.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)))) {
                QStringList cells;
                for (const QVariant& v : r)
                    cells << v.toString();
                out << QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        return out.join(QLatin1Char('\n'));
    }

    // Log kinds of the history rows with their side and line, in the order written.
    QList<QVariantList> history() const {
        return root.rows(QStringLiteral("SELECT CKLGKB,CKRKB,CKGYO FROM CKAIA ORDER BY rowid"));
    }
};

} // namespace zepu::test
