// The layout of a row of the reports' text form.
#include "netquill_labels.h"

void Append_Report_Heading(std::string* out, std::string_view heading)
{
    out->append(heading);
    out->push_back('\n');
}

void Append_Report_Row(std::string* out, std::string_view label, std::string_view value)
{
    out->append("  ");
    out->append(label);
    if (!value.empty()) {
        out->append(REPORT_LABEL_WIDTH + 2 - label.size(), ' ');
        out->append(value);
    }
    out->push_back('\n');
}

void Append_Report_Continuation(std::string* out, std::string_view value)
{
    out->append(REPORT_LABEL_WIDTH + 4, ' ');
    out->append(value);
    out->push_back('\n');
}
