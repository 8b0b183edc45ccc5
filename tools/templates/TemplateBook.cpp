/*
 * Each Sheet call maps onto one or more libxlsxwriter calls and turns any error code into
 * std::runtime_error, so a template declaration stops at its first failing call. TemplateBook owns
 * the workbook handle, hands out Sheets bound to itself, and builds each distinct Format only
 * once. The expected order is: construct the book, declare its sheets, optionally set property(),
 * then call close() to write the file. If close() is never reached, the destructor closes the
 * workbook.
 */
#include "TemplateBook.h"

#include <stdexcept>

namespace zepu::templates {

namespace {
constexpr const char* fontName = "IPAゴシック";
constexpr std::uint8_t paperA4 = 9;

lxw_row_t rowOf(int row) { return static_cast<lxw_row_t>(row); }
lxw_col_t columnOf(int column) { return static_cast<lxw_col_t>(column); }
} // namespace

// The exception carries libxlsxwriter's own message for the error code.
void Sheet::check(lxw_error error) {
    if (error != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(error));
}

Sheet& Sheet::a4(bool landscape) {
    worksheet_set_paper(sheet_, paperA4);
    if (landscape)
        worksheet_set_landscape(sheet_);
    else
        worksheet_set_portrait(sheet_);
    // A page height of 0 leaves the number of pages down open, so only the width is scaled to fit.
    worksheet_fit_to_pages(sheet_, 1, 0);
    return *this;
}

Sheet& Sheet::onePage() {
    worksheet_fit_to_pages(sheet_, 1, 1);
    return *this;
}

Sheet& Sheet::margins(double left, double right, double top, double bottom) {
    worksheet_set_margins(sheet_, left, right, top, bottom);
    return *this;
}

Sheet& Sheet::footer(const char* text) {
    check(worksheet_set_footer(sheet_, text));
    return *this;
}

Sheet& Sheet::column(int column, double width) { return columns(column, column, width); }

Sheet& Sheet::columns(int first, int last, double width, bool hidden) {
    lxw_row_col_options options{};
    options.hidden = hidden ? 1 : 0;
    check(worksheet_set_column_opt(sheet_, columnOf(first), columnOf(last), width, nullptr, &options));
    return *this;
}

Sheet& Sheet::row(int row, double height) {
    check(worksheet_set_row(sheet_, rowOf(row), height, nullptr));
    return *this;
}

Sheet& Sheet::hideRows(int first, int last) {
    lxw_row_col_options options{};
    options.hidden = 1;
    // Rows are hidden one at a time at the default height; if first is greater than last, nothing
    // is written.
    for (int r = first; r <= last; ++r)
        check(worksheet_set_row_opt(sheet_, rowOf(r), LXW_DEF_ROW_HEIGHT, nullptr, &options));
    return *this;
}

Sheet& Sheet::text(int row, int column, const char* text, const Format& format) {
    check(worksheet_write_string(sheet_, rowOf(row), columnOf(column), text, book_.format(format)));
    return *this;
}

Sheet& Sheet::number(int row, int column, double value, const Format& format) {
    check(worksheet_write_number(sheet_, rowOf(row), columnOf(column), value, book_.format(format)));
    return *this;
}

Sheet& Sheet::formula(int row, int column, const char* formula, const Format& format) {
    check(worksheet_write_formula(sheet_, rowOf(row), columnOf(column), formula, book_.format(format)));
    return *this;
}

// Both column bounds are inclusive, and each cell gets its own blank write carrying the format, so
// borders and fills show even with no value.
Sheet& Sheet::blank(int row, int firstColumn, int lastColumn, const Format& format) {
    for (int c = firstColumn; c <= lastColumn; ++c)
        check(worksheet_write_blank(sheet_, rowOf(row), columnOf(c), book_.format(format)));
    return *this;
}

// The merge always covers a single row; an empty text leaves the merged area formatted but empty.
Sheet& Sheet::merge(int row, int firstColumn, int lastColumn, const char* text, const Format& format) {
    check(worksheet_merge_range(sheet_, rowOf(row), columnOf(firstColumn), rowOf(row), columnOf(lastColumn), text,
                                book_.format(format)));
    return *this;
}

// A null workbook means the file could not be created, so the constructor fails rather than
// leaving a Sheet with nothing to write to.
TemplateBook::TemplateBook(const std::string& path) : path_(path), book_(workbook_new(path.c_str())) {
    if (!book_) throw std::runtime_error("cannot create " + path);
}

// close() clears book_, so the destructor closes only a workbook that was never closed.
TemplateBook::~TemplateBook() {
    if (book_) workbook_close(book_);
}

Sheet TemplateBook::sheet(const char* name) {
    lxw_worksheet* s = workbook_add_worksheet(book_, name);
    if (!s) throw std::runtime_error(std::string("cannot add sheet ") + name);
    return Sheet(*this, s);
}

lxw_format* TemplateBook::format(const Format& f) {
    // operator[] inserts a null pointer for a new key, so made is null exactly when this
    // description has not been built yet. For example, every caption cell shares one lxw_format.
    auto& made = formats_[f.key()];
    if (made) return made;
    made = workbook_add_format(book_);
    format_set_font_name(made, fontName);
    format_set_font_size(made, f.size);
    if (f.bold) format_set_bold(made);
    switch (f.align) {
    case Align::General: break;
    case Align::Left: format_set_align(made, LXW_ALIGN_LEFT); break;
    case Align::Center: format_set_align(made, LXW_ALIGN_CENTER); break;
    case Align::Right: format_set_align(made, LXW_ALIGN_RIGHT); break;
    }
    // Vertical centring is added on top of the horizontal choice, so every cell is centred top to
    // bottom.
    format_set_align(made, LXW_ALIGN_VERTICAL_CENTER);
    if (f.box) format_set_border(made, LXW_BORDER_THIN);
    if (f.numberFormat) format_set_num_format(made, f.numberFormat);
    if (f.wrap) format_set_text_wrap(made);
    if (f.shrink) format_set_shrink(made);
    // A fill of 0 means no fill, so pure black cannot be used as a background.
    if (f.fill) {
        format_set_pattern(made, LXW_PATTERN_SOLID);
        format_set_bg_color(made, f.fill);
    }
    return made;
}

void TemplateBook::property(const char* name, int value) {
    const lxw_error error = workbook_set_custom_property_integer(book_, name, value);
    if (error != LXW_NO_ERROR) throw std::runtime_error(std::string(name) + ": " + lxw_strerror(error));
}

void TemplateBook::close() {
    const lxw_error error = workbook_close(book_);
    // The handle is dropped before the error is thrown, so the destructor never closes it a second
    // time.
    book_ = nullptr;
    if (error != LXW_NO_ERROR) throw std::runtime_error(path_ + ": " + lxw_strerror(error));
}

} // namespace zepu::templates
