// Pieces the address readers share.
#include "netquill_text.h"

std::string Quoted(std::string_view text, std::size_t shown)
{
    std::string result = "\"";
    for (std::size_t i = 0; i < text.size() && i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        result.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    }
    if (text.size() > shown)
        result += "...";
    result.push_back('"');
    return result;
}

bool All_Digits(std::string_view text)
{
    // Empty text has no non-digit to find, so it passes; Read_Decimal therefore tests for it
    // first.
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool Read_Decimal(std::string_view text, unsigned max, const char* what, unsigned* value, std::string* problem,
                  std::size_t shown)
{
    if (text.empty()) {
        *problem = std::string("empty ") + what;
        return false;
    }
    if (!All_Digits(text)) {
        *problem = std::string(what) + " " + Quoted(text, shown) + " is not a decimal number";
        return false;
    }
    // A lone "0" passes, while "00" and "010" are refused.
    if (text.size() > 1 && text[0] == '0') {
        *problem = std::string(what) + " " + Quoted(text, shown) + " has a leading zero";
        return false;
    }
    // Four digits at most are summed: enough to tell "above max" without
    // overflowing on a long run of digits.
    unsigned v = 0;
    for (char c : text.substr(0, 4))
        v = v * 10 + static_cast<unsigned>(c - '0');
    // With leading zeros gone, four digits mean at least 1000, so the length test is right only
    // while max is at most 999.
    if (text.size() > 3 || v > max) {
        *problem = std::string(what) + " " + Quoted(text, shown) + " is above " + std::to_string(max);
        return false;
    }
    *value = v;
    return true;
}

bool Read_Dotted(std::string_view text, const char* what, const char* octet_name, std::uint32_t* value,
                 std::string* problem, std::size_t shown)
{
    std::uint32_t result = 0;
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t dot = text.find('.', start);
        // The first three fields need a dot after them and the last must have none: "1.2.3" fails
        // at i = 2, "1.2.3.4.5" at i = 3. Earlier octets are read first, so "300.1" is reported as
        // above 255.
        if ((i < 3) != (dot != std::string_view::npos)) {
            *problem = std::string("the ") + what + " " + Quoted(text, shown) + " is not four octets joined by dots";
            return false;
        }
        const std::string_view field = text.substr(start, i < 3 ? dot - start : std::string_view::npos);
        unsigned octet = 0;
        if (!Read_Decimal(field, 255, octet_name, &octet, problem, shown))
            return false;
        result = result << 8 | octet;
        // After the last field dot is npos and this wraps to 0, but the loop ends there.
        start = dot + 1;
    }
    *value = result;
    return true;
}
