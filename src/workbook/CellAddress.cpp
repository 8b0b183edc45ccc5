/*
 * Reads and writes A1-style cell addresses and moves the references inside a formula's text.
 * columnPart and rowPart each parse one half of a reference, with an optional $, and report where
 * they stop; parseAddress requires the two halves to cover a whole string. shiftFormula scans a
 * formula character by character. It passes quoted and bracketed runs through unchanged and
 * rewrites each cell reference, column range or row range it recognises through appendColumn and
 * appendRow.
 */
#include "workbook/CellAddress.h"

#include <cctype>

namespace zepu::workbook {

namespace {

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Characters that make a run of letters and digits part of a name (a function, a defined name, a
// number's exponent) rather than a reference.
bool isNameChar(char c) {
    // Bytes of 0x80 and above count as name characters, so a multibyte UTF-8 character next to
    // letters or digits keeps them from being read as a reference.
    return isLetter(c) || isDigit(c) || c == '_' || c == '.' || c == '\\' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// One part of a reference: a column ("$AB") or a row ("$12"), with where it ends.
struct Part {
    bool absolute = false;
    int value = 0; // 0-based
    std::size_t end = 0;
};

std::optional<Part> columnPart(std::string_view s, std::size_t i) {
    Part p;
    if (i < s.size() && s[i] == '$') {
        p.absolute = true;
        ++i;
    }
    const std::size_t start = i;
    int n = 0;
    // At most three letters are read; a fourth letter straight after rejects the whole part rather
    // than splitting it. Letters count in bijective base 26: "AB" gives 1 * 26 + 2 = 28, kept as
    // column 27.
    while (i < s.size() && isLetter(s[i]) && i - start < 3) {
        n = n * 26 + (std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 1);
        ++i;
    }
    if (i == start || (i < s.size() && isLetter(s[i])) || n > maxColumns) return std::nullopt;
    p.value = n - 1;
    p.end = i;
    return p;
}

std::optional<Part> rowPart(std::string_view s, std::size_t i) {
    Part p;
    if (i < s.size() && s[i] == '$') {
        p.absolute = true;
        ++i;
    }
    const std::size_t start = i;
    long n = 0;
    // At most eight digits are read, so n stays small; a ninth digit rejects the part. So does a
    // row outside 1..maxRows, such as "0".
    while (i < s.size() && isDigit(s[i]) && i - start < 8) {
        n = n * 10 + (s[i] - '0');
        ++i;
    }
    if (i == start || (i < s.size() && isDigit(s[i])) || n < 1 || n > maxRows) return std::nullopt;
    p.value = static_cast<int>(n - 1);
    p.end = i;
    return p;
}

// A reference ends only where no name character, opening parenthesis or $ follows, so neither
// "A1(" nor "A1B" is taken for a cell.
bool endsToken(std::string_view s, std::size_t i) {
    return i >= s.size() || !(isNameChar(s[i]) || s[i] == '(' || s[i] == '$');
}

// Appends a moved part; false when it falls off the grid.
bool appendColumn(std::string& out, const Part& p, int by) {
    // An absolute part keeps its value. A relative part moves by `by` and is refused when it lands
    // before the first column or past the last one.
    const int v = p.absolute ? p.value : p.value + by;
    if (v < 0 || v >= maxColumns) return false;
    if (p.absolute) out += '$';
    appendColumnName(out, v);
    return true;
}

bool appendRow(std::string& out, const Part& p, int by) {
    const int v = p.absolute ? p.value : p.value + by;
    if (v < 0 || v >= maxRows) return false;
    if (p.absolute) out += '$';
    out += std::to_string(v + 1);
    return true;
}

// Copies a quoted run ("text" or 'sheet'), a doubled quote standing for one.
std::size_t copyQuoted(std::string_view s, std::size_t i, std::string& out) {
    // Starts on the opening quote. Two quotes in a row are both copied and the scan goes on; a
    // single quote closes the run, and the index just past it is returned. An unclosed run is
    // copied to the end of the text.
    const char q = s[i];
    out += s[i++];
    while (i < s.size()) {
        out += s[i];
        if (s[i] == q) {
            if (i + 1 < s.size() && s[i + 1] == q) {
                out += s[++i];
            } else {
                return i + 1;
            }
        }
        ++i;
    }
    return i;
}

} // namespace

std::optional<CellPosition> parseAddress(std::string_view address) {
    const auto col = columnPart(address, 0);
    if (!col) return std::nullopt;
    const auto row = rowPart(address, col->end);
    // The row must reach the end of the text, so "A1x" or "A1 " is no address.
    if (!row || row->end != address.size()) return std::nullopt;
    return CellPosition{col->value, row->value};
}

void appendColumnName(std::string& out, int column) {
    char buf[4];
    int n = 0;
    // Builds the name backwards, last letter first. Column 27 gives c = 28 and the letter 'B',
    // then c = 1 and the letter 'A', printed as "AB". A column below maxColumns needs at most
    // three letters.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        buf[n++] = static_cast<char>('A' + (c - 1) % 26);
    while (n > 0)
        out += buf[--n];
}

std::string addressOf(CellPosition position) {
    std::string out;
    appendColumnName(out, position.column);
    out += std::to_string(position.row + 1);
    return out;
}

std::string shiftFormula(std::string_view s, int rows, int columns) {
    std::string out;
    out.reserve(s.size() + 8);
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            i = copyQuoted(s, i, out);
            continue;
        }
        if (c == '[') {
            // A bracketed part is copied up to and including its closing bracket, or to the end of
            // the text when there is none.
            const std::size_t close = s.find(']', i);
            const std::size_t end = close == std::string_view::npos ? s.size() : close + 1;
            out.append(s.substr(i, end - i));
            i = end;
            continue;
        }
        // A reference can only start where the previous character is not part of a name, so the
        // "A1" in "X_A1" is left alone.
        const bool tokenStart = i == 0 || !isNameChar(s[i - 1]);
        if (tokenStart && (isLetter(c) || c == '$' || isDigit(c))) {
            // A1 cell reference
            if (auto col = columnPart(s, i)) {
                // Worked example with rows = 1 and columns = 0: "A1" becomes "A2" and "$A$1" stays
                // as it is. With rows = -1, "A1" would fall to row -1 and is written as "#REF!".
                if (auto row = rowPart(s, col->end); row && endsToken(s, row->end)) {
                    std::string ref;
                    if (appendColumn(ref, *col, columns) && appendRow(ref, *row, rows))
                        out += ref;
                    else
                        out += "#REF!";
                    i = row->end;
                    continue;
                }
                // whole columns "A:C"
                if (col->end < s.size() && s[col->end] == ':') {
                    // A column with no row after it can still start a whole-column range such as
                    // "A:C". Both ends must be valid columns, and the second must end the token.
                    if (auto col2 = columnPart(s, col->end + 1); col2 && endsToken(s, col2->end)) {
                        std::string ref;
                        // The comma expression adds the colon between the two checks. If the first
                        // column fails, && stops before the colon and the second column are
                        // written, and the whole range becomes a single #REF!.
                        const bool ok = appendColumn(ref, *col, columns) && (ref += ':', true) &&
                                        appendColumn(ref, *col2, columns);
                        out += ok ? ref : std::string("#REF!");
                        i = col2->end;
                        continue;
                    }
                }
            }
            // whole rows "1:4"
            if (auto row = rowPart(s, i); row && row->end < s.size() && s[row->end] == ':') {
                // This point is also reached when a leading column formed neither a cell nor a
                // column range. A run of digits is a row range only when a colon and a second
                // valid row follow; "12" alone is not.
                if (auto row2 = rowPart(s, row->end + 1); row2 && endsToken(s, row2->end)) {
                    std::string ref;
                    const bool ok =
                        appendRow(ref, *row, rows) && (ref += ':', true) && appendRow(ref, *row2, rows);
                    out += ok ? ref : std::string("#REF!");
                    i = row2->end;
                    continue;
                }
            }
            // a name, a function or a number: copy it whole so that its tail is not read as a reference
            std::size_t j = i;
            // For example, in "SUM(A1)", "SUM" parses as a column (19 * 676 + 21 * 26 + 13 =
            // 13403, within the grid), but no row follows it, so it is copied here whole. "(" is
            // then copied alone, and "A1" starts a fresh token. A number such as "1E5" is copied
            // the same way.
            while (j < s.size() && (isNameChar(s[j]) || s[j] == '$'))
                ++j;
            out.append(s.substr(i, j - i));
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace zepu::workbook
