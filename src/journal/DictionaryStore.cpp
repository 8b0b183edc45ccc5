/*
 * Stores journal dictionary entries through one shared TableStore over the dictionaryEntries
 * table, keyed by unit, code and sub-code. rowOf lays a work line out in the table's column order.
 * save hands that mapping, the key and any rows loaded earlier to commitEntry, which writes the
 * header and the lines. exists, load and erase wrap failures in withMessage with their numbered
 * messages.
 */
#include "journal/DictionaryStore.h"

#include "data/DataModule.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "journal/LineCommit.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"

namespace zepu::journal {

using data::DataModule;

namespace {

// Built on first use and shared by every DictionaryStore; prepareAll prepares its statements
// ahead.
const data::TableStore& table() {
    static const data::TableStore store(data::tables::dictionaryEntries());
    return store;
}

QVariantList keyValues(const DictionaryKey& k) {
    return {k.unit, k.code, k.subCode};
}

// An entry row in the table's column order.
QVariantList rowOf(const DictionaryKey& key, const WorkLine& w) {
    WorkLines::checkedAmount(w.recorded);
    WorkLines::checkedAmount(w.base);
    QVariantList values = keyValues(key);
    // After the three key values come side, line, the origin "A", the line fields, both amounts as
    // whole yen, and then one value per flag.
    values << w.side << w.line << QStringLiteral("A") << w.account << w.subAccount << w.accountName
           << w.subAccountName << w.quantity << w.unitPrice << w.recorded.yen() << w.taxCode << w.rate
           << w.base.yen() << w.descriptionCode << w.description;
    for (int flag : w.flags)
        values << flag;
    return values;
}

} // namespace

bool DictionaryStore::exists(const DictionaryKey& key) const {
    return withMessage(QStringLiteral("[8026]仕訳辞書マスターのチェックでエラーが発生しました"),
                       [&] { return table().existsUnder(keyValues(key)); });
}

LoadedEntry DictionaryStore::load(const DictionaryKey& key, const WorkLineTable& work) const {
    data::Transaction transaction(DataModule::instance(), data::Transaction::Writes::ProgramTablesOnly);
    LoadedEntry loaded;
    // The read and the later work-line load share the one transaction opened above, which commits
    // only after both have succeeded.
    loaded.rows = withMessage(QStringLiteral("[303ヘッダーレコードを画面表示に失敗しました"),
                              [&] { return table().readUnder(keyValues(key)); });
    // The name comes from the header row's ACTKY cut to 50 by fitColumn; without a header row the
    // name stays empty.
    if (const auto header = headerRowOf(loaded.rows))
        loaded.name =
            platform::TextCodec::fitColumn(header->at(table().table().indexOf(u"ACTKY")).toString(), 50);
    work.loadDictionaryEntry(key.unit, key.code, key.subCode);
    transaction.commit();
    return loaded;
}

void DictionaryStore::saveNew(const DictionaryKey& key, const QString& name, const QList<WorkLine>& lines,
                              const QDateTime& now) {
    save(key, name, lines, now, std::nullopt);
}

void DictionaryStore::saveChanges(const DictionaryKey& key, const QString& name, const QList<WorkLine>& lines,
                                  const data::LoadedRows& loaded, const QDateTime& now) {
    save(key, name, lines, now, loaded);
}

void DictionaryStore::save(const DictionaryKey& key, const QString& name, const QList<WorkLine>& lines,
                           const QDateTime& now, const std::optional<data::LoadedRows>& loaded) {
    // The name goes in as the line texts do: trimmed, in CP932, cut to its column.
    commitEntry({table(), keyValues(key), [key](const WorkLine& w) { return rowOf(key, w); }, loaded},
                WorkLine{.description = platform::TextCodec::fitColumn(name, 50)}, lines, now);
    // Set only after commitEntry returns, so a save that throws leaves the last saved key as it
    // was.
    lastSaved_ = key;
}

bool DictionaryStore::erase(const DictionaryKey& key, const data::LoadedRows& loaded, const QDateTime& now) {
    return withMessage(QStringLiteral("[030]明細レコードのファイルに削除に失敗しました"), [&] {
        data::Transaction transaction(DataModule::instance());
        // An entry with no loaded rows is reported as nothing to delete, and nothing is written.
        if (loaded.rows.isEmpty()) return false;
        // The stored rows must still match those loaded before any of them is erased.
        table().expectUnchanged(keyValues(key), loaded);
        table().eraseUnder(keyValues(key), now);
        transaction.commit();
        return true;
    });
}

std::optional<DictionaryKey> DictionaryStore::neighbour(const DictionaryKey& from, bool forward) const {
    const auto found = table().neighbour(keyValues(from), forward, 3);
    if (!found) return std::nullopt;
    return DictionaryKey{found->at(0).toInt(), found->at(1).toInt(), found->at(2).toInt()};
}

void DictionaryStore::prepareAll() {
    table().prepareAll();
}

} // namespace zepu::journal
