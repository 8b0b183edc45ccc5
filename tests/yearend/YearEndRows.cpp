/*
 * Builds the seed data for the year-end tests as one chain of statements. It first empties AKMKA,
 * then adds two units, ten accounts, opening balances and five two-line vouchers. TableRows values
 * are joined with + and +=, so the statements keep the order in which they are written here.
 */
#include "YearEndRows.h"

namespace zepu::test {

TableRows twoYears() {
    // The opening balances come out even on both sides: 1000 + 5000 + 2000 = 8000 for 1010 and the
    // 1020 subs, against 500 + 7500 = 8000 for 2010 and 3010.
    TableRows rows = TableRows("DELETE FROM AKMKA") + unitRows({{1, "本店"}, {2, "第二農場"}}) +
                     accountRows({{1010, 0, "現金", {}, 1},
                                  {1020, 0, "普通預金", {}, 1},
                                  {1020, 1, "農協", {}, 1},
                                  {1020, 2, "銀行", {}, 1},
                                  {1900, 0, "事業主貸", {}, 1},
                                  {2010, 0, "買掛金", {}, 2},
                                  {2900, 0, "事業主借", {}, 2},
                                  {3010, 0, "元入金", {}, 3},
                                  {4010, 0, "売上高", {}, 4},
                                  {5010, 0, "種苗費", {}, 5}}) +
                     balanceRows({{.account = 1010, .balance = 1000},
                                  {.account = 1020, .sub = 1, .balance = 5000},
                                  {.account = 1020, .sub = 2, .balance = 2000},
                                  {.account = 1900},
                                  {.account = 2010, .balance = 500},
                                  {.account = 2900},
                                  {.account = 3010, .balance = 7500},
                                  {.account = 4010},
                                  {.account = 5010}});
    // Each posting moves one amount from a debit account/sub to a credit account/sub. For example,
    // 1010 is debited in the first and fourth postings (3000 and 400) and credited in the second
    // (800).
    const struct {
        int debit, debitSub, credit, creditSub;
        qint64 amount;
    } postings[] = {{1010, 0, 4010, 0, 3000},
                    {5010, 0, 1010, 0, 800},
                    {1900, 0, 1020, 1, 600},
                    {1010, 0, 2900, 0, 400},
                    {2010, 0, 1020, 2, 200}};
    int number = 0;
    // Vouchers are numbered 1 to 5 in array order, and each one holds one debit line and one
    // credit line of the same amount, so every voucher balances.
    for (const auto& p : postings)
        rows += voucherRows(
            {.voucher = ++number,
             .lines = {{.side = Debit, .account = p.debit, .sub = p.debitSub, .amount = p.amount},
                       {.side = Credit, .account = p.credit, .sub = p.creditSub, .amount = p.amount}}});
    return rows;
}

} // namespace zepu::test
