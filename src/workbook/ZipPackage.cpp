/*
 * Reads a package whole into memory with libzip, writes packages through ZipWriter, and builds
 * single-part packages by hand for the largest parts. ZipWriter only registers sources, so the
 * strings, files and opened packages it reads from must stay until commit, when libzip compresses
 * and writes everything. For a long sheet, DeflatedSpool compresses pieces on async threads into a
 * temporary file, keeping their order, CRC and sizes. PackedPart deflates streamed text into its
 * own file and can splice a spool's output in; finish then writes the zip headers around the data.
 * addPacked copies the finished package into the real one without compressing it again.
 */
#include "workbook/ZipPackage.h"

#include "platform/AppError.h"

#include <QFile>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <thread>

namespace zepu::workbook {

namespace {
QString zipError(zip_t* z) {
    return QString::fromLocal8Bit(zip_strerror(z));
}
} // namespace

std::map<std::string, std::string> readPackage(const QString& path) {
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z) throw AppError(QStringLiteral("帳票のひな形を開けません: %1").arg(path));
    std::map<std::string, std::string> parts;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // Entries whose stat fails or that carry no name are skipped rather than failing the read.
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        std::string data(static_cast<std::size_t>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        // The entry is read whole into a buffer sized from its stat, and a short read counts as a
        // failure too.
        const bool ok = f && zip_fread(f, data.data(), st.size) == static_cast<zip_int64_t>(st.size);
        if (f) zip_fclose(f);
        if (!ok) {
            const QString why = zipError(z);
            // The archive was opened read-only, so discarding it only frees it.
            zip_discard(z);
            throw AppError(QStringLiteral("帳票のひな形を読めません: %1 (%2)").arg(path, why));
        }
        // emplace keeps the first entry when two share a name.
        parts.emplace(st.name, std::move(data));
    }
    zip_discard(z);
    return parts;
}

ZipWriter::ZipWriter(const QString& path) : path_(path) {
    int code = 0;
    // ZIP_TRUNCATE empties any existing file at the path, but libzip writes nothing until
    // zip_close in commit.
    zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip_) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw AppError(QStringLiteral("帳票を保存できません: %1 (%2)").arg(path, why));
    }
}

ZipWriter::~ZipWriter() {
    // zip_ is null after commit; otherwise the unwritten archive is thrown away, so a failed save
    // leaves no new package.
    if (zip_) zip_discard(zip_);
    for (zip_t* source : sources_)
        zip_discard(source);
}

void ZipWriter::add(const std::string& name, zip_source_t* source) {
    // A null source means its creation failed, and the error is read from the archive the source
    // was made for.
    if (!source) throw AppError(QStringLiteral("帳票を保存できません: %1 (%2)").arg(path_, zipError(zip_)));
    const zip_int64_t index = zip_file_add(zip_, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // libzip takes ownership of a source only when zip_file_add succeeds, so here it is freed
        // by hand.
        zip_source_free(source);
        throw AppError(QStringLiteral("帳票を保存できません: %1 (%2)").arg(path_, zipError(zip_)));
    }
    // The fastest level: sheet parts repeat themselves so much that it still packs them tightly.
    zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
}

void ZipWriter::addText(const std::string& name, std::string data) {
    // zip_source_buffer gets freep 0 and reads the buffer only at zip_close; the unique_ptr keeps
    // the text's address fixed while texts_ grows.
    texts_.push_back(std::make_unique<std::string>(std::move(data)));
    const std::string& kept = *texts_.back();
    add(name, zip_source_buffer(zip_, kept.data(), kept.size(), 0));
}

void ZipWriter::addFile(const std::string& name, const QString& file) {
    add(name, zip_source_file(zip_, QFile::encodeName(file).constData(), 0, -1));
}

void ZipWriter::addPacked(const std::string& name, const QString& package) {
    int code = 0;
    zip_t* source = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &code);
    if (!source) throw AppError(QStringLiteral("帳票を保存できません: %1").arg(path_));
    // The source archive stays open in sources_ because zip_source_zip reads from it at commit.
    sources_.push_back(source);
    // The whole entry: libzip copies its compressed data without compressing it again.
    add(name, zip_source_zip(zip_, source, 0, 0, 0, -1));
}

void ZipWriter::packOne(const QString& package, const std::string& name, const QString& file) {
    // If addFile throws, the destructor discards the writer and no package is left at the path.
    ZipWriter one(package);
    one.addFile(name, file);
    one.commit();
}

void ZipWriter::commit() {
    if (zip_close(zip_) != 0) {
        const QString why = zipError(zip_);
        // zip_ is cleared so that the destructor does not discard it a second time.
        zip_discard(zip_);
        zip_ = nullptr;
        throw AppError(QStringLiteral("帳票を保存できません: %1 (%2)").arg(path_, why));
    }
    zip_ = nullptr;
    texts_.clear();
    for (zip_t* source : sources_)
        zip_discard(source);
    sources_.clear();
}

namespace {

AppError writeError(const QString& file) {
    return AppError(QStringLiteral("帳票を保存できません: %1").arg(file));
}

// Deflate as the package compresses: the fastest level, raw, without a header of its own.
void startDeflate(z_stream& z) {
    z = z_stream{};
    // Window bits of -15 give raw deflate with no zlib header or trailer, as a zip entry stores
    // it; level 1, memory level 8.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
}

// Compresses `plain` and appends the output to `out`; with Z_SYNC_FLUSH the output ends on a byte
// boundary, with Z_FINISH it ends the stream.
void deflateInto(z_stream& z, std::string_view plain, int flush, std::string& out) {
    // Output goes through a scratch block: growing `out` to the bound first would clear it in vain.
    thread_local std::unique_ptr<Bytef[]> scratch(new Bytef[1 << 18]);
    constexpr uInt room = 1 << 18;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    for (;;) {
        z.next_out = scratch.get();
        z.avail_out = room;
        const int r = deflate(&z, flush);
        out.append(reinterpret_cast<const char*>(scratch.get()), room - z.avail_out);
        // With Z_FINISH the loop ends only on Z_STREAM_END; for other flushes, all input taken
        // with room left in the scratch block means deflate had nothing more to give.
        if (r == Z_STREAM_END || (z.avail_in == 0 && z.avail_out != 0 && flush != Z_FINISH)) return;
        if (r != Z_OK && r != Z_BUF_ERROR) throw std::bad_alloc();
    }
}

std::uint32_t crcAfter(std::uint32_t crc, std::uint64_t size, std::uint32_t next, std::uint64_t nextSize) {
    // crc32_combine64 joins the CRC of what came before with that of the next piece, given the
    // next piece's length; with nothing before, the next CRC is the whole CRC.
    return size == 0
               ? next
               : static_cast<std::uint32_t>(crc32_combine64(crc, next, static_cast<z_off64_t>(nextSize)));
}

void little(std::string& out, std::uint64_t value, int bytes) {
    // Least significant byte first, as zip headers store numbers: 0x21 in two bytes gives 0x21
    // 0x00.
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

DeflatedRun deflateRun(std::string_view plain) {
    DeflatedRun run;
    z_stream z;
    // Each run starts a fresh stream, so its data refers to nothing in other runs, and runs
    // compressed on separate threads can be laid end to end.
    startDeflate(z);
    // A quarter of the plain size is only a first guess; the string grows if the run compresses
    // worse.
    run.bytes.reserve(plain.size() / 4 + 64);
    // Z_SYNC_FLUSH ends on a byte boundary without a final block, so further deflate data may
    // follow this output.
    deflateInto(z, plain, Z_SYNC_FLUSH, run.bytes);
    deflateEnd(&z);
    run.crc =
        static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(plain.data()), plain.size()));
    run.plainSize = plain.size();
    return run;
}

DeflatedSpool::DeflatedSpool(const QString& file) : path_(file) {
    file_ = std::fopen(QFile::encodeName(file).constData(), "wb");
    if (!file_) throw writeError(file);
}

DeflatedSpool::~DeflatedSpool() {
    // Pending runs are awaited before the file is closed, since their threads may still be
    // working; the spool file is removed on destruction whatever happened.
    for (auto& run : running_)
        if (run.valid()) run.wait();
    if (file_) std::fclose(file_);
    QFile::remove(path_);
}

void DeflatedSpool::add(std::function<std::string()> produce) {
    running_.push_back(
        std::async(std::launch::async, [produce = std::move(produce)] { return deflateRun(produce()); }));
    // A few runs in flight keep the cores busy; more would only hold memory.
    const std::size_t lanes = std::max(2u, std::thread::hardware_concurrency());
    // Writing the oldest run blocks until its thread is done, so runs reach the file in the order
    // they were added.
    while (running_.size() > lanes)
        writeFront();
}

void DeflatedSpool::writeFront() {
    // get rethrows whatever produce or deflateRun threw on the worker thread.
    const DeflatedRun run = running_.front().get();
    running_.pop_front();
    if (std::fwrite(run.bytes.data(), 1, run.bytes.size(), file_) != run.bytes.size())
        throw writeError(path_);
    // The CRC is folded before plainSize_ grows, because crcAfter needs the size of what came
    // before: for the first run plainSize_ is 0, and crc_ becomes that run's CRC.
    crc_ = crcAfter(crc_, plainSize_, run.crc, run.plainSize);
    plainSize_ += run.plainSize;
    size_ += run.bytes.size();
}

void DeflatedSpool::drain() {
    while (!running_.empty())
        writeFront();
    // Flushing makes every byte visible to PackedPart::append, which reopens the file to read it.
    if (std::fflush(file_) != 0) throw writeError(path_);
}

struct PackedPart::Stream {
    z_stream z;
    std::string out;
};

PackedPart::PackedPart(const QString& package, const std::string& name) : path_(package), name_(name) {
    file_ = std::fopen(QFile::encodeName(package).constData(), "wb");
    if (!file_) throw writeError(package);
    stream_ = std::make_unique<Stream>();
    startDeflate(stream_->z);
    const std::string room(30 + name_.size(), '\0'); // the local header, written by finish()
    put(room.data(), room.size());
}

PackedPart::~PackedPart() {
    if (stream_) deflateEnd(&stream_->z);
    // file_ is null only after finish succeeded, so an unfinished package is deleted.
    if (file_) {
        std::fclose(file_);
        QFile::remove(path_);
    }
}

void PackedPart::put(const void* data, std::size_t size) {
    if (std::fwrite(data, 1, size, file_) != size) throw writeError(path_);
}

void PackedPart::deflateSome(std::string_view plain, int flush) {
    std::string& out = stream_->out;
    out.clear();
    deflateInto(stream_->z, plain, flush, out);
    put(out.data(), out.size());
    // size_ counts the compressed bytes after the reserved local header, which finish records in
    // that header.
    size_ += out.size();
}

bool PackedPart::write(std::string_view plain) {
    // An empty text leaves the CRC and sizes as they are.
    if (plain.empty()) return true;
    try {
        // Z_NO_FLUSH lets zlib hold back output, so the bytes written may trail the text given.
        deflateSome(plain, Z_NO_FLUSH);
    } catch (const AppError&) {
        // A failed file write becomes false, and the CRC and sizes then stay as they were.
        return false;
    }
    crc_ = crcAfter(
        crc_, plainSize_,
        static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(plain.data()), plain.size())),
        plain.size());
    plainSize_ += plain.size();
    return true;
}

void PackedPart::append(DeflatedSpool& spool) {
    spool.drain();
    // An empty spool adds nothing, and this stream goes on without a flush or reset.
    if (spool.plainSize() == 0) return;
    // What was deflated so far ends on a byte boundary; the spool's runs refer to nothing before
    // them, and what follows them starts afresh.
    deflateSome({}, Z_SYNC_FLUSH);
    // deflateReset restarts the stream with the same settings, so later text cannot reach back
    // past the spool's runs.
    deflateReset(&stream_->z);
    std::FILE* in = std::fopen(QFile::encodeName(spool.file()).constData(), "rb");
    if (!in) throw writeError(spool.file());
    std::string buffer(1 << 20, '\0');
    std::uint64_t copied = 0;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) {
        if (std::fwrite(buffer.data(), 1, n, file_) != n) {
            std::fclose(in);
            throw writeError(path_);
        }
        copied += n;
    }
    std::fclose(in);
    // Fewer bytes than the spool reports means its file was short, and the package would not match
    // its headers.
    if (copied != spool.size()) throw writeError(spool.file());
    size_ += copied;
    crc_ = crcAfter(crc_, plainSize_, spool.crc(), spool.plainSize());
    plainSize_ += spool.plainSize();
}

void PackedPart::finish() {
    // Z_FINISH writes the final block, which closes the deflate data that the flushes and runs
    // before it left open.
    deflateSome({}, Z_FINISH);
    deflateEnd(&stream_->z);
    stream_.reset();
    // The sizes and offsets in these headers have 32 bits, and no ZIP64 record is written.
    if (size_ > 0xFFFFFFFFu || plainSize_ > 0xFFFFFFFFu)
        throw AppError(QStringLiteral("帳票のシートが大きすぎて保存できません: %1").arg(path_));
    // Version 2.0, no flags, deflated, 1980-01-01 00:00.
    std::string common;
    little(common, 20, 2);
    little(common, 0, 2);
    little(common, 8, 2);
    little(common, 0, 2);
    little(common, 0x21, 2);
    little(common, crc_, 4);
    little(common, size_, 4);
    little(common, plainSize_, 4);
    // The same 26 bytes follow the signature in the local header and the version-made-by field in
    // the central header; the last two fields are the name length and an extra field length of 0.
    little(common, name_.size(), 2);
    little(common, 0, 2);
    // The local header is 4 plus 26 bytes plus the name, exactly the room the constructor
    // reserved.
    std::string local;
    little(local, 0x04034b50, 4);
    local += common + name_;
    std::string central;
    little(central, 0x02014b50, 4);
    little(central, 20, 2);
    central += common;
    central.append(14, '\0'); // comment, disk, internal and external attributes, offset 0
    central += name_;
    // The central directory starts after the local header and the data: with a 14-byte name and
    // 1000 compressed bytes, it starts at 44 + 1000 = 1044.
    const std::uint64_t centralAt = local.size() + size_;
    std::string end;
    little(end, 0x06054b50, 4);
    // Disk numbers 0, then one entry on this disk and one in all, the directory size and offset,
    // and no comment.
    little(end, 0, 4);
    little(end, 1, 2);
    little(end, 1, 2);
    little(end, central.size(), 4);
    little(end, centralAt, 4);
    little(end, 0, 2);
    // The file position is at the end of the data, so the directory and the end record follow it
    // directly.
    put(central.data(), central.size());
    put(end.data(), end.size());
    // Back to the start to fill the reserved room with the real local header, now that the CRC and
    // sizes are known.
    if (std::fseek(file_, 0, SEEK_SET) != 0) throw writeError(path_);
    put(local.data(), local.size());
    // fclose can still fail while flushing buffered writes; file_ is cleared so the destructor
    // does not close it again.
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) throw writeError(path_);
}

} // namespace zepu::workbook
