#include "maintenance/MaintenanceScreens.h"

#include "data/DataModule.h"
#include "maintenance/BatchScreen.h"
#include "maintenance/DataInitialiser.h"
#include "platform/InstallPaths.h"
#include "screens/Look.h"

namespace zepu::maintenance {

using platform::InstallPaths;
using screens::Look::error;
namespace C = BatchColours;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// This machine's path of a Windows path in the restore hints, in the hint's brackets.
QString here(const char* windowsPath) { return InstallPaths::map(QString::fromUtf8(windowsPath)); }

// The texts and the batch file of one backup screen.
struct BackupTexts {
    BackupKind kind;
    const char* start;
    const char* end;
    const char* failed;
};

// Both backup screens: the start text, the script to its end, then the end text only for a sound copy.
void runBackupScreen(BatchScreen& screen, const BackupTexts& texts) {
    screen.status(u(texts.start));
    QStringList arguments;
    if (texts.kind == BackupKind::Database) arguments << (screen.choice() == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    const BackupResult result = screen.runBackup(texts.kind, arguments, u(texts.start));
    if (result.succeeded) {
        screen.status(u(texts.end));
        return;
    }
    screen.status(u(texts.failed), error);
    BatchScreen::showBackupFailure(u(texts.failed), result);
}

const QString kRestoreHeading = QStringLiteral("バックアップ戻しはマニュアル操作でお願いします");
// A backup restored under a running program would be overwritten by its next write.
const QString kCloseFirst = QStringLiteral("※戻す前に、このプログラムを終了してください。");

} // namespace

BatchScreen* openDataInitialisationScreen(QWidget* owner) {
    BatchDeclaration d{
        .formName = QStringLiteral("AE1010FRM"),
        .caption = QStringLiteral("データの初期化"),
        .heading = {u("データの初期化を行います"), C::red},
        .choice = BatchChoice{u("バックアップの作成"),
                              {u("バックアップ作成後データの初期化"), u("バックアップなしで  データの初期化")}},
        .lines = {{u("①会計単位マスター消去"), C::blue},
                  {u("②仕訳辞書マスター消去"), C::blue},
                  {u("③摘要辞書マスター消去"), C::blue},
                  {u("④科目残高ファイル消去"), C::blue},
                  {u("⑤会計データ消去"), C::blue},
                  {u("⑥コントロールファイル"), C::blue},
                  {u("・取引ＮＯは消去"), C::blue, 32},
                  {u("・処理年度は別途手入力必要"), C::blue, 32},
                  {u("・基本情報は別途手入力必要"), C::blue, 32},
                  {u("⑦ログ(履歴)ファイルの消去"), C::blue}},
        .confirmations = {{.caption = u("初期化の確認"), .text = u("データを初期化してもよいですか？")},
                          {.caption = u("初期化の再確認"), .text = u("本当に初期化してもよいですか？")}},
        .work = {},
    };
    d.work = [](BatchScreen& screen) { // srUPDMAIN
        screen.status(u("データの初期化を開始します"));
        if (screen.choice() == 0) {
            // Nothing is cleared unless the backup ended well and its copy is sound.
            const QString start = u("システム全体ののバックアップを開始します");
            const BackupResult backup = screen.runBackup(BackupKind::WholeSystem, {}, start);
            if (!backup.succeeded) {
                screen.status(u("データの初期化が中断しました"));
                BatchScreen::showBackupFailure(u("システム全体のバックアップに失敗しました"), backup);
                return;
            }
        }
        DataInitialiser::clearWorkingData(data::DataModule::instance(),
                                          [&screen](const QString& step) { screen.status(step, screens::Look::working); });
        screen.status(u("データの初期化が終了しました"));
    };
    return BatchScreen::open(std::move(d), owner);
}

BatchScreen* openDatabaseBackupScreen(QWidget* owner) {
    static const BackupTexts texts{BackupKind::Database, "データベースのバックアップを開始します",
                                   "データベースのバックアップを終了しました", "データベースのバックアップに失敗しました"};
    return BatchScreen::open(
        {
            .formName = QStringLiteral("AS1010FRM"),
            .caption = u("データベースバックアップ"),
            .heading = {u("データベースのバックアップをします"), C::blue},
            .choice = BatchChoice{u("バックアップの作成"), {u("今までのバックアップを全削除"), u("今までのバックアップをそのまま")}},
            .lines = {{kRestoreHeading, C::blue},
                      {kCloseFirst, C::red},
                      {u("①戻したいバックアップを選択してコピー"), C::green},
                      {u("　「") + here("C:\\@ZEPU\\@OBJ\\@DB_Backup\\ZEPU_DB_") + u("日付+時間」"), C::maroon},
                      {u("　のフォルダー内に「ZEPU_DB」をコピーしてください。"), C::maroon},
                      {u("②データベースのあるフォルダーへ貼り付けて置換"), C::green},
                      {u("　「") + here("C:\\@ZEPU") + u("」　フォルダーに貼り付けてください。"), C::maroon},
                      {u("　置換の確認がきますので置き換えてください。"), C::maroon}},
            .confirmations = {{.caption = u("バックアップの確認"), .text = u("データベースのバックアップをしてもよいですか？")}},
            .work = [](BatchScreen& screen) { runBackupScreen(screen, texts); },
        },
        owner);
}

BatchScreen* openSystemBackupScreen(QWidget* owner) {
    static const BackupTexts texts{BackupKind::WholeSystem, "システム全体ののバックアップを開始します",
                                   "システム全体ののバックアップを終了しました", "システム全体のバックアップに失敗しました"};
    return BatchScreen::open(
        {
            .formName = QStringLiteral("ASA010FRM"),
            .caption = u("システム全体バックアップ"),
            .heading = {u("システム全体のバックアップをします"), C::blue},
            .choice = std::nullopt,
            .lines = {{kRestoreHeading, C::blue},
                      {kCloseFirst, C::red},
                      {u("①:現在のシステムを削除"), C::green},
                      {u("　「") + here("C:\\@ZEPU") + u("」のフォルダーを削除してください。"), C::maroon},
                      {u("②戻したいバックアップのフォルダの名前を変更してください"), C::green},
                      {u("　「") + here("C:\\@ZEPU") + u("+日付+時間」のフォルダー名を"), C::maroon},
                      {u("　「") + here("C:\\@ZEPU") + u("」に変更してください。"), C::maroon}},
            .confirmations = {{.caption = u("バックアップの確認"), .text = u("システム全体ののバックアップをしてもよいですか？")}},
            .work = [](BatchScreen& screen) { runBackupScreen(screen, texts); },
        },
        owner);
}

} // namespace zepu::maintenance
