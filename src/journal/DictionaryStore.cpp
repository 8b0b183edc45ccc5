#include "journal/DictionaryStore.h"

#include "data/DataModule.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "journal/LineCommit.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"

#include <QSqlQuery>

namespace zepu::journal {

using data::DataModule;

namespace {

const data::TableStore& table() {
    static const data::TableStore store(data::tables::dictionaryEntries());
    return store;
}

const QString EntryCondition = QStringLiteral("ACTAN=? AND ACSWC=? AND ACSHC=?");
const QString EntryExists = QStringLiteral("SELECT 1 FROM ASWJA WHERE ") + EntryCondition + QStringLiteral(" LIMIT 1");
const QString StoredLines =
    QStringLiteral("SELECT ACRKB,ACGYO FROM ASWJA WHERE ") + EntryCondition + QStringLiteral(" AND ACRKB<>0 ORDER BY ACRKB,ACGYO");
const QString NameRead = QStringLiteral("SELECT ACTKY FROM ASWJA WHERE ") + EntryCondition + QStringLiteral(" AND ACRKB=0 AND ACGYO=0");

QVariantList keyValues(const DictionaryKey& k) { return {k.unit, k.code, k.subCode}; }
QVariantList keyValues(const DictionaryKey& k, int side, int line) { return {k.unit, k.code, k.subCode, side, line}; }

// An entry's rows as the line commit writes them.
class EntryTableRows : public EntryRows {
public:
    EntryTableRows(const DictionaryKey& key, const QDateTime& now) : key_(key), now_(now) {}
    bool exists(int side, int line) const override { return table().read(keyValues(key_, side, line)).has_value(); }
    QList<std::pair<int, int>> storedLines() const override {
        QSqlQuery q = DataModule::instance().exec(StoredLines, keyValues(key_));
        QList<std::pair<int, int>> keys;
        while (q.next()) keys.append({q.value(0).toInt(), q.value(1).toInt()});
        return keys;
    }
    void insert(const WorkLine& row) const override { table().insert(valuesOf(row)); }
    void update(const WorkLine& row) const override { table().update(valuesOf(row)); }
    void remove(int side, int line) const override { table().remove(keyValues(key_, side, line)); }
    void history(int logKind, int side, int line) const override {
        table().writeHistory(keyValues(key_, side, line), logKind, now_);
    }

private:
    QVariantList valuesOf(const WorkLine& w) const {
        WorkLines::checkedAmount(w.recorded);
        WorkLines::checkedAmount(w.base);
        QVariantList values = keyValues(key_, w.side, w.line);
        values << QStringLiteral("A") << w.account << w.subAccount << w.accountName << w.subAccountName << w.quantity
               << w.unitPrice << w.recorded.yen() << w.taxCode << w.rate << w.base.yen() << w.descriptionCode << w.description;
        for (int flag : w.flags) values << flag;
        return values;
    }

    DictionaryKey key_;
    QDateTime now_;
};

} // namespace

bool DictionaryStore::exists(const DictionaryKey& key) const {
    return withMessage(QStringLiteral("[8026]仕訳辞書マスターのチェックでエラーが発生しました"), [&] {
        QSqlQuery q = DataModule::instance().exec(EntryExists, keyValues(key));
        return q.next();
    });
}

std::optional<QString> DictionaryStore::load(const DictionaryKey& key) const {
    auto name = withMessage(QStringLiteral("[303ヘッダーレコードを画面表示に失敗しました"), [&]() -> std::optional<QString> {
        QSqlQuery q = DataModule::instance().exec(NameRead, keyValues(key));
        if (!q.next()) return std::nullopt;
        return platform::TextCodec::fitColumn(q.value(0).toString(), 50);
    });
    lines_.loadDictionaryEntry(key.unit, key.code, key.subCode);
    return name;
}

void DictionaryStore::save(const DictionaryKey& key, const QString& name, const QDateTime& now) {
    // The name goes in as the line texts do: trimmed, in CP932, cut to its column.
    commitEntry(EntryTableRows(key, now), WorkLine{.description = platform::TextCodec::fitColumn(name, 50)}, lines_.all());
    lastSaved_ = key;
}

bool DictionaryStore::erase(const DictionaryKey& key, const QDateTime& now) {
    return withMessage(QStringLiteral("[030]明細レコードのファイルに削除に失敗しました"), [&] {
        data::Transaction transaction(DataModule::instance());
        if (!exists(key)) return false;
        table().eraseUnder(keyValues(key), now);
        transaction.commit();
        return true;
    });
}

std::optional<DictionaryKey> DictionaryStore::neighbour(const DictionaryKey& from, bool forward) const {
    const QString sql = forward ? QStringLiteral("SELECT ACTAN,ACSWC,ACSHC FROM ASWJA WHERE (ACTAN,ACSWC,ACSHC)>(?,?,?) "
                                                 "ORDER BY ACTAN,ACSWC,ACSHC LIMIT 1")
                                : QStringLiteral("SELECT ACTAN,ACSWC,ACSHC FROM ASWJA WHERE (ACTAN,ACSWC,ACSHC)<(?,?,?) "
                                                 "ORDER BY ACTAN DESC,ACSWC DESC,ACSHC DESC LIMIT 1");
    QSqlQuery q = DataModule::instance().exec(sql, keyValues(from));
    if (!q.next()) return std::nullopt;
    return DictionaryKey{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
}

void DictionaryStore::prepareAll() const {
    table().prepareAll();
    lines_.prepareAll();
    for (const QString& sql : {EntryExists, StoredLines, NameRead}) DataModule::instance().prepare(sql);
}

} // namespace zepu::journal
