#include "journal/JournalDictionaryScreen.h"
#include "journal/JournalEntryScreen.h"
#include "masters/DescriptionMaster.h"
#include "support/GridProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QTest>

using namespace zepu::test;
using zepu::journal::JournalDictionaryScreen;
using zepu::journal::JournalEntryScreen;
using zepu::screens::MasterScreen;

// A description added on the dictionary screen is at once offered and filled in by code on journal
// entry and on the journal dictionary.
class DescriptionUseTest : public QObject {
    Q_OBJECT
private slots:
    void addedDescriptionIsChosenByCodeOnLineScreens() {
        const TableRows book = unitRows({{1, "本店"}}) + "UPDATE ACN1A SET AGTNO=2024 WHERE AGTYP=1;";
        {
            ScreenFixture<MasterScreen> d(book, [] { return zepu::masters::openDescriptionScreen(nullptr); });
            d.mode(1);
            retype(d.edit("fmiADTANe"), "1");
            d.enter("fmiADTKCe", "12");
            retype(d.edit("fmiADTKYe"), QStringLiteral("ＪＡ出荷"));
            d.enter("fmiADKBNe", "4");
            QCOMPARE(d.root.value("SELECT ADTKY FROM ATKJA WHERE ADTAN=1 AND ADTKC=12").toString(),
                     QStringLiteral("ＪＡ出荷"));
            d.dml.reset();
            d.screen.reset();

            // The same install root, now under journal entry.
            auto dml = d.root.openDataModule();
            std::unique_ptr<JournalEntryScreen> j(JournalEntryScreen::open(nullptr));
            activate(j.get());
            const auto edit = [&j](const char* name) {
                return j->findChild<QLineEdit*>(QLatin1String(name));
            };
            const auto enter = [&](const char* name, const QString& text) {
                retype(edit(name), text);
                press(j.get(), Qt::Key_Return);
            };
            press(j.get(), Qt::Key_F4);
            enter("fmiAKNENe", "2024");
            enter("fmiAKTANe", "1");
            retype(edit("fmiAKYMDe"), "20240506");
            enter("fmiAKKIN0e", QString());
            enter("fmiAKRKBe", "1");
            enter("fmiAKGYOe", "1");
            retype(edit("fmiAKKMCe"), "5040");
            retype(edit("fmiAKKINe"), "1000");
            retype(edit("fmiAKZRCe"), "1");

            // F1 on the code: the description search lists the new description; the pick fills the code.
            edit("fmiAKTKCe")->setFocus();
            QString listed;
            onModal([&listed](QWidget* w) {
                auto* grid = w->findChild<zepu::screens::GridView*>();
                listed = listedKeys(grid, {"ADTAN", "ADTKC"});
                clickRow(grid, rowOf(grid, QStringLiteral("1/12"), {"ADTAN", "ADTKC"}));
            });
            press(j.get(), Qt::Key_F1);
            activate(j.get());
            QCOMPARE(listed, QStringLiteral("1/12"));
            QCOMPARE(edit("fmiAKTKCe")->text().trimmed(), QStringLiteral("12"));

            // Typed by code with the description empty, the line check fills the description in; the
            // rate fails after it, so the line stays on the screen.
            retype(edit("fmiAKTKCe"), "12");
            retype(edit("fmiAKTKYe"), QString());
            enter("fmiAKRT1e", "101");
            QCOMPARE(j->messageLine(), QStringLiteral("計上率0～100で入力して下さい。0は全て計上です。"));
            QCOMPARE(edit("fmiAKTKYe")->text(), QStringLiteral("ＪＡ出荷"));
            j.reset();

            // The journal dictionary fills it in by code the same way.
            std::unique_ptr<JournalDictionaryScreen> x(JournalDictionaryScreen::open(nullptr));
            activate(x.get());
            const auto field = [&x](const char* name) {
                return x->findChild<QLineEdit*>(QLatin1String(name));
            };
            const auto type = [&](const char* name, const QString& text) {
                retype(field(name), text);
                press(x.get(), Qt::Key_Return);
            };
            press(x.get(), Qt::Key_F4);
            type("fmiACTANe", "1");
            type("fmiACSWCe", "20");
            type("fmiACSHCe", "1");
            type("fmiACTKY0e", QStringLiteral("肥料購入"));
            type("fmiACRKBe", "1");
            type("fmiACGYOe", "1");
            retype(field("fmiACKMCe"), "5040");
            retype(field("fmiACKINe"), "1000");
            retype(field("fmiACZRCe"), "1");
            retype(field("fmiACTKCe"), "12");
            retype(field("fmiACTKYe"), QString());
            type("fmiACRT1e", "101");
            QCOMPARE(x->messageLine(), QStringLiteral("計上率0～100で入力して下さい。0は全て計上です。"));
            QCOMPARE(field("fmiACTKYe")->text(), QStringLiteral("ＪＡ出荷"));
        }
    }
};

ZEPU_TEST_CLASS(DescriptionUseTest)
#include "DescriptionUseTest.moc"
