#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zepu::maintenance {

// The two backups of the install root, each made by its batch file (here the script beside it).
enum class BackupKind {
    Database,    // AS1010.BAT: the database into C:\@ZEPU\@OBJ\@DB_Backup\ZEPU_DB_<yyyymmddhhmmss>\ZEPU_DB
    WholeSystem, // ASA010.BAT: the folder C:\@ZEPU into C:\@ZEPU<yyyymmddhhmmss> beside it
};

struct BackupResult {
    bool succeeded = false; // the script ended with 0 and the copy it reports passed the check
    QString folder;         // the backup folder the script reported
    QStringList output;     // every line the script wrote
    QString failure;        // why it did not succeed
};

// Runs a backup script to its end and checks its copy. No widgets: the caller shows the progress.
class BackupRunner {
public:
    static QString batchFile(BackupKind kind);
    // The folder that holds the kind's backups, and the start of their names ("ZEPU_DB_", "@ZEPU").
    static QString backupParent(BackupKind kind);
    static QString backupPrefix(BackupKind kind);

    // Runs the kind's script with `arguments` through the shell, passing on each line it writes,
    // then checks the database copy in the folder it reports.
    static BackupResult run(BackupKind kind, const QStringList& arguments,
                            const std::function<void(const QString&)>& line = {});

    // A copy is sound when PRAGMA integrity_check answers "ok" and it holds every table of the open
    // database. Empty when sound, else what is wrong.
    static QString checkCopy(const QString& copyPath);
};

} // namespace zepu::maintenance
