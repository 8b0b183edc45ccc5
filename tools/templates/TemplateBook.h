#pragma once

#include <xlsxwriter.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace zepu::templates {

enum class Align : std::uint8_t { General, Left, Center, Right };

// A cell format described by value, so that a template reads as a table of its cells. All cells
// use the one Japanese font of the program's platform.
struct Format {
    double size = 10;
    bool bold = false;
    Align align = Align::General;
    bool box = false;                  // thin border all round
    const char* numberFormat = nullptr; // "#,##0", "@"
    bool wrap = false;
    bool shrink = false;               // a text wider than its cell is printed smaller, never cut
    std::uint32_t fill = 0;            // RGB, 0 for none

    auto key() const {
        return std::tuple(size, bold, align, box, std::string(numberFormat ? numberFormat : ""), wrap, shrink, fill);
    }
};

class TemplateBook;

// One sheet of a template; every call returns the sheet so a declaration can chain them.
class Sheet {
public:
    Sheet(TemplateBook& book, lxw_worksheet* sheet) : book_(book), sheet_(sheet) {}

    // A4, portrait or landscape, fitted to one page across and as many down as the rows need.
    Sheet& a4(bool landscape);
    // Fitted to exactly one printed page: a form page never runs over.
    Sheet& onePage();
    Sheet& margins(double left, double right, double top, double bottom); // inches
    Sheet& footer(const char* text);
    Sheet& column(int column, double width);
    Sheet& columns(int first, int last, double width, bool hidden = false);
    Sheet& row(int row, double height);
    Sheet& hideRows(int first, int last);
    Sheet& text(int row, int column, const char* text, const Format& format = {});
    Sheet& number(int row, int column, double value, const Format& format = {});
    Sheet& formula(int row, int column, const char* formula, const Format& format = {});
    Sheet& blank(int row, int firstColumn, int lastColumn, const Format& format);
    Sheet& merge(int row, int firstColumn, int lastColumn, const char* text, const Format& format = {});

private:
    void check(lxw_error error);
    TemplateBook& book_;
    lxw_worksheet* sheet_;
};

// A template workbook being written; close() writes the file.
class TemplateBook {
public:
    explicit TemplateBook(const std::string& path);
    ~TemplateBook();
    TemplateBook(const TemplateBook&) = delete;
    TemplateBook& operator=(const TemplateBook&) = delete;

    Sheet sheet(const char* name);
    lxw_format* format(const Format& format);
    // A custom document property: the layout mark the program checks before it fills the template.
    void property(const char* name, int value);
    void close(); // throws std::runtime_error

private:
    std::string path_;
    lxw_workbook* book_;
    std::map<decltype(Format{}.key()), lxw_format*> formats_;
};

} // namespace zepu::templates
