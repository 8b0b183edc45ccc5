#pragma once

#include <QString>

class QSqlError;

namespace zepu::data {

// The text a failed statement shows in the final error box. Where the cause is one the user can act
// on it says so in Japanese: the file stayed locked by another program writing to it past the busy
// timeout, or a key another program saved first. Any other error keeps the database's own text.
QString databaseErrorText(const QSqlError& error);

// A new record whose key another program stored first.
QString keyTakenText();
// A change or a delete of a record that another program changed or deleted since it was shown.
QString changedSinceShownText();

} // namespace zepu::data
