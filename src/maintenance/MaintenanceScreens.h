#pragma once

class QWidget;

namespace zepu::maintenance {

class BatchScreen;

// AE1010FRM: clears the working data, optionally after a whole-system backup.
BatchScreen* openDataInitialisationScreen(QWidget* owner);
// AS1010FRM: the database backup, deleting or keeping the earlier backups.
BatchScreen* openDatabaseBackupScreen(QWidget* owner);
// ASA010FRM: the whole-system backup.
BatchScreen* openSystemBackupScreen(QWidget* owner);

} // namespace zepu::maintenance
