#include "reports/LedgerBalances.h"

#include "data/AccountClass.h"
#include "data/DataModule.h"

#include <QSqlQuery>

namespace zepu::reports {

using data::Money;

LedgerBalances LedgerBalances::load(int year, int firstDate) {
    LedgerBalances b;
    data::DataModule& dml = data::DataModule::instance();
    QSqlQuery stored = dml.execForward(
        QStringLiteral("SELECT AETAN,AEKMC,AEHKC,AEZAN FROM AKMZA WHERE AENEN=?"), {year});
    while (stored.next())
        b.stored_.insert(key(stored.value(0).toInt(), stored.value(1).toInt(), stored.value(2).toInt()),
                         Money(stored.value(3).toLongLong()));
    if (firstDate == 0) return b;
    // The sum stays exact or fails: SQLite's SUM of integers raises on overflow.
    QSqlQuery before = dml.execForward(
        QStringLiteral("SELECT AKTAN,AKKMC,AKHKC,SUM(CASE AKRKB WHEN 1 THEN AKKIN ELSE -AKKIN END) "
                       "FROM AKAIA WHERE AKNEN=? AND AKRKB<>0 AND AKYMD<? GROUP BY AKTAN,AKKMC,AKHKC"),
        {year, firstDate});
    while (before.next())
        b.before_.insert(key(before.value(0).toInt(), before.value(1).toInt(), before.value(2).toInt()),
                         Money(before.value(3).toLongLong()));
    return b;
}

Money LedgerBalances::opening(int unit, int account, int subAccount, int accountClass) const {
    const quint64 k = key(unit, account, subAccount);
    return data::AccountClass::moved(stored_.value(k), 1, before_.value(k), accountClass);
}

} // namespace zepu::reports
