// The layout of a row of the reports' text form.
#include "netquill_labels.h"

// Builds report text by appending to the caller's string, so the order of calls is the order of
// lines.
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
        // The subtraction is unsigned, so label must not exceed 21 characters. "IP Address" has 10
        // and gets 11 blanks.
        out->append(REPORT_LABEL_WIDTH + 2 - label.size(), ' ');
        out->append(value);
    }
    out->push_back('\n');
}

void Append_Report_Continuation(std::string* out, std::string_view value)
{
    // 23 blanks: indent 2, label column 19, gap 2.
    out->append(REPORT_LABEL_WIDTH + 4, ' ');
    out->append(value);
    out->push_back('\n');
}

void Append_Reserved_Rows(std::string* out, std::string_view reserve, const std::vector<std::string>& reserved)
{
    Append_Report_Row(out, "Reserved by " + std::string(reserve), reserved.empty() ? "none" : reserved[0]);
    for (std::size_t i = 1; i < reserved.size(); ++i)
        Append_Report_Continuation(out, reserved[i]);
}
