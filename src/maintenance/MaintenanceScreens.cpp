/*
 * Declares the three maintenance batch screens, data initialisation and the two backups, and hands
 * each declaration to BatchScreen::open. Both backup screens share runBackupScreen. It shows the
 * start text and runs the kind's script behind the screen's progress window. It then leaves either
 * the end text, or the failure text together with an error box. The initialisation work runs
 * DataInitialiser::clearWorkingData under a running status; when the first radio item is chosen, a
 * whole-system backup is made inside the clear's transaction first. The restore hints on the
 * backup screens show paths mapped for this machine.
 */
#include "maintenance/MaintenanceScreens.h"

#include "data/DataModule.h"
#include "maintenance/BatchScreen.h"
#include "maintenance/DataInitialiser.h"
#include "platform/InstallPaths.h"
#include "screens/Look.h"

#include <functional>

namespace zepu::maintenance {

using platform::InstallPaths;
using screens::Look::error;
namespace Colour = BatchColours;

namespace {

// This machine's path of a Windows path in the restore hints, in the hint's brackets.
QString here(const char* windowsPath) {
    return InstallPaths::map(QString::fromUtf8(windowsPath));
}

// The texts and the batch file of one backup screen.
struct BackupTexts {
    BackupKind kind;
    QString start;
    QString end;
    QString failed;
};

// Both backup screens: the start text, the script to its end, then the end text only for a sound copy.
void runBackupScreen(BatchScreen& screen, const BackupTexts& texts) {
    screen.status(texts.start);
    QStringList arguments;
    // Item 0, deleting all earlier backups, passes 1 to the script and any other answer passes 2;
    // the whole-system script gets no argument.
    if (texts.kind == BackupKind::Database)
        arguments << (screen.choice() == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    // The start text serves as both the message line and the progress window's text.
    const BackupResult result = screen.runBackup(texts.kind, arguments, texts.start);
    if (result.succeeded) {
        screen.status(texts.end);
        return;
    }
    // A failure is shown twice: on the message line in the error colour, and in an error box with
    // the reason and the script's last lines.
    screen.status(texts.failed, error);
    BatchScreen::showBackupFailure(texts.failed, result);
}

// Shared by both backup screens as the first line of their restore hints.
const QString kRestoreHeading = QStringLiteral("バックアップ戻しはマニュアル操作でお願いします");
// Every running copy of the program keeps the file it opened: once a backup is restored over it, that
// copy's saves fail until it is started again.
const QString kCloseFirst = QStringLiteral("※戻す前に、起動しているこのプログラムをすべて終了してください。");

} // namespace

BatchScreen* openDataInitialisationScreen(QWidget* owner) {
    BatchDeclaration d{
        .formName = QStringLiteral("AE1010FRM"),
        .caption = QStringLiteral("データの初期化"),
        .heading = {QStringLiteral("データの初期化を行います"), Colour::red},
        .choice = BatchChoice{QStringLiteral("バックアップの作成"),
                              {QStringLiteral("バックアップ作成後データの初期化"),
                               QStringLiteral("バックアップなしで  データの初期化")}},
        .lines = {{QStringLiteral("①会計単位マスター消去"), Colour::blue},
                  {QStringLiteral("②仕訳辞書マスター消去"), Colour::blue},
                  {QStringLiteral("③摘要辞書マスター消去"), Colour::blue},
                  {QStringLiteral("④科目残高ファイル消去"), Colour::blue},
                  {QStringLiteral("⑤会計データ消去"), Colour::blue},
                  {QStringLiteral("⑥コントロールファイル"), Colour::blue},
                  {QStringLiteral("・取引ＮＯは消去"), Colour::blue, 32},
                  {QStringLiteral("・処理年度は別途手入力必要"), Colour::blue, 32},
                  {QStringLiteral("・基本情報は別途手入力必要"), Colour::blue, 32},
                  {QStringLiteral("⑦ログ(履歴)ファイルの消去"), Colour::blue}},
        .confirmations = {{.caption = QStringLiteral("初期化の確認"),
                           .text = QStringLiteral("データを初期化してもよいですか？")},
                          {.caption = QStringLiteral("初期化の再確認"),
                           .text = QStringLiteral("本当に初期化してもよいですか？")}},
        .work = {},
    };
    d.work = [](BatchScreen& screen) { // srUPDMAIN
        // A run that fails is rolled back; the line then says so in place of the step it was on.
        screen.runUnderStatus(
            QStringLiteral("データの初期化を開始します"), QStringLiteral("データの初期化に失敗しました"),
            [&screen] {
                // The backup runs inside the clear's transaction, under the file's write lock: what
                // it copies is exactly what is then cleared. Nothing is cleared unless it ended well
                // and its copy is sound; its failure is shown once the lock is given up.
                BackupResult backup;
                // The result is captured by reference, so backup still holds the failure after
                // clearWorkingData returns and the transaction has ended.
                const auto backupFirst = [&screen, &backup] {
                    const QString start = QStringLiteral("システム全体ののバックアップを開始します");
                    backup = screen.runBackup(BackupKind::WholeSystem, {}, start);
                    return backup.succeeded;
                };
                // Only choice 0 passes backupFirst; otherwise an empty function is passed and the
                // backup is skipped. Each step's text is shown in the working colour through the
                // overload that repaints at once.
                const bool cleared = DataInitialiser::clearWorkingData(
                    data::DataModule::instance(),
                    [&screen](const QString& step) { screen.status(step, screens::Look::working); },
                    screen.choice() == 0 ? std::function<bool()>(backupFirst) : std::function<bool()>());
                // clearWorkingData answers false only when first answered false, so backup here
                // holds a failed backup's reason and output. A failing statement throws instead
                // and is left to runUnderStatus.
                if (!cleared) {
                    screen.status(QStringLiteral("データの初期化が中断しました"));
                    BatchScreen::showBackupFailure(QStringLiteral("システム全体のバックアップに失敗しました"),
                                                   backup);
                    return;
                }
                screen.status(QStringLiteral("データの初期化が終了しました"));
            });
    };
    return BatchScreen::open(std::move(d), owner);
}

BatchScreen* openDatabaseBackupScreen(QWidget* owner) {
    // Static, so the texts are built once, and the capture-less work lambda below can use them,
    // since a lambda may use a static local without capturing it.
    static const BackupTexts texts{BackupKind::Database,
                                   QStringLiteral("データベースのバックアップを開始します"),
                                   QStringLiteral("データベースのバックアップを終了しました"),
                                   QStringLiteral("データベースのバックアップに失敗しました")};
    // here maps each Windows path in the hints, so the folders to copy from and paste into are
    // named as they are on this machine.
    return BatchScreen::open(
        {
            .formName = QStringLiteral("AS1010FRM"),
            .caption = QStringLiteral("データベースバックアップ"),
            .heading = {QStringLiteral("データベースのバックアップをします"), Colour::blue},
            .choice = BatchChoice{QStringLiteral("バックアップの作成"),
                                  {QStringLiteral("今までのバックアップを全削除"),
                                   QStringLiteral("今までのバックアップをそのまま")}},
            .lines = {{kRestoreHeading, Colour::blue},
                      {kCloseFirst, Colour::red},
                      {QStringLiteral("①戻したいバックアップを選択してコピー"), Colour::green},
                      {QStringLiteral("　「") + here("C:\\@ZEPU\\@OBJ\\@DB_Backup\\ZEPU_DB_") +
                           QStringLiteral("日付+時間」"),
                       Colour::maroon},
                      {QStringLiteral("　のフォルダー内に「ZEPU_DB」をコピーしてください。"), Colour::maroon},
                      {QStringLiteral("②データベースのあるフォルダーへ貼り付けて置換"), Colour::green},
                      {QStringLiteral("　「") + here("C:\\@ZEPU") +
                           QStringLiteral("」　フォルダーに貼り付けてください。"),
                       Colour::maroon},
                      {QStringLiteral("　置換の確認がきますので置き換えてください。"), Colour::maroon}},
            .confirmations = {{.caption = QStringLiteral("バックアップの確認"),
                               .text = QStringLiteral("データベースのバックアップをしてもよいですか？")}},
            .work = [](BatchScreen& screen) { runBackupScreen(screen, texts); },
        },
        owner);
}

BatchScreen* openSystemBackupScreen(QWidget* owner) {
    // Same shape as the database screen, but with std::nullopt for the choice: the screen has no
    // radio group, choice() answers -1, and runBackupScreen passes the script no argument.
    static const BackupTexts texts{BackupKind::WholeSystem,
                                   QStringLiteral("システム全体ののバックアップを開始します"),
                                   QStringLiteral("システム全体ののバックアップを終了しました"),
                                   QStringLiteral("システム全体のバックアップに失敗しました")};
    return BatchScreen::open(
        {
            .formName = QStringLiteral("ASA010FRM"),
            .caption = QStringLiteral("システム全体バックアップ"),
            .heading = {QStringLiteral("システム全体のバックアップをします"), Colour::blue},
            .choice = std::nullopt,
            .lines =
                {{kRestoreHeading, Colour::blue},
                 {kCloseFirst, Colour::red},
                 {QStringLiteral("①:現在のシステムを削除"), Colour::green},
                 {QStringLiteral("　「") + here("C:\\@ZEPU") +
                      QStringLiteral("」のフォルダーを削除してください。"),
                  Colour::maroon},
                 {QStringLiteral("②戻したいバックアップのフォルダの名前を変更してください"), Colour::green},
                 {QStringLiteral("　「") + here("C:\\@ZEPU") + QStringLiteral("+日付+時間」のフォルダー名を"),
                  Colour::maroon},
                 {QStringLiteral("　「") + here("C:\\@ZEPU") + QStringLiteral("」に変更してください。"),
                  Colour::maroon}},
            .confirmations = {{.caption = QStringLiteral("バックアップの確認"),
                               .text = QStringLiteral("システム全体ののバックアップをしてもよいですか？")}},
            .work = [](BatchScreen& screen) { runBackupScreen(screen, texts); },
        },
        owner);
}

} // namespace zepu::maintenance
