/*
 * Holds a query result as a column-wise table model for the grids. read copies a query into typed
 * vectors, one per field. take installs a copy once every declared column's field exists, and
 * data, compare and find answer from it. loadStatementInStages shows the first rows at once and
 * starts a BackgroundCopy that runs the whole statement again on its own connection. complete
 * waits for that copy, or is reached through arrived when the copy's queued notice comes in; a
 * generation number discards notices from copies that were replaced since.
 */
#include "screens/GridSnapshot.h"

#include "data/DataModule.h"
#include "data/Money.h"
#include "platform/AppError.h"
#include "platform/Prompter.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <thread>

namespace zepu::screens {

namespace {
// Kind and column together form the key, so columns that share both share one query and table.
QString nameKey(int kind, const QString& column) {
    return QString::number(kind) + QLatin1Char('/') + column;
}
} // namespace

void GridNames::load(const GridColumns& columns) {
    static const QRegularExpression nameColumn(QStringLiteral("^AIJ[0-9]{2}$"));
    names_.clear();
    for (const GridColumn& c : columns) {
        if (c.display != GridDisplay::Name) continue;
        const QString key = nameKey(c.nameKind, c.nameColumn);
        if (names_.contains(key)) continue;
        // The column name is joined into the statement text, so only AIJ plus two digits is
        // accepted; anything else throws before a query runs.
        if (!nameColumn.match(c.nameColumn).hasMatch())
            throw AppError(QStringLiteral("名称の列 %1 がありません。").arg(c.nameColumn));
        QSqlQuery q = data::DataModule::instance().execForward(
            QStringLiteral("SELECT AICOD, ") + c.nameColumn + QStringLiteral(" FROM ANAMA WHERE AIKBN = ?"),
            {c.nameKind});
        QHash<qint64, QString> codes;
        while (q.next())
            codes.insert(q.value(0).toLongLong(), q.value(1).toString());
        names_.insert(key, codes);
    }
}

QString GridNames::name(int kind, const QString& column, qint64 code) const {
    return names_.value(nameKey(kind, column)).value(code);
}

// Rows read from a query: the fields with their values, the first index of each field name, and the
// error text when the read failed.
struct GridSnapshot::Copy {
    std::vector<Field> fields;
    QHash<QString, int> index;
    int rows = 0;
    QString error;
};

// The second stage of a staged load: the whole result read on a connection of the thread's own. The
// owner is told through its event loop when the rows are in; it waits for them itself where it
// needs them at once.
class GridSnapshot::BackgroundCopy {
public:
    BackgroundCopy(GridSnapshot* owner, int generation, const QString& databasePath, const BoundSql& sql)
        : thread_(
              [this, owner, generation, databasePath, sql] { run(owner, generation, databasePath, sql); }) {}
    // Setting cancelled_ first makes read stop before its next row and run skip the notice, so the
    // join waits only for the step in progress.
    ~BackgroundCopy() {
        cancelled_ = true;
        if (thread_.joinable()) thread_.join();
    }
    BackgroundCopy(const BackgroundCopy&) = delete;
    BackgroundCopy& operator=(const BackgroundCopy&) = delete;

    // Joining first makes copy_ complete before it is moved out; a copy can be taken only once.
    Copy wait() {
        if (thread_.joinable()) thread_.join();
        return std::move(copy_);
    }

private:
    void run(GridSnapshot* owner, int generation, const QString& databasePath, const BoundSql& sql) {
        try {
            const data::ReadConnection connection(databasePath);
            QSqlQuery query = connection.execForward(sql.text, sql.values);
            copy_ = GridSnapshot::read(query, -1, &cancelled_);
        } catch (const AppError& e) {
            copy_.error = e.text();
        } catch (const std::exception& e) {
            copy_.error = QString::fromLocal8Bit(e.what());
        }
        // A cancelled copy sends nothing, so the owner gets no notice for a copy it has already
        // dropped.
        if (cancelled_) return;
        // A copy the owner has given up is destroyed, and so joined, before the owner is.
        QMetaObject::invokeMethod(
            owner, [owner, generation] { owner->arrived(generation); }, Qt::QueuedConnection);
    }

    std::atomic<bool> cancelled_{false};
    Copy copy_;
    std::thread thread_; // last: it starts once the members above exist
};

GridSnapshot::GridSnapshot(QObject* parent) : QAbstractTableModel(parent) {}

GridSnapshot::~GridSnapshot() {
    stopBackground();
}

void GridSnapshot::setColumns(const GridColumns& columns) {
    beginResetModel();
    columns_ = columns;
    mapColumns();
    endResetModel();
}

void GridSnapshot::mapColumns() {
    // Maps each declared column to the index of its field in the current copy, or -1; it is
    // rebuilt whenever the columns or the fields change.
    columnFields_.clear();
    for (const GridColumn& c : columns_)
        columnFields_ << fieldIndex_.value(c.field, -1);
}

GridSnapshot::Copy GridSnapshot::read(QSqlQuery& query, int limit, const std::atomic<bool>* cancelled) {
    const QSqlRecord record = query.record();
    Copy copy;
    copy.fields.resize(static_cast<size_t>(record.count()));
    for (int i = 0; i < record.count(); ++i) {
        Field& f = copy.fields[static_cast<size_t>(i)];
        f.name = record.fieldName(i);
        // Integers and booleans are kept as qint64 and doubles as double; every other type is kept
        // as text.
        switch (record.field(i).metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            f.kind = Kind::Integer;
            break;
        case QMetaType::Double:
            f.kind = Kind::Real;
            break;
        default:
            f.kind = Kind::Text;
            break;
        }
        // With duplicate field names the index points to the first one.
        if (!copy.index.contains(f.name)) copy.index.insert(f.name, i);
    }
    // A negative limit reads to the end. The limit is tested before next(), so no row past it is
    // consumed; the cancel flag is tested once per row.
    while ((limit < 0 || copy.rows < limit) && !(cancelled && *cancelled) && query.next()) {
        for (size_t i = 0; i < copy.fields.size(); ++i) {
            Field& f = copy.fields[i];
            const QVariant v = query.value(static_cast<int>(i));
            switch (f.kind) {
            case Kind::Integer:
                // Nulls become 0, 0.0 or an empty string, so later a null cannot be told from
                // these values.
                f.integers.push_back(v.isNull() ? 0 : v.toLongLong());
                break;
            case Kind::Real:
                f.reals.push_back(v.isNull() ? 0.0 : v.toDouble());
                break;
            case Kind::Text:
                f.texts.push_back(v.isNull() ? QString() : v.toString());
                break;
            }
        }
        ++copy.rows;
    }
    return copy;
}

void GridSnapshot::take(Copy copy, const GridNames& names) {
    for (const GridColumn& c : columns_) {
        // Every declared column must find its field before anything changes; when one is missing
        // the model keeps its previous rows.
        if (!copy.index.contains(c.field))
            throw AppError(QStringLiteral("項目 %1 がありません。").arg(c.field));
    }
    beginResetModel();
    fields_ = std::move(copy.fields);
    fieldIndex_ = std::move(copy.index);
    names_ = names;
    rowCount_ = copy.rows;
    loaded_ = true;
    mapColumns();
    endResetModel();
}

void GridSnapshot::load(QSqlQuery& query, const GridNames& names) {
    // Stopping the background copy first keeps an earlier staged load from replacing these rows
    // later.
    stopBackground();
    take(read(query, -1), names);
}

void GridSnapshot::loadStatement(const BoundSql& sql, const GridNames& names) {
    // Kept prepared: a grid of work lines reads the same statement after every line.
    auto q = data::DataModule::instance().execKept(sql.text, sql.values);
    load(*q, names);
}

void GridSnapshot::loadStatementInStages(const BoundSql& sql, const GridNames& names, int firstRows) {
    stopBackground();
    const data::DataModule& dml = data::DataModule::instance();
    bool more = false;
    {
        QSqlQuery q = dml.execForward(sql.text, sql.values);
        Copy first = read(q, firstRows);
        // More rows exist only when the first read filled its limit and the query still yields a
        // row: with firstRows 100 and exactly 100 result rows, next() fails and no background copy
        // starts. The background copy runs the statement again from the start, so the row that
        // next() stepped onto is not lost.
        more = first.rows == firstRows && q.next();
        take(std::move(first), names);
    } // the query ends here: an unfinished one would keep the file's read lock
    // Each staged load takes a new generation, so a queued notice from a copy it replaced no
    // longer matches.
    if (more) background_ = std::make_unique<BackgroundCopy>(this, ++generation_, dml.databasePath(), sql);
}

void GridSnapshot::complete() {
    if (!background_) return;
    Copy copy = background_->wait();
    // Resetting background_ before any throw means a failed copy is not waited for again, and a
    // later arrived call returns at once.
    background_.reset();
    if (!copy.error.isEmpty()) throw AppError(copy.error);
    // When the full result has at least as many rows and the same number of fields, the rows on
    // show count as its first rows and only the new ones are inserted, which keeps the grid's
    // position. Otherwise the whole model is reset with the new copy. In the append case the field
    // index and the names stay as they were.
    if (copy.rows >= rowCount_ && copy.fields.size() == fields_.size()) {
        // The first rows are those shown already: the rest is appended below them.
        if (copy.rows > rowCount_) beginInsertRows({}, rowCount_, copy.rows - 1);
        const bool inserted = copy.rows > rowCount_;
        fields_ = std::move(copy.fields);
        rowCount_ = copy.rows;
        if (inserted) endInsertRows();
    } else {
        take(std::move(copy), names_);
    }
    emit completed();
}

void GridSnapshot::arrived(int generation) {
    // A notice from an older generation, or one that comes after complete has already taken the
    // copy, is ignored.
    if (generation != generation_ || !background_) return;
    try {
        complete();
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
}

void GridSnapshot::stopBackground() {
    background_.reset();
}

// The background copy goes first, so no late notice can add rows to the emptied model; the
// declared columns stay and map to -1.
void GridSnapshot::clear() {
    stopBackground();
    beginResetModel();
    fields_.clear();
    fieldIndex_.clear();
    rowCount_ = 0;
    loaded_ = false;
    mapColumns();
    endResetModel();
}

int GridSnapshot::fieldIndex(const QString& name) const {
    return fieldIndex_.value(name, -1);
}

QVariant GridSnapshot::value(int row, int field) const {
    // A row or field out of range gives an invalid QVariant.
    if (field < 0 || field >= static_cast<int>(fields_.size()) || row < 0 || row >= rowCount_) return {};
    const Field& f = fields_[static_cast<size_t>(field)];
    const auto r = static_cast<size_t>(row);
    switch (f.kind) {
    case Kind::Integer:
        return f.integers[r];
    case Kind::Real:
        return f.reals[r];
    case Kind::Text:
        return f.texts[r];
    }
    return {};
}

QVariant GridSnapshot::value(int row, const QString& field) const {
    return value(row, fieldIndex(field));
}
qint64 GridSnapshot::integer(int row, const QString& field) const {
    return value(row, field).toLongLong();
}
QString GridSnapshot::text(int row, const QString& field) const {
    return value(row, field).toString();
}

QString GridSnapshot::dateText(qint64 v) {
    if (v == 0) return {};
    const QString digits = QString::number(v);
    // The first four digits come first, then two pairs, so 12345678 gives "1234.56.78"; 0 gives
    // empty text.
    return digits.rightJustified(4, QLatin1Char(' ')).left(4) + QLatin1Char('.') + digits.mid(4, 2) +
           QLatin1Char('.') + digits.mid(6, 2);
}

QString GridSnapshot::timeText(qint64 v) {
    if (v == 0) return {};
    // Padding to six digits puts the leading zeros back, so 5 gives "00:00:05"; 0 gives empty
    // text.
    const QString t = (QStringLiteral("000000") + QString::number(v)).right(6);
    return t.left(2) + QLatin1Char(':') + t.mid(2, 2) + QLatin1Char(':') + t.mid(4, 2);
}

QString GridSnapshot::amountText(qint64 v) {
    return data::Money(v).format();
}

QString GridSnapshot::displayText(int row, int column) const {
    const int field = fieldOfColumn(column);
    // A column with no mapped field shows nothing. The row is not range-checked here; data checks
    // it before calling.
    if (field < 0) return {};
    const Field& f = fields_[static_cast<size_t>(field)];
    const auto r = static_cast<size_t>(row);
    if (f.kind == Kind::Text) return f.texts[r];
    if (f.kind == Kind::Real) {
        const double d = f.reals[r];
        // Reals show up to 15 significant digits, whatever the column's display kind.
        return QString::number(d, 'g', 15);
    }
    const qint64 v = f.integers[r];
    const GridColumn& c = columns_.at(column);
    switch (c.display) {
    case GridDisplay::Stored:
    case GridDisplay::StoredCentred:
        return QString::number(v);
    case GridDisplay::Code:
        return v == 0 ? QString() : QString::number(v);
    case GridDisplay::Amount:
        return amountText(v);
    case GridDisplay::Date:
        return dateText(v);
    case GridDisplay::Time:
        return timeText(v);
    case GridDisplay::Name:
        return names_.name(c.nameKind, c.nameColumn, v);
    }
    return {};
}

// Numbers compare by value as -1, 0 or 1; texts use QString::compare, whose sign is what matters.
// The indices are not range-checked.
int GridSnapshot::compare(int a, int b, int field) const {
    const Field& f = fields_[static_cast<size_t>(field)];
    const auto ra = static_cast<size_t>(a);
    const auto rb = static_cast<size_t>(b);
    switch (f.kind) {
    case Kind::Integer:
        return f.integers[ra] < f.integers[rb] ? -1 : (f.integers[ra] > f.integers[rb] ? 1 : 0);
    case Kind::Real:
        return f.reals[ra] < f.reals[rb] ? -1 : (f.reals[ra] > f.reals[rb] ? 1 : 0);
    case Kind::Text:
        return f.texts[ra].compare(f.texts[rb]);
    }
    return 0;
}

// Gives the first row in which every named field equals its value, or -1 when no row does or a
// name is unknown. A value missing from values reads as an invalid QVariant, so it compares as 0
// or empty text; an empty field list matches the first row, if any.
int GridSnapshot::find(const QStringList& fields, const QVariantList& values) const {
    QList<int> index;
    for (const QString& name : fields) {
        const int i = fieldIndex(name);
        if (i < 0) return -1;
        index << i;
    }
    for (int row = 0; row < rowCount_; ++row) {
        bool all = true;
        for (qsizetype k = 0; k < index.size() && all; ++k) {
            const Field& f = fields_[static_cast<size_t>(index[k])];
            const QVariant& want = values.value(k);
            switch (f.kind) {
            case Kind::Integer:
                all = f.integers[static_cast<size_t>(row)] == want.toLongLong();
                break;
            case Kind::Real:
                all = f.reals[static_cast<size_t>(row)] == want.toDouble();
                break;
            case Kind::Text:
                all = f.texts[static_cast<size_t>(row)] == want.toString();
                break;
            }
        }
        if (all) return row;
    }
    return -1;
}

int GridSnapshot::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_;
}
int GridSnapshot::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant GridSnapshot::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount_) return {};
    if (role == Qt::DisplayRole) return displayText(index.row(), index.column());
    // Stored numbers and amounts align right and stored texts left; every other display kind is
    // centred.
    if (role == Qt::TextAlignmentRole) {
        const GridColumn& c = columns_.at(index.column());
        switch (c.display) {
        case GridDisplay::Stored: {
            const int field = fieldOfColumn(index.column());
            const bool number = field >= 0 && fields_[static_cast<size_t>(field)].kind != Kind::Text;
            return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        case GridDisplay::Amount:
            return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignRight);
        default:
            return QVariant::fromValue(Qt::AlignCenter);
        }
    }
    return {};
}

QVariant GridSnapshot::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    if (role == Qt::DisplayRole) {
        const GridColumn& c = columns_.at(section);
        return c.title.isEmpty() ? c.caption : c.title;
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

} // namespace zepu::screens
