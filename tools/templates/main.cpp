// Writes the report template workbooks: zepu_templates <folder> <name>...
#include "Templates.h"
#include "reports/TemplateLayouts.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <template>...\n", argv[0]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const zepu::templates::Declaration* found = nullptr;
        for (const auto& d : zepu::templates::declarations)
            if (std::strcmp(d.name, argv[i]) == 0) found = &d;
        if (!found) {
            std::fprintf(stderr, "no template is declared as %s\n", argv[i]);
            return 1;
        }
        const std::string path = std::string(argv[1]) + "/" + found->name + ".xlsx";
        try {
            zepu::templates::TemplateBook book(path);
            found->declare(book);
            // A report's template carries the layout its report fills (the sample serves the tests).
            if (const int layout = zepu::reports::templateLayout(found->name))
                book.property(zepu::reports::templateLayoutProperty, layout);
            book.close();
        } catch (const std::exception& e) {
            std::remove(path.c_str()); // no half-declared template, and the build reruns us
            std::fprintf(stderr, "%s: %s\n", argv[i], e.what());
            return 1;
        }
    }
    return 0;
}
