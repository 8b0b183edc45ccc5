#pragma once

#include "TemplateBook.h"

namespace zepu::templates {

// Each template workbook is one declaring function; main() finds it by the file's base name.
void declareSample(TemplateBook& book); // SAMPLEXL: the workbook layer's tests and benchmark
void declareJournalBook(TemplateBook& book); // AP1010XL: the journal book
void declareBlueReturn(TemplateBook& book); // AP6010XL: the blue-return statements

struct Declaration {
    const char* name;
    void (*declare)(TemplateBook&);
};

inline constexpr Declaration declarations[] = {
    {"SAMPLEXL", declareSample},
    {"AP1010XL", declareJournalBook},
    {"AP6010XL", declareBlueReturn},
};

} // namespace zepu::templates
