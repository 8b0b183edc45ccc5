#pragma once

#include "TemplateBook.h"

namespace zepu::templates {

// Formats the books' templates share.
namespace bookFormats {
inline const Format title{.size = 16, .bold = true, .align = Align::Center};
inline const Format head{.size = 11};
inline const Format caption{.bold = true, .align = Align::Center, .box = true, .wrap = true, .fill = 0xD9D9D9};
inline const Format text{.box = true, .wrap = true};
inline const Format code{.align = Align::Center, .box = true, .wrap = true};
inline const Format amount{.align = Align::Right, .box = true, .numberFormat = "#,###"};
inline const Format data{.numberFormat = "@"};
} // namespace bookFormats

// Each template workbook is one declaring function; main() finds it by the file's base name.
void declareSample(TemplateBook& book); // SAMPLEXL: the workbook layer's tests and benchmark
void declareJournalBook(TemplateBook& book); // AP1010XL: the journal book
void declareBlueReturn(TemplateBook& book); // AP6010XL: the blue-return statements
void declareCashBook(TemplateBook& book); // AP2010XL: the cash book
void declareGeneralLedger(TemplateBook& book); // AP3010XL: the general ledger
void declareTrialBalance(TemplateBook& book); // AP4010XL: the trial balance
void declareIncomeTrend(TemplateBook& book); // AP5010XL: the income and expenditure trend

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
    {"AP4010XL", declareTrialBalance},
    {"AP5010XL", declareIncomeTrend},
};

} // namespace zepu::templates
