#include "platform/TextCodec.h"

#include <QList>
#include <QStringDecoder>
#include <memory>
#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

namespace zepu::platform::TextCodec {

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

UConverter* converter() {
    static ConverterPtr conv = [] {
        UErrorCode status = U_ZERO_ERROR;
        ConverterPtr c(ucnv_open("windows-31j", &status));
        if (U_FAILURE(status) || !c) return ConverterPtr();
        // ICU's default substitute for CP932 is two bytes; the program counts one "?".
        status = U_ZERO_ERROR;
        ucnv_setSubstChars(c.get(), "?", 1, &status);
        ucnv_setFallback(c.get(), true);
        return c;
    }();
    return conv.get();
}

char16_t windowsEquivalent(char16_t ch) {
    switch (ch) {
    case 0x301C:
        return 0xFF5E; // WAVE DASH -> FULLWIDTH TILDE
    case 0x2212:
        return 0xFF0D; // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    case 0x2016:
        return 0x2225; // DOUBLE VERTICAL LINE -> PARALLEL TO
    case 0x2014:
        return 0x2015; // EM DASH -> HORIZONTAL BAR
    case 0x00A2:
        return 0xFFE0; // CENT SIGN
    case 0x00A3:
        return 0xFFE1; // POUND SIGN
    case 0x00AC:
        return 0xFFE2; // NOT SIGN
    default:
        return ch;
    }
}

// Byte length of one code point in CP932, 1 for "?" when CP932 lacks it.
int codePointBytes(char32_t cp) {
    UConverter* conv = converter();
    if (!conv) return cp < 0x80 ? 1 : 2;
    UChar buf[2];
    int32_t len = 0;
    if (cp > 0xFFFF) {
        buf[0] = static_cast<UChar>(0xD800 + ((cp - 0x10000) >> 10));
        buf[1] = static_cast<UChar>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        len = 2;
    } else {
        buf[0] = static_cast<UChar>(cp);
        len = 1;
    }
    char out[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(conv);
    int32_t n = ucnv_fromUChars(conv, out, sizeof out, buf, len, &status);
    if (U_FAILURE(status) || n <= 0) return 1;
    return n;
}

bool isTrimmable(QChar c) {
    const char16_t u = c.unicode();
    if (u == 0x3000) return false;
    return u <= 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F);
}

// A half-width kana (ｦ to ﾝ) and the voiced or semi-voiced mark after it (ﾞ, ﾟ) make one letter.
bool isHalfWidthKana(char32_t cp) {
    return cp >= 0xFF66 && cp <= 0xFF9D;
}
bool isSoundMark(char32_t cp) {
    return cp == 0xFF9E || cp == 0xFF9F;
}

// The longest start of the text within `bytes` CP932 bytes, never inside a double-byte character and,
// with `wholeLetters`, never between a half-width kana and its mark.
QString cut(const QString& text, int bytes, bool wholeLetters) {
    const QList<uint> cps = toWindowsRepertoire(text).toUcs4();
    int used = 0;
    qsizetype kept = 0;
    while (kept < cps.size()) {
        qsizetype next = kept + 1;
        if (wholeLetters && isHalfWidthKana(cps[kept]) && next < cps.size() && isSoundMark(cps[next])) ++next;
        int w = 0;
        for (qsizetype i = kept; i < next; ++i)
            w += codePointBytes(cps[i]);
        if (used + w > bytes) break;
        used += w;
        kept = next;
    }
    QString out = QStringLiteral(""); // never null: a null text is bound as NULL
    out += QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()), kept);
    return out;
}

} // namespace

QString toWindowsRepertoire(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        c = QChar(windowsEquivalent(c.unicode()));
    return out;
}

QByteArray encode(const QString& text) {
    const QString mapped = toWindowsRepertoire(text);
    UConverter* conv = converter();
    if (!conv) return mapped.toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(conv);
    const auto* src = reinterpret_cast<const UChar*>(mapped.utf16());
    int32_t need = ucnv_fromUChars(conv, nullptr, 0, src, static_cast<int32_t>(mapped.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    QByteArray out(need, '\0');
    status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(conv);
    ucnv_fromUChars(conv, out.data(), need, src, static_cast<int32_t>(mapped.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return {};
    return out;
}

QString decode(const QByteArray& bytes) {
    UConverter* conv = converter();
    if (!conv) return QString::fromLatin1(bytes);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(conv);
    const int32_t cap = static_cast<int32_t>(bytes.size()) * 2 + 1;
    QString out(cap, Qt::Uninitialized);
    int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), cap, bytes.constData(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return {};
    out.resize(n);
    return out;
}

QString toCp932Repertoire(const QString& text) {
    // A round trip through CP932 leaves exactly what a Windows program would have stored.
    return decode(encode(text));
}

int byteLength(const QString& text) {
    int total = 0;
    const QString mapped = toWindowsRepertoire(text);
    for (char32_t cp : mapped.toUcs4())
        total += codePointBytes(cp);
    return total;
}

QString trimmed(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmable(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString cutToWidth(const QString& text, int bytes) {
    return cut(text, bytes, false);
}

QString cutToPrintedWidth(const QString& text, int bytes) {
    QString out = cut(text, bytes, true);
    if (out.size() < text.size()) // mapped one for one, so cut
        while (out.endsWith(u'、'))
            out.chop(1);
    return out;
}

QString fitColumn(const QString& text, int bytes) {
    return cutToWidth(toCp932Repertoire(trimmed(text)), bytes);
}

QString toHalfWidth(const QString& text) {
    static std::unique_ptr<icu::Transliterator> trans = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Fullwidth-Halfwidth", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) t.reset();
        return t;
    }();
    if (!trans) return text;
    icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
    trans->transliterate(u);
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

QString decodeFile(const QByteArray& bytes) {
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(b.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(b);
    if (!utf8.hasError()) return s;
    return decode(b);
}

} // namespace zepu::platform::TextCodec
