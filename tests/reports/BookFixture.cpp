/*
 * Builds shared test data for the report tests: a fixed set of masters, vouchers of 1,000-yen
 * lines, and the built Excel template copied into a test root. BookScreenFixture opens a criteria
 * screen over those rows. EngineFixture prepares the root, data module and settings for running
 * the engine directly, with its save dialog already answered.
 */
#include "BookFixture.h"

#include "data/Settings.h"
#include "reportscreens/JournalBookScreen.h"
#include "support/GridProbe.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace zepu::test {

TableRows bookVoucher(int unit, int voucher, int date, int debits, int credits, const QString& memo) {
    Voucher v{.unit = unit, .voucher = voucher, .date = date, .memo = memo};
    // Only debit lines carry tax 1. With debits=2 and credits=1 the voucher holds 2,000 yen of
    // debits against 1,000 of credits.
    for (int i = 0; i < debits; ++i)
        v.lines << VoucherLine{.side = Debit,
                               .account = 5110,
                               .accountName = QStringLiteral("種苗費"),
                               .amount = 1000,
                               .tax = 1,
                               .text = QStringLiteral("種の購入"),
                               .memo = memo};
    for (int i = 0; i < credits; ++i)
        v.lines << VoucherLine{.side = Credit,
                               .account = 1010,
                               .accountName = QStringLiteral("現金"),
                               .amount = 1000,
                               .text = QStringLiteral("種の購入"),
                               .memo = memo};
    return voucherRows(v);
}

TableRows bookMasters() {
    return unitRows({{1, "本店"}, {2, "第二農場"}, {3, "加工部門とその他の長い名前"}}) +
           descriptionRows({{.unit = 1, .code = 10, .text = QStringLiteral("肥料の購入"), .kind = 5}}) +
           accountRows({{1010, 1, "小口現金", {}, 1}});
}

void placeTemplate(const TestRoot& root, const QString& name) {
    const QString file = QStringLiteral("/%1.xlsx").arg(name);
    // For example, AP1010XL copies AP1010XL.xlsx into the root's @ZEPU/@XLS folder.
    QFile::copy(QStringLiteral(ZEPU_TEMPLATE_DIR) + file, root.root() + QStringLiteral("/@ZEPU/@XLS") + file);
}

BookScreenFixture::BookScreenFixture(const TableRows& rows,
                                     const std::function<screens::CriteriaScreen*()>& open,
                                     const QString& templateName)
    : ScreenFixture(bookMasters() + rows, open) {
    // This runs after the base constructor has loaded the masters and rows into `root`.
    placeTemplate(root, templateName);
}

EngineFixture::EngineFixture(const TableRows& rows, const QString& templateName) {
    root.writeSettings("[WSID]\r\nID=tulvo   \r\n");
    // The settings file is written first, and the data module opens only after the rows are in.
    root.exec(bookMasters() + rows);
    dml = root.openDataModule();
    placeTemplate(root, templateName);
    data::Settings::shared().read(data::SettingsSet::B);
    // path() answers the save dialog, so the book is written inside the temporary folder `out`.
    prompter.fileNames << path();
}

reports::RunDisplay EngineFixture::display() {
    // Each message the run shows is appended to `status` in order.
    return {[this](const QString& text) { status << text; }, QStringLiteral("engine")};
}

JournalBookFixture::JournalBookFixture(const TableRows& rows)
    : BookScreenFixture(
          rows, [] { return reportscreens::openJournalBookScreen(nullptr); }, QStringLiteral("AP1010XL")) {}

void BookScreenFixture::set(const QString& field, const QString& text) const {
    edit(field)->setText(text);
}

void BookScreenFixture::choose(const QString& group, int item) const {
    auto* box = screen->findChild<QGroupBox*>(group);
    // `item` counts the group's radio buttons in the order findChildren returns them.
    box->findChildren<QRadioButton*>().at(item)->setChecked(true);
}

} // namespace zepu::test
