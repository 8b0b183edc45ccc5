#include "BookFixture.h"

#include "data/Settings.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"
#include "reports/JournalBook.h"
#include "reports/LedgerBook.h"
#include "reports/Statements.h"
#include "reports/TemplateLayouts.h"
#include "support/TestMain.h"
#include "workbook/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

using zepu::reports::OutputChoice;
using zepu::reports::RunOutcome;
using namespace zepu::test;

namespace {

enum class Mark { Current, Earlier, None, Broken };

QString builtTemplate(const QString& name) {
    return QStringLiteral(ZEPU_TEMPLATE_DIR "/%1.xlsx").arg(name);
}

// The built template `name` written at `path` with its layout mark as the build wrote it, with the
// number before it, without any (as the templates made before the mark are), or no workbook at all.
void writeTemplate(const QString& name, Mark mark, const QString& path) {
    QFile::remove(path);
    if (mark == Mark::Broken) { // no zip archive: a copy cut short, or another file under the name
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("PK\3\4 cut short") > 0);
        return;
    }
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

struct ScriptRun {
    int exitCode = -1;
    QString output; // the standard and the error output
};

// scripts/install-templates on the template folders `folders` (with `settings`, also on the folder the
// program's settings name), with `path` as PATH when given.
ScriptRun installTemplates(const QStringList& folders, bool settings = false, const QString& path = {}) {
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    if (!path.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), path);
        run.setProcessEnvironment(env);
    }
    QStringList arguments{QStringLiteral(ZEPU_SOURCE_DIR "/scripts/install-templates")};
    if (settings) arguments << QStringLiteral("--settings-of") << QStringLiteral(ZEPU_PROGRAM);
    run.start(QStringLiteral("/bin/bash"), arguments << QStringLiteral(ZEPU_TEMPLATE_DIR) << folders);
    if (!run.waitForFinished() || run.exitStatus() != QProcess::NormalExit) return {};
    return {run.exitCode(), QString::fromUtf8(run.readAll())};
}

// Fills `bin`, the PATH of a script run, with the tools scripts/install-templates runs, each the real
// one but `faked`: that one runs the shell lines `body`, with the real tools on its own PATH, or is
// missing when `body` is empty.
void scriptTools(const QString& bin, const QString& faked, const QString& body) {
    for (const char* name :
         {"sed", "tr", "mktemp", "rm", "basename", "dirname", "cp", "mv", "date", "sleep", "ziptool"}) {
        if (QString::fromLatin1(name) == faked) continue;
        QVERIFY(QFile::link(QStandardPaths::findExecutable(QString::fromLatin1(name)), bin + '/' + name));
    }
    if (body.isEmpty()) return;
    QFile fake(bin + '/' + faked);
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write(("#!/bin/sh\nPATH=/usr/bin:/bin\n" + body + "\n").toUtf8());
    fake.close();
    QVERIFY(fake.setPermissions(fake.permissions() | QFile::ExeOwner));
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> contents(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : entries(folder))
        files[name] = bytesOf(folder + '/' + name);
    return files;
}

// The old files a folder keeps of the template `name`.
QStringList oldFiles(const QString& folder, const QString& name) {
    return entries(folder).filter(QRegularExpression("^" + name + "\\.\\d{14}\\.old\\.xlsx$"));
}

// A template folder @XLS whose AP1010XL has no mark, AP2010XL the build's and AP6010XL an earlier
// one, and the PATH of a script run there with the tool `faked` as scriptTools makes it.
struct OutdatedFolder {
    QTemporaryDir root;
    const QString xls = root.filePath(QStringLiteral("@XLS"));
    const QString bin = root.filePath(QStringLiteral("bin"));
    QMap<QString, QByteArray> before; // its files as they were

    OutdatedFolder(const QString& faked, const QString& body) {
        QVERIFY(QDir().mkpath(xls) && QDir().mkpath(bin));
        writeTemplate("AP1010XL", Mark::None, xls + "/AP1010XL.xlsx");
        writeTemplate("AP2010XL", Mark::Current, xls + "/AP2010XL.xlsx");
        writeTemplate("AP6010XL", Mark::Earlier, xls + "/AP6010XL.xlsx");
        scriptTools(bin, faked, body);
        before = contents(xls);
    }
};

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

    // A root whose templates are partly the build's, partly earlier ones, one no workbook at all and
    // one missing: the earlier and unreadable ones are replaced and kept under another name, the
    // missing one is added, the build's stay as they are (their bytes differ from the built files),
    // and a second run changes nothing.
    void scriptBringsARootsTemplatesUpToDate() {
        QTemporaryDir root;
        const QString xls = root.filePath(QStringLiteral("@XLS"));
        QVERIFY(QDir().mkpath(xls));
        const QMap<QString, Mark> before{{"AP1010XL", Mark::None},
                                         {"AP2010XL", Mark::Current},
                                         {"AP4010XL", Mark::Broken},
                                         {"AP5010XL", Mark::Current},
                                         {"AP6010XL", Mark::Earlier}}; // AP3010XL is missing
        QMap<QString, QByteArray> bytes;
        for (auto it = before.begin(); it != before.end(); ++it) {
            writeTemplate(it.key(), it.value(), xls + '/' + it.key() + ".xlsx");
            if (QTest::currentTestFailed()) return;
            bytes[it.key()] = bytesOf(xls + '/' + it.key() + ".xlsx");
        }

        const ScriptRun first = installTemplates({xls});
        QCOMPARE(first.exitCode, 0);
        const QStringList after = entries(xls);
        const auto oldName = [&](const QString& name) {
            const QStringList found = oldFiles(xls, name);
            return found.size() == 1 ? found[0] : QString();
        };
        const QString old1010 = oldName("AP1010XL"), old4010 = oldName("AP4010XL"),
                      old6010 = oldName("AP6010XL");
        QVERIFY2(!old1010.isEmpty() && !old4010.isEmpty() && !old6010.isEmpty(), qPrintable(after.join(' ')));
        QCOMPARE(after, (QStringList{old1010, "AP1010XL.xlsx", "AP2010XL.xlsx", "AP3010XL.xlsx", old4010,
                                     "AP4010XL.xlsx", "AP5010XL.xlsx", old6010, "AP6010XL.xlsx"}));
        for (const QString name : {"AP1010XL", "AP3010XL", "AP4010XL", "AP6010XL"})
            QVERIFY2(bytesOf(xls + '/' + name + ".xlsx") == bytesOf(builtTemplate(name)), qPrintable(name));
        for (const QString name : {"AP2010XL", "AP5010XL"})
            QVERIFY2(bytesOf(xls + '/' + name + ".xlsx") == bytes[name], qPrintable(name));
        QVERIFY(bytesOf(xls + '/' + old1010) == bytes["AP1010XL"]);
        QVERIFY(bytesOf(xls + '/' + old4010) == bytes["AP4010XL"]);
        QVERIFY(bytesOf(xls + '/' + old6010) == bytes["AP6010XL"]);
        QCOMPARE(first.output.split('\n', Qt::SkipEmptyParts),
                 (QStringList{"テンプレートを最新の形式のものに置き換えました: " + xls +
                                  "/AP1010XL.xlsx（元のファイル: " + xls + '/' + old1010 + "）",
                              "テンプレートを追加しました: " + xls + "/AP3010XL.xlsx",
                              "ブックとして読めないテンプレートを最新のものに置き換えました: " + xls +
                                  "/AP4010XL.xlsx（元のファイル: " + xls + '/' + old4010 + "）",
                              "テンプレートを最新の形式のものに置き換えました: " + xls +
                                  "/AP6010XL.xlsx（元のファイル: " + xls + '/' + old6010 + "）"}));

        const ScriptRun second = installTemplates({xls});
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.output, QString());
        QCOMPARE(entries(xls), after);
    }

    // A mark that cannot be read is no mark: when ziptool is missing, fails, or answers nothing the
    // script can read, for the built templates or for the installed ones, the script stops with an
    // error before it changes anything (an earlier template would otherwise stand as the build's).
    void scriptStopsWhenItCannotReadTheMarks_data() {
        QTest::addColumn<QString>("tool"); // the ziptool on the PATH; empty: none
        QTest::addColumn<QString>("said");
        const QString built = QStringLiteral(ZEPU_TEMPLATE_DIR);
        QTest::newRow("missing") << QString() << "ziptool がないため";
        QTest::newRow("failing") << "echo 'ziptool: error while loading shared libraries' >&2; exit 127"
                                 << "ビルドしたテンプレート " + built +
                                        "/AP1010XL.xlsx の形式を読めません"
                                        "（ziptool の終了コード 127: ziptool: error "
                                        "while loading shared libraries）";
        QTest::newRow("answering nothing")
            << "exit 0"
            << "ビルドしたテンプレート " + built + "/AP1010XL.xlsx の形式を読めません";
        QTest::newRow("failing on the installed files only")
            << "case $2 in " + built + "/*) exec ziptool \"$@\" ;; esac; echo 'out of memory' >&2; exit 1"
            << "/AP1010XL.xlsx の形式を読めません（ziptool の終了コード 1: out of memory）";
    }
    void scriptStopsWhenItCannotReadTheMarks() {
        QFETCH(QString, tool);
        QFETCH(QString, said);
        const OutdatedFolder folder("ziptool", tool);
        if (QTest::currentTestFailed()) return;

        const ScriptRun run = installTemplates({folder.xls}, false, folder.bin);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(said), qPrintable(run.output));
        QVERIFY2(run.output.endsWith("テンプレートは何も変更していません。\n"), qPrintable(run.output));
        QCOMPARE(contents(folder.xls), folder.before);
    }

    // A folder the script would change but may not write stops it before its first change; a change
    // that fails all the same (a full disk) stops it there. Either way the error output names the
    // folder or the template and why, and says what was changed: nothing, or the changes before the
    // failing one, whose template stays as it was.
    void scriptSaysWhatItCouldNotChange_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("changes");  // templates changed before the script stopped
        QTest::addColumn<QString>("said"); // the end of the output; %1 is the folder
        QTest::newRow("read-only folder")
            << "read-only" << 0
            << "テンプレートのフォルダ %1 は書き込みできないため、テンプレートを最新のものにできません。\n"
               "テンプレートは何も変更していません。\n";
        QTest::newRow("missing folder after one to change")
            << "missing" << 0
            << "テンプレートのフォルダ %1/none は存在しないため、テンプレートを最新のものにできません。\n"
               "テンプレートは何も変更していません。\n";
        QTest::newRow("full disk at the first change")
            << "AP1010XL" << 0
            << "テンプレート %1/AP1010XL.xlsx を最新のものにできません（cp: No space left on device）。\n"
               "テンプレートは何も変更していません。\n";
        QTest::newRow("full disk at the last change")
            << "AP6010XL" << 4
            << "テンプレート %1/AP6010XL.xlsx を最新のものにできません（cp: No space left on device）。\n"
               "このテンプレートは元のままです。\n"
               "それまでの 4 個のテンプレートは、上に示したとおり変更しました。\n";
    }
    void scriptSaysWhatItCouldNotChange() {
        QFETCH(QString, fault);
        QFETCH(int, changes);
        QFETCH(QString, said);
        if (fault == "read-only" && geteuid() == 0) QSKIP("the super-user writes into any folder");
        // On a full disk the copy of the template `fault` fails; every other copy is made.
        const OutdatedFolder folder("cp", fault.startsWith("AP")
                                              ? "case $2 in */." + fault +
                                                    ".xlsx.new.*) echo 'cp: No space left on device' >&2; "
                                                    "exit 1 ;; esac; exec cp \"$@\""
                                              : "exec cp \"$@\"");
        if (QTest::currentTestFailed()) return;
        const QString& xls = folder.xls;
        const QMap<QString, QByteArray>& before = folder.before;
        QStringList folders{xls};
        if (fault == "missing") folders << xls + "/none";
        if (fault == "read-only") QVERIFY(QFile::setPermissions(xls, QFile::ReadOwner | QFile::ExeOwner));

        const ScriptRun run = installTemplates(folders, false, folder.bin);
        QFile::setPermissions(xls, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.endsWith(said.arg(xls)), qPrintable(run.output));
        QCOMPARE(run.output.count(
                     QRegularExpression("^テンプレートを(追加しました|最新の形式のものに置き換えました): ",
                                        QRegularExpression::MultilineOption)),
                 changes);
        if (changes == 0) {
            QCOMPARE(contents(xls), before);
            return;
        }
        // The templates before the failing one are the build's, the failing one is as it was, and no
        // half-written copy is left.
        for (const QString name : {"AP1010XL", "AP3010XL", "AP4010XL", "AP5010XL"})
            QVERIFY2(bytesOf(xls + '/' + name + ".xlsx") == bytesOf(builtTemplate(name)), qPrintable(name));
        QCOMPARE(bytesOf(xls + "/AP6010XL.xlsx"), before["AP6010XL.xlsx"]);
        QCOMPARE(oldFiles(xls, "AP6010XL"), QStringList());
        QCOMPARE(entries(xls).filter(QRegularExpression("^\\.")), QStringList());
    }

    // A root whose settings name another template folder than @XLS: scripts/run brings that folder's
    // templates up to date too, where it may change the folder (there, inside the install root,
    // writable); elsewhere it says why not, and a report run on an outdated or missing template
    // there names the built template to copy. The program reads the settings file for the script,
    // so both take the folder from it alike (code page 932, backslashes, C:\ under the root).
    void settingsFolderIsBroughtUpToDate_data() {
        // The LIBXLS value ("<outside>": a folder outside the root) and the folder it names.
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("folder");  // under the root; empty for the one outside
        QTest::addColumn<QString>("state");   // there, missing, read-only or a link to @XLS
        QTest::addColumn<QString>("refusal"); // why scripts/run leaves it; empty when it changes it
        QTest::newRow("another folder") << QByteArray("C:\\Templates\\XLS") << "Templates/XLS"
                                        << "there" << QString();
        QTest::newRow("a code page 932 name")
            << zepu::platform::TextCodec::encode(QStringLiteral("c:\\帳票\\テンプレート"))
            << "帳票/テンプレート"
            << "there" << QString();
        QTest::newRow("@XLS through a link") << QByteArray("C:\\XLS") << "XLS"
                                             << "a link to @XLS" << QString();
        QTest::newRow("missing folder") << QByteArray("C:\\Templates\\XLS") << "Templates/XLS"
                                        << "missing"
                                        << "存在しない";
        QTest::newRow("read-only folder") << QByteArray("C:\\Templates\\XLS") << "Templates/XLS"
                                          << "read-only"
                                          << "書き込みできない";
        QTest::newRow("outside the root") << QByteArray("<outside>") << QString() << "there"
                                          << "インストール先 %1 の外にある";
    }
    void settingsFolderIsBroughtUpToDate() {
        QFETCH(QByteArray, setting);
        QFETCH(QString, folder);
        QFETCH(QString, state);
        QFETCH(QString, refusal);
        if (state == "read-only" && geteuid() == 0) QSKIP("the super-user writes into any folder");
        EngineFixture fx(bookVoucher(1, 1, 20240410, 1, 1), "AP6010XL");
        QTemporaryDir outside;
        if (setting == "<outside>") {
            folder = outside.path();
            setting = folder.toUtf8();
        } else {
            folder = fx.root.root() + '/' + folder;
        }
        refusal.replace("%1", fx.root.root());
        fx.root.writeSettings("[WSID]\r\nID=tulvo   \r\n[Connect]\r\nSECURTY=5\r\nLIBXLS=" + setting +
                              "\r\n");
        zepu::data::Settings::shared().read(zepu::data::SettingsSet::B);
        const QString xls = fx.root.root() + "/@ZEPU/@XLS", path = folder + "/AP6010XL.xlsx";
        if (state == "a link to @XLS") QVERIFY(QFile::link(xls, folder));
        if (state != "missing") {
            QVERIFY(QDir().mkpath(folder));
            writeTemplate("AP6010XL", Mark::Earlier, path);
            if (QTest::currentTestFailed()) return;
            if (state == "read-only")
                QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QMap<QString, QByteArray> before = contents(folder);

        // The run refuses the template and says what brings the build's in its place.
        const QString built = QStringLiteral(ZEPU_TEMPLATE_DIR "/AP6010XL.xlsx");
        try {
            runReportOf("AP6010XL", fx);
            QFAIL("the run took the template");
        } catch (const zepu::AppError& e) {
            const QString said =
                refusal.isEmpty()
                    ? "プログラムを scripts/run で起動すると、テンプレートのフォルダ " + folder +
                          " のテンプレートが最新のものになります（元のファイルは名前を変えて同じフォルダに残ります）。"
                          "最新のテンプレートは " +
                          built + " です。"
                    : "テンプレートのフォルダ " + folder + " は" + refusal +
                          "ため、scripts/run ではテンプレートが最新のものになりません。" +
                          (state == "missing"
                               ? "このフォルダを作成してから、最新のテンプレート " + built +
                                     " をそこにコピーして下さい。"
                               : "最新のテンプレート " + built + " をこのフォルダにコピーして下さい。");
            const QString file = state == "missing"
                                     ? "テンプレートファイル " + path + " がありません。\n"
                                     : "テンプレートファイル " + path +
                                           " は、このプログラムの帳票と形式が異なるため使用できません。\n"
                                           "最新のテンプレートに置き換えて下さい。";
            QCOMPARE(e.text(), file + said);
        }

        // scripts/run does what the refusal said.
        const ScriptRun run = installTemplates({xls}, true);
        QCOMPARE(run.exitCode, 0);
        if (refusal.isEmpty()) {
            const QStringList old = oldFiles(folder, "AP6010XL");
            QCOMPARE(old.size(), 1);
            QCOMPARE(bytesOf(folder + '/' + old[0]), before["AP6010XL.xlsx"]);
            QCOMPARE(bytesOf(path), bytesOf(built));
            QCOMPARE(run.output.count("AP6010XL.xlsx（元のファイル"), 1); // @XLS named twice is done once
            const QString replaced = state == "a link to @XLS" ? xls + "/AP6010XL.xlsx" : path;
            QVERIFY2(run.output.contains("テンプレートを最新の形式のものに置き換えました: " + replaced),
                     qPrintable(run.output));
            QCOMPARE(runReportOf("AP6010XL", fx), RunOutcome::Done);
        } else {
            QCOMPARE(contents(folder), before);
            QVERIFY2(run.output.contains("設定ファイル（[Connect] LIBXLS）のテンプレートのフォルダ " +
                                         folder + " は" + refusal +
                                         "ため、テンプレートを最新のものにしていません。" +
                                         (state == "missing" ? "このフォルダを作成してから、" : "") +
                                         "必要なテンプレートを " ZEPU_TEMPLATE_DIR " からコピーして下さい。"),
                     qPrintable(run.output));
        }
        if (state == "read-only")
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

ZEPU_TEST_CLASS(TemplateLayoutTest)
#include "TemplateLayoutTest.moc"
