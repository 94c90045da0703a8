// The main window as the window tests know it, written here independently of
// the program: the nine fields with their names for failure messages, the keys
// each lets in, the error box its focus-loss check raises and the text it
// shows for an address state; the state and the texts the program starts
// with. The expected texts come from the reference model.
#ifndef NETQUILL_TESTS_GUI_MAIN_WINDOW_H
#define NETQUILL_TESTS_GUI_MAIN_WINDOW_H

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "../reference_ip.h"
#include "netquill.h"

using Field = wxTextCtrl* MainDialog_Netquill::*;

// One error box as the user reads it.
struct ErrorBoxText {
    const char* title;
    const char* message;
};

inline constexpr ErrorBoxText IP_BOX = {"IP Address Error", "Each octet value should be between 0 - 255."};
inline constexpr ErrorBoxText MASK_BIT_BOX = {"Mask bit Error", "Mask bit value should be 32 less or equal."};
inline constexpr ErrorBoxText MASK_BOX = {
    "Subnet Mask Error",
    "Each octet value should be input like the below.\n0, 128, 192, 224, 240, 248, 252, 254, 255"};
inline constexpr ErrorBoxText WILDCARD_BOX = {
    "Wildcard Mask Error", "Each octet value should be input like the below.\n255, 127, 63, 31, 15, 7, 3, 1, 0"};
inline constexpr ErrorBoxText BINARY_IP_BOX = {
    "Binary IP Address Error",
    "Binary IP address should be 1111 1111 . 1111 1111 . 1111 1111 . 1111 1111 less or equal."};
inline constexpr ErrorBoxText BINARY_MASK_BOX = {
    "Binary IP Address Error",
    "Binary Subnet mask should be 1111 1111 . 1111 1111 . 1111 1111 . 1111 1111 less or equal."};

// Reports with the longest text of each value of the details window, at
// both of its heights (compact: the host section hidden).
struct WideReport {
    std::uint32_t ip, mask;
    bool compact;
};
inline constexpr WideReport WIDEST_REPORTS[] = {
    {0xFFFFFFFF, 0xFFFFFFFF, true},   // 255.255.255.255/32: "Local Broadcast Address"
    {0xE8010101, 0xFFFFFFFF, true},   // 232.1.1.1: "Source Specific Multicast Address"
    {0xEF010101, 0xFFFFFF00, true},   // 239.1.1.1: "Administratively Scoped Address"
    {0xE0000001, 0xFFFFFF00, true},   // 224.0.0.1: "(All Systems on this Subnet)"
    {0xF0010203, 0xFFFFFF00, true},   // 240.1.2.3: "Class E Reserved Address Space"
    {0xA9FE0101, 0xFFFF0000, true},   // 169.254.1.1: "Link Local Address for MS DHCP"
    {0x0A000000, 0x00000000, true},   // mask 0: "4294967296"
    {0xDFFFFFFE, 0xFFFFFFFC, false},  // 223.255.255.252/30: the widest host range
    {0x0A010203, 0xFE000000, false},  // 10.0.0.0/7: eight-digit host counts
    {0xAC100001, 0xFFF00000, false},  // 172.16.0.1/12
};

// The address state the program starts in when given none: 192.168.10.1/24.
inline constexpr std::uint32_t START_IP = 0xC0A80A01;
inline constexpr std::uint32_t START_MASK = 0xFFFFFF00;

struct FieldInfo {
    Field field;
    const char* name;
    const char* keys;         // every key its filter lets in
    const ErrorBoxText* box;  // raised on leaving it with a bad text; none for the hexadecimal fields
    bool address;             // in the address group, else in the mask group
    std::string (*shown)(std::uint32_t ip, std::uint32_t mask);  // its text for an address state
    const char* start_text;   // its text at start, for START_IP and START_MASK
};

// In the order the fields were made, the order Tab visits them in.
inline const FieldInfo FIELDS[] = {
    {&MainDialog_Netquill::ip_text, "ip", "0123456789.", &IP_BOX, true,
     [](std::uint32_t ip, std::uint32_t) { return reference::dotted(ip); }, "192.168.10.1"},
    {&MainDialog_Netquill::bit_mask_text, "bit mask", "0123456789", &MASK_BIT_BOX, false,
     [](std::uint32_t, std::uint32_t mask) { return std::to_string(reference::prefix_of_mask(mask)); }, "24"},
    {&MainDialog_Netquill::mask_text, "mask", "0123456789.", &MASK_BOX, false,
     [](std::uint32_t, std::uint32_t mask) { return reference::dotted(mask); }, "255.255.255.0"},
    {&MainDialog_Netquill::wmask_text, "wildcard", "0123456789.", &WILDCARD_BOX, false,
     [](std::uint32_t, std::uint32_t mask) { return reference::dotted(~mask); }, "0.0.0.255"},
    {&MainDialog_Netquill::hex_ip_text, "hex ip", "0123456789abcdefABCDEF", nullptr, true,
     [](std::uint32_t ip, std::uint32_t) { return reference::hex8(ip); }, "C0A80A01"},
    // Only the digits that a contiguous mask or wildcard can contain.
    {&MainDialog_Netquill::hex_mask_text, "hex mask", "08CEFcef", nullptr, false,
     [](std::uint32_t, std::uint32_t mask) { return reference::hex8(mask); }, "FFFFFF00"},
    {&MainDialog_Netquill::hex_wmask_text, "hex wildcard", "0137Ff", nullptr, false,
     [](std::uint32_t, std::uint32_t mask) { return reference::hex8(~mask); }, "000000FF"},
    {&MainDialog_Netquill::bin_ip_text, "binary ip", "01 .", &BINARY_IP_BOX, true,
     [](std::uint32_t ip, std::uint32_t) { return reference::binary_text(ip); },
     "1100 0000 . 1010 1000 . 0000 1010 . 0000 0001"},
    {&MainDialog_Netquill::bin_mask_text, "binary mask", "01 .", &BINARY_MASK_BOX, false,
     [](std::uint32_t, std::uint32_t mask) { return reference::binary_text(mask); },
     "1111 1111 . 1111 1111 . 1111 1111 . 0000 0000"},
};

inline const FieldInfo& info_of(Field field)
{
    for (const FieldInfo& info : FIELDS)
        if (info.field == field)
            return info;
    throw std::logic_error("a field missing from FIELDS");
}

// info_of gives the entry of the field window is, or null for any other window.
inline const FieldInfo* info_of(const MainDialog_Netquill* dialog, const wxWindow* window)
{
    for (const FieldInfo& info : FIELDS)
        if (window != nullptr && dialog->*info.field == window)
            return &info;
    return nullptr;
}

// text_of is what window shows: a field's text, any other control's label.
inline std::string text_of(const wxWindow* window)
{
    if (const auto* field = dynamic_cast<const wxTextCtrl*>(window))
        return field->GetValue().ToStdString(wxConvUTF8);
    return window->GetLabel().ToStdString(wxConvUTF8);
}

// name_of names a control of the main window in failure messages.
inline std::string name_of(const MainDialog_Netquill* dialog, const wxWindow* window)
{
    if (window == nullptr)
        return "nothing";
    if (const FieldInfo* info = info_of(dialog, window))
        return info->name;
    const std::pair<const wxWindow*, const char*> buttons[] = {
        {dialog->class_a_radio, "radio A"},     {dialog->class_b_radio, "radio B"}, {dialog->class_c_radio, "radio C"},
        {dialog->check_ip_button, "Check IP"}, {dialog->help_button, "Help"},
    };
    for (const auto& [button, name] : buttons)
        if (window == button)
            return name;
    return "other window";
}

inline std::string name_of(Field field)
{
    return info_of(field).name;
}

#endif
