/*
 * Reads a package's entries into memory and writes new packages, both through libzip. readPackage
 * opens the file read-only, reads every named entry whole into a string keyed by entry name, and
 * discards the archive, since it never changes it. ZipWriter opens its path for creation with
 * truncation; addText, addFile and addPacked only register sources, and libzip reads and
 * compresses them when commit() closes the archive. So the text buffers in texts_ and the packages
 * in sources_ must outlive that close and are released only after it, while the destructor
 * discards an archive that was never committed.
 */
#include "reports/ZipPackage.h"

#include "platform/AppError.h"

#include <QFile>

#include <zip.h>

namespace zepu::reports {

namespace {
// The text of the archive's last error, decoded from the local 8-bit encoding.
QString zipError(zip_t* z) { return QString::fromLocal8Bit(zip_strerror(z)); }
} // namespace

std::map<std::string, std::string> readPackage(const QString& path) {
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    // The libzip error code in `code` is not read: the message names only the path.
    if (!z) throw AppError(QStringLiteral("帳票のひな形を開けません: %1").arg(path));
    std::map<std::string, std::string> parts;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry whose stat fails or that has no name is skipped, not reported.
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
        // The buffer takes the size from the stat, and the read must return exactly that many
        // bytes, so a short read fails the whole package.
        std::string data(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        const bool ok = f && zip_fread(f, data.data(), st.size) == static_cast<zip_int64_t>(st.size);
        if (f) zip_fclose(f);
        if (!ok) {
            // The error text is taken before zip_discard, which frees the archive it comes from.
            const QString why = zipError(z);
            zip_discard(z);
            throw AppError(QStringLiteral("帳票のひな形を読めません: %1 (%2)").arg(path, why));
        }
        // emplace keeps the first entry when two entries share a name.
        parts.emplace(st.name, std::move(data));
    }
    zip_discard(z);
    return parts;
}

ZipWriter::ZipWriter(const QString& path) : path_(path) {
    int code = 0;
    // With ZIP_TRUNCATE a file already at the path is replaced, not added to.
    zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip_) {
        zip_error_t e;
        // There is no archive yet to ask, so the message comes from the code zip_open returned.
        zip_error_init_with_code(&e, code);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw AppError(QStringLiteral("帳票を保存できません: %1 (%2)").arg(path, why));
    }
}

ZipWriter::~ZipWriter() {
    // Discarding drops every added entry without writing; then the packages addPacked opened are
    // closed.
    if (zip_) zip_discard(zip_);
    for (zip_t* source : sources_) zip_discard(source);
}

void ZipWriter::add(const std::string& name, zip_source_t* source) {
    // A null source means libzip could not make it; the archive's last error tells why.
    if (!source) throw AppError(QStringLiteral("帳票を保存できません: %1 (%2)").arg(path_, zipError(zip_)));
    const zip_int64_t index = zip_file_add(zip_, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // A source that zip_file_add refused is not owned by the archive, so it is freed here.
        zip_source_free(source);
        throw AppError(QStringLiteral("帳票を保存できません: %1 (%2)").arg(path_, zipError(zip_)));
    }
    // The fastest level: sheet parts repeat themselves so much that it still packs them tightly.
    zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
}

void ZipWriter::addText(const std::string& name, std::string data) {
    // Each text gets its own heap string, so its bytes keep their address when the vector grows;
    // the buffer source copies nothing and is read only at commit().
    texts_.push_back(std::make_unique<std::string>(std::move(data)));
    const std::string& kept = *texts_.back();
    add(name, zip_source_buffer(zip_, kept.data(), kept.size(), 0));
}

void ZipWriter::addFile(const std::string& name, const QString& file) {
    // Start 0 and length -1 take the whole file, read at commit() time.
    add(name, zip_source_file(zip_, QFile::encodeName(file).constData(), 0, -1));
}

void ZipWriter::addPacked(const std::string& name, const QString& package) {
    int code = 0;
    zip_t* source = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &code);
    if (!source) throw AppError(QStringLiteral("帳票を保存できません: %1").arg(path_));
    // The package goes into sources_ before add(), so it is closed even when add() throws.
    sources_.push_back(source);
    // The whole entry: libzip copies its compressed data without compressing it again.
    add(name, zip_source_zip(zip_, source, 0, 0, 0, -1));
}

void ZipWriter::packOne(const QString& package, const std::string& name, const QString& file) {
    ZipWriter one(package);
    // When addFile or commit throws, the destructor of `one` discards the unfinished package.
    one.addFile(name, file);
    one.commit();
}

void ZipWriter::commit() {
    // zip_close writes the archive: every source is read and compressed here.
    if (zip_close(zip_) != 0) {
        const QString why = zipError(zip_);
        // A failed close leaves the archive open: it is discarded and nulled so the destructor
        // does not discard it again.
        zip_discard(zip_);
        zip_ = nullptr;
        throw AppError(QStringLiteral("帳票を保存できません: %1 (%2)").arg(path_, why));
    }
    zip_ = nullptr;
    // Only after the close do the buffers and source packages stop being read.
    texts_.clear();
    for (zip_t* source : sources_) zip_discard(source);
    sources_.clear();
}

} // namespace zepu::reports
