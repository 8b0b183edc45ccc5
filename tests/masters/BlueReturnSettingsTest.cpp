// The installed aggregation settings and the blue-return template's lines must name the same cells:
// the settings are installed data, the lines are the template tool's declaration.
#include "../../tools/templates/BlueReturnLines.h"
#include "data/AccountClass.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QSet>
#include <QTest>

using namespace zepu::test;
using namespace zepu::templates;

class BlueReturnSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void installedSettingsLandOnTheTemplatesLines() {
        TestRoot root;
        QHash<QString, const StatementLine*> lines; // "code/row/column"
        for (const StatementLine& l : blueReturnLines) {
            const QString cell = QStringLiteral("%1/%2/%3").arg(l.statement).arg(l.row).arg(l.column);
            QVERIFY2(!lines.contains(cell), qPrintable("two lines on " + cell));
            lines.insert(cell, &l);
            // Inside the blocks the statement engine zeroes before it adds.
            const bool inBlock = l.statement == profitAndLoss ? l.column == incomeColumn && l.row >= 15 && l.row <= 52
                                 : l.column == assetColumn   ? l.row >= 9 && l.row <= 40
                                                             : l.column == liabilityColumn && l.row >= 9 && l.row <= 38;
            QVERIFY2(inBlock, l.label);
        }
        QSet<QString> used;
        const auto settings = root.rows("SELECT AFSKC, AFKMC, AFHKC, AFSI1, AFSI2, ABKBN FROM ASTSA"
                                        " LEFT JOIN AKMKA ON ABKMC = AFKMC AND ABHKC = AFHKC");
        for (const QVariantList& s : settings) {
            const QString account = s[1].toString() + '-' + s[2].toString();
            QVERIFY2(!s[5].isNull(), qPrintable(account + " is no installed account"));
            QCOMPARE(s[0].toInt(), zepu::data::AccountClass::statementCode(s[5].toInt()));
            if (s[3].toInt() == 0 && s[4].toInt() == 0) {
                // Only the household accounts stay off the statement.
                QVERIFY2(s[1].toInt() >= 9100 && s[1].toInt() <= 9199, qPrintable(account + " is not placed"));
                continue;
            }
            const QString cell = QStringLiteral("%1/%2/%3").arg(s[0].toInt()).arg(s[3].toInt()).arg(s[4].toInt());
            QVERIFY2(lines.contains(cell), qPrintable(account + " names no line: " + cell));
            QVERIFY2(lines.value(cell)->takesAccounts, qPrintable(account + " lands on a total: " + cell));
            used.insert(cell);
        }
        // Every installed account has its setting, and every line for accounts is used.
        QCOMPARE(settings.size(), root.value("SELECT COUNT(*) FROM AKMKA").toInt());
        for (auto it = lines.cbegin(); it != lines.cend(); ++it)
            QVERIFY2(!it.value()->takesAccounts || used.contains(it.key()), it.value()->label);
    }
};

ZEPU_TEST_CLASS(BlueReturnSettingsTest)
#include "BlueReturnSettingsTest.moc"
