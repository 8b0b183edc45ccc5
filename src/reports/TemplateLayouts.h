#pragma once

// The layout each report template is made for. The template tool (which includes this header
// without Qt) writes a template's number into the workbook as the custom document property
// `templateLayoutProperty`; every run of a report reads it before it writes anything and refuses a
// template with another number or none, and scripts/run (through scripts/install-templates)
// replaces such a template in an install root's template folders (reports/TemplateFolder.h). Raise a
// template's number whenever its sheets or cells change under its report, so that the templates of
// earlier builds are told apart.

#include <string_view>

namespace zepu::reports {

inline constexpr const char* templateLayoutProperty = "ZEPU_LAYOUT";

struct TemplateLayout {
    const char* name; // the file's base name in the template folder
    int layout;       // 1 and up
};

inline constexpr TemplateLayout templateLayouts[] = {
    {"AP1010XL", 1}, // 仕訳帳
    {"AP2010XL", 1}, // 現金出納帳
    {"AP3010XL", 1}, // 総勘定元帳
    {"AP4010XL", 1}, // 残高試算表
    {"AP5010XL", 1}, // 収支推移表
    {"AP6010XL", 1}, // 青色申告決算書
};

// The layout of the template `name` ("AP6010XL"), 0 for a name that is no report template.
constexpr int templateLayout(std::string_view name) {
    for (const TemplateLayout& t : templateLayouts)
        if (name == t.name) return t.layout;
    return 0;
}

} // namespace zepu::reports
