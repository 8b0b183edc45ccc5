/*
 * Saves one entry, its header row and its line rows, inside one database transaction. Before
 * anything is written, it confirms that the stored rows are still the ones loaded; for a new
 * entry, it confirms instead that its parent exists and its key is unused. It sorts the loaded
 * rows into the header and the stored line keys. It then inserts or updates the header, and merges
 * the work lines with the stored keys into one map ordered by side and line. Each key in that map
 * is inserted, updated or deleted, with history rows around it. `headerRowOf` picks the header out
 * of loaded rows by the side and line columns that follow the key.
 */
#include "journal/LineCommit.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/TableStore.h"
#include "data/Transaction.h"
#include "platform/AppError.h"

#include <QMap>
#include <optional>

namespace zepu::journal {

using enum data::LogKind;

// Relies on the loaded rows being in key order, with the side and line columns right after the key
// columns. With a three-column key, those are columns 3 and 4.
std::optional<QVariantList> headerRowOf(const data::LoadedRows& loaded) {
    // In key order the header comes first.
    const qsizetype side = loaded.key.size();
    if (loaded.rows.isEmpty()) return std::nullopt;
    const QVariantList& first = loaded.rows.first();
    if (first.at(side).toInt() != 0 || first.at(side + 1).toInt() != 0) return std::nullopt;
    return first;
}

// Every step runs before `transaction.commit()`, so an exception anywhere skips the commit.
void commitEntry(const StoredEntry& entry, const WorkLine& header, const QList<WorkLine>& work,
                 const QDateTime& now) {
    const data::TableStore& table = entry.table;
    // A row key is the entry key followed by side and line.
    const auto key = [&entry](int side, int line) { return entry.key + QVariantList{side, line}; };
    const auto history = [&](int logKind, int side, int line) {
        table.writeHistory(key(side, line), logKind, now);
    };
    data::Transaction transaction(data::DataModule::instance());
    // The stored rows are those loaded, once the table store found them still stored so; a new entry
    // has none, goes in only while the unit its key names is stored, and one another program stored
    // first under its key is not written over.
    QList<QVariantList> rows;
    // A changed entry is compared against its loaded rows before any write, and those rows become
    // the set of stored keys.
    if (entry.loaded) {
        table.expectUnchanged(entry.key, *entry.loaded);
        rows = entry.loaded->rows;
    } else {
        // A new entry needs its parent to exist. Unless its key is known to be free, rows already
        // under the key make the save fail with the key-taken text.
        table.expectParents(entry.key);
        if (!entry.keyFree && table.existsUnder(entry.key)) throw AppError(data::keyTakenText());
    }
    // Stays true unless a loaded row is the header, so the header is inserted rather than updated.
    bool newEntry = true;
    QMap<std::pair<int, int>, bool> stored;
    const qsizetype sidePart = entry.key.size();
    // Rows with side 0 and a non-zero line are neither the header nor stored lines, and they are
    // ignored.
    for (const QVariantList& k : std::as_const(rows)) {
        const std::pair<int, int> at{k.at(sidePart).toInt(), k.at(sidePart + 1).toInt()};
        if (at == std::pair{0, 0})
            newEntry = false;
        else if (at.first != 0)
            stored.insert(at, true);
    }
    // Nothing stored: the lines go in together, and the history rows of all the rows after them.
    const bool nothingStored = rows.isEmpty();
    withMessage(QStringLiteral("[020]マスターファイルの更新に失敗しました"), [&] {
        if (newEntry) {
            withMessage(QStringLiteral("[031]ヘッダーレコードのファイル追加に失敗しました"),
                        [&] { table.insert(entry.rowOf(header)); });
            // When nothing is stored, the header's history is not written here; it comes with all
            // the others through `writeHistoryUnder` after the lines.
            if (!nothingStored) history(Added, 0, 0);
        } else {
            // An existing header gets a history row before its update and another after it.
            history(BeforeChange, 0, 0);
            withMessage(QStringLiteral("[032]ヘッダーレコードのファイル更新に失敗しました"),
                        [&] { table.update(entry.rowOf(header), true); });
            history(AfterChange, 0, 0);
        }
    });
    // A work line that is not live maps to no line, which asks for deletion. A later work line
    // with the same side and line replaces an earlier one.
    QMap<std::pair<int, int>, std::optional<WorkLine>> lines;
    for (const WorkLine& w : work)
        lines.insert({w.side, w.line}, w.live() ? std::optional(w) : std::nullopt);
    // Stored lines missing from the work lines also map to no line, so they are deleted and the
    // stored lines end up exactly the live work lines.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (!lines.contains(it.key())) lines.insert(it.key(), std::nullopt);
    const QString message = newEntry ? QStringLiteral("[010]明細レコードのファイルに追加に失敗しました")
                                     : QStringLiteral("[020]明細レコードのファイルに更新に失敗しました");
    withMessage(message, [&] {
        // With nothing stored, all live lines go in through one `insertAll` in side and line
        // order, and one history call then covers every row under the key.
        if (nothingStored) {
            withMessage(QStringLiteral("[011]明細レコードのファイルに追加に失敗しました"), [&] {
                QList<QVariantList> rows;
                for (const std::optional<WorkLine>& w : std::as_const(lines))
                    if (w) rows << entry.rowOf(*w);
                table.insertAll(rows);
            });
            table.writeHistoryUnder(entry.key, Added, now);
            return;
        }
        // Goes through the keys in side and line order. An absent line that was never stored is
        // skipped, and a stored one gets its history row and is then removed. A live new line is
        // inserted and then gets its history row. A live stored line is updated between history
        // rows taken before and after the change.
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            const auto [side, line] = it.key();
            const bool isStored = stored.contains(it.key());
            if (!it.value()) {
                if (!isStored) continue;
                history(Deleted, side, line);
                withMessage(QStringLiteral("[031]明細レコードのファイルに削除に失敗しました"),
                            [&] { table.remove(key(side, line)); });
            } else if (!isStored) {
                withMessage(QStringLiteral("[011]明細レコードのファイルに追加に失敗しました"),
                            [&] { table.insert(entry.rowOf(*it.value())); });
                history(Added, side, line);
            } else {
                history(BeforeChange, side, line);
                withMessage(QStringLiteral("[021]明細レコードのファイルに更新に失敗しました"),
                            [&] { table.update(entry.rowOf(*it.value())); });
                history(AfterChange, side, line);
            }
        }
    });
    transaction.commit();
}

} // namespace zepu::journal
