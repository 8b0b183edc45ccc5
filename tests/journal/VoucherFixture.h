#pragma once

#include "data/DataModule.h"
#include "journal/VoucherStore.h"
#include "journal/WorkLines.h"
#include "support/ScriptedPrompter.h"
#include "support/TestRoot.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

namespace zepu::test {

// A fresh install root with the data module open on it, a prompter that records the boxes, and
// helpers that write fixture vouchers straight into the file.
struct VoucherFixture {
    TestRoot root;
    std::unique_ptr<data::DataModule> dml;
    ScriptedPrompter prompter;
    const QDateTime now{QDate(2024, 5, 6), QTime(7, 8, 9)};

    explicit VoucherFixture(const QString& sql = {}) {
        root.writeSettings("[WSID]\r\nID=FARM1\r\n");
        if (!sql.isEmpty()) root.exec(sql);
        dml = root.openDataModule();
    }

    // One AKAIA row as another program would have written it (entry and change date 20240101).
    static QString row(int year, int unit, int number, int side, int line, qint64 amount, int account = 0,
                       const QString& text = {}) {
        return QStringLiteral("INSERT INTO AKAIA VALUES (%1,%2,%3,%4,%5,'A',%1%6,%7,0,'','',%8,0,0,'%9','',"
                              "0,0,0,0,0,0,0,0,%8,20240101,20240101);")
            .arg(year).arg(unit).arg(number).arg(side).arg(line).arg(QStringLiteral("0401")).arg(account).arg(amount)
            .arg(text);
    }
    // A balanced voucher: header, one debit and one credit line of `amount`.
    static QString voucher(int year, int unit, int number, qint64 amount = 1000) {
        return row(year, unit, number, 0, 0, 0) + row(year, unit, number, 1, 1, amount, 5110) +
               row(year, unit, number, 2, 1, amount, 1010);
    }
    static QString counter(int year, int unit, int last) {
        return QStringLiteral("INSERT INTO ACN1A VALUES (2,%1,%2,'A',%3,'','','','','','','','','',0,0,0);")
            .arg(year).arg(unit).arg(last);
    }

    static journal::LineInput line(int side, int line, int account, qint64 amount, int rate = 0) {
        return {.side = side, .line = line, .account = account, .accountName = QStringLiteral("科目%1").arg(account),
                .amount = data::Money(amount), .rate = rate};
    }

    // Every row of the tables a save writes, as text: equal before and after means nothing changed.
    QString dump() const {
        QStringList out;
        for (const char* table : {"AKAIA", "CKAIA", "ACN1A"})
            for (const QVariantList& r : root.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)))) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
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
