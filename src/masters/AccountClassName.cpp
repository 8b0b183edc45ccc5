/*
 * Makes a callback that looks up the account class given by the code in `classColumn` and returns
 * its `nameColumn` name, cut when a width is set.
 */
#include "masters/AccountClassName.h"

#include "data/CodeNames.h"
#include "platform/TextCodec.h"

namespace zepu::masters {

screens::FieldName accountClassName(const char* classColumn, const char* nameColumn, int width) {
    return [classColumn, nameColumn, width](const QVariantMap& values) -> std::optional<QString> {
        constexpr int classKind = 2;
        const auto name = data::CodeNames::nameOf(
            classKind, values.value(QLatin1String(classColumn)).toLongLong(), QLatin1String(nameColumn));
        // A name that is not found passes through as empty; width 0 returns the name uncut.
        if (!name || width == 0) return name;
        return platform::TextCodec::fitColumn(*name, width);
    };
}

} // namespace zepu::masters
