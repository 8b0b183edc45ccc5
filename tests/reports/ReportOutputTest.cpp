/*
 * Tests for saving a filled report through ReportOutput's save dialog. Each test fills a report
 * with the sample and queues the dialog's replies in a ScriptedPrompter. It then calls
 * saveWithDialog and checks the requests the dialog received and the files on disk. dialogFilter
 * turns the form-style filter, where labels and patterns are separated by '|', into the dialog's
 * ';;' style. The data-driven cases pin that conversion. They also pin how a name typed without an
 * extension gets one from the filter.
 */
#include "SampleReport.h"

#include "reports/ReportOutput.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using zepu::reports::OutputChoice;
using zepu::reports::ReportOutput;
using zepu::test::ScriptedPrompter;
using namespace zepu::test;

namespace {
// Form-style filter with two label and pattern pairs split by '|'. savedThroughTheDialog expects
// the dialog to receive only the labels joined by ';;', with the leading space kept.
const QString dialogFilter = QStringLiteral("EXCELファイル(*.xlsx)|*.xlsx| すべてのファイル(*.*)|*.*");
} // namespace

// The save dialog of a report's output, around the plain save of the workbook layer.
class ReportOutputTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    // The sample filled as the reports fill it, saved through the save dialog.
    void savedThroughTheDialog() {
        ScriptedPrompter prompter;
        // This is the only name the prompter returns, and it differs from the suggested name
        // passed below. A file under this name therefore shows that the dialog's answer was used.
        const QString saved = dir_.filePath(QStringLiteral("仕訳帳.xlsx"));
        prompter.fileNames << saved;
        ReportOutput output(OutputChoice::Workbook, {});
        fillSample(output.report(), 50);
        QVERIFY(output.saveWithDialog(QStringLiteral("仕訳帳(2024)20240401.xlsx"), dialogFilter));
        QCOMPARE(prompter.saveRequests.size(), 1);
        QCOMPARE(prompter.saveRequests[0].fileName, QStringLiteral("仕訳帳(2024)20240401.xlsx"));
        QCOMPARE(prompter.saveRequests[0].filter,
                 QStringLiteral("EXCELファイル(*.xlsx);; すべてのファイル(*.*)"));
        // Hidden is included so that a temporary or lock file left beside the workbook would also
        // show up. Exactly one entry must remain.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("仕訳帳.xlsx")});
    }

    void cancelledSaveWritesNothing() {
        ScriptedPrompter prompter; // no file name: the dialog is cancelled
        ReportOutput output(OutputChoice::Workbook, {});
        fillSample(output.report(), 3);
        // dir_ is shared by the slots, so an earlier slot's workbook may already be here.
        // Comparing against this snapshot rather than an empty list keeps the check independent of
        // slot order.
        const QStringList before =
            QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY(!output.saveWithDialog(QStringLiteral("仕訳帳.xlsx"), dialogFilter));
        QCOMPARE(prompter.saveRequests.size(), 1);
        QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // The suggested name is relative, so a cancelled save must not fall back to writing it
        // into the working directory.
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("仕訳帳.xlsx"))));
    }

    // Saving over an existing workbook asks first; No goes back to the dialog, Yes replaces it.
    void existingWorkbookIsReplacedOnlyAfterYes() {
        // A private folder keeps the pre-existing file apart from dir_.
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("既存.xlsx"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Three bytes only; the final size check of more than 3 tells the saved workbook from this
        // stub.
        old.write("old");
        old.close();
        ScriptedPrompter prompter;
        // The dialog is answered twice with the same target. No to the first overwrite question
        // sends the save back to the dialog, and Yes to the second allows it.
        prompter.fileNames << target << target;
        prompter.answers << zepu::platform::Answer::No << zepu::platform::Answer::Yes;
        ReportOutput output(OutputChoice::Workbook, {});
        fillSample(output.report(), 3);
        QVERIFY(output.saveWithDialog(QStringLiteral("仕訳帳.xlsx"), dialogFilter));
        QCOMPARE(prompter.saveRequests.size(), 2);
        QCOMPARE(prompter.saveRequests[1].fileName, target);
        // One overwrite question is shown per dialog round.
        QCOMPARE(prompter.shown.size(), 2);
        QVERIFY(prompter.shown[0].text.startsWith(QStringLiteral("既存.xlsx は既に存在します。")));
        QVERIFY(QFileInfo(target).size() > 3);
    }

    // A name typed without an extension gets the filter's, as the desktop's dialogs add it; the
    // overwrite question asks about the name written. "推移表.xlsx" is there already.
    void typedNameGetsTheFiltersExtension_data() {
        QTest::addColumn<QString>("typed"); // in the output folder
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("question"); // empty: none asked
        // The expected question applies only to rows whose written name is the pre-made 推移表.xlsx.
        const QString replace = QStringLiteral("推移表.xlsx は既に存在します。\n上書きしますか?");
        QTest::newRow("no extension") << "残高表" << dialogFilter << "残高表.xlsx"
                                      << "";
        QTest::newRow("no extension, the file there") << "推移表" << dialogFilter << "推移表.xlsx" << replace;
        QTest::newRow("with the extension") << "推移表.xlsx" << dialogFilter << "推移表.xlsx" << replace;
        QTest::newRow("another extension kept") << "推移表.xls" << dialogFilter << "推移表.xls"
                                                << "";
        // The dot belongs to the folder 版.1, so the file name itself has no extension and still
        // gets .xlsx.
        QTest::newRow("a dot in the folder only") << "版.1/推移表" << dialogFilter << "版.1/推移表.xlsx"
                                                  << "";
        // A form filter whose pattern lists two extensions, separated by ';', still yields .xlsx.
        QTest::newRow("patterns of the form's own") << "残高表"
                                                    << "ブック|*.xlsx;*.xls"
                                                    << "残高表.xlsx"
                                                    << "";
        // With only *.* there is no concrete extension to add, so the typed name is written as it
        // is.
        QTest::newRow("every file alone adds none") << "残高表"
                                                    << "すべてのファイル(*.*)"
                                                    << "残高表"
                                                    << "";
    }
    void typedNameGetsTheFiltersExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QString, question);
        QTemporaryDir dir;
        // Needed by the 'a dot in the folder only' row. It is made in every row because each row
        // gets a fresh folder.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("版.1")));
        QFile old(dir.filePath(QStringLiteral("推移表.xlsx")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        ScriptedPrompter prompter;
        prompter.fileNames << dir.filePath(typed);
        ReportOutput output(OutputChoice::Workbook, {});
        fillSample(output.report(), 3);
        QVERIFY(output.saveWithDialog(QStringLiteral("推移表(2026)20260401.xlsx"), filter));
        // texts() holds every message shown. Rows without a question expect none at all, so
        // nothing may be asked about the bare typed name either.
        QCOMPARE(prompter.texts(), question.isEmpty() ? QStringList() : QStringList{question});
        QVERIFY(QFileInfo(dir.filePath(written)).size() > 3);
        // When an extension was added, nothing may be written under the bare typed name.
        if (written != typed) QVERIFY(!QFileInfo::exists(dir.filePath(typed)));
    }

    void dialogFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("the books' filter") << "EXCELファイル(*.xlsx)|*.xlsx| すべてのファイル(*.*)|*.*"
                                           << "EXCELファイル(*.xlsx);; すべてのファイル(*.*)";
        // A label with no parentheses gets its patterns appended in parentheses, with ';' turned
        // into a space.
        QTest::newRow("patterns added") << "ブック|*.xlsx;*.xls"
                                        << "ブック (*.xlsx *.xls)";
        // A filter already in dialog form, with no '|', passes through unchanged.
        QTest::newRow("already the dialog's") << "Excel (*.xlsx)"
                                              << "Excel (*.xlsx)";
    }
    void dialogFilters() {
        QFETCH(QString, filter);
        QFETCH(QString, dialog);
        QCOMPARE(ReportOutput::dialogFilter(filter), dialog);
    }
};

ZEPU_TEST_CLASS(ReportOutputTest)
#include "ReportOutputTest.moc"
