#pragma once

#include <QString>

class QSqlError;

namespace zepu::data {

// The text a failed statement shows in the final error box. Where the cause is one the user can act
// on it says so in Japanese: the file stayed busy past the busy timeout, or a key another program
// saved first. Any other error keeps the database's own text. A busy file has two causes, told apart
// by the lock this program held: without the write lock, another program held the file to write to
// it (or to commit); with it (`holdingWriteLock`: inside a transaction that writes the file, its
// commit included) only another program's reading can keep a save out, such as a long report.
// An error of a file replaced or removed under the connection (see fileGoneUnder) says so and that
// the program must be started again; `databasePath` is the connection's file, when known.
QString databaseErrorText(const QSqlError& error, bool holdingWriteLock = false,
                          const QString& databasePath = {});

// Whether `error` comes from a file that is no longer the one the connection opened at
// `databasePath`: a restore renamed a backup over it, or it was deleted. An open connection keeps
// reading the file it opened, but SQLite refuses every write to it (SQLITE_READONLY_DBMOVED); a
// read-only, I/O or open error while nothing is at the path means the same.
bool fileGoneUnder(const QSqlError& error, const QString& databasePath);
QString fileGoneText();

// A new record whose key another program stored first.
QString keyTakenText();
// A change or a delete of a record that another program changed or deleted since it was shown.
QString changedSinceShownText();

} // namespace zepu::data
