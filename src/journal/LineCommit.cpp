#include "journal/LineCommit.h"

#include "data/DataModule.h"
#include "data/TableStore.h"
#include "data/Transaction.h"
#include "platform/AppError.h"

#include <QMap>
#include <optional>

namespace zepu::journal {

using enum data::LogKind;

void commitEntry(const EntryRows& rows, const WorkLine& header, const QList<WorkLine>& work) {
    data::Transaction transaction(data::DataModule::instance());
    const bool newEntry = !rows.exists(0, 0);
    withMessage(QStringLiteral("[020]マスターファイルの更新に失敗しました"), [&] {
        if (newEntry) {
            withMessage(QStringLiteral("[031]ヘッダーレコードのファイル追加に失敗しました"), [&] { rows.insert(header); });
            rows.history(Added, 0, 0);
        } else {
            rows.history(BeforeChange, 0, 0);
            withMessage(QStringLiteral("[032]ヘッダーレコードのファイル更新に失敗しました"), [&] { rows.update(header); });
            rows.history(AfterChange, 0, 0);
        }
    });
    const QString message = newEntry ? QStringLiteral("[010]明細レコードのファイルに追加に失敗しました")
                                     : QStringLiteral("[020]明細レコードのファイルに更新に失敗しました");
    withMessage(message, [&] {
        QMap<std::pair<int, int>, std::optional<WorkLine>> lines;
        for (const WorkLine& w : work) lines.insert({w.side, w.line}, w.live() ? std::optional(w) : std::nullopt);
        QMap<std::pair<int, int>, bool> stored;
        for (const auto& key : rows.storedLines()) {
            stored.insert(key, true);
            if (!lines.contains(key)) lines.insert(key, std::nullopt);
        }
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            const auto [side, line] = it.key();
            const bool isStored = stored.contains(it.key());
            if (!it.value()) {
                if (!isStored) continue;
                rows.history(Deleted, side, line);
                withMessage(QStringLiteral("[031]明細レコードのファイルに削除に失敗しました"), [&] { rows.remove(side, line); });
            } else if (!isStored) {
                withMessage(QStringLiteral("[011]明細レコードのファイルに追加に失敗しました"), [&] { rows.insert(*it.value()); });
                rows.history(Added, side, line);
            } else {
                rows.history(BeforeChange, side, line);
                withMessage(QStringLiteral("[021]明細レコードのファイルに更新に失敗しました"), [&] { rows.update(*it.value()); });
                rows.history(AfterChange, side, line);
            }
        }
    });
    transaction.commit();
}

} // namespace zepu::journal
