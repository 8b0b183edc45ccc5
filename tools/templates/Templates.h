#pragma once

#include "TemplateBook.h"

namespace zepu::templates {

// Each template workbook is one declaring function; main() finds it by the file's base name.
void declareSample(TemplateBook& book); // SAMPLEXL: the workbook layer's tests and benchmark
void declareJournalBook(TemplateBook& book); // AP1010XL: the journal book
void declareBlueReturn(TemplateBook& book); // AP6010XL: the blue-return statements
void declareCashBook(TemplateBook& book); // AP2010XL: the cash book
void declareGeneralLedger(TemplateBook& book); // AP3010XL: the general ledger

struct Declaration {
    const char* name;
    void (*declare)(TemplateBook&);
};

inline constexpr Declaration declarations[] = {
    {"SAMPLEXL", declareSample},
    {"AP1010XL", declareJournalBook},
    {"AP6010XL", declareBlueReturn},
    {"AP2010XL", declareCashBook},
    {"AP3010XL", declareGeneralLedger},
};

} // namespace zepu::templates
