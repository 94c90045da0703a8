// What the IPv4 and IPv6 reports share in their text form: the section
// headings, the labels of the rows both have, and the layout of a row. No
// toolkit.
#ifndef NETQUILL_NETQUILL_LABELS_H
#define NETQUILL_NETQUILL_LABELS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The headings of the report's sections.
constexpr const char* IP_HEADING = "IP Address Information:";
constexpr const char* NETWORK_HEADING = "Network Information:";
constexpr const char* HOST_HEADING = "Host Information:";
constexpr const char* NOTATIONS_HEADING = "Notations:";

// The labels of the rows both reports have.
constexpr const char* IP_ADDRESS_LABEL = "IP Address";
constexpr const char* ADDRESS_TYPE_LABEL = "IP Address Type";
constexpr const char* NETWORK_ADDRESS_LABEL = "Network Address";
constexpr const char* NETWORK_START_LABEL = "Network Start of IP";
constexpr const char* NETWORK_END_LABEL = "Network End of IP";
constexpr const char* ADDRESS_COUNT_LABEL = "Number of IP";
constexpr const char* PREFIX_LENGTH_LABEL = "Prefix Length";

// REPORT_LABEL_WIDTH is the label column of both text forms: 19, of "Network
// Start of IP" and "Host Start of Range", the longest labels.
constexpr std::size_t REPORT_LABEL_WIDTH = 19;

// Append_Report_Heading appends heading on a line of its own.
void Append_Report_Heading(std::string* out, std::string_view heading);

// Append_Report_Row appends a row: 2 blanks, label, and value in the column
// 2 blanks after the label column; the label alone when value is empty.
void Append_Report_Row(std::string* out, std::string_view label, std::string_view value);

// Append_Report_Continuation appends value on a line of its own in the value
// column, under the row above.
void Append_Report_Continuation(std::string* out, std::string_view value);

// Append_Reserved_Rows appends the addresses a provider (reserve, "aws")
// keeps, as both reports write them: the row "Reserved by aws" with the
// first, each other on a line of its own under it; "none" when it keeps none.
void Append_Reserved_Rows(std::string* out, std::string_view reserve, const std::vector<std::string>& reserved);

#endif
