#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace zepu::workbook {

inline constexpr const char* mainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* relationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The element name without its namespace prefix.
inline std::string_view localName(const pugi::xml_node& node) {
    std::string_view n = node.name();
    const auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// The node as XML text, without added blanks.
inline std::string xmlText(const pugi::xml_node& node) {
    struct Writer : pugi::xml_writer {
        std::string out;
        void write(const void* data, std::size_t size) override {
            out.append(static_cast<const char*>(data), size);
        }
    } w;
    node.print(w, "", pugi::format_raw | pugi::format_no_declaration);
    return std::move(w.out);
}

inline constexpr std::string_view xmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// A whole part: the declaration and the document element.
inline std::string documentText(const pugi::xml_document& doc) {
    return std::string(xmlDeclaration) + xmlText(doc.document_element());
}

} // namespace zepu::workbook
