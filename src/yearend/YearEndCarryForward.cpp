#include "yearend/YearEndCarryForward.h"

#include "data/AccountClass.h"
#include "data/DataModule.h"
#include "data/Money.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/AppError.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace zepu::yearend {

using data::Money;

namespace {

const QString drawingsName = QStringLiteral("事業主貸");
const QString borrowingsName = QStringLiteral("事業主借");
const QString capitalName = QStringLiteral("元入金");

struct Account {
    int code = 0;
    int sub = 0;
    QString name; // trimmed
    int accountClass = 0;
};

struct Sums {
    Money opening;
    Money debits;
    Money credits;
};

qint64 key(int account, int sub) {
    return qint64{account} * 1000 + sub;
}

// The rows of `year` in range, in a table whose year, unit, account and sub-account columns are
// `prefix` + NEN, TAN, KMC and HKC.
QList<data::ColumnRange> rangesOf(const CarryForwardRequest& r, const QString& prefix, int year) {
    QList<data::ColumnRange> ranges{{prefix + QStringLiteral("NEN"), year, year}};
    const auto add = [&](const char* stem, const data::CodeRange& range) {
        if (range.applies())
            ranges << data::ColumnRange{prefix + QString::fromLatin1(stem), range.from, range.to};
    };
    add("TAN", r.units);
    add("KMC", r.accounts);
    add("HKC", r.subAccounts);
    return ranges;
}

// The creation year's rows in range.
QList<data::ColumnRange> rangesOf(const CarryForwardRequest& r) {
    return rangesOf(r, QStringLiteral("AE"), r.year);
}

// Whether the year before the creation year holds an opening balance or a voucher line in range.
bool previousYearHoldsData(const CarryForwardRequest& r) {
    const auto any = [](const QString& table, const QList<data::ColumnRange>& ranges) {
        QStringList conditions;
        QVariantList values;
        for (const data::ColumnRange& range : ranges) {
            conditions << range.column + QStringLiteral(" BETWEEN ? AND ?");
            values << range.from << range.to;
        }
        QSqlQuery q = data::DataModule::instance().execForward(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)")
                .arg(table, conditions.join(QStringLiteral(" AND "))),
            values);
        return q.next() && q.value(0).toBool();
    };
    return any(QStringLiteral("AKMZA"), rangesOf(r, QStringLiteral("AE"), r.year - 1)) ||
           any(QStringLiteral("AKAIA"), rangesOf(r, QStringLiteral("AK"), r.year - 1)
                                            << data::ColumnRange{QStringLiteral("AKRKB"), 1, 2});
}

// The rows the run deletes first: under "delete all" the whole creation year, whatever the ranges.
QList<data::ColumnRange> deletedRangesOf(const CarryForwardRequest& r) {
    return r.deleteAll ? QList<data::ColumnRange>{{QStringLiteral("AENEN"), r.year, r.year}} : rangesOf(r);
}

// Every account and sub-account in code order: the capital counts all of them, whatever the ranges.
QList<Account> allAccounts() {
    QSqlQuery q = data::DataModule::instance().execForward(
        QStringLiteral("SELECT ABKMC,ABHKC,ABKNM,ABKBN FROM AKMKA ORDER BY ABKMC,ABHKC"));
    QList<Account> accounts;
    while (q.next())
        accounts << Account{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                            q.value(3).toInt()};
    return accounts;
}

QList<int> unitsInRange(const data::CodeRange& range) {
    QString sql = QStringLiteral("SELECT AATAN FROM AKTNA");
    QVariantList values;
    if (range.applies()) {
        sql += QStringLiteral(" WHERE AATAN BETWEEN ? AND ?");
        values << range.from << range.to;
    }
    QSqlQuery q = data::DataModule::instance().execForward(sql + QStringLiteral(" ORDER BY AATAN"), values);
    QList<int> units;
    while (q.next())
        units << q.value(0).toInt();
    return units;
}

bool anyRangeGiven(const CarryForwardRequest& r) {
    return r.units.applies() || r.accounts.applies() || r.subAccounts.applies();
}

bool accountInRange(const CarryForwardRequest& r, const Account& a) {
    return r.accounts.admits(a.code) && r.subAccounts.admits(a.sub);
}

// The previous year's opening balances and voucher sums of one unit: one read of the balances, one
// aggregate of the vouchers by account, sub-account and side over their covering index.
QHash<qint64, Sums> previousYear(int year, int unit) {
    const data::DataModule& dml = data::DataModule::instance();
    QHash<qint64, Sums> sums;
    QSqlQuery balances = dml.execForward(
        QStringLiteral("SELECT AEKMC,AEHKC,AEZAN FROM AKMZA WHERE AENEN=? AND AETAN=?"), {year, unit});
    while (balances.next())
        sums[key(balances.value(0).toInt(), balances.value(1).toInt())].opening =
            Money(balances.value(2).toLongLong());
    QSqlQuery vouchers = dml.execForward(QStringLiteral("SELECT AKKMC,AKHKC,AKRKB,SUM(AKKIN) FROM AKAIA"
                                                        " WHERE AKNEN=? AND AKTAN=? AND AKRKB IN (1,2)"
                                                        " GROUP BY AKKMC,AKHKC,AKRKB"),
                                         {year, unit});
    while (vouchers.next()) {
        Sums& s = sums[key(vouchers.value(0).toInt(), vouchers.value(1).toInt())];
        (vouchers.value(2).toInt() == 1 ? s.debits : s.credits) = Money(vouchers.value(3).toLongLong());
    }
    return sums;
}

// The closing balance of the previous year on the account's own side. An account without an
// opening row starts the year from 0 and keeps its vouchers: dropping them would lose the year's
// movements from the balance sheet.
Money closing(const QHash<qint64, Sums>& sums, const Account& a) {
    const Sums s = sums.value(key(a.code, a.sub));
    return data::AccountClass::closing(s.opening, s.debits, s.credits, a.accountClass);
}

// srUPDM11: assets + owner's borrowings − owner's drawings − liabilities of the previous year. The
// owner's accounts are the first in code order named so exactly; they count only in class 1 or 2.
Money capital(const QList<Account>& accounts, const QHash<qint64, Sums>& sums) {
    return withMessage(QStringLiteral("[202]元入金計算時にエラーが発生しました"), [&] {
        Money assets, liabilities;
        std::optional<Money> drawings, borrowings;
        for (const Account& a : accounts) {
            const Money balance = closing(sums, a);
            if (a.accountClass == 1) assets += balance;
            if (a.accountClass == 2) liabilities += balance;
            const Money owners = a.accountClass == 1 || a.accountClass == 2 ? balance : Money();
            if (a.name == drawingsName && !drawings) drawings = owners;
            if (a.name == borrowingsName && !borrowings) borrowings = owners;
        }
        return assets + borrowings.value_or(Money()) - drawings.value_or(Money()) - liabilities;
    });
}

// srUPDM10: the new balance of one account.
Money carried(const Account& a, const QHash<qint64, Sums>& sums, const std::optional<Money>& capitalBalance) {
    if (a.name == capitalName) return *capitalBalance;
    if (!data::AccountClass::isBalanceSheet(a.accountClass) || a.name == drawingsName ||
        a.name == borrowingsName)
        return {};
    return closing(sums, a);
}

QVariantList row(int year, int unit, const Account& a, Money balance) {
    return {year, unit, a.code, a.sub, QStringLiteral("A"), balance.yen()};
}

// emptyRun over the accounts already read.
EmptyRun emptyRunOf(const CarryForwardRequest& request, const QList<Account>& accounts) {
    EmptyRun why;
    if (unitsInRange(request.units).isEmpty()) {
        why.missing = EmptyRun::Missing::Unit;
        why.ranged = request.units.applies();
    } else if (std::none_of(accounts.cbegin(), accounts.cend(),
                            [&](const Account& a) { return accountInRange(request, a); })) {
        why.missing = EmptyRun::Missing::Account;
        why.ranged = request.accounts.applies() || request.subAccounts.applies();
    } else if (!previousYearHoldsData(request)) {
        why.missing = EmptyRun::Missing::PreviousYear;
        why.ranged = anyRangeGiven(request);
    } else {
        return why;
    }
    why.deletes = data::TableStore(data::tables::carriedBalances()).countWhere(deletedRangesOf(request)) > 0;
    return why;
}
} // namespace

EmptyRun emptyRun(const CarryForwardRequest& request) {
    return emptyRunOf(request, allAccounts());
}

QString emptyRunRefusal(const EmptyRun& why, int year) {
    QString missing;
    switch (why.missing) {
    case EmptyRun::Missing::Unit:
        missing = QStringLiteral("会計単位がありません。");
        break;
    case EmptyRun::Missing::Account:
        missing = QStringLiteral("科目がありません。");
        break;
    case EmptyRun::Missing::PreviousYear:
        missing = why.ranged ? QStringLiteral("%1年度の残高データも会計データもありません。").arg(year - 1)
                             : QStringLiteral("%1年度に残高データも会計データもありません。").arg(year - 1);
        break;
    case EmptyRun::Missing::Nothing:
        return {};
    }
    return (why.ranged ? QStringLiteral("範囲内に") + missing : missing) +
           (why.deletes
                ? QStringLiteral("作成する残高データがないため、%1年度の残高データは削除しません").arg(year)
                : QStringLiteral("更新する残高データはありません"));
}

bool replacesEveryUnit(const CarryForwardRequest& request) {
    return request.deleteAll && anyRangeGiven(request);
}

CarryForwardOutcome carryForward(const CarryForwardRequest& request, const CarryForwardProgress& progress) {
    return withMessage(QStringLiteral("[201]科目残高更新時にエラーが発生しました"), [&] {
        return withMessage(QStringLiteral("[201]会計データを取得時にエラーが発生しました"), [&] {
            if (!progress(QStringLiteral("更新対象を抽出中です"))) return CarryForwardOutcome::Cancelled;
            const data::TableStore store(data::tables::carriedBalances());
            data::Transaction transaction(data::DataModule::instance());
            const QList<Account> accounts = allAccounts();
            // Inside the transaction, so the rows counted are the rows the delete would take.
            if (const EmptyRun why = emptyRunOf(request, accounts))
                throw AppError(emptyRunRefusal(why, request.year));

            // Every new row first, so a balance the column cannot hold stops the run before any write.
            QList<QVariantList> rows;
            for (const int unit : unitsInRange(request.units)) {
                const QHash<qint64, Sums> sums = previousYear(request.year - 1, unit);
                std::optional<Money> capitalBalance;
                for (const Account& a : accounts) {
                    if (!accountInRange(request, a)) continue;
                    if (a.name == capitalName && !capitalBalance) capitalBalance = capital(accounts, sums);
                    const Money balance = carried(a, sums, capitalBalance);
                    if (!balance.fits(8))
                        throw AppError(QStringLiteral("会計単位 %1 科目 %2-%3 の残高 %4 が 8桁を超えます")
                                           .arg(unit, 2, 10, QLatin1Char('0'))
                                           .arg(a.code, 4, 10, QLatin1Char('0'))
                                           .arg(a.sub, 3, 10, QLatin1Char('0'))
                                           .arg(balance.yen()));
                    rows << row(request.year, unit, a, balance);
                }
            }

            store.eraseWhere(deletedRangesOf(request), QDateTime::currentDateTime());
            int count = 1;
            if (!progress(QStringLiteral("更新の処理中です  %1件目").arg(count)))
                return CarryForwardOutcome::Cancelled;
            for (const QVariantList& r : std::as_const(rows)) {
                store.insert(r);
                if (!progress(QStringLiteral("更新の処理中です  %1件目").arg(++count)))
                    return CarryForwardOutcome::Cancelled;
            }
            // The new rows are exactly the creation year's rows in range now.
            store.writeHistoryWhere(rangesOf(request), data::Added, QDateTime::currentDateTime());
            transaction.commit();
            return CarryForwardOutcome::Done;
        });
    });
}

} // namespace zepu::yearend
