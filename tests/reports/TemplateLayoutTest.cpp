#include "BookFixture.h"

#include "platform/AppError.h"
#include "reports/JournalBook.h"
#include "reports/LedgerBook.h"
#include "reports/Statements.h"
#include "reports/TemplateLayouts.h"
#include "support/TestMain.h"
#include "workbook/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using zepu::reports::OutputChoice;
using zepu::reports::RunOutcome;
using namespace zepu::test;

namespace {

enum class Mark { Current, Earlier, None };

QString builtTemplate(const QString& name) {
    return QStringLiteral(ZEPU_TEMPLATE_DIR "/%1.xlsx").arg(name);
}

// The built template `name` written at `path` with its layout mark as the build wrote it, with the
// number before it, or without any (as the templates made before the mark are).
void writeTemplate(const QString& name, Mark mark, const QString& path) {
    auto parts = zepu::workbook::readPackage(builtTemplate(name));
    const auto remove = [](std::string& xml, const char* pattern) {
        const QString text = QString::fromStdString(xml);
        QString changed = text;
        changed.remove(QRegularExpression(QString::fromLatin1(pattern)));
        QVERIFY2(changed != text, pattern);
        xml = changed.toStdString();
    };
    const auto custom = parts.find("docProps/custom.xml");
    if (mark != Mark::Current) QVERIFY2(custom != parts.end(), "the built template carries no mark");
    if (mark == Mark::Earlier) {
        const int layout = zepu::reports::templateLayout(name.toStdString());
        const std::string current = "<vt:i4>" + std::to_string(layout) + "</vt:i4>";
        const auto at = custom->second.find(current);
        QVERIFY(at != std::string::npos);
        custom->second.replace(at, current.size(), "<vt:i4>" + std::to_string(layout - 1) + "</vt:i4>");
    } else if (mark == Mark::None) {
        parts.erase(custom);
        remove(parts["_rels/.rels"], "<Relationship [^>]*custom-properties[^>]*/>");
        remove(parts["[Content_Types].xml"], "<Override [^>]*/docProps/custom\\.xml[^>]*/>");
    }
    QFile::remove(path);
    zepu::workbook::ZipWriter out(path);
    for (auto& [part, data] : parts)
        out.addText(part, std::move(data));
    out.commit();
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The report that fills the template `name`, run on the fixture's root into a saved workbook.
RunOutcome runReportOf(const QString& name, EngineFixture& fx) {
    using namespace zepu::reports;
    const StatementCriteria statements{.year = 2024, .yearText = "2024"};
    if (name == "AP1010XL") {
        JournalBook book(JournalCriteria{.year = 2024, .yearText = "2024"});
        return runReport(book, OutputChoice::Workbook, "2024", fx.display());
    }
    if (name == "AP2010XL" || name == "AP3010XL") {
        LedgerBook book(name == "AP2010XL" ? LedgerBook::Kind::CashBook : LedgerBook::Kind::GeneralLedger,
                        LedgerCriteria{.year = 2024});
        return runReport(book, OutputChoice::Workbook, "2024", fx.display());
    }
    if (name == "AP4010XL" || name == "AP5010XL") {
        const auto book = name == "AP4010XL" ? makeTrialBalance(statements) : makeIncomeTrend(statements);
        return runReport(*book, OutputChoice::Workbook, "2024", fx.display());
    }
    if (name == "AP6010XL") {
        BlueReturnChoice choice;
        choice.calculationSheet = false;
        return runBlueReturn(statements, choice, OutputChoice::Workbook, fx.display());
    }
    throw std::logic_error("no report fills " + name.toStdString());
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(Mark)

// Every report template carries the layout its report fills: a template of another build is
// refused before anything is written, and scripts/install-templates replaces it in an install root.
class TemplateLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void runRefusesATemplateOfAnotherLayout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Mark>("mark");
        QTest::addColumn<bool>("runs");
        for (const auto& t : zepu::reports::templateLayouts) {
            const QString name = QString::fromLatin1(t.name);
            QTest::newRow(qPrintable(name + ", the build's mark")) << name << Mark::Current << true;
            QTest::newRow(qPrintable(name + ", an earlier mark")) << name << Mark::Earlier << false;
            QTest::newRow(qPrintable(name + ", no mark")) << name << Mark::None << false;
        }
    }
    void runRefusesATemplateOfAnotherLayout() {
        QFETCH(QString, name);
        QFETCH(Mark, mark);
        QFETCH(bool, runs);
        EngineFixture fx(bookVoucher(1, 1, 20240410, 1, 1), name);
        const QString path = fx.root.root() + QStringLiteral("/@ZEPU/@XLS/%1.xlsx").arg(name);
        writeTemplate(name, mark, path);
        if (QTest::currentTestFailed()) return;
        if (runs) {
            QCOMPARE(runReportOf(name, fx), RunOutcome::Done);
            QVERIFY(QFile::exists(fx.path()));
            return;
        }
        try {
            runReportOf(name, fx);
            QFAIL("the run took the template");
        } catch (const zepu::AppError& e) {
            QVERIFY2(e.text().startsWith(QStringLiteral("テンプレートファイル %1 は").arg(path)),
                     qPrintable(e.text()));
            QVERIFY2(e.text().contains(QStringLiteral("scripts/run")), qPrintable(e.text()));
            QVERIFY2(e.messages().isEmpty(), qPrintable(e.messages().join('\n')));
        }
        QVERIFY(fx.prompter.saveRequests.isEmpty());
        QVERIFY2(fx.prompter.shown.isEmpty(), qPrintable(fx.prompter.texts().join('\n')));
        QCOMPARE(entries(fx.out.path()), QStringList());
    }

    // A root whose templates are partly the build's, partly earlier ones and partly missing: the
    // earlier ones are replaced and kept under another name, the missing one is added, the build's
    // stay as they are (their bytes differ from the built files), and a second run changes nothing.
    void scriptBringsARootsTemplatesUpToDate() {
        QTemporaryDir root;
        const QString xls = root.filePath(QStringLiteral("@XLS"));
        QVERIFY(QDir().mkpath(xls));
        const QMap<QString, Mark> before{{"AP1010XL", Mark::None},
                                         {"AP2010XL", Mark::Current},
                                         {"AP4010XL", Mark::Current},
                                         {"AP5010XL", Mark::Current},
                                         {"AP6010XL", Mark::Earlier}}; // AP3010XL is missing
        QMap<QString, QByteArray> bytes;
        for (auto it = before.begin(); it != before.end(); ++it) {
            writeTemplate(it.key(), it.value(), xls + '/' + it.key() + ".xlsx");
            if (QTest::currentTestFailed()) return;
            bytes[it.key()] = bytesOf(xls + '/' + it.key() + ".xlsx");
        }
        const auto install = [&] {
            QProcess run;
            run.setProcessChannelMode(QProcess::MergedChannels);
            run.start(QStringLiteral("bash"), {QStringLiteral(ZEPU_SOURCE_DIR "/scripts/install-templates"),
                                               QStringLiteral(ZEPU_TEMPLATE_DIR), xls});
            if (!run.waitForFinished() || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
                return QStringLiteral("failed: ") + QString::fromUtf8(run.readAll());
            return QString::fromUtf8(run.readAll());
        };

        const QString output = install();
        const QStringList after = entries(xls);
        const auto oldName = [&](const QString& name) {
            const QStringList found =
                after.filter(QRegularExpression("^" + name + "\\.\\d{14}\\.old\\.xlsx$"));
            return found.size() == 1 ? found[0] : QString();
        };
        const QString old1010 = oldName("AP1010XL"), old6010 = oldName("AP6010XL");
        QVERIFY2(!old1010.isEmpty() && !old6010.isEmpty(), qPrintable(after.join(' ')));
        QCOMPARE(after, (QStringList{old1010, "AP1010XL.xlsx", "AP2010XL.xlsx", "AP3010XL.xlsx",
                                     "AP4010XL.xlsx", "AP5010XL.xlsx", old6010, "AP6010XL.xlsx"}));
        for (const QString name : {"AP1010XL", "AP3010XL", "AP6010XL"})
            QVERIFY2(bytesOf(xls + '/' + name + ".xlsx") == bytesOf(builtTemplate(name)), qPrintable(name));
        for (const QString name : {"AP2010XL", "AP4010XL", "AP5010XL"})
            QVERIFY2(bytesOf(xls + '/' + name + ".xlsx") == bytes[name], qPrintable(name));
        QVERIFY(bytesOf(xls + '/' + old1010) == bytes["AP1010XL"]);
        QVERIFY(bytesOf(xls + '/' + old6010) == bytes["AP6010XL"]);
        QCOMPARE(output.split('\n', Qt::SkipEmptyParts),
                 (QStringList{"テンプレートを最新の形式のものに置き換えました: " + xls +
                                  "/AP1010XL.xlsx（元のファイル: " + xls + '/' + old1010 + "）",
                              "テンプレートを追加しました: " + xls + "/AP3010XL.xlsx",
                              "テンプレートを最新の形式のものに置き換えました: " + xls +
                                  "/AP6010XL.xlsx（元のファイル: " + xls + '/' + old6010 + "）"}));

        QCOMPARE(install(), QString());
        QCOMPARE(entries(xls), after);
    }
};

ZEPU_TEST_CLASS(TemplateLayoutTest)
#include "TemplateLayoutTest.moc"
