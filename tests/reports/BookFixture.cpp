#include "BookFixture.h"

#include "reports/screens/JournalBookScreen.h"
#include "support/GridProbe.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace zepu::test {

QString insertVoucherRow(const VoucherRow& r) {
    const auto q = [](QString t) { return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    return QStringLiteral("INSERT INTO AKAIA VALUES (%1,%2,%3,%4,%5,'A',%6,%7,%8,%9,%10,%11,%12,%13,%14,%15,"
                          "0,0,0,0,0,0,0,0,0,0,0);")
        .arg(r.year).arg(r.unit).arg(r.voucher).arg(r.kind).arg(r.line).arg(r.date).arg(r.account).arg(r.sub)
        .arg(q(r.accountName), q(r.subName)).arg(r.amount).arg(r.tax).arg(r.description)
        .arg(q(r.text), q(r.memo));
}

QString insertVoucher(int unit, int voucher, int date, int debits, int credits, const QString& memo) {
    QString sql = insertVoucherRow({.unit = unit, .voucher = voucher, .kind = 0, .line = 0, .date = date, .account = 0,
                                    .accountName = {}, .amount = 0, .memo = memo});
    for (int i = 1; i <= debits; ++i)
        sql += insertVoucherRow({.unit = unit, .voucher = voucher, .kind = 1, .line = i, .date = date, .account = 5110,
                                 .accountName = QStringLiteral("種苗費"), .tax = 1,
                                 .text = QStringLiteral("種の購入"), .memo = memo});
    for (int i = 1; i <= credits; ++i)
        sql += insertVoucherRow(
            {.unit = unit, .voucher = voucher, .kind = 2, .line = i, .date = date, .text = QStringLiteral("種の購入"), .memo = memo});
    return sql;
}

void pickInSearch(const QString& column, const QString& value) {
    onModal([column, value](QWidget* dialog) {
        auto* grid = dialog->findChild<screens::GridView*>();
        for (int r = 0; r < grid->proxy()->rowCount(); ++r)
            if (cellText(grid, r, column).trimmed() == value) return clickRow(grid, r);
        QTest::keyClick(dialog, Qt::Key_F12);
    });
}

BookScreenFixture::BookScreenFixture(const QString& rows, const std::function<reports::ReportCriteriaScreen*()>& open,
                                     const QString& templateName)
    : ScreenFixture(bookMasters + rows, open) {
    const QString file = QStringLiteral("/%1.xlsx").arg(templateName);
    QFile::copy(QStringLiteral(ZEPU_TEMPLATE_DIR) + file, root.root() + QStringLiteral("/@ZEPU/@XLS") + file);
}

JournalBookFixture::JournalBookFixture(const QString& rows)
    : BookScreenFixture(rows, [] { return reports::openJournalBookScreen(nullptr); }, QStringLiteral("AP1010XL")) {}

void BookScreenFixture::set(const QString& field, const QString& text) const { edit(field)->setText(text); }

void BookScreenFixture::choose(const QString& group, int item) const {
    auto* box = screen->findChild<QGroupBox*>(group);
    box->findChildren<QRadioButton*>().at(item)->setChecked(true);
}

} // namespace zepu::test
