// The IPv6 report: its texts, and its text and JSON forms, both written from
// IPV6_REPORT_ROWS.
#include <algorithm>
#include <charconv>
#include <cstddef>

#include "lumolib_ip.h"
#include "netquill_ipv6.h"

namespace {

// Replaces whatever out held, so a caller need not clear it first.
void set_dotted(std::uint32_t value, std::string* out)
{
    char text[16];
    out->assign(text, Put_Dotted(text, value));
}

void set_decimal(unsigned value, std::string* out)
{
    // A 32-bit unsigned has at most 10 digits (4294967295), so the conversion cannot run out of
    // room. to_chars writes no closing null; the pointer it returns marks the end of the text.
    char text[10];
    out->assign(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

// Refills a report that may still hold the previous address, so strings and lists are cleared or
// assigned even where they stay empty. The exception is group, which keeps its old value unless
// multicast is set: test multicast before reading it.
void Compute_Ipv6_Report(const Ipv6_Input& input, Ipv6_Report* r, Reserve reserve)
{
    const uint128 address = input.address;
    // The host bits as ones. For 2001:db8::5/64 they are the low 64 bits, so base is 2001:db8::
    // and base | host, the network's end, is 2001:db8::ffff:ffff:ffff:ffff.
    const uint128 host = Host_Mask<Ipv6>(input.prefix);
    const uint128 base = address & ~host;

    r->address.clear();
    Write_Ipv6_Canonical(address, &r->address);
    r->address_full.clear();
    Write_Ipv6_Full(address, &r->address_full);
    r->zone = input.zone;
    // The zone goes on the end of both forms, so the offsets used below to cut address_full still
    // hold.
    if (!input.zone.empty()) {
        r->address.push_back('%');
        r->address += input.zone;
        r->address_full.push_back('%');
        r->address_full += input.zone;
    }
    r->address_type = Ipv6_Address_Type(address);
    r->multicast = (address >> 120) == 0xFF;
    if (r->multicast)
        r->group = Ipv6_Multicast_Of(address);
    r->embedded = Ipv6_Embedded_Of(address, input.prefix);
    r->embedded_ipv4.clear();
    r->teredo_server.clear();
    r->teredo_port.clear();
    if (r->embedded.present)
        set_dotted(r->embedded.ipv4, &r->embedded_ipv4);
    if (r->embedded.teredo) {
        set_dotted(r->embedded.teredo_server, &r->teredo_server);
        set_decimal(r->embedded.teredo_port, &r->teredo_port);
    }

    r->interface_id.clear();
    r->mac.clear();
    if (Ipv6_Has_Interface_Id(address)) {
        // In the full form four groups with their colons take 4 * 5 = 20 characters, and the last
        // four groups take 4 * 4 + 3 = 19, which leaves any zone out.
        r->interface_id.assign(r->address_full, 20, 19);
        // A Teredo identifier holds flags, a port and an address, never a MAC.
        if (!r->embedded.teredo)
            Ipv6_Mac_Of(address, &r->mac);
    }

    r->network.clear();
    Write_Ipv6_Canonical(base, &r->network);
    r->network_end.clear();
    Write_Ipv6_Canonical(base | host, &r->network_end);
    r->mask.clear();
    Write_Ipv6_Canonical(~host, &r->mask);
    r->prefix = input.prefix;
    // Assigned in place: one report object serves a million lines of
    // "--report -", and its strings keep their memory.
    set_decimal(static_cast<unsigned>(input.prefix), &r->prefix_text);
    // Both joined texts are built from network and prefix_text, which must be set by now.
    r->network_prefix.assign(r->network).append("/").append(r->prefix_text);
    r->network_address.assign(r->network).append("   /").append(r->prefix_text);
    r->address_count = Ipv6_Count_Text(input.prefix);
    // The block holds 2^(128 - prefix) addresses. From /75 on that is at most 2^53, the limit up
    // to which a double holds every whole number exactly.
    r->count_fits_double = input.prefix >= 128 - 53;
    r->reverse_zone_count = Ipv6_Reverse_Zones(base, input.prefix, r->reverse_zones);
    // An empty reserve is how both writers know to leave out the reserved addresses.
    r->reserve = reserve == Reserve::STANDARD ? "" : Rules_Of(reserve).name;
    r->reserved.clear();
    if (reserve != Reserve::STANDARD)
        for (const uint128 kept : Kept_Addresses<Ipv6>(reserve, Net_Block<Ipv6>{base, input.prefix}))
            r->reserved.push_back(Ipv6_Canonical(kept));
}

// Returns indexes into IPV6_REPORT_ROWS, sorted by the chosen order member; a negative order
// leaves the row out. Orders 2, -1, 0 give indexes 2, 0. The sort is not stable, so rows sharing
// an order would come in no fixed sequence.
std::vector<std::size_t> Ipv6_Rows_In_Order(int Ipv6_Report_Row::*order)
{
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < IPV6_REPORT_ROW_COUNT; ++i)
        if (IPV6_REPORT_ROWS[i].*order >= 0)
            rows.push_back(i);
    std::sort(rows.begin(), rows.end(),
              [order](std::size_t a, std::size_t b) { return IPV6_REPORT_ROWS[a].*order < IPV6_REPORT_ROWS[b].*order; });
    return rows;
}

void Write_Ipv6_Text_Report(const Ipv6_Report& r, std::string* out)
{
    Append_Report_Heading(out, "IPv6 Network");
    std::string_view heading;  // compared by text, as in the IPv4 report
    for (const Ipv6_Report_Row& row : IPV6_REPORT_ROWS) {
        if (row.label == nullptr)
            continue;
        // Written before the row's value is tested, so skipping the first row under a heading does
        // not lose the heading.
        if (row.heading != heading)
            Append_Report_Heading(out, heading = row.heading);
        const std::string_view value = row.value(r);
        if (value.empty() || (row.applies != nullptr && !row.applies(r)))
            continue;
        // Several zones need a plural label and continuation lines; a single one is written like
        // an ordinary row.
        if (row.json != Ipv6_Json::ZONES || r.reverse_zone_count == 1) {
            Append_Report_Row(out, row.label, value);
            if (row.json == Ipv6_Json::COUNT && !r.reserve.empty())
                Append_Reserved_Rows(out, r.reserve, r.reserved);
            continue;
        }
        char plural[32];
        // Copies at most 31 characters, which keeps a place for the "s". The result has no closing
        // null, so it is passed on with its length.
        const std::size_t length = std::string_view(row.label).copy(plural, sizeof plural - 1);
        plural[length] = 's';
        Append_Report_Row(out, std::string_view(plural, length + 1), value);
        for (int z = 1; z < r.reverse_zone_count; ++z)
            Append_Report_Continuation(out, r.reverse_zones[z]);
    }
}

namespace {

// The rows JSON writes, in json_order, each with its key as written:
// "address": and so on. Made once: a million lines of "--report --json -"
// use them.
struct Json_Rows {
    // The three vectors run in parallel: one index gives a row and both its keys.
    std::vector<const Ipv6_Report_Row*> rows;
    std::vector<std::string> keys;
    std::vector<std::string> plural_keys;

    Json_Rows()
    {
        for (std::size_t i : Ipv6_Rows_In_Order(&Ipv6_Report_Row::json_order)) {
            rows.push_back(&IPV6_REPORT_ROWS[i]);
            keys.push_back("\"" + std::string(IPV6_REPORT_ROWS[i].json_key) + "\":");
            plural_keys.push_back("\"" + std::string(IPV6_REPORT_ROWS[i].json_key) + "s\":");
        }
    }
};

// The JSON is written by hand: every value is the program's own text or a
// zone of letters, digits and ".-_", none of which JSON escapes.
void json_zones(std::string* out, const Ipv6_Report& r)
{
    // The opening bracket comes with the first zone, so the caller must have at least one.
    for (int z = 0; z < r.reverse_zone_count; ++z) {
        out->append(z == 0 ? "[\"" : ",\"");
        out->append(r.reverse_zones[z]);
        out->push_back('"');
    }
    out->push_back(']');
}

}  // namespace

void Write_Ipv6_Json_Report(const Ipv6_Report& r, std::string* out)
{
    static const Json_Rows json;
    out->push_back('{');
    for (std::size_t i = 0; i < json.rows.size(); ++i) {
        const Ipv6_Report_Row& row = *json.rows[i];
        // JSON prefers a row's plain value where it has one; the text report uses value
        // throughout.
        const std::string_view value = row.plain != nullptr ? row.plain(r) : row.value(r);
        if ((value.empty() && !row.json_when_empty) || (row.applies != nullptr && !row.applies(r)))
            continue;
        // The comma goes by the row's index, not by what was written, so the first row in
        // json_order must never be skipped.
        if (i != 0)
            out->push_back(',');
        if (row.json == Ipv6_Json::ZONES && r.reverse_zone_count > 1) {
            out->append(json.plural_keys[i]);
            json_zones(out, r);
            continue;
        }
        out->append(json.keys[i]);
        // A count beyond 2^53 goes out as a string, since a reader that parses numbers as doubles
        // could round it: quoted for a /64, bare for a /120.
        const bool quoted = row.json == Ipv6_Json::STRING || row.json == Ipv6_Json::ZONES ||
                            (row.json == Ipv6_Json::COUNT && !r.count_fits_double);
        if (quoted)
            out->push_back('"');
        out->append(value);
        if (quoted)
            out->push_back('"');
    }
    if (!r.reserve.empty()) {
        out->append(",\"reserve\":\"").append(r.reserve).append("\",\"reserved\":[");
        for (std::size_t i = 0; i < r.reserved.size(); ++i)
            out->append(i == 0 ? "\"" : ",\"").append(r.reserved[i]).push_back('"');
        out->push_back(']');
    }
    out->push_back('}');
}

// On failure it returns false with out and scratch untouched.
bool Write_Ipv6_Report(std::string_view text, bool json, Ipv6_Report* scratch, std::string* out, std::string* error,
                       Reserve reserve)
{
    Ipv6_Input input;
    if (!Parse_Ipv6(text, &input, error))
        return false;
    if (!Size_Allowed<Ipv6>(reserve, input.prefix)) {
        // The message names the network, not the address given: 2001:db8::5/64 is reported as
        // 2001:db8::/64.
        const uint128 base = input.address & ~Host_Mask<Ipv6>(input.prefix);
        *error = "--report " + Ipv6_Canonical(base) + "/" + std::to_string(input.prefix) + ": " +
                 Allowed_Sizes<Ipv6>(reserve);
        return false;
    }
    Compute_Ipv6_Report(input, scratch, reserve);
    if (json)
        Write_Ipv6_Json_Report(*scratch, out);
    else
        Write_Ipv6_Text_Report(*scratch, out);
    return true;
}
