#pragma once

#include "screens/GridConditions.h"
#include "screens/GridDeclaration.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <atomic>
#include <memory>
#include <vector>

class QSqlQuery;

namespace zepu::screens {

// Names of coded values (side, log kind, account class) read once per search from the name table,
// so painting a cell never runs a query.
class GridNames {
public:
    // Reads the names that the columns show. Throws AppError.
    void load(const GridColumns& columns);
    QString name(int kind, const QString& column, qint64 code) const;

private:
    QHash<QString, QHash<qint64, QString>> names_; // "kind/column" -> code -> name
};

// A copy of a query's whole result in the query's order: the grid's rows live here, so sorting,
// locating and painting never touch the database. Every field of the result is kept, also those the
// grid does not show, since a pick may return them.
class GridSnapshot : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridSnapshot(QObject* parent = nullptr);
    ~GridSnapshot() override;

    void setColumns(const GridColumns& columns);
    const GridColumns& columns() const { return columns_; }

    // Reads the active query to its end. Throws AppError when a field the columns name is missing.
    void load(QSqlQuery& query, const GridNames& names = {});
    // Runs the statement on a query of its own and reads it. Throws AppError with the database's text.
    void loadStatement(const BoundSql& sql, const GridNames& names = {});
    // The same in two stages, so a long list shows at once: the first `firstRows` rows now, the whole
    // result copied in a background thread on a read-only connection of its own and appended when
    // the event loop next runs, or by complete(). Throws AppError as loadStatement does.
    void loadStatementInStages(const BoundSql& sql, const GridNames& names, int firstRows);
    // Whether every row of the result is in.
    bool isComplete() const { return !background_; }
    // Waits for the background copy and takes its rows in: what needs every row (a sort, an export,
    // a row to locate) calls it first. Throws AppError with the database's text when the copy failed.
    void complete();
    void clear();
    bool isLoaded() const { return loaded_; }

    int rows() const { return rowCount_; }
    int fieldIndex(const QString& name) const;
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const;
    qint64 integer(int row, const QString& field) const;
    QString text(int row, const QString& field) const;

    // The column's field index, and the cell's text as the grid shows it.
    int fieldOfColumn(int column) const { return columnFields_.value(column, -1); }
    QString displayText(int row, int column) const;
    // <0, 0, >0 as row a's value of the field sorts before, with or after row b's.
    int compare(int a, int b, int field) const;

    // The first row whose fields all equal the values, or -1.
    int find(const QStringList& fields, const QVariantList& values) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The display helpers, shared with anything that shows these kinds of values.
    static QString dateText(qint64 yyyymmdd);
    static QString timeText(qint64 hhmmss);
    static QString amountText(qint64 value); // the money format, "#,###" with 0 empty

signals:
    // Every row of a staged load is in.
    void completed();

private:
    enum class Kind { Integer, Real, Text };
    struct Field {
        QString name;
        Kind kind = Kind::Text;
        std::vector<qint64> integers;
        std::vector<double> reals;
        std::vector<QString> texts;
    };
    struct Copy;
    class BackgroundCopy;

    // The query's fields and up to `limit` rows (all when negative); stops early when `cancelled` is set.
    static Copy read(QSqlQuery& query, int limit, const std::atomic<bool>* cancelled = nullptr);
    void take(Copy copy, const GridNames& names);
    void arrived(int generation);
    void stopBackground();
    void mapColumns();

    GridColumns columns_;
    std::vector<Field> fields_;
    QHash<QString, int> fieldIndex_;
    QList<int> columnFields_;
    GridNames names_;
    int rowCount_ = 0;
    bool loaded_ = false;
    std::unique_ptr<BackgroundCopy> background_;
    int generation_ = 0; // of the staged load under way, so a late notice of an earlier one is ignored
};

} // namespace zepu::screens
